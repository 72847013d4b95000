// Setup's start-up, the medium's Setup.exe against the single-file Setup, launched in
// turn: the time from starting the program to its first page on the screen, and on to
// the licence page (the single file unpacks the licence there), and the processor time
// the program had taken by then, which a busy machine disturbs less.
//   setup_start_bench.exe [launches]   (default 10; both programs from the build tree)
// Prints each program's median and range in ms. A benchmark, not a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLicenceText = 1003;
constexpr UINT kPressButton = WM_USER + 113;  // PSM_PRESSBUTTON
constexpr WPARAM kNext = 1;                   // PSBTN_NEXT

double Now() {
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindSheet(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (process == s->process && IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindLicence(HWND child, LPARAM param) {
    if (GetDlgCtrlID(child) == kLicenceText && IsWindowVisible(child)) {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

double ProcessorMs(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return -1;
    auto ms = [](const FILETIME& t) { return ((static_cast<double>(t.dwHighDateTime) * 4294967296.0) + t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

struct Times {
    double firstPage = -1, licencePage = -1, processor = -1;  // ms; negative when not reached
};

Times Launch(const std::string& program) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + program + "\"";
    const double start = Now();
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return {};
    Search s{pi.dwProcessId, nullptr};
    Times times;
    while (!s.found && Now() - start < 30000) {
        EnumWindows(FindSheet, reinterpret_cast<LPARAM>(&s));
        if (!s.found) Sleep(1);
    }
    if (s.found) {
        times.firstPage = Now() - start;
        PostMessageA(s.found, kPressButton, kNext, 0);
        HWND licence = nullptr;
        while (!licence && Now() - start < 30000) {
            EnumChildWindows(s.found, FindLicence, reinterpret_cast<LPARAM>(&licence));
            if (!licence) Sleep(1);
        }
        if (licence) {
            times.licencePage = Now() - start;
            times.processor = ProcessorMs(pi.hProcess);
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return times;
}

std::string Folder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.rfind('\\') + 1);
}

void Report(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return;
    std::printf("  %-28s median %7.1f ms  (%.1f to %.1f, %zu launches)\n", what, v[v.size() / 2], v.front(), v.back(),
                v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string bin = Folder();
    const std::string programs[2] = {bin + "..\\medium\\Setup.exe", bin + "..\\" WHIRL_SINGLE_SETUP_FILE};
    std::vector<double> first[2], licence[2], processor[2];
    Launch(programs[0]);  // the first start of all loads Wine's own libraries
    for (int i = 0; i < launches; ++i) {
        for (int p = 0; p < 2; ++p) {
            const Times t = Launch(programs[p]);
            if (t.firstPage >= 0) first[p].push_back(t.firstPage);
            if (t.licencePage >= 0) licence[p].push_back(t.licencePage);
            if (t.processor >= 0) processor[p].push_back(t.processor);
        }
    }
    for (int p = 0; p < 2; ++p) {
        std::printf("%s\n", programs[p].c_str());
        Report("start to first page", first[p]);
        Report("start to licence page", licence[p]);
        Report("processor time by then", processor[p]);
    }
    return 0;
}
