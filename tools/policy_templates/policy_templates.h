// The administrative templates of the saver's policies, made from the settings tables
// (kSettingsTable, kPictureSettings): Whirlmark.admx (the policies, one per stored
// setting, under the category "Whirlmark")
// and en-US/Whirlmark.adml (their English texts). Each policy writes the setting's own
// value name and type under kPolicyKey. Portable.
#pragma once

#include <string>

struct PolicyTemplates {
    std::string admx;
    std::string adml;
    std::string error;  // a setting without wording; then both documents are empty
};

// The two documents, UTF-8 XML.
PolicyTemplates MakePolicyTemplates();

// The policy name of a setting: its value name without spaces ("Logo Size" gives
// "LogoSize").
std::string PolicyName(const char* valueName);
