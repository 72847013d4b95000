// Where Setup keeps its journal's seal (journal_seal.h): a value of the product's
// Add/Remove Programs key under HKEY_LOCAL_MACHINE, which only an administrator can
// write, or under HKEY_CURRENT_USER when this Setup cannot write the machine's keys
// (then everything it could have changed is the user's own). The value is flushed to
// disk before Setup makes the change it seals.
#pragma once

#include <optional>
#include <string>

namespace setup {

// Whether this Setup can write HKEY_LOCAL_MACHINE's Add/Remove Programs entries.
bool MachineWideEntry();

// Stores `value` as the seal, making the key when it is missing. False on failure.
bool StoreSeal(const std::string& value);

// The seal this Setup may trust: the machine's, or the user's when this Setup cannot
// write the machine's keys. None when there is none.
std::optional<std::string> LoadSeal();

// Deletes the seal, and the key when nothing else is left in it.
void DropSeal();

}  // namespace setup
