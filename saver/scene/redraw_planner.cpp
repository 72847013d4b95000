// The redraw plan; see redraw_planner.h.
#include "redraw_planner.h"

#include <cstddef>

#include "logo_extent.h"

namespace {
// Views compare field by field and in order, so the same rectangles in another order count as a
// change.
bool SameViews(const std::vector<Viewport>& a, const std::vector<Viewport>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].width != b[i].width || a[i].height != b[i].height)
            return false;
    return true;
}
}  // namespace

void RedrawPlanner::Start(SwapMethod method) {
    method_ = method;
    RedrawWhole();
}

void RedrawPlanner::RedrawWhole() { wholeFramesOwed_ = BuffersKept(); }

std::vector<Viewport> RedrawPlanner::Plan(const FrameLook& look, const std::vector<Viewport>& views,
                                          const std::vector<Viewport>& logos) {
    // A change of look or views, or a logos list whose length differs from views, makes the next 1
    // (Copy) or 2 (Exchange) frames whole.
    if (!(look == look_) || !SameViews(views, views_) || logos.size() != views.size()) {
        look_ = look;
        views_ = views;
        RedrawWhole();
    }
    // After Start(Exchange), for example, the first two plans are whole and the third is the first
    // partial one.
    const bool whole = method_ == SwapMethod::Unknown || wholeFramesOwed_ > 0;
    if (wholeFramesOwed_ > 0) --wholeFramesOwed_;
    std::vector<Viewport> regions = views;
    // With mismatched logos the count is 0: history is cleared and regions stay the whole views.
    const std::size_t count = logos.size() == views.size() ? views.size() : 0;
    last_.resize(count);
    beforeLast_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!whole) {
            Viewport region = UnionOf(logos[i], last_[i]);
            if (method_ == SwapMethod::Exchange) region = UnionOf(region, beforeLast_[i]);
            regions[i] = region;
        }
        // History is kept even on whole frames, so the first partial frame also covers the logo
        // rectangles still in the buffer.
        beforeLast_[i] = last_[i];
        last_[i] = logos[i];
    }
    lastWhole_ = whole;
    return regions;
}
