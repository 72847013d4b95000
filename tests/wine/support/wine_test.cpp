// Helpers shared by the Windows tests; see wine_test.h.
#include "wine_test.h"

#include <cstdio>

namespace wt {

std::string BinDir() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    // The result keeps everything up to and including the last backslash. A path without one gives
    // npos + 1 == 0, so the result is empty.
    return dir.substr(0, dir.find_last_of('\\') + 1);
}

// The source is emptied so that its destructor sees Valid() false and neither kills nor closes
// anything.
Process::Process(Process&& other) noexcept : info_(other.info_) { other.info_ = {}; }

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // This object's own child is ended and its handles closed before it takes the other's. The
        // self-check keeps a self-move from killing the child it would then keep.
        this->~Process();
        info_ = other.info_;
        other.info_ = {};
    }
    return *this;
}

Process::~Process() {
    if (!Valid()) return;
    // A child still running is terminated before its handles close, so no test leaves a process
    // behind.
    if (Wait(0) == STILL_ACTIVE) Kill();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

DWORD Process::Wait(DWORD ms) {
    // A time-out or a failed wait both read as STILL_ACTIVE. A process that exits with code 259
    // reads the same way.
    if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void Process::Kill() {
    // It exits with code 99. The wait, of up to 5 s, lets the process end before the destructor
    // closes its handles.
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
}

Process Launch(const std::string& commandLine, const std::string& workDir) {
    Process p;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // CreateProcessA may write into the command line, so it gets a writable, terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &p.info_))
        p.info_ = {};
    return p;
}

namespace {
// A null className or title, or a pid of 0, matches any window.
struct WindowQuery {
    const char* className;
    const char* title;
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
    auto* q = reinterpret_cast<WindowQuery*>(param);
    char text[256];
    if (!IsWindowVisible(hwnd)) return TRUE;
    if (q->className && (!GetClassNameA(hwnd, text, sizeof text) || lstrcmpA(text, q->className) != 0))
        return TRUE;
    if (q->title && (GetWindowTextA(hwnd, text, sizeof text) < 0 || lstrcmpA(text, q->title) != 0))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (q->pid && pid != q->pid) return TRUE;
    q->found = hwnd;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}
}  // namespace

HWND WaitForWindow(const char* className, const char* title, DWORD pid, DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        WindowQuery q{className, title, pid, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
        if (q.found) return q.found;
        // The search runs before the clock is checked, so ms == 0 still searches once. The
        // unsigned subtraction stays right when the tick count wraps.
        if (GetTickCount() - start >= ms) return nullptr;
        PumpFor(20);
    }
}

namespace {
struct BoxQuery {
    DWORD pid;
    HWND except;
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND hwnd, LPARAM param) {
    auto* q = reinterpret_cast<BoxQuery*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char text[256] = "";
    // "#32770" is the system's dialog class, which message boxes and common dialogs share.
    if (owner != q->pid || hwnd == q->except || !IsWindowVisible(hwnd) || !GetClassNameA(hwnd, text, sizeof text) ||
        lstrcmpA(text, "#32770") != 0)
        return TRUE;
    GetWindowTextA(hwnd, text, sizeof text);
    if (q->caption && lstrcmpA(text, q->caption) != 0) return TRUE;
    q->found = hwnd;
    return FALSE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM param) {
    char cls[64] = "";
    if (!GetClassNameA(child, cls, sizeof cls) || lstrcmpiA(cls, "Static") != 0) return TRUE;
    const std::string text = Text(child);
    auto* out = reinterpret_cast<std::string*>(param);
    // A newline goes only between two non-empty texts: "A", "", "B" gives "A\nB", with no leading
    // newline.
    if (!text.empty() && !out->empty()) *out += '\n';
    *out += text;
    return TRUE;
}
}  // namespace

HWND FindMessageBox(DWORD pid, HWND except, const char* caption) {
    BoxQuery q{pid, except, caption, nullptr};
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

std::string MessageBoxText(HWND box) {
    std::string text;
    EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
    return text;
}

void AnswerMessageBox(HWND box, int id) {
    // The box receives the same WM_COMMAND a click on the button would send. It is posted, so the
    // call returns before the box closes.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

std::string Text(HWND window) {
    char buf[8192] = "";
    DWORD_PTR got = 0;
    // With SMTO_ABORTIFHUNG, a hung window gives an empty string instead of blocking the test.
    if (!window || !SendMessageTimeoutA(window, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                                        SMTO_ABORTIFHUNG, 5000, &got))
        return std::string();
    // `got` counts the characters copied. Capping it at 8191 keeps the string inside the buffer.
    return std::string(buf, got < sizeof buf ? got : sizeof buf - 1);
}

bool ReadDword(HKEY root, const char* key, const char* name, DWORD& value) {
    DWORD size = sizeof value, type = 0;
    // Any type is fetched so that the check can refuse a non-DWORD, or a size other than 4 bytes,
    // instead of the call failing.
    return RegGetValueA(root, key, name, RRF_RT_ANY, &type, &value, &size) == ERROR_SUCCESS &&
           type == REG_DWORD && size == sizeof value;
}

bool ReadString(HKEY root, const char* key, const char* name, std::string& value) {
    char buf[1024];
    DWORD size = sizeof buf;
    // A value of more than 1024 bytes does not fit the buffer and returns false.
    if (RegGetValueA(root, key, name, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS)
        return false;
    value.assign(buf);
    return true;
}

bool SetString(const char* key, const char* name, const char* value) {
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG rc = value ? RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                     static_cast<DWORD>(lstrlenA(value) + 1))
                    : RegDeleteValueA(k, name);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS;
}

POINT SettlePointer() {
    POINT pointer{};
    // Wine answers with the X pointer when its own position has not changed for 100 ms.
    Sleep(150);
    GetCursorPos(&pointer);
    // Moving the pointer to where it already is makes Wine store that position as its own.
    SetCursorPos(pointer.x, pointer.y);
    return pointer;
}

namespace {
bool SetValue(HKEY root, const char* key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY k;
    if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueExA(k, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS;
}
}  // namespace

bool SetDword(HKEY root, const char* key, const char* name, DWORD value) {
    return SetValue(root, key, name, REG_DWORD, &value, sizeof value);
}

bool SetText(HKEY root, const char* key, const char* name, const std::string& value) {
    return SetValue(root, key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool DeleteValue(HKEY root, const char* key, const char* name) {
    HKEY k;
    // Unlike SetValue, this does not create the key, so a missing key returns false.
    if (RegOpenKeyExA(root, key, 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return false;
    const LONG rc = RegDeleteValueA(k, name);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS;
}

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    // The do-while pumps at least once, even for ms == 0.
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (GetTickCount() - start < ms);
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
    for (DWORD start = GetTickCount();;) {
        if (done()) return true;
        // One more call after the time-out lets a condition met during the last pump still count.
        if (GetTickCount() - start >= ms) return done();
        PumpFor(10);
    }
}

std::vector<DWORD> ScreenPixels(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    std::vector<DWORD> pixels;
    if (w <= 0 || h <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes a top-down DIB, so row 0 is the top of `area`.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(mem, dib);
        if (BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY)) {
            // The blit must be finished before its bits are read.
            GdiFlush();
            const DWORD* p = static_cast<const DWORD*>(bits);
            // A 32-bit BI_RGB pixel is 0x00RRGGBB plus a spare high byte, which is masked off. A
            // 4x2 area gives 8 entries, row by row.
            for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) pixels.push_back(p[i] & 0xFFFFFF);
        }
        SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::string UnixPath(const std::string& windowsPath) {
    std::string path = windowsPath;
    // "Z:\build\a.png" becomes "/build/a.png". Other drives only have their backslashes turned
    // into slashes.
    if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path = path.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool RunUnix(const std::string& command, DWORD ms) {
    // Wine starts a Unix program without a handle to wait on: the script writes the
    // command's exit status into a marker file when it has finished. The marker lives in
    // this test's own scratch folder: tests running side by side have their own Wine
    // servers, so their process ids can be equal.
    static int serial = 0;
    char runDir[MAX_PATH] = "";
    std::string folder = BinDir();
    DWORD n = GetEnvironmentVariableA("WHIRL_RUN_DIR", runDir, sizeof runDir);
    // The run folder is used only when the variable is set and fits the buffer. Otherwise the
    // marker goes beside the test program.
    if (n > 0 && n < sizeof runDir) {
        folder = std::string("Z:") + runDir + "\\";
        for (char& c : folder)
            if (c == '/') c = '\\';
    }
    char marker[MAX_PATH];
    // The process id and the per-call serial keep markers of different calls in this test apart.
    std::snprintf(marker, sizeof marker, "%sunix-done-%lu-%d", folder.c_str(), GetCurrentProcessId(), ++serial);
    DeleteFileA(marker);
    const std::string unixMarker = UnixPath(marker);
    // The status is written to a .tmp file and then renamed, so the marker never appears half
    // written.
    std::string script = "(" + command + "); echo $? > '" + unixMarker + ".tmp'; mv '" + unixMarker + ".tmp' '" +
                         unixMarker + "'";
    // Inside the quoted argument, a double quote is written \".
    std::string line = "Z:\\bin\\sh -c \"";
    for (char c : script) {
        // Each " in the script is written \" inside the quoted argument.
        if (c == '"') line += '\\';
        line += c;
    }
    line += '"';
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // The handles are closed at once because waiting on them is of no use. Completion is seen only
    // through the marker.
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    std::string status;
    WaitUntil([&] {
        HANDLE f = CreateFileA(marker, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        char buf[16] = "";
        DWORD got = 0;
        ReadFile(f, buf, sizeof buf - 1, &got, nullptr);
        CloseHandle(f);
        status.assign(buf, got);
        return true;
    }, ms);
    DeleteFileA(marker);
    // This is true only when the status begins with "0\n", meaning the command exited 0. A
    // time-out leaves `status` empty, so it returns false.
    return status.rfind("0\n", 0) == 0;
}

namespace {
bool Shoot(const std::string& name, const std::string& crop) {
    // build/screenshots, beside the build trees: two folders up from the test program.
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA((BinDir() + "..\\..\\screenshots\\" + name + ".png").c_str(), MAX_PATH, full, nullptr);
    // The path must be on drive Z:, because only that drive maps to a Unix path the shell can
    // write.
    if (n < 3 || n >= MAX_PATH || (full[0] != 'Z' && full[0] != 'z') || full[1] != ':') return false;
    const std::string file = UnixPath(full);
    // import writes to a .tmp.png file that is then renamed, so a partial picture never sits under
    // the final name.
    return RunUnix("mkdir -p '" + file.substr(0, file.find_last_of('/')) + "' && /usr/bin/import -window root " +
                       crop + "'" + file + ".tmp.png' && mv '" + file + ".tmp.png' '" + file + "'",
                   30000);
}
}  // namespace

std::string ScratchFolder() {
    char run[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA("WHIRL_RUN_DIR", run, sizeof run);
    std::string folder = n > 0 && n < sizeof run ? std::string("Z:") + run + "\\scratch\\" : BinDir() + "scratch\\";
    for (char& c : folder)
        if (c == '/') c = '\\';
    // Only the last folder level is created. A failure because it already exists is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string TwoColourPicture(const std::string& name, const char* left, const char* right, int width, int height) {
    const std::string path = ScratchFolder() + name;
    // Each half is width / 2 wide, so an odd width of 601 gives a 600-pixel picture. +append puts
    // the two halves side by side.
    const std::string half = std::to_string(width / 2) + "x" + std::to_string(height);
    if (!RunUnix("/usr/bin/convert -size " + half + " xc:'" + left + "' -size " + half + " xc:'" + right +
                     "' +append '" + UnixPath(path) + "'",
                 60000))
        return std::string();
    // The file must also exist, so a convert that exits 0 without writing still gives an empty
    // path.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? path : std::string();
}

bool Screenshot(const std::string& name) { return Shoot(name, ""); }

bool Screenshot(const std::string& name, const RECT& area) {
    char crop[80];
    // An area of {10, 20, 110, 70} gives "-crop 100x50+10+20 ". The trailing space separates it
    // from the file name.
    std::snprintf(crop, sizeof crop, "-crop %ldx%ld+%ld+%ld ", area.right - area.left, area.bottom - area.top,
                  area.left, area.top);
    return Shoot(name, crop);
}

}  // namespace wt
