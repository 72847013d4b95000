// The saver's settings record: the eight user settings kept in the registry, the two
// system screen-saver values and the run-time state of the saver window's close rules.
// One instance per process (g_settings), created by the entry point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HWND__;  // the Win32 window handle type, HWND, without <windows.h>

// A screen position in pixels.
struct SaverPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct SaverSettings {
    // Run-time state of the close rules (see saver_window.cpp).
    HWND__* window = nullptr;            // the saver window; target of close requests
    std::uint32_t passwordDelay = 15;    // seconds after creation without a password prompt
    std::int32_t mouseThreshold = 50;    // pointer travel per axis, in pixels, that closes
    SaverPoint anchor;                   // where pointer travel is measured from
    std::uint32_t startTick = 0;         // GetTickCount when the window was created
    std::int32_t inPasswordCheck = 0;    // nonzero while the password prompt is up
    std::int32_t closeRequested = 0;     // nonzero once a close rule has fired

    // The user's settings, stored under kSettingsKey (see kSettingsTable).
    std::int32_t showBackground = 1;     // draw the backdrop
    std::int32_t interactive = 0;        // pointer steers the logo, keypad changes textures
    std::int32_t logoSize = 0;           // 0 small, 1 medium, 2 large
    std::int32_t speedX = 10;            // spin speeds, 0 to 100 as set by the dialog
    std::int32_t speedY = 10;
    std::int32_t speedZ = 10;
    std::int32_t backTexture = 0;        // texture slots (index into the scene's texture table),
    std::int32_t iconTexture = 1;        // or PICTURE_TEXTURE for the picture file below
    // The picture files (kPictureSettings): full paths, empty for none.
    std::string backPicture;
    std::string iconPicture;

    // Which of them a policy sets: bit i for kSettingsTable[i], bit kSettingsCount + i for
    // kPictureSettings[i]. Such a value is used whatever the user chose, is never written
    // back, and its control is disabled.
    std::uint32_t managed = 0;
    bool Managed(std::int32_t SaverSettings::*field) const;
    bool Managed(std::string SaverSettings::*field) const;
    bool AnyManaged() const { return managed != 0; }
    // The picture shown where a texture setting is PICTURE_TEXTURE.
    const std::string& PictureFor(std::int32_t SaverSettings::*texture) const;

    // Sets the user settings to their defaults (kSettingsTable, no pictures), none managed.
    void SetDefaults();

    // Registry persistence (settings_registry.cpp). Failures are silent: whatever
    // cannot be read keeps its default, a failed write leaves the registry as it was.
    // ReadSystemSaverValues: passwordDelay and mouseThreshold from kSystemSaverKey
    // (defaults 15 and 50), and clears inPasswordCheck.
    void ReadSystemSaverValues();
    // ReadSettings: every value of kSettingsTable from the first place that holds it as
    // a REG_DWORD of exactly 4 bytes: the machine's policy key, the user's policy key
    // (kPolicyKey under HKEY_LOCAL_MACHINE, then HKEY_CURRENT_USER), the user's own
    // settings; the default where none does. See ResolveSetting. The picture files
    // likewise as REG_SZ (ResolvePicture), then ShowPicturesSetByPolicy.
    void ReadSettings();
    // WriteSettings: the values no policy sets, as REG_DWORD and REG_SZ (an empty picture
    // deletes its value), creating the key when missing.
    void WriteSettings() const;
    // A picture a policy sets is shown on its place: its texture setting becomes
    // PICTURE_TEXTURE, managed, unless a policy sets that texture too.
    void ShowPicturesSetByPolicy();

    // Close-rule operations on the saver window (saver_window.cpp).
    // RequestClose: marks the close as asked for and posts WM_CLOSE to the window.
    void RequestClose();
    // BeginPasswordCheck / EndPasswordCheck: bracket the password prompt; while it is up
    // every close rule is inert and the arrow pointer shows. The end re-anchors the
    // pointer at its current position.
    void BeginPasswordCheck();
    void EndPasswordCheck();
};

// How a stored setting appears in the configuration dialog (dialog 104).
enum class DialogControlKind {
    CheckBox,    // check state is the value
    RadioGroup,  // radio buttons from `control` on, one per value 0 to `maximum`
    Speed,       // vertical trackbar of 0 to `maximum` at `maximum` - value (the top is
                 // the fastest), the value shown by `valueControl`
    Texture,     // drop-down list of the texture names; the selection is the slot
};

// One stored setting: registry value name, field of SaverSettings, default, and the
// dialog's control for it with the largest value the control can show (the smallest
// is 0).
struct SettingEntry {
    const char* valueName;
    std::int32_t SaverSettings::*field;
    std::int32_t defaultValue;
    DialogControlKind kind;
    int control;
    int valueControl;  // Speed only: the static showing the number; 0 otherwise
    std::int32_t maximum;
};

// The fastest spin speed the dialog sets.
constexpr std::int32_t kSpeedMax = 100;

// The eight user settings in registry order. Registry read and write, and the
// configuration dialog, iterate this table.
extern const SettingEntry kSettingsTable[8];
constexpr std::size_t kSettingsCount = sizeof(kSettingsTable) / sizeof(kSettingsTable[0]);

// The two picture files, REG_SZ values beside the eight: each the full path of the
// picture that its texture setting shows when it is PICTURE_TEXTURE.
struct PictureSettingEntry {
    const char* valueName;
    std::string SaverSettings::*field;
    std::int32_t SaverSettings::*texture;
};
extern const PictureSettingEntry kPictureSettings[2];
constexpr std::size_t kPictureSettingsCount = sizeof(kPictureSettings) / sizeof(kPictureSettings[0]);
// The longest path a picture setting holds (MAX_PATH less its terminating zero).
constexpr std::size_t kMaxPicturePath = 259;

// Looks up a table entry by field; null when the field is not a stored setting.
const SettingEntry* FindSetting(std::int32_t SaverSettings::*field);

// A setting's value as read from one place: missing (or of another type or size) or a
// number.
struct StoredNumber {
    bool present = false;
    std::int32_t value = 0;
};

// The places a setting is read from, first to last.
enum SettingSource { kMachinePolicy, kUserPolicy, kUserChoice, kSettingSourceCount };

// A setting's value and whether a policy set it.
struct ResolvedSetting {
    std::int32_t value = 0;
    bool managed = false;
};

// The first place holding the setting decides: a policy value (machine before user, as
// Windows policies go) is used and marks the setting managed, whatever the user chose;
// then the user's own value; then the entry's default. A policy value out of range is
// taken as it stands, as a user value out of range is: the dialog and the scene treat
// both alike (no radio button checked, the default texture...).
ResolvedSetting ResolveSetting(const SettingEntry& entry, const StoredNumber (&from)[kSettingSourceCount]);

// A picture setting as read from one place: present when it is a REG_SZ of at most
// kMaxPicturePath characters (for a policy, a non-empty one).
struct StoredText {
    bool present = false;
    std::string value;
};
struct ResolvedText {
    std::string value;
    bool managed = false;
};
// The same rule for a picture file: the first place holding it decides; none is "".
ResolvedText ResolvePicture(const StoredText (&from)[kSettingSourceCount]);

// Registry keys under HKEY_CURRENT_USER: the saver's own settings, and the system's
// screen-saver values ("Password Delay", "Mouse Threshold"), which are only read.
constexpr const char* kSettingsKey = "Software\\Brindlecroft\\Whirlmark\\1.0\\Settings";
// Where an administrator's policies put the same values, under HKEY_LOCAL_MACHINE for the
// whole machine and under HKEY_CURRENT_USER for one user; the machine's win.
constexpr const char* kPolicyKey = "Software\\Policies\\Brindlecroft\\Whirlmark\\1.0\\Settings";
constexpr const char* kSystemSaverKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
constexpr const char* kPasswordDelayValue = "Password Delay";
constexpr const char* kMouseThresholdValue = "Mouse Threshold";
constexpr std::uint32_t kDefaultPasswordDelay = 15;
constexpr std::int32_t kDefaultMouseThreshold = 50;

// The one settings object of the process; null before the entry point creates it.
extern SaverSettings* g_settings;
