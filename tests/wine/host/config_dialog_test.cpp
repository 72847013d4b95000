// Dialog 104 driven as a user drives it: what it shows with no saved settings and with an
// odd logo size, the speed sliders (stored on release, not while dragging), OK and
// Cancel, the product link; and the saver's own /c mode.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config_dialog.h"
#include "hyperlink.h"
#include "picture_worker.h"
#include "saver_globals.h"
#include "test_util.h"
#include "wine_test.h"

namespace {

// The dialog's caption, used both to find it by WaitForWindow and to check its title.
const char kCaption[] = "Brindlecroft Saver Config";

// Runs dialog 104 on this thread the way the saver's configure mode does, while `user`
// acts on it from another thread. The dialog is cancelled if `user` leaves it open.
// Whatever the process's first window calls set up is set up on this thread before the
// other starts (the common controls loaded, the windows enumerated once): under Wine, a
// thread whose first window call starts that set-up while this one holds the loader lock
// (comctl32's start-up registers classes) leaves both waiting for ever.
INT_PTR RunDialog(const std::function<void(HWND)>& user) {
    // The settings live on this stack frame; g_settings points at them only while the dialog runs
    // and is cleared before returning.
    SaverSettings settings;
    g_settings = &settings;
    g_instance = GetModuleHandleA(nullptr);
    settings.ReadSystemSaverValues();
    settings.ReadSettings();
    RegisterConfigDialogClasses();
    // A zero timeout makes this a single pass over the windows; nothing matches yet, as the dialog
    // does not exist, but the pass does the set-up described above on this thread.
    wt::WaitForWindow("#32770", kCaption, GetCurrentProcessId(), 0);
    std::thread driver([&] {
        // The driver gives the dialog up to 15 s to appear in this process before reporting a
        // failure and leaving `user` uncalled.
        HWND dialog = wt::WaitForWindow("#32770", kCaption, GetCurrentProcessId(), 15000);
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not show within 15 s";
            return;
        }
        user(dialog);
        // Posted rather than sent, so the driver does not wait on the dialog's thread; the modal
        // loop picks up the IDCANCEL and ends the dialog.
        if (IsWindow(dialog) && IsWindowVisible(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // Runs the modal loop on this thread until OK, Cancel or the driver's IDCANCEL ends it, and
    // returns that button's id.
    INT_PTR result =
        DialogBoxParamA(g_instance, MAKEINTRESOURCEA(IDD_CONFIG), nullptr, ConfigDialogProc, 0);
    // Joined only after the dialog has ended, so `user`'s failures are recorded and its captured
    // references stay valid before the test checks the registry.
    driver.join();
    g_settings = nullptr;
    return result;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string Text(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Lists a combo box's items in order: CB_GETCOUNT, then CB_GETLBTEXT for each index.
std::vector<std::string> Items(HWND dialog, int id) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = "";
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

LRESULT Selection(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0); }
LRESULT SliderPos(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0); }
// BM_CLICK acts as a mouse click, so the dialog gets BN_CLICKED and auto check boxes and radio
// buttons change state as for a user.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// True when the value exists under kSettingsKey in the current user's hive.
bool Stored(const char* name, DWORD& value) {
    return wt::ReadDword(HKEY_CURRENT_USER, kSettingsKey, name, value);
}

// Starts from `fallback` and keeps whatever the read leaves, ignoring whether it succeeded.
DWORD StoredOr(const char* name, DWORD fallback) {
    DWORD value = fallback;
    Stored(name, value);
    return value;
}

// Creates the settings key if needed, so a test can plant values before the dialog reads them.
void Store(const char* name, DWORD value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// Presses the slider's thumb, drags it `dy` pixels, and returns the screen point where
// the button is still down.
POINT GrabAndDrag(HWND dialog, int id, int dy) {
    // The thumb's rectangle is in the slider's client coordinates; its centre is converted to
    // screen coordinates for the pointer.
    HWND slider = GetDlgItem(dialog, id);
    RECT thumb{};
    SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT p{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(slider, &p);
    dt::MovePointer(p.x, p.y);
    Sleep(50);
    dt::PressLeft();
    // Four moves of a quarter each with pauses, e.g. dy -20 goes to -5, -10, -15, -20, so the
    // trackbar sees a drag while the button is held; the caller releases it.
    for (int step = 1; step <= 4; ++step) {
        Sleep(40);
        dt::MovePointer(p.x, p.y + dy * step / 4);
    }
    p.y += dy;
    return p;
}

// Maps a control's screen rectangle into the dialog's client coordinates, its two corners passed
// as two POINTs.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The product link lies inside the dialog, below its note (centred on it) and clear of
// every other control.
void ExpectLinkUnderItsNote(HWND dialog, HWND link) {
    RECT client, linkRect = ClientRectOf(dialog, link), overlap;
    GetClientRect(dialog, &client);
    const RECT note = ClientRectOf(dialog, GetDlgItem(dialog, IDC_LINK_NOTE));
    EXPECT_TRUE(linkRect.left >= 0 && linkRect.top >= 0 && linkRect.right <= client.right &&
                linkRect.bottom <= client.bottom);
    EXPECT_GE(linkRect.top, note.bottom);
    // The link's top must lie at the note's bottom or at most one note height below it.
    EXPECT_LE(linkRect.top, note.bottom + (note.bottom - note.top));
    // Centres are integer halves, so a tolerance of one pixel allows rounding.
    EXPECT_NEAR((linkRect.left + linkRect.right) / 2, (note.left + note.right) / 2, 1);
    // Each other child, the note included, is tested against the link's rectangle.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = ClientRectOf(dialog, c);
        if (c != link && IntersectRect(&overlap, &r, &linkRect))
            ADD_FAILURE() << "the link overlaps control " << GetDlgCtrlID(c);
    }
}

// The eight stored values, in the order OkStoresAllEightValues expects.
const char* kAllValues[] = {"Background", "Logo Size", "Interactive", "X Speed",
                            "Y Speed", "Z Speed", "Back Texture", "Icon Texture"};

TEST(ConfigDialog, ShowsTheDefaultsWithNoSavedSettings) {
    RunDialog([](HWND d) {
        EXPECT_TRUE(Checked(d, IDC_SHOW_BACKGROUND));
        EXPECT_TRUE(Checked(d, IDC_SIZE_SMALL));
        EXPECT_FALSE(Checked(d, IDC_SIZE_MEDIUM));
        EXPECT_FALSE(Checked(d, IDC_SIZE_LARGE));
        for (int id : {IDC_SPEED_X_VALUE, IDC_SPEED_Y_VALUE, IDC_SPEED_Z_VALUE}) EXPECT_EQ(Text(d, id), "10");
        for (int id : {IDC_SPEED_X, IDC_SPEED_Y, IDC_SPEED_Z}) {
            // A speed of 10 shows at position 90: the vertical slider's position is 100 minus the
            // speed.
            EXPECT_EQ(SliderPos(d, id), 90);
            EXPECT_EQ(SendDlgItemMessageA(d, id, TBM_GETRANGEMIN, 0, 0), 0);
            EXPECT_EQ(SendDlgItemMessageA(d, id, TBM_GETRANGEMAX, 0, 0), 100);
        }
        EXPECT_FALSE(Checked(d, IDC_INTERACTIVE));
        const std::vector<std::string> names{"sky",      "GRASS2",   "fractex1",       "fractex2",
                                             "fractex3", "fractex5", "Picture file..."};
        EXPECT_EQ(Items(d, IDC_BACK_TEXTURE), names);
        EXPECT_EQ(Items(d, IDC_ICON_TEXTURE), names);
        EXPECT_EQ(Selection(d, IDC_BACK_TEXTURE), 0);
        EXPECT_EQ(Selection(d, IDC_ICON_TEXTURE), 1);
        // The trailing spaces are part of the note's text.
        EXPECT_EQ(Text(d, IDC_SAMPLE_NOTE), "Sample copy - please distribute freely       ");
    });
    DWORD value;
    // Cancel with nothing changed must leave the settings key without a Background value.
    EXPECT_FALSE(Stored("Background", value)) << "Cancel stored something";
}

TEST(ConfigDialog, ControlsFollowTheTemplateInTabOrder) {
    struct Expected {
        int id;
        const char* cls;
        // typeMask 3 marks the combo boxes, whose type lies in the low two bits; 0, used for the
        // trackbars, compares no type bits.
        DWORD style;  // type bits compared exactly, other bits must be present
        DWORD typeMask;
        RECT dlu;     // x, y, cx, cy
        const char* text;
    };
    // The masks that select the type bits of buttons and of statics.
    const DWORD btn = BS_TYPEMASK, stc = SS_TYPEMASK;
    const Expected expected[] = {
        {IDC_SHOW_BACKGROUND, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, btn, {12, 10, 87, 10}, "Show &Background"},
        {IDC_SAMPLE_NOTE, "Static", SS_RIGHT | WS_GROUP, stc, {88, 11, 188, 11}, nullptr},
        {-1, "Button", BS_GROUPBOX, btn, {7, 24, 50, 66}, "Logo size"},
        {IDC_SIZE_SMALL, "Button", BS_AUTORADIOBUTTON, btn, {12, 41, 31, 10}, "&small"},
        {IDC_SIZE_MEDIUM, "Button", BS_AUTORADIOBUTTON, btn, {12, 52, 40, 10}, "&medium"},
        {IDC_SIZE_LARGE, "Button", BS_AUTORADIOBUTTON, btn, {12, 63, 31, 10}, "&large"},
        {-1, "Button", BS_GROUPBOX, btn, {68, 24, 61, 66}, "Spin speed"},
        {-1, "Static", SS_CENTER | WS_GROUP, stc, {76, 33, 8, 8}, "X"},
        {-1, "Static", SS_CENTER | WS_GROUP, stc, {94, 33, 8, 8}, "Y"},
        {-1, "Static", SS_CENTER | WS_GROUP, stc, {112, 33, 8, 8}, "Z"},
        {IDC_SPEED_X, TRACKBAR_CLASSA, TBS_VERT | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, {73, 40, 18, 38}, nullptr},
        {IDC_SPEED_Y, TRACKBAR_CLASSA, TBS_VERT | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, {91, 40, 18, 38}, nullptr},
        {IDC_SPEED_Z, TRACKBAR_CLASSA, TBS_VERT | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, {109, 40, 18, 38}, nullptr},
        {IDC_SPEED_X_VALUE, "Static", SS_LEFTNOWORDWRAP | WS_GROUP, stc, {73, 77, 12, 9}, "10"},
        {IDC_SPEED_Y_VALUE, "Static", SS_LEFTNOWORDWRAP | WS_GROUP, stc, {91, 77, 12, 9}, "10"},
        {IDC_SPEED_Z_VALUE, "Static", SS_LEFTNOWORDWRAP | WS_GROUP, stc, {109, 77, 12, 9}, "10"},
        {-1, "Button", BS_GROUPBOX, btn, {139, 24, 137, 66}, "Interactive"},
        {IDC_INTERACTIVE, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, btn, {146, 32, 48, 10}, "Yes/No"},
        {IDC_KEYS_LEFT, "Static", SS_LEFT | WS_GROUP, stc, {146, 47, 45, 35}, "Mouse:\nKeypad 0:\nKeyPad 1:\nEsc:\n"},
        {IDC_KEYS_RIGHT, "Static", SS_LEFT | WS_GROUP, stc, {194, 47, 64, 36},
         "manipulate icon\nbackground skin\nicon skin\nquit\n"},
        {-1, "Static", SS_LEFT | WS_GROUP, stc, {7, 95, 50, 8}, "Back texture"},
        {-1, "Static", SS_LEFT | WS_GROUP, stc, {68, 95, 53, 8}, "Icon texture"},
        {IDC_BACK_TEXTURE, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 3, {7, 104, 50, 79}, nullptr},
        {IDC_ICON_TEXTURE, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 3, {68, 104, 53, 83}, nullptr},
        {IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, btn, {154, 133, 50, 14}, "OK"},
        {IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, btn, {214, 133, 50, 14}, "Cancel"},
        {IDC_LINK_NOTE, "Static", SS_CENTER | WS_GROUP, stc, {151, 101, 115, 11}, "Get this saver with YOUR logo!"},
        {IDC_POLICY_NOTE, "Static", SS_LEFT | WS_GROUP, stc, {7, 122, 140, 18},
         "Some settings are managed by your administrator."},
    };
    RunDialog([&](HWND d) {
        char title[64];
        GetWindowTextA(d, title, sizeof title);
        EXPECT_STREQ(title, kCaption);
        // 284 by 154 dialog units, mapped to pixels, must equal the client area.
        RECT size{0, 0, 284, 154}, client;
        MapDialogRect(d, &size);
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        const LONG style = GetWindowLongA(d, GWL_STYLE);
        EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);

        std::vector<HWND> controls;
        HWND link = nullptr;
        // Children are walked in Z-order, which must follow the template entries one for one; the
        // link is kept apart and checked on its own.
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[64];
            GetClassNameA(c, cls, sizeof cls);
            if (lstrcmpA(cls, "HyperLinkWnd") == 0) link = c;
            else controls.push_back(c);
        }
        ASSERT_EQ(controls.size(), sizeof expected / sizeof expected[0]);
        for (size_t i = 0; i < controls.size(); ++i) {
            const Expected& e = expected[i];
            HWND c = controls[i];
            SCOPED_TRACE("control " + std::to_string(i) + " (" + std::to_string(e.id) + ")");
            // Unnamed controls carry the id 0xFFFF, which the cast to short turns into -1 as in
            // the table.
            EXPECT_EQ(static_cast<int>(static_cast<short>(GetDlgCtrlID(c))), e.id);
            char cls[64];
            GetClassNameA(c, cls, sizeof cls);
            EXPECT_EQ(lstrcmpiA(cls, e.cls), 0) << cls;
            const DWORD s = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
            // The policy note shows only when a policy sets something.
            const DWORD visible = e.id == IDC_POLICY_NOTE ? 0 : WS_VISIBLE;
            // Every control is a child, and every one but the policy note is visible.
            EXPECT_EQ(s & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | visible));
            EXPECT_EQ(s & e.typeMask, e.style & e.typeMask);
            // A combo box hands WS_VSCROLL on to its drop-down list.
            const DWORD others = e.style & ~e.typeMask & ~(e.typeMask == 3 ? WS_VSCROLL : 0);
            EXPECT_EQ(s & others, others);
            // Position and size are converted separately, as the dialog manager does.
            RECT want = e.dlu;
            MapDialogRect(d, &want);
            // MapDialogRect gives the size in right and bottom; adding the mapped position turns
            // them into edges.
            want.right += want.left;
            want.bottom += want.top;
            RECT got;
            GetWindowRect(c, &got);
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&got), 2);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.right, want.right);
            if (e.typeMask != 3) {
                EXPECT_EQ(got.bottom, want.bottom);  // a closed list is shorter
            }
            if (e.text) {
                char text[128] = "";
                GetWindowTextA(c, text, sizeof text);
                EXPECT_STREQ(text, e.text);
            }
        }

        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(IsWindowVisible(link));
        ExpectLinkUnderItsNote(d, link);
        // Next after its note in the tab order.
        EXPECT_TRUE(GetWindowLongA(link, GWL_STYLE) & WS_TABSTOP);
        // Tab from Cancel must reach the link next.
        EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, IDCANCEL), FALSE), link);
    });
}

TEST(ConfigDialog, DraggingChangesNothingUntilTheSliderIsReleased) {
    RunDialog([](HWND d) {
        GrabAndDrag(d, IDC_SPEED_X, -20);
        // Dragging the thumb up 20 pixels must lower its position below 90.
        ASSERT_TRUE(dt::WaitUntil([&] { return SliderPos(d, IDC_SPEED_X) < 90; }, 3000))
            << "the thumb did not follow the pointer";
        // Gives the dialog 200 ms to show any change the drag would cause before the text and
        // registry are checked.
        wt::PumpFor(200);
        EXPECT_EQ(Text(d, IDC_SPEED_X_VALUE), "10");
        DWORD value;
        EXPECT_FALSE(Stored("X Speed", value)) << "stored while dragging";

        dt::ReleaseLeft();
        // The expected speed follows the thumb's final position, e.g. position 80 gives "20".
        const std::string expected = std::to_string(100 - SliderPos(d, IDC_SPEED_X));
        EXPECT_TRUE(dt::WaitUntil([&] { return Text(d, IDC_SPEED_X_VALUE) != "10"; }, 3000));
        EXPECT_EQ(Text(d, IDC_SPEED_X_VALUE), expected);
        ASSERT_TRUE(Stored("X Speed", value)) << "not stored on release";
        EXPECT_EQ(std::to_string(value), expected);
        // Dragging up raises the speed above its default of 10.
        EXPECT_GT(value, 10u);
        // After the release all eight values are stored, not just the X speed.
        for (const char* name : kAllValues) EXPECT_TRUE(Stored(name, value)) << name;
        EXPECT_EQ(Text(d, IDC_SPEED_Y_VALUE), "10");
    });
}

TEST(ConfigDialog, CancelKeepsOnlyTheReleasedSpeeds) {
    RunDialog([](HWND d) {
        // Every choice made here is one that Cancel should discard.
        Click(d, IDC_SHOW_BACKGROUND);
        Click(d, IDC_SIZE_LARGE);
        Click(d, IDC_INTERACTIVE);
        SendDlgItemMessageA(d, IDC_BACK_TEXTURE, CB_SETCURSEL, 4, 0);
        SendDlgItemMessageA(d, IDC_ICON_TEXTURE, CB_SETCURSEL, 2, 0);
        // The keyboard: one step up is one faster, stored when the key is let go.
        HWND y = GetDlgItem(d, IDC_SPEED_Y);
        // Up moves the vertical slider one step toward its top, position 90 to 89, which is speed
        // 11.
        SendMessageA(y, WM_KEYDOWN, VK_UP, 0);
        // 0xC0000001 is a key-up as the keyboard sends it: repeat count 1 with the previous-state
        // and transition bits set.
        SendMessageA(y, WM_KEYUP, VK_UP, 0xC0000001);
        EXPECT_EQ(Text(d, IDC_SPEED_Y_VALUE), "11");
        Click(d, IDCANCEL);
    });
    // The released Y speed survives Cancel; the other values keep what they held before the edits,
    // e.g. Background stays 1 though it was unticked before the key was let go.
    EXPECT_EQ(StoredOr("Y Speed", 0), 11u);
    EXPECT_EQ(StoredOr("X Speed", 0), 10u);
    EXPECT_EQ(StoredOr("Background", 9), 1u);
    EXPECT_EQ(StoredOr("Logo Size", 9), 0u);
    EXPECT_EQ(StoredOr("Interactive", 9), 0u);
    EXPECT_EQ(StoredOr("Back Texture", 9), 0u);
    EXPECT_EQ(StoredOr("Icon Texture", 9), 1u);
}

// Background goes from 1 to 0, the medium radio gives size 1, Interactive becomes 1, the lists
// give 3 and 5, and the speeds stay 10.
TEST(ConfigDialog, OkStoresAllEightValues) {
    const INT_PTR result = RunDialog([](HWND d) {
        Click(d, IDC_SHOW_BACKGROUND);
        Click(d, IDC_SIZE_MEDIUM);
        Click(d, IDC_INTERACTIVE);
        SendDlgItemMessageA(d, IDC_BACK_TEXTURE, CB_SETCURSEL, 3, 0);
        SendDlgItemMessageA(d, IDC_ICON_TEXTURE, CB_SETCURSEL, 5, 0);
        Click(d, IDOK);
    });
    // The dialog's result is the button that ended it.
    EXPECT_EQ(result, IDOK);
    const DWORD expected[] = {0, 1, 1, 10, 10, 10, 3, 5};
    for (int i = 0; i < 8; ++i) {
        DWORD value = 99;
        EXPECT_TRUE(Stored(kAllValues[i], value)) << kAllValues[i];
        EXPECT_EQ(value, expected[i]) << kAllValues[i];
    }
}

// A stored size of 5 matches no radio button; OK must write it back unchanged rather than a
// radio's value.
TEST(ConfigDialog, StoredLogoSizeFiveChecksNoRadioAndOkKeepsIt) {
    Store("Logo Size", 5);
    Store("Z Speed", 73);
    RunDialog([](HWND d) {
        EXPECT_FALSE(Checked(d, IDC_SIZE_SMALL));
        EXPECT_FALSE(Checked(d, IDC_SIZE_MEDIUM));
        EXPECT_FALSE(Checked(d, IDC_SIZE_LARGE));
        EXPECT_EQ(Text(d, IDC_SPEED_Z_VALUE), "73");
        // A Z speed of 73 sits at position 27, 100 minus the speed.
        EXPECT_EQ(SliderPos(d, IDC_SPEED_Z), 27);
        Click(d, IDOK);
    });
    EXPECT_EQ(StoredOr("Logo Size", 0), 5u);
    EXPECT_EQ(StoredOr("Z Speed", 0), 73u);
}

// A value set by the machine's policy: its box shows the policy's value greyed, the note
// says why, OK leaves the user's own value as it was and stores the rest.
TEST(ConfigDialog, PolicySetBackgroundIsGreyedAndNotStored) {
    // The user's own value is 1 while the policy sets 0, so what the box shows tells which one the
    // dialog reads.
    Store("Background", 1);
    ASSERT_TRUE(wt::SetDword(HKEY_LOCAL_MACHINE, kPolicyKey, "Background", 0));
    RunDialog([](HWND d) {
        EXPECT_FALSE(Checked(d, IDC_SHOW_BACKGROUND));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_SHOW_BACKGROUND)));
        // Only the policy-set box is disabled; the rest stay usable.
        for (int id : {IDC_INTERACTIVE, IDC_SIZE_SMALL, IDC_SPEED_X, IDC_BACK_TEXTURE})
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        HWND note = GetDlgItem(d, IDC_POLICY_NOTE);
        EXPECT_TRUE(IsWindowVisible(note));
        EXPECT_EQ(Text(d, IDC_POLICY_NOTE), "Some settings are managed by your administrator.");
        RECT frame;
        GetWindowRect(d, &frame);
        EXPECT_TRUE(dt::Screenshot("config-dialog-policy", frame));
        Click(d, IDC_INTERACTIVE);
        Click(d, IDOK);
    });
    // OK must leave the user's Background at 1 while storing the Interactive change.
    EXPECT_EQ(StoredOr("Background", 9), 1u);
    EXPECT_EQ(StoredOr("Interactive", 9), 1u);
    // With the policy gone, the box shows the user's value again, enabled, and the note is hidden.
    ASSERT_TRUE(wt::DeleteValue(HKEY_LOCAL_MACHINE, kPolicyKey, "Background"));
    RunDialog([](HWND d) {
        EXPECT_TRUE(Checked(d, IDC_SHOW_BACKGROUND));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_SHOW_BACKGROUND)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_POLICY_NOTE)));
    });
}

// "Picture file..." in a texture list, chosen as a user chooses it: `path` typed into the
// Open dialog and Open pressed. Returns once the Open dialog has gone.
void ChoosePictureFile(HWND d, int list, const std::string& path) {
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification is posted by hand. Both are posted
    // so this thread stays free to fill in the Open dialog while its modal loop runs.
    PostMessageA(GetDlgItem(d, list), CB_SETCURSEL, 6, 0);
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, list)));
    HWND open = wt::WaitForWindow("#32770", "Choose a picture", GetCurrentProcessId(), 15000);
    ASSERT_NE(open, nullptr) << "no Open dialog";
    // The file name box of the Explorer-style dialog (cmb13), else the old one's (edt1).
    HWND name = GetDlgItem(open, 0x47C) ? GetDlgItem(open, 0x47C) : GetDlgItem(open, 0x480);
    ASSERT_NE(name, nullptr);
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    // Presses Open without waiting for the dialog to handle it.
    PostMessageA(open, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(dt::WaitUntil([&] { return !IsWindow(open); }, 15000));
}

// Gives an empty string when the list has no item at `index`.
std::string Item(HWND d, int list, int index) {
    const std::vector<std::string> items = Items(d, list);
    return index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : std::string();
}

// The picture entry: a file chosen through the Open dialog shows by its name and is stored
// with OK; a file that is no picture is refused with a message and the list stays as it was.
TEST(ConfigDialog, PictureFileIsChosenThroughTheOpenDialogAndABadOneRefused) {
    // Names the built saver as the program the dialog's picture handling runs.
    SetPictureWorkerProgram(wt::BinDir() + "Whirlmark.scr");
    const std::string picture = wt::TwoColourPicture("chosen.png", "#ff0000", "#ffff00");
    ASSERT_FALSE(picture.empty());
    // A file with a picture's extension whose 13 bytes are plain text.
    const std::string bad = wt::ScratchFolder() + "broken.jpg";
    HANDLE file = CreateFileA(bad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    WriteFile(file, "not a picture", 13, &wrote, nullptr);
    CloseHandle(file);
    RunDialog([&](HWND d) {
        // The back list is moved off its default first; the bad file is then tried in the icon
        // list.
        SendDlgItemMessageA(d, IDC_BACK_TEXTURE, CB_SETCURSEL, 3, 0);
        ChoosePictureFile(d, IDC_ICON_TEXTURE, bad);
        HWND box = nullptr;
        ASSERT_TRUE(dt::WaitUntil([&] { return (box = wt::FindMessageBox(GetCurrentProcessId(), d, "Error")) != nullptr; },
                                  15000)) << "no message for a bad picture";
        EXPECT_NE(dt::MessageBoxText(box).find("cannot be used"), std::string::npos) << dt::MessageBoxText(box);
        dt::AnswerMessageBox(box);
        // After the message is answered, the icon list returns to its earlier selection, 1, and
        // item 6 keeps its label.
        EXPECT_TRUE(dt::WaitUntil([&] { return Selection(d, IDC_ICON_TEXTURE) == 1; }, 5000));
        EXPECT_EQ(Item(d, IDC_ICON_TEXTURE, 6), "Picture file...");

        ChoosePictureFile(d, IDC_BACK_TEXTURE, picture);
        // A good picture renames item 6 to the file's name and stays selected.
        EXPECT_TRUE(dt::WaitUntil([&] { return Item(d, IDC_BACK_TEXTURE, 6) == "chosen.png"; }, 15000));
        EXPECT_EQ(Selection(d, IDC_BACK_TEXTURE), 6);
        RECT frame;
        GetWindowRect(d, &frame);
        EXPECT_TRUE(dt::Screenshot("config-dialog-picture", frame));
        Click(d, IDOK);
    });
    // OK stores index 6 for the back texture and the full path under "Back Picture"; the refused
    // icon choice stores no path.
    EXPECT_EQ(StoredOr("Back Texture", 9), 6u);
    EXPECT_EQ(StoredOr("Icon Texture", 9), 1u);
    std::string stored;
    EXPECT_TRUE(wt::ReadString(HKEY_CURRENT_USER, kSettingsKey, "Back Picture", stored));
    EXPECT_EQ(stored, picture);
    EXPECT_FALSE(wt::ReadString(HKEY_CURRENT_USER, kSettingsKey, "Icon Picture", stored));
    // Shown by its name when the dialog comes back; Cancel in the Open dialog changes nothing.
    RunDialog([&](HWND d) {
        EXPECT_EQ(Item(d, IDC_BACK_TEXTURE, 6), "chosen.png");
        // Selected synchronously and notified, so 2 becomes the selection the list returns to
        // after the Open dialog is cancelled.
        SendDlgItemMessageA(d, IDC_BACK_TEXTURE, CB_SETCURSEL, 2, 0);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_BACK_TEXTURE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_BACK_TEXTURE)));
        PostMessageA(GetDlgItem(d, IDC_BACK_TEXTURE), CB_SETCURSEL, 6, 0);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_BACK_TEXTURE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_BACK_TEXTURE)));
        HWND open = wt::WaitForWindow("#32770", "Choose a picture", GetCurrentProcessId(), 15000);
        ASSERT_NE(open, nullptr);
        PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(dt::WaitUntil([&] { return !IsWindow(open); }, 15000));
        EXPECT_TRUE(dt::WaitUntil([&] { return Selection(d, IDC_BACK_TEXTURE) == 2; }, 5000));
        EXPECT_EQ(Item(d, IDC_BACK_TEXTURE, 6), "chosen.png");
    });
}

// The link must be underlined and of normal weight, use the built-in caption and address, show
// blue with the pointer away, green (0, 204, 0) with no blue left under it, and blue again once
// the pointer leaves.
TEST(ConfigDialog, ProductLinkIsBlueAndGreenUnderThePointer) {
    RunDialog([](HWND) {
        const HyperLink* link = ProductLink();
        ASSERT_NE(link, nullptr);
        ASSERT_NE(link->Window(), nullptr);
        LOGFONTA font{};
        GetObjectA(link->Font(), sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, "Tahoma");
        EXPECT_TRUE(font.lfUnderline);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(link->Look().caption, WHIRL_PRODUCT_CAPTION);
        EXPECT_EQ(link->Look().address, WHIRL_PRODUCT_URL);

        RECT r;
        GetWindowRect(link->Window(), &r);
        const POINT c = dt::Centre(link->Window());
        // Parks the pointer 100 pixels left of and 60 below the link, off every part of it.
        dt::MovePointer(r.left - 100, r.bottom + 60);
        EXPECT_TRUE(dt::WaitUntil([&] { return dt::CountColour(r, RGB(0, 0, 255)) > 20; }, 3000));
        dt::MovePointer(c.x, c.y);
        EXPECT_TRUE(dt::WaitUntil([&] { return dt::CountColour(r, RGB(0, 204, 0)) > 20; }, 3000));
        EXPECT_EQ(dt::CountColour(r, RGB(0, 0, 255)), 0);
        dt::MovePointer(r.left - 100, r.bottom + 60);
        EXPECT_TRUE(dt::WaitUntil([&] { return dt::CountColour(r, RGB(0, 0, 255)) > 20; }, 3000));
    });
}

// The saver's "/c" at `dpi` (LogPixels): shows dialog 104 with the link under its note,
// takes build/screenshots/`shot`.png (and `shot`-hover.png, the link under the pointer),
// and OK stores and ends the program.
void ConfigureModeAt(DWORD dpi, const std::string& shot) {
    // LogPixels is written before the saver starts, so the new process reads it.
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr), ERROR_SUCCESS);
    RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    RegCloseKey(key);
    // Without a window manager Wine draws the caption and frame only for unmanaged windows.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Whirlmark.scr\\X11 Driver",
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The size 2 covers "N" and its terminating null.
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);

    // The path is quoted so a folder with spaces still launches.
    wt::Process saver = wt::Launch("\"" + wt::BinDir() + "Whirlmark.scr\" /c");
    HWND d = wt::WaitForWindow("#32770", kCaption, saver.Id(), 30000);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(d, IDC_SPEED_X_VALUE), "10");
    EXPECT_EQ(SliderPos(d, IDC_SPEED_X), 90);

    HWND link = nullptr;
    // Waits for the link by its class; it may appear after the dialog itself.
    ASSERT_TRUE(dt::WaitUntil([&] { return (link = FindWindowExA(d, nullptr, "HyperLinkWnd", nullptr)); }, 5000));
    RECT frame, linkRect, client;
    GetClientRect(d, &client);
    // The dialog grew with the DPI (284 dialog units are about 426 pixels at 96).
    EXPECT_GT(client.right, 400 * static_cast<LONG>(dpi) / 96);
    ExpectLinkUnderItsNote(d, link);
    GetWindowRect(d, &frame);
    GetWindowRect(link, &linkRect);
    // Grown by 8 pixels to take in the frame, then clamped so the shot starts on the screen.
    InflateRect(&frame, 8, 8);
    frame.left = frame.left < 0 ? 0 : frame.left;
    frame.top = frame.top < 0 ? 0 : frame.top;
    // The pointer is parked beyond the frame's corner so the first shot shows the link blue.
    dt::MovePointer(frame.right + 100, frame.bottom + 100);
    EXPECT_TRUE(dt::WaitUntil([&] { return dt::CountColour(linkRect, RGB(0, 0, 255)) > 20; }, 5000));
    EXPECT_TRUE(dt::Screenshot(shot, frame));
    const POINT c = dt::Centre(link);
    dt::MovePointer(c.x, c.y);
    EXPECT_TRUE(dt::WaitUntil([&] { return dt::CountColour(linkRect, RGB(0, 204, 0)) > 20; }, 5000));
    EXPECT_TRUE(dt::Screenshot(shot + "-hover", frame));
    dt::MovePointer(frame.right + 100, frame.bottom + 100);
    // Background goes from its default 1 to 0; OK must store it and end the process with code 0
    // within 10 s.
    Click(d, IDC_SHOW_BACKGROUND);
    Click(d, IDOK);
    EXPECT_EQ(saver.Wait(10000), 0u);
    EXPECT_EQ(StoredOr("Background", 9), 0u);
}

// Configure mode at the standard 96 DPI.
TEST(ConfigDialog, SaverConfigureModeShowsTheDialog) { ConfigureModeAt(96, "config-dialog"); }

// The same at 144 DPI, where the dialog must be half as large again.
TEST(ConfigDialog, SaverConfigureModeAt144Dpi) { ConfigureModeAt(144, "config-dialog-144dpi"); }

}  // namespace
