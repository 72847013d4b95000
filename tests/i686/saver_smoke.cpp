// Smoke tests of the shipped Whirlmark.scr: full screen, configuration dialog, preview
// in a host window, and the Windows 95 family password check through a PASSWORD.CPL
// test double, and the change-password mode through an MPR.DLL test double (where a
// wrong calling convention of either export would show).
#include "smoke.h"
#include "wine_test.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace smoke {
namespace {

// The eight settings values a run with nothing stored must leave behind, in the order
// CheckSettings compares them; the configuration test's chosen values show the fourth one holding
// X speed, 10 here.
const DWORD kDefaults[8] = {1, 0, 0, 10, 10, 10, 0, 1};
// Registry path of the screen savers key, under which the password test sets and later resets
// "Password Delay".
const char kSaverKeyHelp[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
// Emulated start of a GUI program with OpenGL takes several seconds; allow plenty.
const DWORD kStartMs = 90000;
// How long CheckFrame and the picture test keep polling the screen for the expected picture before
// giving up.
const DWORD kFrameMs = 60000;
// How long ExitsWithZero and WaitForCalls wait for the saver to end or for the double's log to
// grow.
const DWORD kExitMs = 30000;

// The saver program, or a skip verdict when it does not yet have `feature` (a text
// that the program holds once that feature is built).
bool SaverReady(const Medium& medium, const char* feature, const char* what, std::string& scr,
                Verdict& verdict) {
    // The existence check comes first so that a medium without the program gets its own skip
    // reason, not the feature one.
    scr = medium.Path("Whirlmark.scr");
    if (!FileExists(scr)) {
        verdict = Skip("Whirlmark.scr is not on the medium yet");
        return false;
    }
    // The feature text is searched for in the program file itself, so a build that lacks the
    // feature is skipped, not failed.
    if (!FileContains(scr, feature)) {
        verdict = Skip("Whirlmark.scr has no %s yet", what);
        return false;
    }
    return true;
}

// Wraps the path in double quotes so that a path with spaces stays one argument on the command
// line.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Waits until `window` shows a picture that is not black in its middle (the backdrop
// covers the frame) and keeps a screenshot of it.
bool CheckFrame(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    // The central half of the client area in each direction: a 640x480 client gives 160,120 to
    // 480,360, away from the screen edges.
    RECT middle = {r.right / 4, r.bottom / 4, r.right * 3 / 4, r.bottom * 3 / 4};
    int lit = -1;
    // Checks at once, then pumps messages for 250 ms between samples; it stops at more than half
    // lit, or after kFrameMs. Because the first sample is taken at zero elapsed time, lit is
    // always measured at least once.
    for (DWORD start = GetTickCount(); GetTickCount() - start < kFrameMs; wt::PumpFor(250)) {
        lit = NonBlackPercent(window, middle);
        if (lit > 50) break;
    }
    // The screenshot is kept whether or not a frame was seen, so a failure can be inspected.
    SaveScreen("saver-fullscreen");
    if (!Expect(lit > 50, "no frame seen in %lu s: %d%% of the middle is not black", kFrameMs / 1000, lit))
        return false;
    Note("frame drawn: %d%% of the middle is not black (%lu ms)", lit, Elapsed());
    return true;
}

// Waits for the process to end and checks exit code 0.
bool ExitsWithZero(wt::Process& process, const char* after) {
    // Wait returns STILL_ACTIVE when the process has not ended within the time given, which is
    // checked before the exit code.
    DWORD code = process.Wait(kExitMs);
    if (code == STILL_ACTIVE) {
        Fail("still running %lu s after %s", kExitMs / 1000, after);
        return false;
    }
    if (code != 0) {
        Fail("%s after %s", ExitText(code).c_str(), after);
        return false;
    }
    Note("exited with 0 after %s (%lu ms)", after, Elapsed());
    return true;
}

// Starts the saver full screen: its window, or null with the failure printed.
HWND StartFullScreen(const std::string& scr, wt::Process& saver) {
    // The " /s" switch starts the saver in full-screen mode.
    saver = wt::Launch(Quoted(scr) + " /s");
    if (!saver.Valid()) {
        Fail("cannot start %s", scr.c_str());
        return nullptr;
    }
    // Matches the saver's window by class, title and process id, so a window of another process
    // with the same names is not taken.
    HWND win = wt::WaitForWindow("ScrClass", "SaverWindow", saver.Id(), kStartMs);
    if (!win)
        Fail("no window \"SaverWindow\" of class ScrClass (saver %s)", ExitText(saver.Wait(0)).c_str());
    else
        Note("window up after %lu ms", Elapsed());
    return win;
}

}  // namespace

Verdict SaverFullScreen(const Medium& medium) {
    std::string scr;
    Verdict skip;
    if (!SaverReady(medium, "ScrClass", "saver window", scr, skip)) return skip;
    // Called before each start in these tests, before the saver runs.
    ForgetProduct();

    wt::Process saver;
    HWND win = StartFullScreen(scr, saver);
    if (!win) return kFail;

    RECT r;
    GetWindowRect(win, &r);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The window must cover exactly the primary screen: on a 1024x768 screen, 0,0 to 1024,768.
    if (r.left != 0 || r.top != 0 || r.right != cx || r.bottom != cy)
        return Fail("window is %ld,%ld-%ld,%ld, not the %dx%d screen", r.left, r.top, r.right,
                    r.bottom, cx, cy);
    if (!(GetWindowLongA(win, GWL_EXSTYLE) & WS_EX_TOPMOST)) return Fail("window is not topmost");
    if (!CheckFrame(win)) return kFail;

    // A key press must end the saver; only after its exit is the registry checked for the defaults
    // it wrote.
    PressKey(win, VK_SPACE);
    if (!ExitsWithZero(saver, "a key")) return kFail;
    if (!CheckSettings(kDefaults)) return Fail("the eight settings were not written as defaults");
    return kPass;
}

namespace {
// The share of `area` of the screen, in percent, whose pixels pass `test` (red, green, blue).
template <typename Test>
int SharePercent(RECT area, Test test) {
    // An empty capture gives -1 rather than 0, so a failed capture shows up in the failure
    // messages as -1%.
    const std::vector<DWORD> pixels = wt::ScreenPixels(area);
    if (pixels.empty()) return -1;
    long passed = 0;
    // Each pixel is packed as 0x00RRGGBB, so shifts of 16, 8 and 0 give red, green and blue.
    for (DWORD p : pixels) passed += test(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) ? 1 : 0;
    // Integer percent, rounded down: 905 passing pixels of 1000 give 90, which still fails the
    // later test of more than 90.
    return static_cast<int>(passed * 100 / static_cast<long>(pixels.size()));
}
}  // namespace

// The user's own pictures, a JPEG on the backdrop and a PNG on the logo: the saver's
// worker makes their copies in the user's application data, and the frame shows the
// JPEG's two colours at its left and right edges.
Verdict SaverPicture(const Medium& medium) {
    std::string scr;
    Verdict skip;
    if (!SaverReady(medium, "copy-picture", "picture worker", scr, skip)) return skip;
    ForgetProduct();
    // The JPEG has red and yellow halves, and the PNG, 256 by 256, has magenta and cyan halves; an
    // empty path means the picture could not be made.
    const std::string jpeg = wt::TwoColourPicture("smoke-halves.jpg", "#ff0000", "#ffff00");
    const std::string png = wt::TwoColourPicture("smoke-halves.png", "#ff00ff", "#00ffff", 256, 256);
    if (jpeg.empty() || png.empty()) return Fail("ImageMagick made no pictures");
    SetDword(kSettingsKey, "Back Texture", 6);
    SetDword(kSettingsKey, "Icon Texture", 6);
    // With both texture settings at 6 and both picture paths stored, the saver reads these at
    // start and uses the user's files.
    SetString(kSettingsKey, "Back Picture", jpeg.c_str());
    SetString(kSettingsKey, "Icon Picture", png.c_str());

    wt::Process saver;
    HWND win = StartFullScreen(scr, saver);
    if (!win) return kFail;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // Strips along the outer tenth of each side, in the middle three fifths of the height, plus a
    // centre square: on 800x600, left is 0,120 to 80,480, right 720,120 to 800,480, and middle
    // 300,225 to 500,375.
    const RECT left = {0, cy / 5, cx / 10, cy * 4 / 5}, right = {cx * 9 / 10, cy / 5, cx, cy * 4 / 5};
    const RECT middle = {cx * 3 / 8, cy * 3 / 8, cx * 5 / 8, cy * 5 / 8};
    auto red = [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; };
    auto yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 80; };
    auto magenta = [](int r, int g, int b) { return r > 120 && b > 120 && g < 60; };
    auto cyan = [](int r, int g, int b) { return g > 120 && b > 120 && r < 60; };
    int redShare = -1, yellowShare = -1, magentaShare = -1, cyanShare = -1;
    for (DWORD start = GetTickCount(); GetTickCount() - start < kFrameMs; wt::PumpFor(500)) {
        redShare = SharePercent(left, red);
        yellowShare = SharePercent(right, yellow);
        magentaShare = SharePercent(middle, magenta);
        cyanShare = SharePercent(middle, cyan);
        // The backdrop must fill more than 90% of both edge strips, while each logo colour only
        // needs more than 2% of the middle, where the logo covers just part of it.
        if (redShare > 90 && yellowShare > 90 && magentaShare > 2 && cyanShare > 2) break;
    }
    SaveScreen("saver-picture");
    if (!Expect(redShare > 90 && yellowShare > 90, "the backdrop is not the picture: %d%% red on the left, %d%% "
                "yellow on the right", redShare, yellowShare) ||
        !Expect(magentaShare > 2 && cyanShare > 2, "the logo is not the picture: %d%% magenta and %d%% cyan in the "
                "middle", magentaShare, cyanShare))
        return kFail;
    Note("the pictures are on the backdrop and the logo (%lu ms)", Elapsed());
    PressKey(win, VK_SPACE);
    if (!ExitsWithZero(saver, "a key")) return kFail;

    char data[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(nullptr, data, 0x1C /* local application data */, FALSE))
        return Fail("no local application data folder");
    const std::string copies = std::string(data) + "\\Brindlecroft\\Whirlmark\\Pictures\\";
    int count = 0;
    WIN32_FIND_DATAA found;
    // Counts the copies the saver's worker wrote; exactly two are expected, one for each picture.
    const HANDLE search = FindFirstFileA((copies + "*.pic").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // The do-while counts the file FindFirstFileA already returned before asking for the next.
        do ++count;
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    if (!Expect(count == 2, "%d picture copies in %s, not 2", count, copies.c_str())) return kFail;
    return kPass;
}

Verdict SaverConfig(const Medium& medium) {
    std::string scr = medium.Path("Whirlmark.scr");
    if (!FileExists(scr)) return Skip("Whirlmark.scr is not on the medium yet");
    // Without dialog resource 104 the configuration mode is not built yet, so the test is skipped.
    if (!HasResource(scr, MAKEINTRESOURCEA(5) /* RT_DIALOG */, 104))
        return Skip("Whirlmark.scr has no configuration dialog yet");
    ForgetProduct();

    // Started without a switch, the program shows its configuration dialog, which is waited for by
    // class and title.
    wt::Process saver = wt::Launch(Quoted(scr));
    if (!saver.Valid()) return Fail("cannot start %s", scr.c_str());
    HWND dlg = wt::WaitForWindow("#32770", "Brindlecroft Saver Config", saver.Id(), kStartMs);
    if (!dlg) return Fail("no dialog \"Brindlecroft Saver Config\" (saver %s)", ExitText(saver.Wait(0)).c_str());
    Note("dialog up after %lu ms", Elapsed());
    wt::PumpFor(2500);  // emulated painting is slow
    SaveScreen("saver-config");

    // What a never-run machine shows: the six textures and "Picture file...".
    char text[64] = "";
    // Control 1024 shows the X speed as text; 1030 and 1031 are the backdrop and logo texture
    // lists.
    GetDlgItemTextA(dlg, 1024, text, sizeof text);
    HWND back = GetDlgItem(dlg, 1030), icon = GetDlgItem(dlg, 1031);
    // Asked in UTF-16: Wine passes the ANSI form of this message between processes as
    // UTF-16 without converting it back.
    WCHAR wide[32] = L"";
    char first[32] = "";
    // CB_GETLBTEXTLEN counts characters without the terminator, so a result below 32 guarantees
    // the entry and its null fit in `wide`.
    if (SendMessageW(back, CB_GETLBTEXTLEN, 0, 0) < 32)
        SendMessageW(back, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(wide));
    WideCharToMultiByte(CP_ACP, 0, wide, -1, first, sizeof first, nullptr, nullptr);
    // The defaults: 1008 and 1013 checked, 1004 unchecked, X speed "10", seven backdrop entries
    // with "sky" first and selected, and the logo list on its second entry.
    if (IsDlgButtonChecked(dlg, 1008) != BST_CHECKED || IsDlgButtonChecked(dlg, 1013) != BST_CHECKED ||
        IsDlgButtonChecked(dlg, 1004) != BST_UNCHECKED || std::string(text) != "10" ||
        SendMessageA(back, CB_GETCOUNT, 0, 0) != 7 || std::string(first) != "sky" ||
        SendMessageA(back, CB_GETCURSEL, 0, 0) != 0 || SendMessageA(icon, CB_GETCURSEL, 0, 0) != 1)
        return Fail("dialog does not show the defaults (X speed \"%s\", first texture \"%s\")", text, first);

    // Change everything once, the way a user would.
    SendDlgItemMessageA(dlg, 1008, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dlg, 1015, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dlg, 1004, BM_CLICK, 0, 0);
    SendMessageA(back, CB_SETCURSEL, 3, 0);
    SendMessageA(icon, CB_SETCURSEL, 4, 0);
    HWND track = GetDlgItem(dlg, 1021);
    // The slider runs inverted: position 100 - 37 = 63 must read back as speed 37.
    SendMessageA(track, TBM_SETPOS, TRUE, 100 - 37);
    // Sends the end-of-tracking notice a released slider gives, since the check below wants X
    // Speed stored before OK is pressed.
    SendMessageA(dlg, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(track));
    GetDlgItemTextA(dlg, 1024, text, sizeof text);
    if (std::string(text) != "37") return Fail("X speed shows \"%s\" after the slider, not 37", text);
    DWORD speed = 0;
    if (!wt::ReadDword(HKEY_CURRENT_USER, kSettingsKey, "X Speed", speed) || speed != 37)
        return Fail("releasing the slider did not store X Speed 37 at once (%lu)", speed);

    // Posted rather than sent, so this process does not wait for the dialog's handler while the
    // saver closes and exits.
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
    if (!ExitsWithZero(saver, "OK")) return kFail;
    // The stored values after the changes above; the fourth is the 37 set on the slider.
    const DWORD chosen[8] = {0, 2, 1, 37, 10, 10, 3, 4};
    if (!CheckSettings(chosen)) return Fail("OK did not store the choices");
    return kPass;
}

namespace {
// Default handling only: the host only has to exist as a parent for the preview child.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

Verdict SaverPreview(const Medium& medium) {
    std::string scr;
    Verdict skip;
    if (!SaverReady(medium, "SaverPreview", "preview window", scr, skip)) return skip;
    ForgetProduct();

    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SmokePreviewHost";
    // Black, so that only the saver's own drawing counts as a picture.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);
    // A small 240x180 top-level window at 100,100; its handle goes to the saver on the command
    // line.
    HWND host = CreateWindowExA(0, wc.lpszClassName, "Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                100, 100, 240, 180, nullptr, nullptr, wc.hInstance, nullptr);
    if (!host) return Fail("cannot create the host window");
    wt::PumpFor(200);

    char line[64];
    // The " /p" switch with the host's handle as a decimal number asks the saver to draw its
    // preview inside that window.
    std::snprintf(line, sizeof line, " /p %lu", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
    wt::Process saver = wt::Launch(Quoted(scr) + line);
    if (!saver.Valid()) return Fail("cannot start %s", scr.c_str());
    HWND child = nullptr;
    // Polls every 100 ms for the saver's child; it stops early if the saver has already exited,
    // since no child can follow.
    for (DWORD start = GetTickCount(); !child && GetTickCount() - start < kStartMs;) {
        wt::PumpFor(100);
        child = FindWindowExA(host, nullptr, "ScrClass", "SaverPreview");
        if (!child && saver.Wait(0) != STILL_ACTIVE) break;
    }
    if (!child) {
        // The host is destroyed before failing, so that no window is left for the later tests.
        DestroyWindow(host);
        return Fail("no child \"SaverPreview\" in the host window (saver %s)", ExitText(saver.Wait(0)).c_str());
    }
    Note("preview child up after %lu ms", Elapsed());

    RECT hr, cr;
    GetWindowRect(host, &hr);
    GetWindowRect(child, &cr);
    // The child's outer size must equal the host's; both sizes come from GetWindowRect.
    bool ok = Expect(cr.right - cr.left == hr.right - hr.left && cr.bottom - cr.top == hr.bottom - hr.top,
                     "child is %ldx%ld, host window %ldx%ld", cr.right - cr.left, cr.bottom - cr.top,
                     hr.right - hr.left, hr.bottom - hr.top) &&
              Expect(GetWindowLongA(child, GWL_STYLE) & WS_CHILD, "preview is not a child window");
    // Wine draws a child window's OpenGL picture off screen, where no capture from
    // another process sees it; what shows is that the saver keeps drawing until told.
    if (ok) {
        // After three more seconds, the saver must still be running with its child in place.
        wt::PumpFor(3000);
        DWORD code = saver.Wait(0);
        ok = Expect(code == STILL_ACTIVE && IsWindow(child), "the preview ended by itself (%s)",
                    ExitText(code).c_str());
    }

    // The host ends the preview by destroying its window.
    DestroyWindow(host);
    if (!ok) return kFail;
    // Destroying the host above must make the saver exit with code 0.
    if (!ExitsWithZero(saver, "the host window closed")) return kFail;
    if (!CheckSettings(kDefaults)) return Fail("the eight settings were not written as defaults");
    return kPass;
}

namespace {
// Undoes what the password test changes on the machine, whatever happens.
struct PasswordStage {
    std::string cpl;
    // Runs on every return after the stage is made. `cpl` stays empty until the copy succeeds, so
    // only a file this test placed is ever deleted.
    ~PasswordStage() {
        if (!cpl.empty()) DeleteFileA(cpl.c_str());
        wt::SetWindowsVersion(nullptr);
        SetDword(kSaverKeyHelp, "Password Delay", -1);
        SetEnvironmentVariableA("WHIRL_PWD_LOG", nullptr);
        SetEnvironmentVariableA("WHIRL_PWD_ANSWERS", nullptr);
    }
};

// A missing or unreadable file gives an empty list, so a log the double has not written yet counts
// as no calls.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each line of the double's log is one call; it polls every 100 ms until at least `count` lines
// exist or `ms` has passed.
bool WaitForCalls(const std::string& log, size_t count, DWORD ms) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; wt::PumpFor(100))
        if (ReadLines(log).size() >= count) return true;
    return false;
}
}  // namespace

Verdict SaverPassword(const Medium& medium, const std::string& doubles) {
    // `doubles` is a folder path with its trailing separator, since the file name is appended
    // directly.
    const std::string passwordDouble = doubles + "PASSWORD.CPL";
    std::string scr;
    Verdict skip;
    if (!SaverReady(medium, "VerifyScreenSavePwd", "password check", scr, skip)) return skip;
    if (!FileExists(passwordDouble)) return Fail("PASSWORD.CPL test double not found: %s", passwordDouble.c_str());
    ForgetProduct();

    // A Windows 98 machine with a password component that refuses once, then accepts,
    // and asks at once (no grace period).
    PasswordStage stage;
    char dir[MAX_PATH];
    GetSystemDirectoryA(dir, MAX_PATH);
    std::string cpl = std::string(dir) + "\\PASSWORD.CPL";
    // Overwrites any PASSWORD.CPL already there; the stage records the path only after the copy
    // succeeds.
    if (!CopyFileA(passwordDouble.c_str(), cpl.c_str(), FALSE)) return Fail("cannot copy the double to %s", cpl.c_str());
    stage.cpl = cpl;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string log = std::string(temp) + "whirl-password.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("WHIRL_PWD_LOG", log.c_str());
    // The answers the double gives, one per call, read by the double from its environment, which
    // the saver inherits.
    SetEnvironmentVariableA("WHIRL_PWD_ANSWERS", "01");
    wt::SetWindowsVersion("win98");
    SetDword(kSaverKeyHelp, "Password Delay", 0);

    wt::Process saver;
    HWND win = StartFullScreen(scr, saver);
    if (!win) return kFail;

    // The first key must make the saver ask the double once; the log gaining a line shows that the
    // call was made.
    PressKey(win, VK_SPACE);
    if (!WaitForCalls(log, 1, kExitMs)) {
        DWORD code = saver.Wait(0);
        if (code == STILL_ACTIVE) return Fail("a key after the grace period did not ask VerifyScreenSavePwd");
        return Fail("ended (%s) without asking VerifyScreenSavePwd", ExitText(code).c_str());
    }
    wt::PumpFor(2000);
    // After two seconds the saver must still run and keep its window, since the first answer
    // refused.
    DWORD code = saver.Wait(0);
    if (code != STILL_ACTIVE || !IsWindow(win))
        return Fail("a refused password must keep the saver running, but it ended (%s)", ExitText(code).c_str());
    Note("refused password kept the saver running (%lu ms)", Elapsed());

    PressKey(win, VK_SPACE);
    // The second key must produce a second logged call, which is accepted, so the saver then exits
    // with 0.
    if (!WaitForCalls(log, 2, kExitMs)) return Fail("the second key did not ask for the password again");
    if (!ExitsWithZero(saver, "an accepted password")) return kFail;

    std::vector<std::string> calls = ReadLines(log);
    char expected[64];
    std::snprintf(expected, sizeof expected, "window=%lu class=ScrClass",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(win)));
    // Every logged call must begin with the handle of the full-screen window found at start and
    // its class.
    for (const std::string& call : calls) {
        Note("double saw: %s", call.c_str());
        if (call.compare(0, std::string(expected).size(), expected) != 0)
            return Fail("VerifyScreenSavePwd was not given the saver window (%s)", expected);
    }
    // Checked after the prefixes, so extra calls fail here even when each was given the right
    // window.
    if (calls.size() != 2) return Fail("VerifyScreenSavePwd called %u times, expected 2", unsigned(calls.size()));
    return kPass;
}

namespace {
// Per-program override key for the saver; the stage deletes its parent key afterwards.
const char kAppOverrides[] = "Software\\Wine\\AppDefaults\\Whirlmark.scr\\DllOverrides";

// Puts the MPR.DLL double in place of the system's for the saver alone (a per-program
// override makes Wine load the file instead of its built-in library) and puts
// everything back afterwards.
struct MprStage {
    std::string system, backup;
    // Set only once the system file has been moved aside, so the destructor restores the backup
    // only when there is one.
    bool swapped = false;
    ~MprStage() {
        if (swapped) {
            // The double is deleted first, so the backup can be moved back to the same name.
            DeleteFileA(system.c_str());
            MoveFileA(backup.c_str(), system.c_str());
        }
        SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Whirlmark.scr");
        SetEnvironmentVariableA("WHIRL_MPR_LOG", nullptr);
    }
};
}  // namespace

Verdict SaverChangePassword(const Medium& medium, const std::string& doubles) {
    std::string scr;
    Verdict skip;
    if (!SaverReady(medium, "PwdChangePasswordA", "change-password mode", scr, skip)) return skip;
    std::string mprDouble = doubles + "mpr_double.dll";
    if (!FileExists(mprDouble)) return Fail("MPR.DLL test double not found: %s", mprDouble.c_str());

    MprStage stage;
    char dir[MAX_PATH];
    GetSystemDirectoryA(dir, MAX_PATH);
    stage.system = std::string(dir) + "\\MPR.DLL";
    stage.backup = stage.system + ".smoke";
    // MOVEFILE_REPLACE_EXISTING lets a backup left by an earlier run be overwritten rather than
    // failing the move.
    if (!MoveFileExA(stage.system.c_str(), stage.backup.c_str(), MOVEFILE_REPLACE_EXISTING))
        return Fail("cannot move %s aside", stage.system.c_str());
    stage.swapped = true;
    if (!CopyFileA(mprDouble.c_str(), stage.system.c_str(), FALSE)) return Fail("cannot copy the double to %s", stage.system.c_str());
    // Marks mpr as native for the saver alone, so it loads the copied double rather than the
    // built-in library.
    SetString(kAppOverrides, "mpr", "native");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string log = std::string(temp) + "whirl-mpr.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("WHIRL_MPR_LOG", log.c_str());

    // The Display settings pass their own window as the parent.
    HWND owner = CreateWindowExA(0, "STATIC", "Display settings", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    char line[64];
    // The " /a" switch with the owner's handle starts the change-password mode with that window as
    // its parent.
    std::snprintf(line, sizeof line, " /a %lu", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)));
    wt::Process saver = wt::Launch(Quoted(scr) + line);
    if (!saver.Valid()) return Fail("cannot start %s", scr.c_str());
    DWORD code = STILL_ACTIVE;
    // This mode shows no saver window, so only the process's end is awaited, polling every 100 ms
    // up to kStartMs.
    for (DWORD start = GetTickCount(); code == STILL_ACTIVE && GetTickCount() - start < kStartMs; wt::PumpFor(100))
        code = saver.Wait(0);
    DestroyWindow(owner);
    // A saver still running after the wait also fails here, with ExitText describing its state.
    if (code != 0) return Fail("/a: the saver %s", ExitText(code).c_str());
    Note("exited with 0 (%lu ms)", Elapsed());

    std::vector<std::string> calls = ReadLines(log);
    char expected[96];
    std::snprintf(expected, sizeof expected, "provider=SCRSAVE parent=%lu reserved=0,0",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)));
    for (const std::string& call : calls) Note("double saw: %s", call.c_str());
    // Exactly one logged call is allowed, and it must equal the expected provider, parent handle
    // and zero reserved values.
    if (calls.size() != 1 || calls[0] != expected)
        return Fail("expected one call of PwdChangePasswordA with %s", expected);
    return kPass;
}

}  // namespace smoke
