// Whether what a journal line or an install record names is something an install of this
// product makes: the fixed files in the install folder and the folder levels that make
// it up, the saver in a system folder, the shortcuts in a program folder inside the
// Start menu's Programs folder, the product's own registry keys and values (the settings
// key, the Add/Remove Programs entry under either root), system.ini's saver entry and
// the screen-saver switch. Setup and Uninstall refuse a journal or a record that names
// anything else, whoever wrote it. Portable: no <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "ansi_chars.h"
#include "change_list.h"
#include "install_record.h"

namespace product {

// Where an install's items may be.
struct ProductPlaces {
    std::string installDir;                  // the install folder, ends with "\"
    std::vector<std::string> systemDirs;     // folders the saver may be in, each ending with "\"
    std::vector<std::string> programsRoots;  // the Start menu's Programs folders, each ending with "\"
    LeadByteTest isLeadByte = nullptr;
};

// "" when `change` names only items of the layout; otherwise the path or registry value
// it names that is not.
std::string OutsideLayout(const Change& change, const ProductPlaces& places);

// "" when `record` was written for `places.installDir` and every path and key it names
// is of the layout, and the saver it would put back is a screen saver; otherwise why not.
std::string RecordOutsideLayout(const InstallRecord& record, const ProductPlaces& places);

// Whether a program that can write the machine's keys (`machineWide`) may act on what
// it finds in `folder`: the record there, the values that record carries, or the fixed
// names of an install. The folder beside Uninstall.exe and the folders per-user values
// name may be anyone's; only the machine's Add/Remove Programs entry, whose install
// folder is `machineEntryFolder`, says that an administrator's Setup installed there. A
// program without those rights may act on any: all it can change is the user's own.
// Narrows a record that MachineVouchesFor does not vouch for, which anyone may have
// written. The folder levels and keys it says an earlier install made may stay (only
// empty ones are ever removed); the saver it would put back stays only where no program
// of the user's can put one: a bare file name (looked for in the system folders) or a
// file directly in one of `places.systemDirs`. True when the saver was dropped.
bool NarrowUnvouchedRecord(InstallRecord& record, const ProductPlaces& places);

bool MachineVouchesFor(const std::string& folder, const std::string& machineEntryFolder, bool machineWide,
                       LeadByteTest isLeadByte);

}  // namespace product
