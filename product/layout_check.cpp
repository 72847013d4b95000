// The product's layout as a check; see layout_check.h.
#include "layout_check.h"

#include "folder_paths.h"
#include "install_journal.h"
#include "install_layout.h"
#include "uninstall_entry.h"

namespace product {

namespace {

// The only file names accepted directly in the install folder.
const char* const kInstallFiles[] = {layout::kUninstaller, layout::kLicense, layout::kReadme, kRecordFile};
// The value names accepted under the Add/Remove Programs entry, in either root.
const char* const kEntryValues[] = {"UninstallString", "DisplayName",  "DisplayVersion", "Publisher",
                                    "InstallLocation", "QuietUninstallString", "DisplayIcon", "URLInfoAbout",
                                    "EstimatedSize",   "NoModify",     "NoRepair"};
// The two value names accepted under the settings key; OutsideLayout passes their count as 2.
const char* const kSettingsValues[] = {layout::kDataRootValue, layout::kProgramFolderValue};

// Built for a single call, holding a reference to that call's places; it must not outlive them.
struct Check {
    const ProductPlaces& p;

    // SamePath ignores a trailing "\" as well as case, so "C:\Games" and "c:\games\" match.
    bool Same(const std::string& a, const std::string& b) const { return SamePath(a, b, p.isLeadByte); }
    // Unlike Same, a trailing "\" counts here.
    bool SameText(const std::string& a, const std::string& b) const {
        return LowerAscii(a, p.isLeadByte) == LowerAscii(b, p.isLeadByte);
    }
    // Where LastSlash finds no "\" it gives npos, which wraps to 0 after adding 1: the folder is
    // "" and the name is the whole path.
    std::string FolderOf(const std::string& path) const { return path.substr(0, LastSlash(path, p.isLeadByte) + 1); }
    std::string NameOf(const std::string& path) const { return path.substr(LastSlash(path, p.isLeadByte) + 1); }

    // Matches only the levels below the volume root. For "C:\Games\Whirlmark\" those are
    // "C:\Games" and "C:\Games\Whirlmark", never "C:\".
    bool InstallLevel(const std::string& folder) const {
        if (!IsAbsoluteFolder(p.installDir, p.isLeadByte)) return false;
        for (const std::string& level : FolderLevels(p.installDir, p.isLeadByte))
            if (Same(level, folder)) return true;
        return false;
    }
    // The file must sit directly in the install folder under one of the fixed names.
    bool InstallFile(const std::string& path) const {
        if (!IsAbsoluteFolder(p.installDir, p.isLeadByte)) return false;
        for (const char* name : kInstallFiles)
            if (Same(path, WithSlash(p.installDir, p.isLeadByte) + name)) return true;
        return false;
    }
    // Empty entries are skipped, since WithSlash("") would give "\" and let a bare "\name" match.
    bool SaverFile(const std::string& path) const {
        for (const std::string& dir : p.systemDirs)
            if (!dir.empty() && Same(path, WithSlash(dir, p.isLeadByte) + layout::kSaverFile)) return true;
        return false;
    }
    // A folder inside (never the same as) one of the Programs folders. Windows drops the
    // dots and spaces that end a name, so a level so named ("...", "Games.") could
    // stand for another folder: none is accepted.
    bool InPrograms(const std::string& folder) const {
        // A relative or malformed folder never counts, whatever its text starts with.
        if (!IsAbsoluteFolder(folder, p.isLeadByte)) return false;
        for (const std::string& level : FolderLevels(folder, p.isLeadByte))
            if (level.back() == '.' || level.back() == ' ') return false;
        for (const std::string& root : p.programsRoots)
            if (!root.empty() && LiesIn(folder, root, p.isLeadByte)) return true;
        return false;
    }
    // The folder must lie inside a Programs folder, and the file name must equal a shortcut's link
    // name in any case.
    bool Shortcut(const std::string& path) const {
        if (!InPrograms(FolderOf(path))) return false;
        for (const layout::ShortcutEntry& s : layout::kShortcuts)
            if (SameText(NameOf(path), s.link)) return true;
        return false;
    }
    bool OneOf(const std::string& text, const char* const* names, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i)
            if (SameText(text, names[i])) return true;
        return false;
    }
    // The same entry path is accepted under HKLM and under HKCU.
    bool EntryKey(const std::string& key) const {
        return SameText(key, std::string("HKLM\\") + kUninstallKey) || SameText(key, std::string("HKCU\\") + kUninstallKey);
    }
    // "HKCU\Software\Brindlecroft" down to the settings key; "HKCU\Software" is never ours.
    bool ProductKey(const std::string& key) const {
        // Starts with the first level and grows one level a turn, so it accepts each prefix from
        // two levels up to the full settings key.
        std::string level = "HKCU\\" + std::string(layout::kKeyLevels[0]);
        for (std::size_t i = 1; i < layout::kKeyLevelCount; ++i) {
            level += "\\" + std::string(layout::kKeyLevels[i]);
            if (SameText(key, level)) return true;
        }
        return false;
    }
    // Only the HKCU settings key is accepted.
    bool SettingsKey(const std::string& key) const { return SameText(key, std::string("HKCU\\") + layout::kSettingsKey); }
};

}  // namespace

// A kind that no case handles leaves `ours` false, so it is reported as outside.
std::string OutsideLayout(const Change& c, const ProductPlaces& places) {
    const Check k{places};
    bool ours = false;
    switch (c.kind) {
    // A folder is accepted as a level of the install folder or as one inside the Start menu's
    // Programs folders.
    case ChangeKind::MakeFolder: ours = k.InstallLevel(c.target) || k.InPrograms(c.target); break;
    case ChangeKind::CopyFrom:
    case ChangeKind::WriteFile: ours = k.InstallFile(c.target) || k.SaverFile(c.target); break;
    case ChangeKind::MakeShortcut: ours = k.Shortcut(c.target); break;
    case ChangeKind::MakeKey: ours = k.EntryKey(c.target) || k.ProductKey(c.target); break;
    case ChangeKind::SetText:
    case ChangeKind::SetNumber:
        // Both the key and the value name must match; a settings value name under the entry key,
        // or the reverse, is refused.
        ours = (k.EntryKey(c.target) && k.OneOf(c.name, kEntryValues, sizeof kEntryValues / sizeof *kEntryValues)) ||
               (k.SettingsKey(c.target) && k.OneOf(c.name, kSettingsValues, 2));
        break;
    case ChangeKind::SelectSaver: ours = k.SaverFile(c.target); break;
    // Nothing in this change names a path or key, so there is nothing to check.
    case ChangeKind::SetSaverSwitch: ours = true; break;
    }
    if (ours) return std::string();
    // A value is reported as "key\name", since the key alone would not say which value was
    // refused.
    const std::string what =
        c.kind == ChangeKind::SetText || c.kind == ChangeKind::SetNumber ? c.target + "\\" + c.name : c.target;
    // Keeps the refusal readable when the change names nothing.
    return what.empty() ? std::string("an empty path") : what;
}

std::string RecordOutsideLayout(const InstallRecord& r, const ProductPlaces& places) {
    const Check k{places};
    // The record must name the same folder as `places`, and that folder must be absolute. Both
    // checks are needed, since SamePath does not test the form of a path.
    if (!k.Same(r.installDir, places.installDir) || !IsAbsoluteFolder(r.installDir, places.isLeadByte))
        return "it was written for " + (r.installDir.empty() ? std::string("no folder") : r.installDir);
    // An empty program folder or saver means the record names none, and passes.
    if (!r.programFolder.empty() && !k.InPrograms(r.programFolder))
        return "its program folder " + r.programFolder + " is not in the Start menu";
    if (!r.saverPath.empty() && !k.SaverFile(r.saverPath)) return "its saver " + r.saverPath + " is not in a system folder";
    // FolderLevels of "...\Programs\Whirlmark" includes "...\Programs" and its parents. The
    // InPrograms test keeps them out, so only levels strictly inside a Programs folder pass as
    // program levels.
    for (const std::string& folder : r.createdFolders) {
        bool programLevel = false;
        if (!r.programFolder.empty() && k.InPrograms(folder))
            for (const std::string& level : FolderLevels(r.programFolder, places.isLeadByte))
                programLevel = programLevel || k.Same(level, folder);
        if (!k.InstallLevel(folder) && !programLevel) return "it names the folder " + folder + ", which is not Whirlmark's";
    }
    for (const std::string& key : r.createdKeys)
        if (!k.ProductKey(key)) return "it names the registry key " + key + ", which is not Whirlmark's";
    // The saver to restore must end in ".scr", in any case.
    if (r.replacedSaver && !r.previousSaver.empty()) {
        const std::string& s = r.previousSaver;
        if (s.size() < 4 || !k.SameText(s.substr(s.size() - 4), ".scr"))
            return "the saver it would put back, " + s + ", is not a screen saver";
    }
    return std::string();
}

bool NarrowUnvouchedRecord(InstallRecord& r, const ProductPlaces& places) {
    // Returns false and changes nothing when there is no saver to put back.
    if (!r.replacedSaver || r.previousEntryMissing || r.previousSaver.empty()) return false;
    const Check k{places};
    const std::string& s = r.previousSaver;
    const std::size_t slash = LastSlash(s, places.isLeadByte);
    // A bare name has no "\" and also no drive colon or "/", either of which would make it a path
    // of another form.
    bool system = slash == std::string::npos && s.find_first_of(":/") == std::string::npos;
    for (const std::string& dir : places.systemDirs)
        system = system || (slash != std::string::npos && !dir.empty() && k.Same(k.FolderOf(s), dir) &&
                            IsAbsoluteFolder(k.FolderOf(s), places.isLeadByte));
    if (system) return false;
    // All the fields about the earlier saver are cleared together, so that nothing is restored
    // from what is left of them.
    r.replacedSaver = false;
    r.previousSaver.clear();
    r.previousSaverActive = r.previousSectionMissing = r.previousSwitchMissing = false;
    return true;
}

bool MachineVouchesFor(const std::string& folder, const std::string& machineEntryFolder, bool machineWide,
                       LeadByteTest isLeadByte) {
    // Without machine rights there is nothing to vouch for, so every folder passes.
    if (!machineWide) return true;
    return IsAbsoluteFolder(machineEntryFolder, isLeadByte) && SamePath(folder, machineEntryFolder, isLeadByte);
}

}  // namespace product
