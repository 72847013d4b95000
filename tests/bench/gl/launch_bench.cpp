// Start to first frame: the saver and the minimal full-screen program, each launched as
// a new process the same way, alternating, and seen as the screen leaving black.
#include "launch_bench.h"

#include <GL/gl.h>

#include <cstdio>
#include <psapi.h>
#include <string>

#include "bench_util.h"
#include "picture_cache.h"
#include "settings.h"
#include "texture_names.h"

namespace {
// The folder of gl_bench.exe, including its last backslash; the saver and the minimal program are
// launched from there.
std::string ProgramFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self = path;
    return self.substr(0, self.find_last_of('\\') + 1);
}

// Milliseconds from CreateProcess to a pixel of the screen leaving black, or -1. The
// program is ended afterwards and the screen given time to go black again. With
// `peakMegabytes`, the process's peak working set by then, in MiB.
double TimeToFirstFrame(std::string command, double* peakMegabytes = nullptr) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    // CreateProcessA takes a writable command line, which is why `command` is taken by value and
    // passed as its buffer.
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("launch: cannot start %s\n", command.c_str());
        return -1;
    }
    HDC screen = GetDC(nullptr);
    // Only this one pixel, centred across and a third of the way down, is watched.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 3;
    double seen = -1;
    // Polls every 2 ms for up to 60 s; `seen` stays -1 when the pixel never leaves black.
    while (Now() - start < 60) {
        // Only the colour bits are compared, so any non-black colour counts as the first frame.
        if ((GetPixel(screen, x, y) & 0xFFFFFF) != 0) {
            seen = (Now() - start) * 1000;
            break;
        }
        Sleep(2);
    }
    // The peak working set is read before the process is ended, so it covers start-up up to the
    // first frame.
    if (peakMegabytes) {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        *peakMegabytes = GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)
                             ? counters.PeakWorkingSetSize / 1048576.0
                             : -1;
    }
    TerminateProcess(process.hProcess, 0);
    // Waits up to 10 s for the ended process to exit before the handles are closed.
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine can take a while to tear down a process it ended, and the process's window stays
    // on the screen until then: the next launch waits for black.
    const double ended = Now();
    while (Now() - ended < 10 && (GetPixel(screen, x, y) & 0xFFFFFF) != 0) Sleep(10);
    ReleaseDC(nullptr, screen);
    // A fixed pause after the screen is black again, so each launch starts after the last one has
    // settled.
    Sleep(400);
    return seen;
}
}  // namespace

// Either the plain context or the saver's own, then gray clears and swaps until WM_QUIT. The
// colour is gray so that TimeToFirstFrame sees its first swap as the screen leaving black.
int RunMinimalProgram(bool plain) {
    HWND window = CreateFullScreenWindow("Minimal");
    HDC dc = nullptr;
    HGLRC context = nullptr;
    if (plain) {
        dc = GetDC(window);
        context = UsePlainContext(dc);
    } else {
        // The saver's path keeps no DC of its own: it uses the one its context is current on, and
        // ReleaseSaverContext gives both back.
        UseSaverContext(window);
        dc = wglGetCurrentDC();
    }
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    for (;;) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) break;
            DispatchMessageA(&message);
            continue;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers(dc);
    }
    if (plain) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        ReleaseDC(window, dc);
    } else {
        ReleaseSaverContext();
    }
    DestroyWindow(window);
    return 0;
}

// Each round launches the three programs in turn, so each sees the same machine. Launches that
// failed or were never seen (-1) are printed but left out of the medians. A ratio is printed as 0
// when the median it divides by is 0, for example when every minimal launch failed.
void MeasureLaunches(int launches) {
    const std::string folder = ProgramFolder();
    const std::string saver = "\"" + folder + "Whirlmark.scr\" /s";
    const std::string minimal = "\"" + folder + "gl_bench.exe\" --minimal";
    // Appending to "... --minimal" gives the "--minimal-plain" switch.
    const std::string plain = minimal + "-plain";
    std::vector<double> saverTimes, minimalTimes, plainTimes;
    for (int i = 0; i < launches; ++i) {
        const double a = TimeToFirstFrame(saver);
        const double b = TimeToFirstFrame(minimal);
        const double c = TimeToFirstFrame(plain);
        if (a > 0) saverTimes.push_back(a);
        if (b > 0) minimalTimes.push_back(b);
        if (c > 0) plainTimes.push_back(c);
        std::printf("launch %d: saver %.0f ms, minimal %.0f ms, minimal plain %.0f ms\n", i + 1, a, b, c);
        std::fflush(stdout);
    }
    const double s = Median(saverTimes), m = Median(minimalTimes), p = Median(plainTimes);
    std::printf("launch: start to first frame, median of %d: saver %.0f ms, minimal %.0f ms (ratio %.2f), "
                "minimal plain %.0f ms (ratio %.2f)\n",
                launches, s, m, m > 0 ? s / m : 0.0, p, p > 0 ? s / p : 0.0);
}

namespace {
// Writes one value under kSettingsKey in HKCU; if the key cannot be opened or created, nothing is
// written and no error is reported.
void SetSetting(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}
// Slot 0 gives the built-in backdrop, and PICTURE_TEXTURE gives the picture named by "Back
// Picture".
void SetBackTexture(DWORD slot) { SetSetting("Back Texture", REG_DWORD, &slot, sizeof slot); }
}  // namespace

// The measurement runs in four stages: clear the folder of scaled copies; time one built-in start
// and one first picture start, then wait for the copy; time alternating pairs that read the copy;
// and time starts with unusable pictures. At the end, `picture` and the built-in backdrop are set
// again.
void MeasurePictureLaunches(const std::string& picture, int launches) {
    const std::string saver = "\"" + ProgramFolder() + "Whirlmark.scr\" /s";
    SetSetting("Back Picture", REG_SZ, picture.c_str(), static_cast<DWORD>(picture.size() + 1));
    // The first start with this picture decodes it and keeps its scaled copy.
    const std::string copies = PictureCopyFolder();
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((copies + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do DeleteFileA((copies + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    double builtinPeak = 0, firstPeak = 0;
    SetBackTexture(0);
    const double builtinFirst = TimeToFirstFrame(saver, &builtinPeak);
    SetBackTexture(PICTURE_TEXTURE);
    // Taken just before the launch, so `copied` counts from the process start, time to the first
    // frame included.
    const DWORD launched = GetTickCount();
    const double first = TimeToFirstFrame(saver, &firstPeak);
    // The saver's worker decodes the picture and writes the copy, whether or not the saver
    // still runs; the later starts read that copy.
    DWORD copied = 0;
    // Up to 1200 polls 100 ms apart, about two minutes; `copied` stays 0, and prints as 0, when no
    // copy appears.
    for (int i = 0; i < 1200 && !copied; ++i) {
        const HANDLE made = FindFirstFileA((copies + "*.pic").c_str(), &found);
        if (made != INVALID_HANDLE_VALUE) {
            FindClose(made);
            copied = GetTickCount() - launched;
        } else {
            Sleep(100);
        }
    }
    std::printf("picture: first start (its worker decoding %s) %.0f ms to the first frame, copy made after %lu ms, "
                "saver's peak working set %.1f MiB; built-in backdrop %.0f ms, %.1f MiB\n",
                picture.c_str(), first, static_cast<unsigned long>(copied), firstPeak, builtinFirst, builtinPeak);
    std::vector<double> builtinTimes, pictureTimes, pictureRatios;
    double laterPeak = 0;
    for (int i = 0; i < launches; ++i) {
        SetBackTexture(0);
        const double a = TimeToFirstFrame(saver);
        SetBackTexture(PICTURE_TEXTURE);
        const double b = TimeToFirstFrame(saver, &laterPeak);
        if (a > 0) builtinTimes.push_back(a);
        if (b > 0) pictureTimes.push_back(b);
        // A pair ratio is kept only when both starts were seen, so one failure does not skew the
        // median of ratios.
        if (a > 0 && b > 0) pictureRatios.push_back(b / a);
        std::printf("launch %d: built-in backdrop %.0f ms, picture from its copy %.0f ms (%.1f MiB)\n", i + 1, a, b,
                    laterPeak);
        std::fflush(stdout);
    }
    const double a = Median(builtinTimes), b = Median(pictureTimes);
    std::printf("picture: later starts, median of %d: built-in backdrop %.0f ms, picture %.0f ms, ratio of medians "
                "%.2f, median of pair ratios %.2f\n", launches, a, b, a > 0 ? b / a : 0.0, Median(pictureRatios));

    // Pictures that cannot be used: each start next to a built-in one.
    const std::string folder = ProgramFolder();
    // The unusable pictures are a path under Q:\gone, a file of zero bytes, the PNG header file
    // written below, and the program folder itself.
    const std::string empty = folder + "bench-empty.jpg", huge = folder + "bench-huge.png";
    // CREATE_ALWAYS with the handle closed at once leaves a zero-length file, truncating any
    // earlier one.
    CloseHandle(CreateFileA(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    static const unsigned char kHugePng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                             0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    const HANDLE file = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    // The header table is written as it is, with nothing after it.
    WriteFile(file, kHugePng, sizeof kHugePng, &wrote, nullptr);
    CloseHandle(file);
    for (const std::string& bad : {std::string("Q:\\gone\\picture.jpg"), empty, huge, folder}) {
        SetSetting("Back Picture", REG_SZ, bad.c_str(), static_cast<DWORD>(bad.size() + 1));
        std::vector<double> builtin, withBad;
        // Three pairs for each bad picture. Unlike the loops above, a failed start's -1 enters
        // these medians as it is.
        for (int i = 0; i < 3; ++i) {
            SetBackTexture(0);
            builtin.push_back(TimeToFirstFrame(saver));
            SetBackTexture(PICTURE_TEXTURE);
            withBad.push_back(TimeToFirstFrame(saver));
        }
        std::printf("bad picture %s: median of 3 starts %.0f ms, built-in backdrop %.0f ms\n", bad.c_str(),
                    Median(withBad), Median(builtin));
        std::fflush(stdout);
    }
    // The picture setting is put back to the one given and the built-in backdrop is selected
    // again, so the next run starts from the built-in backdrop.
    SetSetting("Back Picture", REG_SZ, picture.c_str(), static_cast<DWORD>(picture.size() + 1));
    SetBackTexture(0);
}
