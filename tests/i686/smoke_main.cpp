// The i686 smoke driver: a 32-bit Windows test program that starts the shipped
// programs of the installation medium under emulated 32-bit Wine and drives them by
// messages and input, the way a user would. One test per run:
//   smoke-driver <test> <medium folder> [folder of the test doubles]
// Exit code 0 pass, 1 fail, 77 skipped (the program or feature is not there yet).
#include "smoke.h"
#include "machine_snapshot.h"

#include <shlwapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace smoke {

// HKEY_CURRENT_USER path of the maker's key; ForgetProduct deletes it with everything below, so
// the product's settings key goes with it.
const char kMakerKey[] = "Software\\Brindlecroft";

namespace {
// Prefix of every printed line; stays "smoke" only until main replaces it with the test name from
// the command line.
const char* g_test = "smoke";
// Set once in main before any test runs; Elapsed counts from it.
DWORD g_start;

// Each line reads "  <test>: <tag><text>" and is flushed at once, so nothing is lost in the buffer
// if the driver is ended while a program hangs.
void Print(const char* tag, const char* fmt, va_list args) {
    std::printf("  %s: %s", g_test, tag);
    std::vprintf(fmt, args);
    std::printf("\n");
    std::fflush(stdout);
}

// A missing or unreadable file gives an empty vector, not an error, so callers cannot tell "empty"
// from "absent" here.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// Prints the caller's `fmt` and variable arguments after `tag`.
#define PRINT_ARGUMENTS(tag)        \
    do {                            \
        va_list args;               \
        va_start(args, fmt);        \
        Print(tag, fmt, args);      \
        va_end(args);               \
    } while (0)

// Progress lines carry no tag, unlike failures and skips.
void Note(const char* fmt, ...) { PRINT_ARGUMENTS(""); }

Verdict Fail(const char* fmt, ...) {
    PRINT_ARGUMENTS("FAIL: ");
    return kFail;
}

// Silent on success, so a test can chain many checks and print only the ones that fail.
bool Expect(bool condition, const char* fmt, ...) {
    if (condition) return true;
    PRINT_ARGUMENTS("FAIL: ");
    return false;
}

Verdict Skip(const char* fmt, ...) {
    PRINT_ARGUMENTS("skip: ");
    return kSkip;
}

// STILL_ACTIVE is checked first, then 5 and 53, then the exception range: 0xC0000005 becomes
// "crashed with exception 0xC0000005", while 3010 falls through to "exit code 3010".
std::string ExitText(DWORD code) {
    char text[96];
    if (code == STILL_ACTIVE)
        std::snprintf(text, sizeof text, "still running");
    else if (code == 5)
        std::snprintf(text, sizeof text, "exit code 5, a crash");
    else if (code == 53)
        std::snprintf(text, sizeof text, "exit code 53, a DLL it imports is missing");
    else if (code >= 0xC0000000u)
        std::snprintf(text, sizeof text, "crashed with exception 0x%08lX", code);
    else
        std::snprintf(text, sizeof text, "exit code %lu", code);
    return text;
}

// Unsigned subtraction keeps the result right even when the tick count wraps between start and
// now.
DWORD Elapsed() { return GetTickCount() - g_start; }

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Plain byte-by-byte search; a missing file reads as empty and so never contains a non-empty text.
bool FileContains(const std::string& path, const char* text) {
    std::vector<char> bytes = ReadAll(path);
    size_t n = std::strlen(text);
    for (size_t i = 0; i + n <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], text, n) == 0) return true;
    return false;
}

bool HasResource(const std::string& path, LPCSTR type, WORD id) {
    // Loaded as a data file, the module's code is not run and its imports are not resolved; only
    // its resources are readable.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return false;
    bool found = FindResourceA(module, MAKEINTRESOURCEA(id), type) != nullptr;
    FreeLibrary(module);
    return found;
}

bool SameFile(const std::string& a, const std::string& b) {
    // Both must exist first, since two missing files would read as two equal empty vectors.
    if (!FileExists(a) || !FileExists(b)) return false;
    return ReadAll(a) == ReadAll(b);
}

// The result is ignored, so a machine without the key is already the wanted state.
void ForgetProduct() { SHDeleteKeyA(HKEY_CURRENT_USER, kMakerKey); }

// A key that cannot be opened or created makes this a silent no-op; the signed 64-bit value lets
// -1 mean "delete" while every DWORD stays settable.
void SetDword(const char* key, const char* name, long long value) {
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (value < 0) {
        RegDeleteValueA(k, name);
    } else {
        DWORD v = static_cast<DWORD>(value);
        RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    }
    RegCloseKey(k);
}

bool CheckSettings(const DWORD expected[8]) {
    static const char* const names[8] = {"Background", "Logo Size",    "Interactive",
                                         "X Speed",    "Y Speed",      "Z Speed",
                                         "Back Texture", "Icon Texture"};
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &k) != ERROR_SUCCESS) {
        Note("settings key %s is missing", kSettingsKey);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < 8; ++i) {
        // size is reset for each value because the query overwrites it with the stored length.
        DWORD type = 0, value = 0, size = sizeof value;
        LONG rc = RegQueryValueExA(k, names[i], nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        // A value longer than 4 bytes fails the query, and one of another length fails the size
        // test, so both are reported as missing.
        if (rc != ERROR_SUCCESS || type != REG_DWORD || size != 4) {
            Note("\"%s\" is missing or not a 4-byte REG_DWORD (rc %ld, type %lu, size %lu)",
                 names[i], rc, type, size);
            ok = false;
        } else if (value != expected[i]) {
            Note("\"%s\" is %lu, expected %lu", names[i], value, expected[i]);
            ok = false;
        }
    }
    RegCloseKey(k);
    return ok;
}

int NonBlackPercent(HWND window, RECT area) {
    // The two POINTs of the RECT are its corners, turned from client into screen coordinates.
    if (window) MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const std::vector<DWORD> pixels = wt::ScreenPixels(area);
    if (pixels.empty()) return -1;
    long lit = 0, all = 0;
    // Only every third pixel is sampled; a sample counts as lit when its three channels add up to
    // more than 24. With 300 pixels, 100 are sampled, and 40 lit give 40.
    for (size_t i = 0; i < pixels.size(); i += 3, ++all)
        if ((pixels[i] >> 16 & 0xFF) + (pixels[i] >> 8 & 0xFF) + (pixels[i] & 0xFF) > 24) ++lit;
    return static_cast<int>(lit * 100 / all);
}

void SaveScreen(const char* name) {
    char dir[MAX_PATH] = "";
    // Without the variable, or with it empty, no picture is written.
    if (!GetEnvironmentVariableA("WHIRL_SMOKE_SHOTS", dir, MAX_PATH) || !dir[0]) return;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const std::vector<DWORD> pixels = wt::ScreenPixels(RECT{0, 0, w, h});
    if (pixels.empty()) return;
    // A 24-bit bitmap, its rows from the bottom.
    BITMAPINFOHEADER head{};
    head.biSize = sizeof head;
    head.biWidth = w;
    head.biHeight = h;
    head.biPlanes = 1;
    head.biBitCount = 24;
    head.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of 4 bytes: a width of 1023 gives 3069 bytes, rounded to
    // 3072.
    const DWORD stride = (w * 3 + 3) & ~3u;
    head.biSizeImage = stride * h;
    std::vector<BYTE> rows(head.biSizeImage);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A positive biHeight means bottom-up rows, so file row y takes capture row h-1-y.
            const DWORD p = pixels[static_cast<size_t>(h - 1 - y) * w + x];
            BYTE* out = &rows[y * stride + x * 3];
            // BMP stores each pixel as blue, green, red.
            out[0] = p & 0xFF;
            out[1] = p >> 8 & 0xFF;
            out[2] = p >> 16 & 0xFF;
        }
    BITMAPFILEHEADER file{};
    // The BMP file signature; pixel data starts right after the two headers.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof head;
    file.bfSize = file.bfOffBits + head.biSizeImage;
    std::ofstream out(std::string(dir) + "\\" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(rows.data()), rows.size());
}

void PressKey(HWND window, WORD vk) {
    // The emulated program may still be starting its scene: a sent message returns once
    // its thread takes messages, and only then is its window sure to have the focus.
    DWORD_PTR result = 0;
    // The reply is ignored; the call only waits, up to 60 s, until the program's thread handles
    // messages.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
    // Asks for the foreground every 100 ms for up to 10 s, stopping as soon as the window has it.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(100)) {
        if (GetForegroundWindow() == window) break;
        SetForegroundWindow(window);
    }
    // The key is sent anyway; the note explains a test failing because the key went elsewhere.
    if (GetForegroundWindow() != window) Note("the window is not in the foreground for the key");
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Down and up go in one call, so no other input lands between them.
    SendInput(2, input, sizeof(INPUT));
}

bool WaitGone(HWND window, DWORD ms) {
    DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= ms) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }
    return true;
}

}  // namespace smoke

int main(int argc, char** argv) {
    using namespace smoke;
    // Fewer than two arguments print usage and count as a failure, not a skip.
    if (argc < 3) {
        std::printf("usage: smoke-driver <test> <medium folder> [test doubles folder]\n");
        return kFail;
    }
    g_test = argv[1];
    g_start = GetTickCount();
    Medium medium{argv[2]};
    // A trailing backslash is added so Medium::Path can append file names directly; an empty
    // folder stays empty.
    if (!medium.dir.empty() && medium.dir.back() != '\\') medium.dir += '\\';
    std::string doubles = argc > 3 ? argv[3] : "";
    if (!doubles.empty() && doubles.back() != '\\') doubles += '\\';
    // "<test>-win98": the same test with Wine reporting Windows 98 (the 95 family) to
    // the programs it starts.
    std::string test = argv[1];
    // The name must be longer than the suffix: "setup-win98" runs "setup" with win98 set, while
    // "-win98" alone stays unknown.
    const bool win98 = test.size() > 6 && test.compare(test.size() - 6, 6, "-win98") == 0;
    if (win98) {
        test.resize(test.size() - 6);
        wt::SetWindowsVersion("win98");
    }
    Verdict verdict;
    if (test == "saver-fullscreen") verdict = SaverFullScreen(medium);
    else if (test == "saver-picture") verdict = SaverPicture(medium);
    else if (test == "saver-config") verdict = SaverConfig(medium);
    else if (test == "saver-preview") verdict = SaverPreview(medium);
    else if (test == "saver-password") verdict = SaverPassword(medium, doubles);
    else if (test == "saver-change-password") verdict = SaverChangePassword(medium, doubles);
    else if (test == "setup") verdict = SetupWizard(medium, win98);
    else if (test == "uninstall") verdict = UninstallWizard(medium);
    else if (test == "planted-dlls") verdict = PlantedDlls(medium, doubles);
    else if (test == "silent-round-trip") verdict = SilentRoundTrip(medium);
    else if (test == "in-use-round-trip") verdict = InUseRoundTrip(medium);
    else if (test == "single-file-round-trip") verdict = SingleFileRoundTrip(medium);
    else if (test == "machine-state") {  // for the stage's own scenarios, to compare
        // Prints the machine listing as is, for the stage to compare with its own scenarios.
        std::fputs(ic::MachineState().c_str(), stdout);
        verdict = kPass;
    }
    else verdict = Fail("unknown test");
    // The reported Windows version is restored whatever the verdict, so later runs in the same
    // prefix start from the default.
    if (win98) wt::SetWindowsVersion(nullptr);
    return verdict;
}
