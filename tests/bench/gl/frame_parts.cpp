// Frame parts: frames built up a part at a time, in rounds so that every kind sees the
// same machine. Each kind is measured as processor time of the whole process
// (GetProcessTimes: the renderer's threads too) and wall time per frame; the cost of a
// part is the difference between the kinds with and without it.
#include "frame_parts.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "bench_util.h"
#include "logo_extent.h"
#include "saver_globals.h"
#include "scene.h"
#include "scene_state.h"
#include "steady_clock.h"

namespace {
enum Part : unsigned { kClear = 1, kBackdrop = 2, kLogo = 4, kSwap = 8, kInPart = 16, kSaverFrame = 32 };

struct Kind {
    const char* name;
    unsigned parts;
    double cpuMs = 0.0;
    double wallMs = 0.0;
    int frames = 0;
};

double ProcessMs() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// One frame of `parts` at `spin`, the turn of the frame before being `before`: with
// kInPart everything is cut to the logo's rectangles of both frames, as the saver cuts it
// on a copying swap.
void DrawFrame(unsigned parts, Vec3 spin, Vec3 before, int width, int height, int logoSize) {
    if (parts & kSaverFrame) {
        if (!(parts & kInPart)) RedrawWholeScene();
        RenderFrame();
        return;
    }
    const Viewport view{0, 0, width, height};
    if (parts & kInPart) {
        const Viewport now = ScreenExtent(g_scene.logoBounds, LogoMatrix(width, height, logoSize, spin), view, 2);
        const Viewport then = ScreenExtent(g_scene.logoBounds, LogoMatrix(width, height, logoSize, before), view, 2);
        const Viewport region = UnionOf(now, then);
        glEnable(GL_SCISSOR_TEST);
        glScissor(region.x, region.y, region.width, region.height);
    }
    if (parts & kClear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0.0, CAMERA_HEIGHT, CameraDistance(logoSize), 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    if (parts & kBackdrop) DrawObject(0, backTextureSlot);
    if (parts & kLogo) {
        glRotatef(spin.x, 1.0f, 0.0f, 0.0f);
        glRotatef(spin.y, 0.0f, 1.0f, 0.0f);
        glRotatef(spin.z, 0.0f, 0.0f, 1.0f);
        DrawObject(1, iconTextureSlot);
    }
    glDisable(GL_SCISSOR_TEST);
    if (parts & kSwap)
        SwapBuffers(wglGetCurrentDC());
    else
        glFinish();
}

void Measure(Kind& kind, double seconds, Vec3& spin, int width, int height) {
    const SceneOptions options;
    glFinish();
    const double start = Now(), startCpu = ProcessMs();
    while (Now() - start < seconds) {
        Pump();
        const Vec3 before = spin;
        spin = AdvanceSpin(spin, options, Vec3{});  // one 60 Hz period at the default speeds
        if (kind.parts & kSaverFrame) {  // RenderFrame turns it itself, by one period
            g_scene.spinAngles = before;
            g_scene.lastFrameSeconds = SteadyMilliseconds() / 1000.0 - RATE_PERIOD_SECONDS;
        }
        DrawFrame(kind.parts, spin, before, width, height, options.logoSize);
        ++kind.frames;
    }
    glFinish();
    kind.wallMs += (Now() - start) * 1000;
    kind.cpuMs += ProcessMs() - startCpu;
}
}  // namespace

void PrintFrameParts(double seconds) {
    SaverSettings settings;
    HWND window = OpenSaverWindow(settings);
    InitScene(window);
    RenderFrame();
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    Kind kinds[] = {
        {"swap alone", kSwap},
        {"clears, swap", kClear | kSwap},
        {"clears, backdrop, swap", kClear | kBackdrop | kSwap},
        {"clears, backdrop, logo, glFinish", kClear | kBackdrop | kLogo},
        {"clears, backdrop, logo, swap", kClear | kBackdrop | kLogo | kSwap},
        {"in part: clears, swap", kInPart | kClear | kSwap},
        {"in part: clears, backdrop, swap", kInPart | kClear | kBackdrop | kSwap},
        {"in part: clears, backdrop, logo, glFinish", kInPart | kClear | kBackdrop | kLogo},
        {"in part: clears, backdrop, logo, swap", kInPart | kClear | kBackdrop | kLogo | kSwap},
        {"RenderFrame, whole", kSaverFrame},
        {"RenderFrame, in part", kSaverFrame | kInPart},
    };
    Vec3 spin;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        for (Kind& kind : kinds) {
            // A whole frame first, so that what is cut away holds the backdrop.
            DrawFrame(kClear | kBackdrop | kLogo | kSwap, spin, spin, width, height, 0);
            DrawFrame(kClear | kBackdrop | kLogo | kSwap, spin, spin, width, height, 0);
            Measure(kind, seconds / kRounds, spin, width, height);
        }
    std::printf("frame parts at %d x %d (%s swap; %d rounds of %.1f s each), per frame:\n", width, height,
                g_scene.redraw.Method() == SwapMethod::Copy ? "copying" : "not a copying", kRounds,
                seconds / kRounds);
    for (const Kind& kind : kinds)
        std::printf("  %-44s %6.2f ms processor, %6.2f ms wall (%d frames)\n", kind.name,
                    kind.cpuMs / kind.frames, kind.wallMs / kind.frames, kind.frames);
    const auto cpu = [&kinds](int i) { return kinds[i].cpuMs / kinds[i].frames; };
    for (const int first : {1, 5}) {  // the rows "clears, swap" of each group
        std::printf("  %s: clears %.2f, backdrop %.2f, logo %.2f, swap %.2f ms processor\n",
                    first == 1 ? "whole frame" : "in part", cpu(first) - cpu(0), cpu(first + 1) - cpu(first),
                    cpu(first + 3) - cpu(first + 1), cpu(first + 3) - cpu(first + 2));
    }
    ShutdownScene();
    DestroyWindow(window);
    g_settings = nullptr;
    Pump();
}
