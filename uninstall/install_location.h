// Where the install to remove is: the install record beside Uninstall.exe first (it
// serves every account, also one whose registry has no "DataRoot"), then the locations
// the product key records, with the record found there. The product key is the user's,
// so it is only a hint: a record is used only when it was written for the folder it is
// in and names nothing but what an install there makes (layout_check.h), and a folder
// whose record fails that is not a location at all. Run as administrator, Uninstall
// takes a folder (the one it runs from, or the one the product key names) only when the
// machine's Add/Remove Programs entry names it, and the product key's program folder
// only when it lies in a Start-menu Programs folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "install_record.h"

namespace uninstall {

struct InstallLocation {
    std::string installDir;     // ends with "\"; empty when not known
    std::string programFolder;  // ends with "\"; empty when not known or never made
    std::optional<product::InstallRecord> record;
    bool keyMissing = false;    // the product key could not be opened (and no record beside us)
    std::vector<std::string> ignored;  // records passed over: "path: why"
};

// `moduleFolder` is the folder that holds this Uninstall.exe, ending with "\".
InstallLocation FindInstallLocation(const std::string& moduleFolder);

// The record in `folder` (ending with "\"), if there is one and it passes the layout
// check; one that does not is added to `ignored`, when given, with the reason.
std::optional<product::InstallRecord> RecordIn(const std::string& folder, std::vector<std::string>* ignored = nullptr);

}  // namespace uninstall
