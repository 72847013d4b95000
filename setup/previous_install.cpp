// The installation found before Setup runs; see previous_install.h.
#include "previous_install.h"

#include <windows.h>

#include "destination_checks.h"
#include "ansi_code_page.h"
#include "folder_paths.h"
#include "install_journal.h"
#include "install_layout.h"
#include "journal_seal_key.h"
#include "registry_key.h"
#include "restart_schedule.h"
#include "uninstall_entry.h"
#include "uninstall_entry_key.h"

namespace setup {

namespace {

using product::Item;

bool Gone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

void DeleteOld(const std::string& path, product::StepLog& log) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileA(path.c_str()) || Gone(GetLastError())) {
        log.Step(true, "delete " + path + " of the earlier installation");
        return;
    }
    log.Step(product::ScheduleRemoval(path), "remove " + path + " of the earlier installation at the next restart");
}

void RemoveOldFolder(const std::string& folder, product::StepLog& log) {
    if (RemoveDirectoryA(folder.c_str()) || Gone(GetLastError()))
        log.Note("ok      remove folder " + folder + " of the earlier installation");
    else
        log.Note("kept    folder " + folder + ": it is not empty");
}

bool Same(const std::string& a, const std::string& b) { return product::SamePath(a, b, product::IsAnsiLeadByte); }

}  // namespace

namespace {

// The folders the entry's InstallLocation (HKLM, then HKCU) and the product key's
// "DataRoot" name, in that order, each with whether this Setup may trust it: only the
// machine's entry when Setup can write the machine's keys, else all of them (they are
// then as much the user's as everything Setup can change).
std::vector<std::pair<std::string, bool>> NamedFolders() {
    const bool elevated = MachineWideEntry();
    std::vector<std::pair<std::string, bool>> named;
    auto add = [&](const std::string& folder, bool trusted) {
        if (product::IsAbsoluteFolder(folder, product::IsAnsiLeadByte))
            named.emplace_back(product::WithSlash(folder, product::IsAnsiLeadByte), trusted);
    };
    add(RegistryKey::Open(HKEY_LOCAL_MACHINE, product::kUninstallKey).ReadText("InstallLocation"), true);
    add(RegistryKey::Open(HKEY_CURRENT_USER, product::kUninstallKey).ReadText("InstallLocation"), !elevated);
    add(RegistryKey::Open(HKEY_CURRENT_USER, layout::kSettingsKey).ReadText(layout::kDataRootValue), !elevated);
    return named;
}

}  // namespace

std::vector<std::string> FoldersNamedForInstall() {
    std::vector<std::string> folders;
    for (const auto& named : NamedFolders()) folders.push_back(named.first);
    return folders;
}

std::optional<PreviousInstall> FindPreviousInstall(product::StepLog* log, const std::string& quietFor) {
    for (const auto& named : NamedFolders()) {
        const std::string& folder = named.first;
        std::string refusal;
        std::optional<product::InstallRecord> record = ReadRecordIn(folder, &refusal);
        if (!refusal.empty() && log && !Same(folder, quietFor))
            log->Note("ignored " + folder + product::kRecordFile + ": " + refusal + "; it was left as it is");
        if (record) return PreviousInstall{folder, *record, named.second};
    }
    return std::nullopt;
}

void FinishOverPrevious(const InstallPlan& plan, const std::optional<PreviousInstall>& previous,
                        product::StepLog& log) {
    // An earlier Uninstall may have left these to be removed at the next restart.
    for (const std::string& path : {plan.installDir, plan.programFolder, plan.programFiles.empty()
                                                                            ? std::string()
                                                                            : plan.programFiles[0].destination}) {
        if (path.empty()) continue;
        const std::string p = path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
        log.Step(product::CancelScheduledRemovals(p), "cancel removals at the next restart in " + p);
    }
    // One entry, where the new record says: one in the other root is an earlier
    // install's, whatever its record says (it may not say, or not be there any more).
    const std::optional<product::InstallRecord> now = ReadRecordIn(plan.installDir);
    const std::string entryRoot = now ? now->uninstallRoot : std::string();
    if (!entryRoot.empty()) {
        const bool toMachine = entryRoot == "HKLM";
        const HKEY other = toMachine ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        if (RegistryKey::Open(other, product::kUninstallKey))
            log.Step(product::RemoveUninstallEntry(other) != product::EntryRemoval::Failed,
                     std::string("delete the earlier Add/Remove Programs entry under ") + (toMachine ? "HKCU" : "HKLM"));
    }
    if (!previous) return;
    const product::InstallRecord& old = previous->record;
    if (Same(previous->folder, plan.installDir)) return;
    // Only a per-user value names it: it may help find the saver chosen before, but its
    // files and folders are not Setup's to remove.
    if (!previous->trusted) {
        log.Note("note    the installation in " + previous->folder +
                 " is named only by a per-user value: it is left as it is");
        return;
    }
    log.Note("note    moving the installation from " + previous->folder + " to " + plan.installDir);
    const std::pair<Item, const char*> files[] = {
        {Item::Uninstaller, layout::kUninstaller}, {Item::License, layout::kLicense}, {Item::Readme, layout::kReadme}};
    for (const auto& f : files)
        if (old.Created(f.first)) DeleteOld(previous->folder + f.second, log);
    DeleteOld(previous->folder + product::kRecordFile, log);
    const bool otherLinks = !old.programFolder.empty() && !Same(old.programFolder, plan.programFolder);
    if (otherLinks) {
        const Item links[] = {Item::UninstallLink, Item::ReadmeLink, Item::LicenseLink};
        for (std::size_t i = 0; i < 3; ++i)
            if (old.Created(links[i])) DeleteOld(product::WithSlash(old.programFolder, product::IsAnsiLeadByte) + layout::kShortcuts[i].link, log);
    }
    // Levels it made, deepest first, unless the new installation lies in them.
    for (auto it = old.createdFolders.rbegin(); it != old.createdFolders.rend(); ++it) {
        const std::string& level = *it;
        bool inUse = product::LiesIn(plan.installDir, level, product::IsAnsiLeadByte) || Same(plan.installDir, level) ||
                     (!plan.programFolder.empty() &&
                      (product::LiesIn(plan.programFolder, level, product::IsAnsiLeadByte) || Same(plan.programFolder, level)));
        bool ours = product::LiesIn(level, previous->folder, product::IsAnsiLeadByte) || Same(level, previous->folder) ||
                    product::LiesIn(previous->folder, level, product::IsAnsiLeadByte) ||
                    (otherLinks && (Same(level, old.programFolder) || product::LiesIn(old.programFolder, level, product::IsAnsiLeadByte)));
        if (!inUse && ours) RemoveOldFolder(level, log);
    }
}

}  // namespace setup
