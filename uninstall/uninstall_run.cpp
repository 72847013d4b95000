// The removal, from the wizard or unattended; see uninstall_run.h.
#include "uninstall_run.h"

#include <windows.h>

#include "ansi_code_page.h"
#include "folder_paths.h"
#include "install_layout.h"
#include "system_folder.h"

namespace uninstall {

namespace {

// Progress sink that drops every update, used for the unattended run where nothing shows progress.
class QuietFeedback : public RemovalFeedback {
public:
    void SetProgress(int) override {}
};

// The folders a record may name the saver in: the one Setup installs it into (SysWOW64
// under WOW64) first, then the system folder.
std::vector<std::string> SaverFolders() {
    // Order matters: when there is no record, RunRemoval takes front(), the saver install folder,
    // as the place to look.
    return {SaverSystemFolder().c_str(), SystemFolder().c_str()};
}

std::string SelfPath() {
    // GetModuleFileNameA returns MAX_PATH when it truncates, so only a count strictly between 0
    // and MAX_PATH counts as a full path; anything else yields an empty string.
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

}  // namespace

std::string ModuleFolder() {
    const std::string self = SelfPath();
    // Keeps everything up to and including the last slash, found with the ANSI lead-byte test so a
    // double-byte character's trail byte is not taken for a separator.
    return self.substr(0, product::LastSlash(self, product::IsAnsiLeadByte) + 1);
}

int RunRemoval(const InstallLocation& where, RemovalFeedback& feedback, product::StepLog& log,
               RemovalOutcome& outcome) {
    const std::vector<std::string> saverFolders = SaverFolders();
    // Ignored items are only logged; nothing is done to them.
    for (const std::string& ignored : where.ignored) log.Note("ignored " + ignored + "; it was left as it is");
    Removal removal;
    removal.selfPath = SelfPath();
    if (where.record) {
        removal.steps = MakeRecordedRemoval(*where.record, where.installDir, saverFolders, product::IsAnsiLeadByte);
        // Points into where, so where must outlive the removal run below.
        removal.record = &*where.record;
        removal.recordFile = where.installDir + product::kRecordFile;
        removal.saverForEntry =
            MakeRecordedRemoval(*where.record, where.installDir, saverFolders, product::IsAnsiLeadByte).plan.saverFile;
        // An empty saver file means the record did not create the saver; a copy marked as having
        // created it gives the name the entry may still carry, while steps keep the original plan
        // so the saver is not deleted.
        if (removal.saverForEntry.empty()) {
            // Not ours to delete, but the entry may still name it.
            product::InstallRecord all = *where.record;
            all.SetCreated(product::Item::Saver);
            removal.saverForEntry =
                MakeRecordedRemoval(all, where.installDir, saverFolders, product::IsAnsiLeadByte).plan.saverFile;
        }
    } else {
        // Without a record the plan is built from the install folder, program folder and first
        // saver folder alone.
        RemovalInputs in{saverFolders.front(), where.installDir, where.programFolder};
        removal.steps.plan = MakeRemovalPlan(in, product::IsAnsiLeadByte);
        removal.saverForEntry = removal.steps.plan.saverFile;
    }
    outcome = CarryOutRemoval(removal, feedback, log);
    // A failure code from the log wins; otherwise files in use turn a finished removal into
    // restart-needed.
    if (log.ExitCode() != product::kExitDone) return log.ExitCode();
    return outcome.filesInUse ? product::kExitRestartNeeded : product::kExitDone;
}

std::string RestartNote(const RemovalOutcome& outcome) {
    // Files in use take precedence over pending self-removal; an empty note means nothing waits
    // for a restart.
    if (outcome.filesInUse)
        return "Windows must be restarted to finish the removal: files in use are removed when Windows next restarts.";
    if (!outcome.restartPending) return std::string();
    return outcome.folderPending ? "Uninstall.exe and its folder are removed when Windows next restarts."
                                 : "Uninstall.exe is removed when Windows next restarts.";
}

int RunUnattendedUninstall(product::LogFile& file) {
    product::StepLog log([&](const std::string& line) { file.Write(line); });
    const InstallLocation where = FindInstallLocation(ModuleFolder());
    // Refuses only when neither an install folder nor a record was found; either one alone is
    // enough to proceed.
    if (where.installDir.empty() && !where.record) {
        for (const std::string& ignored : where.ignored) log.Note("ignored " + ignored + "; it was left as it is");
        log.Note("refused no install of Whirlmark was found");
        return product::kExitRefused;
    }
    QuietFeedback feedback;
    RemovalOutcome outcome;
    int code = RunRemoval(where, feedback, log, outcome);
    if (!RestartNote(outcome).empty()) log.Note("note    " + RestartNote(outcome));
    return code;
}

}  // namespace uninstall
