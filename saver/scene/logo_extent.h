// Where the turning logo lands on the screen: the box around its objects, projected
// with the matrices of the frame, as a rectangle of the view that holds every pixel the
// logo can touch. Portable.
#pragma once

#include "frame_matrix.h"
#include "model.h"
#include "monitor_layout.h"

// An axis-aligned box in model space; `empty` until a point is added.
struct Bounds3 {
    Vec3 low;
    Vec3 high;
    bool empty = true;
};

// The box around every vertex of objects `first` and later (the logo and what turns
// with it).
Bounds3 BoundsOfObjects(const Model& model, int first);

// The matrix the logo is drawn with in a view of width x height pixels: the view's
// projection (ProjectionFor), the camera for `logoSize` (CameraDistance, CAMERA_HEIGHT,
// looking at the origin), then the turns about X, Y and Z by `spin` degrees.
Matrix4 LogoMatrix(int width, int height, int logoSize, Vec3 spin);

// The pixels of `view` (window coordinates, from the bottom left, as glScissor takes
// them) that `box` drawn with `matrix` can touch, grown by `margin` pixels on each side
// and cut to the view. The whole view when a corner lies at or behind the eye (its
// projection would wrap around); width 0 for an empty box or one wholly outside.
Viewport ScreenExtent(const Bounds3& box, const Matrix4& matrix, const Viewport& view, int margin);

// True when the rectangle holds no pixel.
bool IsEmpty(const Viewport& rect);

// The smallest rectangle that holds both; an empty one counts as nothing.
Viewport UnionOf(const Viewport& a, const Viewport& b);
