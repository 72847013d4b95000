// Setup.exe /S; see unattended_setup.h.
#include "unattended_setup.h"

#include <windows.h>
#include <shlobj.h>

#include "ansi_code_page.h"
#include "destination_checks.h"
#include "folder_paths.h"
#include "install_actions.h"
#include "install_journal.h"
#include "journalled_machine.h"
#include "system_folder.h"

namespace {

// Unattended runs have no window, so progress and error reports are dropped here and only the
// StepLog keeps a record.
class QuietFeedback : public setup::InstallFeedback {
public:
    void SetProgress(int) override {}
    void ReportError(const std::string&) override {}  // the step log has it
};

// The running program's folder, ending with its separator; a failed or truncated
// GetModuleFileNameA is treated as an empty path.
std::string ModuleFolder() {
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, n < MAX_PATH ? n : 0);
    return full.substr(0, product::LastSlash(full, product::IsAnsiLeadByte) + 1);
}

}  // namespace

// On NT the all-users Start menu Programs folder, otherwise the per-user one; empty when the shell
// gives no path. The item list is freed with CoTaskMemFree either way.
std::string FindProgramsFolder(int platform) {
    char path[MAX_PATH] = "";
    PIDLIST_ABSOLUTE list = nullptr;
    int folder = platform == VER_PLATFORM_WIN32_NT ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folder, &list)) && list) {
        if (!SHGetPathFromIDListA(list, path)) path[0] = '\0';
        CoTaskMemFree(list);
    }
    return path;
}

// Fixed choices stand in for the wizard pages: files from this program's folder, the default saver
// set, and shortcuts in a subfolder of Programs. The destination's path, free space and foreign
// files are checked in that order, and the first refusal is logged and returned as kExitRefused
// before anything is written.
int RunUnattendedSetup(const product::WizardOptions& options, product::LogFile& file) {
    product::StepLog log([&](const std::string& line) { file.Write(line); });
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);

    setup::InstallChoices choices;
    choices.sourceDir = ModuleFolder();
    choices.systemDir = SaverSystemFolder().c_str();  // SysWOW64 under WOW64
    choices.installDir = options.destination.empty() ? kDefaultInstallDir
                                                     : product::WithSlash(options.destination, product::IsAnsiLeadByte);
    const std::string programs = FindProgramsFolder(static_cast<int>(version.dwPlatformId));
    // With no Programs folder, the program folder stays empty.
    choices.programFolder =
        programs.empty() ? std::string() : product::WithSlash(programs, product::IsAnsiLeadByte) + "Whirlmark\\";
    choices.defaultSaver = true;

    std::string refusal = setup::DestinationPathProblem(choices.installDir);
    if (refusal.empty()) {
        std::string drive = setup::ShortOfSpace(choices.sourceDir, choices.systemDir, choices.installDir);
        if (!drive.empty()) refusal = "not enough free space on drive " + drive;
    }
    if (refusal.empty()) {
        std::string foreign = setup::ForeignInDestination(choices.sourceDir, choices.systemDir, choices.installDir);
        // The program folder is only checked when the destination itself holds nothing foreign.
        if (foreign.empty()) foreign = setup::ForeignInProgramFolder(choices.installDir, choices.programFolder);
        const std::string journal = setup::ForeignJournalIn(choices.installDir);
        // When the foreign item is the journal file itself and ForeignJournalIn says why, the
        // message gives that reason and says the file was left alone.
        if (!foreign.empty() && !journal.empty() &&
            product::SamePath(foreign, choices.installDir + product::kJournalFile, product::IsAnsiLeadByte))
            refusal = foreign + " is in the way and was not written by Whirlmark Setup (" + journal +
                      "); it was left as it is";
        else if (!foreign.empty())
            refusal = foreign + " is in the way and was not installed by Whirlmark Setup";
    }
    if (!refusal.empty()) {
        log.Note("refused " + refusal + " (" + choices.installDir + ")");
        return product::kExitRefused;
    }
    QuietFeedback feedback;
    return InstallWith(choices, feedback, log);
}
