// Reading the saver's settings from the policy keys and the current user's registry,
// and writing back what no policy sets.
#include <windows.h>

#include <cstring>
#include <utility>

#include "module.h"
#include "registry_key.h"
#include "settings.h"

namespace {
// Reads one value into `out` when it can be read as exactly 4 bytes, whatever its type.
// A longer value fails the query; a shorter one is ignored too rather than filling part
// of the number.
void ReadFourBytes(HKEY key, const char* name, void* out) {
    BYTE buffer[4];
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, buffer, &size) == ERROR_SUCCESS &&
        size == sizeof buffer)
        CopyMemory(out, buffer, sizeof buffer);
}

// A setting's value under `key`: present only as a REG_DWORD of exactly 4 bytes (a
// REG_SZ "100" would otherwise read as 0x00303031).
StoredNumber ReadNumber(const RegistryKey& key, const char* name) {
    StoredNumber stored;
    BYTE buffer[4];
    DWORD size = sizeof buffer, type = REG_NONE;
    if (key && RegQueryValueExA(key.get(), name, nullptr, &type, buffer, &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof buffer) {
        CopyMemory(&stored.value, buffer, sizeof buffer);
        stored.present = true;
    }
    return stored;
}

// A picture setting under `key`: a REG_SZ of at most kMaxPicturePath characters; from a
// policy key only when it is not empty.
StoredText ReadPicture(const RegistryKey& key, const char* name, bool policy) {
    StoredText stored;
    char buffer[kMaxPicturePath + 2];
    DWORD size = sizeof buffer, type = REG_NONE;
    if (!key || RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
                    ERROR_SUCCESS || type != REG_SZ)
        return stored;
    // A value stored without its terminating zero has none in the buffer either.
    const std::size_t length = size > 0 && buffer[size - 1] == '\0' ? size - 1 : size;
    if (length > kMaxPicturePath) return stored;
    stored.value.assign(buffer, length);
    stored.value.resize(std::strlen(stored.value.c_str()));
    stored.present = !policy || !stored.value.empty();
    return stored;
}

// The policy key under `root`. Group Policy writes the machine's values into the
// system's own view of the registry: a 32-bit saver on 64-bit Windows asks for that view
// (KEY_WOW64_64KEY, which older systems do not know and need not be told).
RegistryKey OpenPolicyKey(HKEY root) {
    REGSAM access = KEY_READ;
    using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
    BOOL wow64 = FALSE;
    if (const auto isWow64 = Module::Loaded("kernel32.dll").Find<IsWow64>("IsWow64Process");
        root == HKEY_LOCAL_MACHINE && isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64)
        access |= 0x0100;  // KEY_WOW64_64KEY
    return RegistryKey::Open(root, kPolicyKey, access);
}
}  // namespace

void SaverSettings::ReadSystemSaverValues() {
    passwordDelay = kDefaultPasswordDelay;
    mouseThreshold = kDefaultMouseThreshold;
    inPasswordCheck = 0;
    const RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, kSystemSaverKey);
    if (!key) return;
    ReadFourBytes(key.get(), kPasswordDelayValue, &passwordDelay);
    ReadFourBytes(key.get(), kMouseThresholdValue, &mouseThreshold);
}

void SaverSettings::ReadSettings() {
    SetDefaults();
    const RegistryKey keys[kSettingSourceCount] = {
        OpenPolicyKey(HKEY_LOCAL_MACHINE),
        OpenPolicyKey(HKEY_CURRENT_USER),
        RegistryKey::Open(HKEY_CURRENT_USER, kSettingsKey),
    };
    for (std::size_t i = 0; i < kSettingsCount; ++i) {
        const SettingEntry& entry = kSettingsTable[i];
        StoredNumber from[kSettingSourceCount];
        for (int source = 0; source < kSettingSourceCount; ++source)
            from[source] = ReadNumber(keys[source], entry.valueName);
        const ResolvedSetting resolved = ResolveSetting(entry, from);
        this->*entry.field = resolved.value;
        if (resolved.managed) managed |= 1u << i;
    }
    for (std::size_t i = 0; i < kPictureSettingsCount; ++i) {
        const PictureSettingEntry& entry = kPictureSettings[i];
        StoredText from[kSettingSourceCount];
        for (int source = 0; source < kSettingSourceCount; ++source)
            from[source] = ReadPicture(keys[source], entry.valueName, source != kUserChoice);
        ResolvedText resolved = ResolvePicture(from);
        this->*entry.field = std::move(resolved.value);
        if (resolved.managed) managed |= 1u << (kSettingsCount + i);
    }
    ShowPicturesSetByPolicy();
}

void SaverSettings::WriteSettings() const {
    const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kSettingsKey);
    if (!key) return;
    for (std::size_t i = 0; i < kSettingsCount; ++i)
        if (!((managed >> i) & 1u))
            key.SetNumber(kSettingsTable[i].valueName, static_cast<DWORD>(this->*kSettingsTable[i].field));
    for (const PictureSettingEntry& entry : kPictureSettings) {
        if (Managed(entry.field)) continue;
        const std::string& path = this->*entry.field;
        if (path.empty())
            RegDeleteValueA(key.get(), entry.valueName);
        else
            key.SetText(entry.valueName, path);
    }
}
