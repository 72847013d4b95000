// The journal's seal in the registry; see journal_seal_key.h.
#include "journal_seal_key.h"

#include <windows.h>

#include "journal_seal.h"
#include "registry_key.h"
#include "uninstall_entry.h"
#include "uninstall_entry_key.h"

namespace setup {

namespace {

// Every seal function goes through this root, so during one run StoreSeal, LoadSeal and DropSeal
// all work on the same hive.
HKEY SealRoot() { return MachineWideEntry() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

}  // namespace

bool MachineWideEntry() { return product::MachineEntryWritable(); }

bool StoreSeal(const std::string& value) {
    RegistryKey key = RegistryKey::Create(SealRoot(), product::kUninstallKey, KEY_READ | KEY_WRITE);
    // The flush is what puts the seal on disk before the sealed change is made; a failed create,
    // write or flush each yields false.
    return key && key.SetText(product::kSealValue, value) && RegFlushKey(key.get()) == ERROR_SUCCESS;
}

std::optional<std::string> LoadSeal() {
    const std::string value = RegistryKey::Open(SealRoot(), product::kUninstallKey).ReadText(product::kSealValue, 4096);
    // An empty read, whatever its cause, counts as no seal, so callers never see an empty seal.
    if (value.empty()) return std::nullopt;
    return value;
}

void DropSeal() {
    const HKEY root = SealRoot();
    {
        RegistryKey key = RegistryKey::Open(root, product::kUninstallKey, KEY_READ | KEY_SET_VALUE);
        if (!key) return;
        RegDeleteValueA(key.get(), product::kSealValue);
        // After the value goes, the key is counted: if the query fails or any subkey or value
        // remains, the key is kept.
        DWORD subkeys = 0, values = 0;
        if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            subkeys > 0 || values > 0)
            return;
        RegFlushKey(key.get());
    }
    // The inner block has closed the key's handle by now, so the parent can delete the key itself.
    RegistryKey parent = RegistryKey::Open(root, product::kUninstallParent, KEY_READ | KEY_WRITE);
    if (parent) RegDeleteKeyA(parent.get(), product::kUninstallKeyName);
}

}  // namespace setup
