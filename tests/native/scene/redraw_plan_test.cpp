// Drawing only what changes: the logo's rectangle on the screen from the frame's
// matrices, and which rectangles each frame redraws for each way the swap treats the
// back buffer.
#include "frame_matrix.h"
#include "logo_extent.h"
#include "redraw_planner.h"
#include "scene_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
Bounds3 Cube(float half) { return Bounds3{Vec3{-half, -half, -half}, Vec3{half, half, half}, false}; }

bool Holds(const Viewport& outer, const Viewport& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

void ExpectRect(const Viewport& r, int x, int y, int width, int height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}
}  // namespace

TEST(LogoExtent, MatricesAreThoseOpenGlBuilds) {
    // A quarter turn about Z takes X to Y; about X takes Y to Z.
    ClipPoint p = Transform(RotationMatrix(90.0, 0.0, 0.0, 2.0), 1.0, 0.0, 0.0);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    p = Transform(RotationMatrix(90.0, 1.0, 0.0, 0.0), 0.0, 1.0, 0.0);
    EXPECT_NEAR(p.z, 1.0, 1e-12);
    // The camera at (0, 0, 10) looking at the origin: the origin is 10 ahead (-z).
    p = Transform(LookAtMatrix(0, 0, 10, 0, 0, 0, 0, 1, 0), 0.0, 0.0, 0.0);
    EXPECT_NEAR(p.z, -10.0, 1e-12);
    // The near and far planes map to -1 and 1; the edge of the field of view to 1.
    const Matrix4 perspective = PerspectiveMatrix(90.0, 2.0, 1.0, 100.0);
    p = Transform(perspective, 0.0, 0.0, -1.0);
    EXPECT_NEAR(p.z / p.w, -1.0, 1e-12);
    p = Transform(perspective, 0.0, 0.0, -100.0);
    EXPECT_NEAR(p.z / p.w, 1.0, 1e-12);
    p = Transform(perspective, 10.0, 5.0, -5.0);
    EXPECT_NEAR(p.x / p.w, 1.0, 1e-12);
    EXPECT_NEAR(p.y / p.w, 1.0, 1e-12);
}

TEST(LogoExtent, TheLogoRectangleFollowsTheTurnAndTheViewAndHoldsEveryCorner) {
    // A flat logo 6 wide, 4 high, 0.2 deep.
    const Bounds3 logo{Vec3{-3, -2, 0}, Vec3{3, 2, 0.2f}, false};
    const Viewport view{800, 168, 1024, 768};  // a monitor right of another
    const Viewport facing = ScreenExtent(logo, LogoMatrix(1024, 768, 0, Vec3{}), view, 2);
    EXPECT_TRUE(Holds(view, facing));
    EXPECT_NEAR(facing.x + facing.width / 2.0, 800 + 512, 2.0);  // centred across
    EXPECT_GT(facing.width, facing.height);
    // Turned a quarter about Y the logo is seen edge on: narrow.
    const Viewport edgeOn = ScreenExtent(logo, LogoMatrix(1024, 768, 0, Vec3{0, 90, 0}), view, 2);
    EXPECT_LT(edgeOn.width, facing.width / 4);
    // Every projected corner is inside, margin included.
    const Matrix4 m = LogoMatrix(1024, 768, 1, Vec3{30, 60, 10});
    const Viewport large = ScreenExtent(logo, m, view, 2);
    for (int corner = 0; corner < 8; ++corner) {
        const ClipPoint c = Transform(m, corner & 1 ? 3 : -3, corner & 2 ? 2 : -2, corner & 4 ? 0.2 : 0);
        const double x = view.x + (c.x / c.w + 1) * 512, y = view.y + (c.y / c.w + 1) * 384;
        EXPECT_GE(x, large.x + 2);
        EXPECT_LE(x, large.x + large.width - 2);
        EXPECT_GE(y, large.y + 2);
        EXPECT_LE(y, large.y + large.height - 2);
    }
    // Cut to the view when bigger than it; the whole view when the eye is inside it;
    // nothing for no box.
    ExpectRect(ScreenExtent(Cube(30), LogoMatrix(1024, 768, 0, Vec3{}), view, 2), 800, 168, 1024, 768);
    ExpectRect(ScreenExtent(Cube(100), LogoMatrix(1024, 768, 0, Vec3{}), view, 2), 800, 168, 1024, 768);
    EXPECT_TRUE(IsEmpty(ScreenExtent(Bounds3{}, m, view, 2)));
}

TEST(RedrawPlanner, CopySwapRedrawsThisAndTheLastLogoAfterOneWholeFrame) {
    RedrawPlanner planner;
    planner.Start(SwapMethod::Copy);
    const std::vector<Viewport> views{{0, 0, 800, 600}, {800, 0, 640, 480}};
    const FrameLook look;
    const std::vector<Viewport> first{{100, 100, 50, 50}, {900, 100, 40, 40}};
    const std::vector<Viewport> second{{120, 90, 50, 50}, {910, 110, 40, 40}};
    std::vector<Viewport> plan = planner.Plan(look, views, first);
    EXPECT_TRUE(planner.LastWasWhole());
    ExpectRect(plan[1], 800, 0, 640, 480);
    plan = planner.Plan(look, views, second);
    EXPECT_FALSE(planner.LastWasWhole());
    ExpectRect(plan[0], 100, 90, 70, 60);
    ExpectRect(plan[1], 900, 100, 50, 50);
    plan = planner.Plan(look, views, second);
    ExpectRect(plan[0], 120, 90, 50, 50);

    // Anything besides the turn draws one whole frame again.
    FrameLook lightsOff = look;
    lightsOff.lighting = false;
    planner.Plan(lightsOff, views, first);
    EXPECT_TRUE(planner.LastWasWhole());
    planner.Plan(lightsOff, views, second);
    EXPECT_FALSE(planner.LastWasWhole());
    planner.Plan(lightsOff, {views[0]}, {first[0]});  // a monitor went
    EXPECT_TRUE(planner.LastWasWhole());
    planner.RedrawWhole();
    planner.Plan(lightsOff, {views[0]}, {first[0]});
    EXPECT_TRUE(planner.LastWasWhole());
}

TEST(RedrawPlanner, ExchangeKeepsTwoFramesAndAnUnknownSwapDrawsEverythingAlways) {
    RedrawPlanner planner;
    planner.Start(SwapMethod::Exchange);
    const std::vector<Viewport> views{{0, 0, 800, 600}};
    const FrameLook look;
    planner.Plan(look, views, {{10, 10, 10, 10}});
    EXPECT_TRUE(planner.LastWasWhole());
    planner.Plan(look, views, {{20, 10, 10, 10}});
    EXPECT_TRUE(planner.LastWasWhole());  // the other buffer held nothing of this look
    std::vector<Viewport> plan = planner.Plan(look, views, {{30, 10, 10, 10}});
    EXPECT_FALSE(planner.LastWasWhole());
    ExpectRect(plan[0], 10, 10, 30, 10);

    planner.Start(SwapMethod::Unknown);
    for (int i = 0; i < 3; ++i) {
        plan = planner.Plan(look, views, {{30, 10, 10, 10}});
        EXPECT_TRUE(planner.LastWasWhole());
        ExpectRect(plan[0], 0, 0, 800, 600);
    }
}
