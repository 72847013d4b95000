// The seal that tells Setup's own journal from a file another program wrote. Before each
// change Setup appends its line to the journal and then stores, where only an
// administrator can write (the product's Add/Remove Programs key under
// HKEY_LOCAL_MACHINE; under HKEY_CURRENT_USER when Setup itself cannot write there, so
// that all it could touch is the user's own), the journal's path, its number of lines
// and the SHA-256 of those lines. A program with the user's rights can read the seal but
// not change it, and cannot write other lines with the same digest. The next Setup acts
// on a journal only when its sealed lines match and each names only what the product's
// install makes (layout_check.h). Portable: no <windows.h>.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install_journal.h"
#include "layout_check.h"

namespace product {

// The registry value that holds the seal.
inline constexpr char kSealValue[] = "SetupJournal";

struct JournalSeal {
    std::uint32_t lines = 0;  // whole lines sealed
    std::string digest;       // SHA-256 of those lines, as hexadecimal
    std::string journal;      // the journal file's full path
};

// The seal's value for the journal at `journalPath` holding `text` (whole lines).
std::string SealValue(const std::string& journalPath, const std::string& text);

// The seal in a stored value; none when it is not one.
std::optional<JournalSeal> ReadSeal(const std::string& value);

struct JournalVerdict {
    std::vector<JournalEntry> entries;  // what to undo, oldest first, when trusted
    std::string refusal;                // "" when trusted; otherwise why the journal is not Setup's
};

// Whether the journal at `journalPath`, holding `text`, is the one `seal` seals and names
// only items of the layout at `places` (whose install folder is the journal's folder).
// Lines after the sealed ones belong to changes that were never made and are passed
// over.
JournalVerdict JudgeJournal(const std::string& journalPath, const std::string& text,
                            const std::optional<JournalSeal>& seal, const ProductPlaces& places);

}  // namespace product
