// Helpers of the drawing benchmark; see bench_util.h.
#include "bench_util.h"

#include <algorithm>

#include "gl_context.h"
#include "saver_globals.h"

namespace {
// Settings that UseSaverContext falls back on when no OpenSaverWindow has set g_settings; they
// live for the whole process.
SaverSettings benchSettings;
}

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Counter ticks divided by ticks per second; only differences between two calls carry meaning.
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

HWND CreateFullScreenWindow(const char* title) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "GlBench";
    // A second registration in the same process fails, but CreateWindowExA still finds the class
    // already registered, so repeated windows work.
    RegisterClassA(&windowClass);
    return CreateWindowExA(WS_EX_TOPMOST, "GlBench", title, WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

HWND OpenSaverWindow(SaverSettings& settings) {
    // The saver's globals are set before the window exists, so its first messages, handled by
    // Pump, already see them.
    g_settings = &settings;
    g_instance = GetModuleHandleA(nullptr);
    g_runMode = RunMode::FullScreen;
    HWND window = CreateFullScreenWindow("SaverWindow");
    settings.window = window;
    Pump();
    return window;
}

void UseSaverContext(HWND window) {
    g_instance = GetModuleHandleA(nullptr);
    if (!g_settings) g_settings = &benchSettings;
    g_settings->window = window;
    RECT client{};
    GetClientRect(window, &client);
    // The context is sized to the window's client area, and CreateGlContext reaches the window
    // through g_settings.
    CreateGlContext(client.right, client.bottom);
}

void ReleaseSaverContext() { DestroyGlContext(); }

HGLRC UsePlainContext(HDC dc) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 16;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    // The closest match ChoosePixelFormat offers is taken as it is, without checking it.
    SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor);
    HGLRC context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
    return context;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // `values` is a copy, so sorting leaves the caller's data unchanged. An even count averages
    // the two middle values: {1, 3, 4, 9} gives (3 + 4) / 2 = 3.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
