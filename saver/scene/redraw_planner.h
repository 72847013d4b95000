// Which part of each view a frame must draw again. Only the logo moves; the backdrop is
// still. So once a whole frame is in the buffer being drawn, a frame only needs to
// redraw the rectangle its logo covers and those of the frames whose pictures are still
// in that buffer: with a swap that copies the back buffer to the screen that is the
// frame before; with one that exchanges the buffers the two frames before. Where the
// swap's effect on the back buffer is not known, and for the frames after anything that
// changes more than the logo (the first frame, the views, the logo size, the backdrop,
// lighting, a texture, a new context...), the whole view is drawn. Portable.
#pragma once

#include <vector>

#include "monitor_layout.h"

// What SwapBuffers leaves in the back buffer, as the pixel format says.
enum class SwapMethod {
    Unknown,   // anything: every frame is drawn whole
    Copy,      // the frame just presented
    Exchange,  // the frame before that
};

// Everything of a frame's look besides the logo's turn; a change draws whole frames.
struct FrameLook {
    int logoSize = 0;
    bool background = true;
    bool lighting = true;
    int backSlot = 0;
    int iconSlot = 0;
    bool operator==(const FrameLook& o) const {
        return logoSize == o.logoSize && background == o.background && lighting == o.lighting &&
               backSlot == o.backSlot && iconSlot == o.iconSlot;
    }
};

class RedrawPlanner {
public:
    // A new pixel format or context: its buffers hold nothing of ours yet.
    void Start(SwapMethod method);
    // Something the planner cannot see changed the buffers (the window was uncovered or
    // resized): the next frames are drawn whole.
    void RedrawWhole();

    // The rectangle of each of `views` to draw this frame, given the rectangle each
    // view's logo covers now (ScreenExtent; `logos` has one per view): the whole view,
    // or the union of its logo's rectangles now and in the frames still in the buffer.
    // Call once per frame that is then presented.
    std::vector<Viewport> Plan(const FrameLook& look, const std::vector<Viewport>& views,
                               const std::vector<Viewport>& logos);

    SwapMethod Method() const { return method_; }
    // Whether the last plan drew every view whole.
    bool LastWasWhole() const { return lastWhole_; }

private:
    int BuffersKept() const { return method_ == SwapMethod::Exchange ? 2 : 1; }

    SwapMethod method_ = SwapMethod::Unknown;
    int wholeFramesOwed_ = 1;
    bool lastWhole_ = true;
    FrameLook look_;
    std::vector<Viewport> views_;
    // Per view, the logo's rectangle in the last frame and in the one before.
    std::vector<Viewport> last_;
    std::vector<Viewport> beforeLast_;
};
