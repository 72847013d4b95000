// The Add/Remove Programs entry taken out of one root; see uninstall_entry_key.h.
#include "uninstall_entry_key.h"

#include "registry_key.h"
#include "uninstall_entry.h"

namespace product {

// The key is opened with write rights. If that fails but a plain open works, the key exists and
// cannot be changed: Failed. If neither open works, there is no key: Gone.
EntryRemoval RemoveUninstallEntry(HKEY root) {
    RegistryKey entry = RegistryKey::Open(root, kUninstallKey, KEY_READ | KEY_SET_VALUE);
    if (!entry) return RegistryKey::Open(root, kUninstallKey) ? EntryRemoval::Failed : EntryRemoval::Gone;
    DWORD subkeys = 0;
    if (RegQueryInfoKeyA(entry.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return EntryRemoval::Failed;
    if (subkeys == 0) {
        // The handle is released before the key is deleted.
        entry = RegistryKey();
        LONG rc = RegDeleteKeyA(root, kUninstallKey);
        // A key already gone by now still counts as Gone.
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? EntryRemoval::Gone : EntryRemoval::Failed;
    }
    for (;;) {
        char name[256];
        DWORD size = sizeof name;
        // Index 0 on every turn, because each delete moves the remaining values down. The loop
        // ends when none are left.
        LONG rc = RegEnumValueA(entry.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) return EntryRemoval::Emptied;
        if (rc != ERROR_SUCCESS || RegDeleteValueA(entry.get(), name) != ERROR_SUCCESS) return EntryRemoval::Failed;
    }
}

bool MachineEntryWritable() {
    // Opening for a new subkey changes nothing; it tells whether the machine's entry can be written.
    return static_cast<bool>(
        RegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", KEY_CREATE_SUB_KEY));
}

std::string MachineEntryFolder() { return RegistryKey::Open(HKEY_LOCAL_MACHINE, kUninstallKey).ReadText("InstallLocation"); }

}  // namespace product
