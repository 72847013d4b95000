// Runs the saver window inside a test process; see saver_run.h.
#include "saver_run.h"

#include "picture_worker.h"
#include "saver_globals.h"
#include "saver_window.h"
#include "textures.h"
#include "wine_test.h"

#include <utility>

namespace scene_run {
namespace {
// The test's step function; OnTimer clears it once it returns false, and RunSaver clears it after
// each run.
std::function<bool(int tick)> g_step;
int g_tick;
std::string g_traces;

// A thread timer with no window, so it fires through RunSaverWindow's message loop. The tick is
// incremented before the call, so the first step sees tick 1. An empty step, or one returning
// false, destroys the saver window, which ends the run.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_step || !g_step(++g_tick)) {
        g_step = nullptr;
        DestroyWindow(SaverWindow());
    }
}

// Under Wine, as under a debugger, OutputDebugStringA raises DBG_PRINTEXCEPTION_C with
// the text; a vectored handler sees it before anyone else.
LONG CALLBACK KeepTrace(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    // The text pointer is the second exception parameter, so records with fewer parameters are
    // skipped.
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2)
        g_traces += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    // Only a copy of the text is kept; the exception continues to the next handler.
    return EXCEPTION_CONTINUE_SEARCH;
}

// Installed first in line during static initialisation, so traces from the whole process are
// caught.
const bool g_handlerInstalled = AddVectoredExceptionHandler(1, KeepTrace) != nullptr;

// Pictures are read by the saver's own worker, as in the saver itself.
const bool g_workerSet = [] {
    SetPictureWorkerProgram(wt::BinDir() + "Whirlmark.scr");
    return true;
}();
}  // namespace

int RunSaver(RunMode mode, HWND parent, SaverSettings& settings, std::function<bool(int)> step) {
    g_instance = GetModuleHandleA(nullptr);
    g_runMode = mode;
    g_settings = &settings;
    g_step = std::move(step);
    g_tick = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, OnTimer);
    RunSaverWindow(parent);
    // Clearing the step and settings keeps a later run from using this caller's objects.
    KillTimer(nullptr, timer);
    g_step = nullptr;
    g_settings = nullptr;
    return g_tick;
}

KeyClosedRun RunUntilAKey(SaverSettings& settings, const char* screenshot) {
    KeyClosedRun run;
    int keyTick = 0;
    const int ticks = RunSaver(RunMode::FullScreen, nullptr, settings, [&](int tick) {
        // The key is pressed only once: at tick 3 or later with no pictures pending, and at tick
        // 100 regardless.
        if (!keyTick && ((tick >= 3 && !PicturesPending()) || tick >= 100)) {
            run.picture = ReadSaverWindow();
            if (screenshot) wt::Screenshot(screenshot);
            PostMessageA(SaverWindow(), WM_KEYDOWN, VK_SPACE, 0);
            keyTick = tick;
        }
        // Steps stop 9 ticks after the key. For example, a key at tick 5 with no close ends the
        // run at 14, giving ticksAfterKey 9.
        return !keyTick || tick < keyTick + 9;
    });
    // If the saver ended before any key was pressed, the total tick count is reported.
    run.ticksAfterKey = keyTick ? ticks - keyTick : ticks;
    return run;
}

Picture ReadSaverWindow() {
    RECT client{};
    GetClientRect(SaverWindow(), &client);
    return ReadLastFrame(client.right, client.bottom);
}

HWND CreatePreviewHost(int width, int height) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PreviewHostForTest";
    // On a later call the class already exists and registration fails, but CreateWindowExA still
    // uses the registered class.
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "PreviewHostForTest", "Display settings", WS_POPUP | WS_VISIBLE, 100, 100,
                           width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

std::string Traces() { return g_handlerInstalled ? g_traces : "(no trace handler)"; }

}  // namespace scene_run
