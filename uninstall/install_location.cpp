// Finding the install to remove; see install_location.h.
#include "install_location.h"

#include <windows.h>

#include "ansi_code_page.h"
#include "folder_paths.h"
#include "install_layout.h"
#include "layout_check.h"
#include "machine_places.h"
#include "registry_key.h"
#include "uninstall_entry_key.h"

namespace uninstall {

std::optional<product::InstallRecord> RecordIn(const std::string& folder, std::vector<std::string>* ignored) {
    if (folder.empty()) return std::nullopt;
    const std::string path = folder + product::kRecordFile;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0 && text.size() < 65536)
        text.append(buffer, got);
    CloseHandle(f);
    std::optional<product::InstallRecord> record = product::ReadRecord(text);
    const std::string why = record ? product::RecordOutsideLayout(*record, product::PlacesOnThisMachine(folder))
                                   : std::string("it is not an install record");
    if (why.empty()) return record;
    if (ignored) ignored->push_back(path + ": " + why);
    return std::nullopt;
}

InstallLocation FindInstallLocation(const std::string& moduleFolder) {
    InstallLocation where;
    // Run as administrator, this program may have been started from anyone's folder
    // (a per-user entry can name a copy of it): it acts only where the machine's entry
    // says an install is.
    const bool machineWide = product::MachineEntryWritable();
    const std::string machineFolder = product::MachineEntryFolder();
    auto vouched = [&](const std::string& folder) {
        return product::MachineVouchesFor(folder, machineFolder, machineWide, product::IsAnsiLeadByte);
    };
    const char* const notNamed = ": the machine's Add/Remove Programs entry does not name this folder";
    where.record = RecordIn(moduleFolder, &where.ignored);
    if (where.record && !vouched(moduleFolder)) {
        where.ignored.push_back(moduleFolder + product::kRecordFile + notNamed);
        where.record.reset();
    }
    if (where.record) {
        where.installDir = moduleFolder;
        where.programFolder = where.record->programFolder;
        return where;
    }
    const RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, layout::kSettingsKey);
    if (!key) {
        where.keyMissing = true;
        return where;
    }
    where.installDir = key.ReadText(layout::kDataRootValue);
    where.programFolder = key.ReadText(layout::kProgramFolderValue);
    const bool here = product::SamePath(where.installDir, moduleFolder, product::IsAnsiLeadByte);
    const std::size_t refused = where.ignored.size();
    if (product::IsAbsoluteFolder(where.installDir, product::IsAnsiLeadByte) && !here)
        where.record = RecordIn(product::WithSlash(where.installDir, product::IsAnsiLeadByte), &where.ignored);
    if (where.record) {
        where.programFolder = where.record->programFolder;
    } else if (where.ignored.size() > refused || (here && refused > 0)) {
        // The folder holds a record that is not Setup's: nothing there is removed by name.
        where.installDir.clear();
        where.programFolder.clear();
    }
    if (!where.installDir.empty() && !vouched(product::WithSlash(where.installDir, product::IsAnsiLeadByte))) {
        // Only the user's product key names it: nothing there is removed by name either.
        where.ignored.push_back(where.installDir + notNamed);
        where.installDir.clear();
        where.programFolder.clear();
        where.record.reset();
    } else if (!where.record && machineWide && !where.programFolder.empty() &&
               !product::OutsideLayout({product::ChangeKind::MakeShortcut,
                                        product::WithSlash(where.programFolder, product::IsAnsiLeadByte) +
                                            layout::kShortcuts[0].link, "", ""},
                                       product::PlacesOnThisMachine(where.installDir))
                    .empty()) {
        // The user's key names a program folder outside the Start menu's Programs folders.
        where.ignored.push_back(where.programFolder + ": it is not in the Start menu");
        where.programFolder.clear();
    }
    return where;
}

}  // namespace uninstall
