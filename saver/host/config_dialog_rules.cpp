// Controls of dialog 104 and the settings they show; see config_dialog_rules.h.
#include "config_dialog_rules.h"

#include "texture_names.h"

// Scans the whole table and returns the first Speed entry with this control id; entries of any
// other kind are passed over even if they share the id.
const SettingEntry* FindSpeedSetting(int control) {
    for (const SettingEntry& e : kSettingsTable)
        if (e.kind == DialogControlKind::Speed && e.control == control) return &e;
    return nullptr;
}

// The stored logo size is itself the radio index: 1 gives button 1, while 3 or -1 give -1, so
// FillControls checks no button.
int RadioIndexForLogoSize(std::int32_t logoSize) {
    return logoSize >= 0 && logoSize <= 2 ? static_cast<int>(logoSize) : -1;
}

// A selection of -1 (no selection in the list) or one past PICTURE_TEXTURE keeps `previous`.
std::int32_t SlotForSelection(long selection, std::int32_t previous) {
    if (selection >= 0 && selection <= PICTURE_TEXTURE) return static_cast<std::int32_t>(selection);
    return previous;
}

std::string PictureFilter(const std::string& extensions) {
    std::string patterns;
    std::string::size_type at = 0;
    // Runs while `at` is at most the size, so the piece after the last comma is also read, and an
    // empty text is read as one empty piece.
    while (at <= extensions.size()) {
        std::string::size_type end = extensions.find(',', at);
        if (end == std::string::npos) end = extensions.size();
        std::string extension = extensions.substr(at, end - at);
        at = end + 1;
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
        // A piece with ';', '*', '?' or a space would break the pattern list, so it is dropped.
        if (extension.empty() || extension.find_first_of(";*? ") != std::string::npos) continue;
        const std::string pattern = "*." + extension;
        // Both sides are wrapped in semicolons so only whole patterns match: ".PNG,.png" yields
        // "*.png" once, and "*.jp" would not match inside "*.jpg".
        if ((";" + patterns + ";").find(";" + pattern + ";") != std::string::npos) continue;
        patterns += (patterns.empty() ? "" : ";") + pattern;
    }
    std::string filter = "Pictures (" + patterns + ")";
    filter += '\0';
    filter += patterns;
    filter += '\0';
    filter += "All files (*.*)";
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    filter += '\0';
    return filter;
}
