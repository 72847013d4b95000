// The logo's screen extent; see logo_extent.h.
#include "logo_extent.h"

#include <algorithm>
#include <cmath>

#include "scene_view.h"

// A negative first counts as 0. The first vertex sets both low and high, and a model with no
// vertices leaves the box empty.
Bounds3 BoundsOfObjects(const Model& model, int first) {
    Bounds3 box;
    for (int i = first < 0 ? 0 : first; i < model.objectCount; ++i)
        for (const Vec3& v : model.objects[i].vertices) {
            if (box.empty) {
                box.low = box.high = v;
                box.empty = false;
                continue;
            }
            box.low = Vec3{std::min(box.low.x, v.x), std::min(box.low.y, v.y), std::min(box.low.z, v.z)};
            box.high = Vec3{std::max(box.high.x, v.x), std::max(box.high.y, v.y), std::max(box.high.z, v.z)};
        }
    return box;
}

// b is applied first, so vertices turn about Z, then Y, then X, then pass through the camera and
// the projection.
Matrix4 LogoMatrix(int width, int height, int logoSize, Vec3 spin) {
    const Projection p = ProjectionFor(width, height);
    return PerspectiveMatrix(p.fieldOfView, p.aspect, p.nearPlane, p.farPlane) *
           LookAtMatrix(0.0, CAMERA_HEIGHT, CameraDistance(logoSize), 0.0, 0.0, 0.0, 0.0, 1.0, 0.0) *
           RotationMatrix(spin.x, 1.0, 0.0, 0.0) * RotationMatrix(spin.y, 0.0, 1.0, 0.0) *
           RotationMatrix(spin.z, 0.0, 0.0, 1.0);
}

// A negative width or height also counts as holding no pixel.
bool IsEmpty(const Viewport& rect) { return rect.width <= 0 || rect.height <= 0; }

Viewport ScreenExtent(const Bounds3& box, const Matrix4& matrix, const Viewport& view, int margin) {
    // An empty result keeps the view's corner with width and height 0.
    if (box.empty || IsEmpty(view)) return Viewport{view.x, view.y, 0, 0};
    double left = 0, right = 0, bottom = 0, top = 0;
    // Bit 0 of corner picks x, bit 1 picks y and bit 2 picks z. For example, corner 5 is (high.x,
    // low.y, high.z).
    for (int corner = 0; corner < 8; ++corner) {
        const ClipPoint c = Transform(matrix, corner & 1 ? box.high.x : box.low.x,
                                      corner & 2 ? box.high.y : box.low.y, corner & 4 ? box.high.z : box.low.z);
        // At or behind the eye the division turns the picture inside out: take it all.
        if (!(c.w > 1e-6) || !std::isfinite(c.x) || !std::isfinite(c.y)) return view;
        // Normalised device coordinates from -1 to 1 span the view. For example, x 0, width 800
        // and c.x / c.w = 0.5 give 600.
        const double x = view.x + (c.x / c.w + 1.0) * 0.5 * view.width;
        const double y = view.y + (c.y / c.w + 1.0) * 0.5 * view.height;
        // Corner 0 seeds all four bounds, so their starting zeros never count.
        if (corner == 0 || x < left) left = x;
        if (corner == 0 || x > right) right = x;
        if (corner == 0 || y < bottom) bottom = y;
        if (corner == 0 || y > top) top = y;
    }
    // Whole pixels that can hold a covered centre, then the margin, within the view.
    const double x0 = std::max<double>(view.x, std::floor(left) - margin);
    // For example, bottom 100.4 with margin 2 gives floor 100 - 2 = 98, raised to view.y if that
    // is higher.
    const double y0 = std::max<double>(view.y, std::floor(bottom) - margin);
    const double x1 = std::min<double>(view.x + view.width, std::ceil(right) + margin);
    const double y1 = std::min<double>(view.y + view.height, std::ceil(top) + margin);
    // A box wholly outside the view is clipped to nothing here.
    if (x1 <= x0 || y1 <= y0) return Viewport{view.x, view.y, 0, 0};
    return Viewport{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                    static_cast<int>(y1 - y0)};
}

// An empty rectangle is ignored, so a union with one empty side returns the other unchanged.
Viewport UnionOf(const Viewport& a, const Viewport& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    // The far edges are exclusive. For example, (0, 0, 10, 10) and (5, 5, 10, 10) give (0, 0, 15,
    // 15).
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Viewport{x0, y0, x1 - x0, y1 - y0};
}
