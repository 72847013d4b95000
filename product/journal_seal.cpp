// The journal's seal; see journal_seal.h.
#include "journal_seal.h"

#include <cstdlib>

#include "folder_paths.h"
#include "sha256.h"

namespace product {

namespace {

// The seal's first field; ReadSeal turns down a value whose text before the first space is
// anything else.
const char kVersion[] = "1";

// The text's whole lines: up to and including its last CR LF.
std::string WholeLines(const std::string& text, std::uint32_t& count) {
    // Counts each CR LF and keeps the text up to the last one, so "a\r\nb\r\nc" gives 2 and
    // "a\r\nb\r\n". Text without a CR LF gives 0 and "".
    count = 0;
    std::size_t end = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++count;
        end = at + 2;
    }
    return text.substr(0, end);
}

// The first `lines` lines of `text`; false when it has fewer.
bool FirstLines(const std::string& text, std::uint32_t lines, std::string& out) {
    std::size_t end = 0;
    // Walks CR LF by CR LF from the start; asking for 0 lines gives "" and succeeds.
    for (std::uint32_t i = 0; i < lines; ++i) {
        std::size_t at = text.find("\r\n", end);
        if (at == std::string::npos) return false;
        end = at + 2;
    }
    out = text.substr(0, end);
    return true;
}

bool IsHexDigest(const std::string& text) {
    // Only lower-case digits pass, the form Sha256Hex gives, so a digest written in upper case is
    // refused.
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string SealValue(const std::string& journalPath, const std::string& text) {
    std::uint32_t count = 0;
    const std::string lines = WholeLines(text, count);
    // The form is "1 <lines> <digest> <path>". The path comes last, so spaces inside it survive:
    // ReadSeal keeps everything after the third space.
    return std::string(kVersion) + ' ' + std::to_string(count) + ' ' + Sha256Hex(lines) + ' ' + journalPath;
}

std::optional<JournalSeal> ReadSeal(const std::string& value) {
    // Each search starts past the one before, and a missing space carries npos through to c, so
    // one test at c covers all three.
    const std::size_t a = value.find(' '), b = a == std::string::npos ? a : value.find(' ', a + 1),
                      c = b == std::string::npos ? b : value.find(' ', b + 1);
    if (c == std::string::npos || value.substr(0, a) != kVersion) return std::nullopt;
    const std::string count = value.substr(a + 1, b - a - 1);
    // At most 9 digits keeps the count below 10^9, within a 32-bit value, so strtoul cannot
    // overflow.
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    JournalSeal seal;
    seal.lines = static_cast<std::uint32_t>(std::strtoul(count.c_str(), nullptr, 10));
    seal.digest = value.substr(b + 1, c - b - 1);
    seal.journal = value.substr(c + 1);
    // A value that ends at its third space leaves no journal path and is refused.
    if (!IsHexDigest(seal.digest) || seal.journal.empty()) return std::nullopt;
    return seal;
}

JournalVerdict JudgeJournal(const std::string& journalPath, const std::string& text,
                            const std::optional<JournalSeal>& seal, const ProductPlaces& places) {
    JournalVerdict verdict;
    std::string sealed;
    // Checks run in order: a seal at all, then the same journal path, then the sealed lines'
    // digest. FirstLines fills `sealed` only on the last check.
    if (!seal)
        verdict.refusal = "Setup holds no seal for it";
    else if (!SamePath(seal->journal, journalPath, places.isLeadByte))
        verdict.refusal = "Setup sealed another journal";
    else if (!FirstLines(text, seal->lines, sealed) || Sha256Hex(sealed) != seal->digest)
        verdict.refusal = "its lines are not the ones Setup sealed";
    if (!verdict.refusal.empty()) return verdict;
    std::vector<JournalEntry> entries = ReadJournal(sealed);
    // Each sealed line must yield one entry; any other count is taken as damage.
    if (entries.size() != seal->lines) {
        verdict.refusal = "a line is damaged";
        return verdict;
    }
    // Every entry must lie in the layout; the first one outside it ends the judgement with that
    // item's name.
    for (const JournalEntry& e : entries) {
        const std::string outside = OutsideLayout(e.change, places);
        if (!outside.empty()) {
            verdict.refusal = "it names " + outside + ", which is not Whirlmark's";
            return verdict;
        }
    }
    // Entries are handed over only when every check passed, with `refusal` left empty.
    verdict.entries = std::move(entries);
    return verdict;
}

}  // namespace product
