// The configuration dialog's procedure and its product link.
#include "config_dialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <string>

#include "config_dialog_rules.h"
#include "hyperlink.h"
#include "module.h"
#include "picture_cache.h"
#include "picture_decoder.h"
#include "resource.h"
#include "saver_globals.h"
#include "texture_names.h"

#ifndef WHIRL_PRODUCT_URL
#error "WHIRL_PRODUCT_URL is set by the build"
#endif
#ifndef WHIRL_PRODUCT_CAPTION
#error "WHIRL_PRODUCT_CAPTION is set by the build"
#endif

namespace {

HyperLink* g_productLink = nullptr;

// The common controls the dialog's trackbars come from: version 6 where the manifest
// redirects comctl32.dll to it (XP on), the system folder's copy elsewhere; never a file
// of that name beside the saver.
Module LoadCommonControls() {
    using FindSection = BOOL(WINAPI*)(DWORD, const GUID*, ULONG, LPCSTR, PACTCTX_SECTION_KEYED_DATA);
    const auto find = Module::Loaded("kernel32.dll").Find<FindSection>("FindActCtxSectionStringA");
    ACTCTX_SECTION_KEYED_DATA redirection{};
    redirection.cbSize = sizeof redirection;
    const bool sideBySide =
        find && find(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, "comctl32.dll", &redirection);
    return sideBySide ? Module::ByName("comctl32.dll") : Module::FromSystemDirectory("comctl32.dll");
}

// comctl32 is loaded for the dialog only (a start of /s does not pay for its classes) and
// kept for the process. InitCommonControlsEx arrived with comctl32 4.70; the classic call,
// which every version has, registers the trackbar class where it is missing or fails.
void InitCommonControlClasses() {
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    using Init = void(WINAPI*)();
    static const Module& comctl32 = *new Module(LoadCommonControls());
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof init;
    init.dwICC = 0xFF;
    if (const auto initEx = comctl32.Find<InitEx>("InitCommonControlsEx"); initEx && initEx(&init)) return;
    if (const auto classic = comctl32.Find<Init>("InitCommonControls")) classic();
}

// The picture each texture list offers until OK (kPictureSettings order), and the
// selection to go back to when choosing one is cancelled or refused.
std::string g_pictures[kPictureSettingsCount];
LRESULT g_lastSelection[kPictureSettingsCount];

// The picture setting whose texture list is `control`; -1 for another control.
int PictureIndexFor(int control) {
    for (std::size_t i = 0; i < kPictureSettingsCount; ++i) {
        const SettingEntry* texture = FindSetting(kPictureSettings[i].texture);
        if (texture && texture->control == control) return static_cast<int>(i);
    }
    return -1;
}

// The file name of a path, walked by characters (a double-byte character's second byte
// may be the code of a backslash).
std::string FileNameOf(const std::string& path) {
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') start = i + 1;
    }
    return path.substr(start);
}

// The list's last entry: the chosen picture's file name, or the offer to choose one.
void ShowPictureEntry(HWND list, const std::string& path) {
    const std::string text = path.empty() ? std::string(PICTURE_ENTRY) : FileNameOf(path);
    const LRESULT selection = SendMessageA(list, CB_GETCURSEL, 0, 0);
    SendMessageA(list, CB_DELETESTRING, PICTURE_TEXTURE, 0);
    SendMessageA(list, CB_INSERTSTRING, PICTURE_TEXTURE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    // The list drops down wide enough for a long file name.
    if (const HDC dc = GetDC(list)) {
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        RECT box{};
        GetWindowRect(list, &box);
        const int wanted = extent.cx + 2 * GetSystemMetrics(SM_CXVSCROLL);
        SendMessageA(list, CB_SETDROPPEDWIDTH, wanted > box.right - box.left ? wanted : 0, 0);
    }
}

// The system's Open dialog (comdlg32, loaded now from the system folder and kept) for a
// picture of a type this Windows reads. Empty when cancelled or unavailable.
std::string AskForPicture(HWND dialog, const std::string& current) {
    using Open = BOOL(WINAPI*)(LPOPENFILENAMEA);
    static const Module& comdlg = *new Module(Module::FromSystemDirectory("comdlg32.dll"));
    const auto open = comdlg.Find<Open>("GetOpenFileNameA");
    if (!open) {
        MessageBoxA(dialog, "This Windows has no Open dialog to choose a picture with.", "Error", MB_OK | MB_ICONERROR);
        return std::string();
    }
    const std::string filter = PictureFilter(ReadablePictureTypes());
    char file[MAX_PATH] = "";
    lstrcpynA(file, current.c_str(), sizeof file);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrTitle = "Choose a picture";
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return open(&request) ? std::string(file) : std::string();
}

// Reads the picture at `path` (its scaled copy made by the worker) while the dialog,
// disabled meanwhile, still paints. True when the picture can be used.
bool ReadPicture(HWND dialog, const std::string& path, std::string& why) {
    PicturePreparation preparation;
    PictureRows rows;
    PictureProgress progress = preparation.Start(path, rows, why);
    if (progress != PictureProgress::Pending) return progress == PictureProgress::Ready;
    EnableWindow(dialog, FALSE);
    bool quit = false;
    WPARAM quitCode = 0;
    while ((progress = preparation.Continue(0, rows, why)) == PictureProgress::Pending) {
        const HANDLE worker = preparation.WaitHandle();
        MsgWaitForMultipleObjects(1, &worker, FALSE, 250, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    EnableWindow(dialog, TRUE);
    SetActiveWindow(dialog);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return progress == PictureProgress::Ready;
}

// "Picture file..." chosen in a texture list: the Open dialog, then the picture is read
// (and its scaled copy made) before it is taken; one that cannot be read is refused with a
// message. Cancel or a refusal puts the list back as it was.
void OnPictureChosen(HWND dialog, HWND list, int index) {
    const std::string path = AskForPicture(dialog, g_pictures[index]);
    if (!path.empty()) {
        const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        std::string why;
        const bool readable = ReadPicture(dialog, path, why);
        SetCursor(cursor);
        if (readable) {
            g_pictures[index] = path;
            ShowPictureEntry(list, path);
            g_lastSelection[index] = PICTURE_TEXTURE;
            return;
        }
        const std::string text = "The picture \"" + path + "\" cannot be used: it " + why + ".";
        MessageBoxA(dialog, text.c_str(), "Error", MB_OK | MB_ICONERROR);
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(g_lastSelection[index]), 0);
}

void OnTextureSelected(HWND dialog, HWND list) {
    const int index = PictureIndexFor(GetDlgCtrlID(list));
    if (index < 0) return;
    const LRESULT selection = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (selection == PICTURE_TEXTURE)
        OnPictureChosen(dialog, list, index);
    else
        g_lastSelection[index] = selection;
}

void ShowNumber(HWND dialog, int control, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemTextA(dialog, control, text);
}

// The controls of a setting a policy sets are shown greyed, with the note under them.
void DisableManagedControls(HWND dialog, const SaverSettings& s) {
    for (const SettingEntry& b : kSettingsTable) {
        if (!s.Managed(b.field)) continue;
        const int last = b.kind == DialogControlKind::RadioGroup ? b.control + b.maximum : b.control;
        for (int id = b.control; id <= last; ++id) EnableWindow(GetDlgItem(dialog, id), FALSE);
        if (b.valueControl) EnableWindow(GetDlgItem(dialog, b.valueControl), FALSE);
    }
    ShowWindow(GetDlgItem(dialog, IDC_POLICY_NOTE), s.AnyManaged() ? SW_SHOWNA : SW_HIDE);
}

void FillControls(HWND dialog, const SaverSettings& s) {
    for (const SettingEntry& b : kSettingsTable) {
        const std::int32_t value = s.*b.field;
        HWND control = GetDlgItem(dialog, b.control);
        switch (b.kind) {
        case DialogControlKind::Speed:
            SendMessageA(control, TBM_SETRANGE, TRUE, MAKELPARAM(0, b.maximum));
            SendMessageA(control, TBM_SETPOS, TRUE, TrackbarPosition(value));
            ShowNumber(dialog, b.valueControl, value);
            break;
        case DialogControlKind::RadioGroup: {
            int index = RadioIndexForLogoSize(value);
            if (index >= 0)
                CheckRadioButton(dialog, b.control, b.control + b.maximum, b.control + index);
            break;
        }
        case DialogControlKind::CheckBox:
            CheckDlgButton(dialog, b.control, static_cast<UINT>(value));
            break;
        case DialogControlKind::Texture: {
            for (int slot = 0; slot < TEXTURE_NAME_COUNT; ++slot)
                SendMessageA(control, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(TextureDisplayName(slot).c_str()));
            const int index = PictureIndexFor(b.control);
            const std::string& picture = index >= 0 ? s.*kPictureSettings[index].field : std::string();
            SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PICTURE_ENTRY));
            ShowPictureEntry(control, picture);
            // The picture is a choice only once there is one.
            const bool shown = value != PICTURE_TEXTURE || !picture.empty();
            SendMessageA(control, CB_SETCURSEL, shown ? static_cast<WPARAM>(value) : static_cast<WPARAM>(-1), 0);
            if (index >= 0) {
                g_pictures[index] = picture;
                g_lastSelection[index] = SendMessageA(control, CB_GETCURSEL, 0, 0);
            }
            break;
        }
        }
    }
    char note[128];
    if (LoadStringA(g_instance, IDS_SAMPLE_NOTE, note, sizeof note) > 0)
        SetDlgItemTextA(dialog, IDC_SAMPLE_NOTE, note);
    DisableManagedControls(dialog, s);
}

void StoreControls(HWND dialog, SaverSettings& s) {
    for (const SettingEntry& b : kSettingsTable) {
        if (s.Managed(b.field)) continue;  // the policy's value stays
        std::int32_t& value = s.*b.field;
        switch (b.kind) {
        case DialogControlKind::RadioGroup:
            for (int i = 0; i <= b.maximum; ++i) {
                if (IsDlgButtonChecked(dialog, b.control + i) == BST_CHECKED) {
                    value = i;
                    break;
                }
            }
            break;
        case DialogControlKind::CheckBox:
            value = IsDlgButtonChecked(dialog, b.control) == BST_CHECKED ? 1 : 0;
            break;
        case DialogControlKind::Texture: {
            value = SlotForSelection(
                static_cast<long>(SendDlgItemMessageA(dialog, b.control, CB_GETCURSEL, 0, 0)), value);
            const int index = PictureIndexFor(b.control);
            if (index >= 0 && !s.Managed(kPictureSettings[index].field))
                s.*kPictureSettings[index].field = g_pictures[index];
            break;
        }
        case DialogControlKind::Speed:
            break;  // stored when the slider is released
        }
    }
}

void OnSliderReleased(HWND dialog, HWND slider, SaverSettings& s) {
    const SettingEntry* b = FindSpeedSetting(GetDlgCtrlID(slider));
    if (!b || s.Managed(b->field)) return;
    const int speed = SpeedFromTrackbar(static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0)));
    s.*b->field = speed;
    ShowNumber(dialog, b->valueControl, speed);
    s.WriteSettings();
}

// Centres the link under its note, one dialog unit below it, so it follows the dialog's
// font and DPI; next after the note in the tab order.
void PlaceLinkUnderNote(HWND dialog, HWND link) {
    HWND note = GetDlgItem(dialog, IDC_LINK_NOTE);
    if (!link || !note) return;
    RECT noteRect, linkRect, gap{0, 0, 1, 1};
    GetWindowRect(note, &noteRect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&noteRect), 2);
    GetWindowRect(link, &linkRect);
    MapDialogRect(dialog, &gap);
    const int width = linkRect.right - linkRect.left;
    const int x = noteRect.left + (noteRect.right - noteRect.left - width) / 2;
    SetWindowPos(link, note, x, noteRect.bottom + gap.bottom, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void RegisterConfigDialogClasses() { InitCommonControlClasses(); }

const HyperLink* ProductLink() { return g_productLink; }

void AddProductLink(HWND dialog) {
    HyperLinkStyle style{};
    style.address = WHIRL_PRODUCT_URL;
    style.caption = WHIRL_PRODUCT_CAPTION;
    style.normalColour = LinkRgb(0, 0, 255);
    style.visitedColour = LinkRgb(0, 0, 255);
    style.hoverColour = LinkRgb(0, 204, 0);
    style.fontFace = "Tahoma";
    style.pointSize = 9;
    style.weight = 400;
    style.styleFlags = kLinkUnderline;
    delete g_productLink;  // from an earlier dialog of this run; its window is gone
    g_productLink = CreateHyperLink(dialog, style);
    PlaceLinkUnderNote(dialog, g_productLink->Window());
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_settings) return FALSE;
    SaverSettings& s = *g_settings;
    switch (message) {
    case WM_INITDIALOG:
        InitCommonControlClasses();
        AddProductLink(dialog);
        FillControls(dialog, s);
        return TRUE;
    case WM_VSCROLL:
        if (LOWORD(wParam) == TB_ENDTRACK && lParam)
            OnSliderReleased(dialog, reinterpret_cast<HWND>(lParam), s);
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_SELCHANGE && lParam) {
            OnTextureSelected(dialog, reinterpret_cast<HWND>(lParam));
            return FALSE;
        }
        switch (LOWORD(wParam)) {
        case IDOK:
            StoreControls(dialog, s);
            s.WriteSettings();
            EndDialog(dialog, IDOK);
            break;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            break;
        }
        return FALSE;
    }
    return FALSE;
}
