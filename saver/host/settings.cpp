// The settings table and defaults; the registry side is in settings_registry.cpp.
#include "settings.h"

#include "config_dialog_ids.h"
#include "texture_names.h"

namespace {
using K = DialogControlKind;
// The upper value of both Texture rows, so a stored texture may select the picture slot as well as
// the six textures.
constexpr std::int32_t kLastSlot = PICTURE_TEXTURE;  // the six textures, then the picture
}  // namespace

// The speed defaults are the scene's starting steer rate (0.1 degree per frame) times 100.
const SettingEntry kSettingsTable[8] = {
    {"Background", &SaverSettings::showBackground, 1, K::CheckBox, IDC_SHOW_BACKGROUND, 0, 1},
    {"Logo Size", &SaverSettings::logoSize, 0, K::RadioGroup, IDC_SIZE_SMALL, 0, 2},
    {"Interactive", &SaverSettings::interactive, 0, K::CheckBox, IDC_INTERACTIVE, 0, 1},
    {"X Speed", &SaverSettings::speedX, 10, K::Speed, IDC_SPEED_X, IDC_SPEED_X_VALUE, kSpeedMax},
    {"Y Speed", &SaverSettings::speedY, 10, K::Speed, IDC_SPEED_Y, IDC_SPEED_Y_VALUE, kSpeedMax},
    {"Z Speed", &SaverSettings::speedZ, 10, K::Speed, IDC_SPEED_Z, IDC_SPEED_Z_VALUE, kSpeedMax},
    {"Back Texture", &SaverSettings::backTexture, 0, K::Texture, IDC_BACK_TEXTURE, 0, kLastSlot},
    {"Icon Texture", &SaverSettings::iconTexture, 1, K::Texture, IDC_ICON_TEXTURE, 0, kLastSlot},
};

// Each row ties a picture path to the texture field whose value selects it; PictureFor and
// ShowPicturesSetByPolicy match rows through these member pointers.
const PictureSettingEntry kPictureSettings[2] = {
    {"Back Picture", &SaverSettings::backPicture, &SaverSettings::backTexture},
    {"Icon Picture", &SaverSettings::iconPicture, &SaverSettings::iconTexture},
};

SaverSettings* g_settings = nullptr;

// Every table field takes its default, the picture paths are emptied and managed is cleared, so
// afterwards Managed reports false for every setting.
void SaverSettings::SetDefaults() {
    for (const SettingEntry& entry : kSettingsTable) this->*entry.field = entry.defaultValue;
    for (const PictureSettingEntry& entry : kPictureSettings) (this->*entry.field).clear();
    managed = 0;
}

const SettingEntry* FindSetting(std::int32_t SaverSettings::*field) {
    for (const SettingEntry& entry : kSettingsTable)
        if (entry.field == field) return &entry;
    return nullptr;
}

// Bit i of managed belongs to row i of kSettingsTable; a field in no row reads as not managed.
bool SaverSettings::Managed(std::int32_t SaverSettings::*field) const {
    for (std::size_t i = 0; i < kSettingsCount; ++i)
        if (kSettingsTable[i].field == field) return (managed >> i) & 1u;
    return false;
}

bool SaverSettings::Managed(std::string SaverSettings::*field) const {
    // Picture rows take the bits after the table's, so Icon Picture is bit kSettingsCount + 1.
    for (std::size_t i = 0; i < kPictureSettingsCount; ++i)
        if (kPictureSettings[i].field == field) return (managed >> (kSettingsCount + i)) & 1u;
    return false;
}

const std::string& SaverSettings::PictureFor(std::int32_t SaverSettings::*texture) const {
    // Returned for a texture field that has no picture row, so the reference stays valid after the
    // call.
    static const std::string none;
    for (const PictureSettingEntry& entry : kPictureSettings)
        if (entry.texture == texture) return this->*entry.field;
    return none;
}

void SaverSettings::ShowPicturesSetByPolicy() {
    for (const PictureSettingEntry& entry : kPictureSettings) {
        // Only a picture path set by policy whose texture choice is not: the texture is switched
        // to the picture and its bit set, so Managed reports it as set by policy too.
        if (!Managed(entry.field) || Managed(entry.texture)) continue;
        this->*entry.texture = PICTURE_TEXTURE;
        for (std::size_t i = 0; i < kSettingsCount; ++i)
            if (kSettingsTable[i].field == entry.texture) managed |= 1u << i;
    }
}

ResolvedText ResolvePicture(const StoredText (&from)[kSettingSourceCount]) {
    // Sources are tried in index order and the first present one wins; it counts as managed unless
    // it is kUserChoice.
    for (int source = 0; source < kSettingSourceCount; ++source)
        if (from[source].present) return ResolvedText{from[source].value, source != kUserChoice};
    return ResolvedText{};
}

ResolvedSetting ResolveSetting(const SettingEntry& entry, const StoredNumber (&from)[kSettingSourceCount]) {
    for (int source = 0; source < kSettingSourceCount; ++source)
        if (from[source].present) return ResolvedSetting{from[source].value, source != kUserChoice};
    // Nothing stored in any source: the table default, not managed.
    return ResolvedSetting{entry.defaultValue, false};
}
