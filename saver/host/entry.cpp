// Entry point of the screen saver: reads the switch Windows started it with, creates
// and reads the settings, and runs the one operation of the run mode.
#include <windows.h>

#include <memory>

#include "command_line.h"
#include "config_dialog.h"
#include "password.h"
#include "picture_cache.h"
#include "preview_host.h"
#include "saver_globals.h"
#include "saver_window.h"

namespace {
// Turns the parsed parent source into a window; a Number source with no handle gives a null
// parent.
HWND ResolveParent(const ParsedCommandLine& line) {
    switch (line.parentSource) {
    case ParentSource::ForegroundWindow:
        return GetForegroundWindow();
    case ParentSource::PreviewHost:
        return FindPreviewHost();
    case ParentSource::Number:
        break;
    }
    return reinterpret_cast<HWND>(line.parent);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_instance = instance;
    const ParsedCommandLine line = ParseCommandLine(GetCommandLineA());
    g_runMode = line.mode;
    // The picture worker returns before any settings are created, and its exit code is
    // RunPictureWorker's result.
    if (g_runMode == RunMode::CopyPicture) return RunPictureWorker(line.picture);
    const HWND parent = ResolveParent(line);

    auto settings = std::make_unique<SaverSettings>();
    // The global points into the unique_ptr's object and is cleared before the return, when the
    // object is destroyed, so ConfigDialogProc finds null afterwards.
    g_settings = settings.get();
    settings->ReadSystemSaverValues();
    settings->ReadSettings();

    switch (g_runMode) {
    case RunMode::ChangePassword:
        ChangeSaverPassword(parent);
        break;
    case RunMode::Configure:
        // The trackbar class has to be registered before DialogBoxParamA builds the template's
        // controls; WM_INITDIALOG comes only after they exist.
        RegisterConfigDialogClasses();
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CONFIG), parent, ConfigDialogProc, 0);
        break;
    case RunMode::Preview:
    case RunMode::FullScreen:
        RunSaverWindow(parent);
        break;
    // CopyPicture never gets here, since it returned above.
    case RunMode::None:
    case RunMode::CopyPicture:
        break;
    }

    g_settings = nullptr;
    return 0;
}
