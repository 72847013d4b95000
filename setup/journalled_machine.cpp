// Setup's journal on this machine; see journalled_machine.h.
#include "journalled_machine.h"

#include <windows.h>

#include "ansi_code_page.h"
#include "destination_checks.h"
#include "folder_paths.h"
#include "install_journal.h"
#include "install_machine.h"
#include "journal_seal.h"
#include "journal_seal_key.h"
#include "machine_places.h"

namespace setup {

namespace {

// Appends `text`, flushed; the first write makes the file and fails when one is there.
bool AppendFlushed(const std::string& path, const std::string& text, bool first) {
    // Share mode 0 keeps others out while writing; CREATE_NEW on the first write fails when any
    // file of that name exists, so a journal this machine did not make is never appended to.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, first ? CREATE_NEW : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Seeking to the end makes every call an append to what earlier calls wrote.
    bool ok = SetFilePointer(f, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
              WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    // The flush runs even after a failed write, and the handle is closed on every path once
    // opened; any failure makes the result false.
    ok = FlushFileBuffers(f) && ok;
    return CloseHandle(f) && ok;
}

bool DeleteJournal(const std::string& path) {
    // A journal that is already gone counts as deleted, so Close can still drop the seal.
    return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithoutSlash(const std::string& folder) {
    const std::vector<std::string> levels = product::FolderLevels(folder, product::IsAnsiLeadByte);
    return levels.empty() ? folder : levels.back();
}

std::string JournalIn(const std::string& folder) {
    return product::WithSlash(folder, product::IsAnsiLeadByte) + product::kJournalFile;
}

// The sealed journal and what is to be done with it.
struct SealedJournal {
    // Three states: "" for no seal value at all, "?" for a value ReadSeal rejects, else the sealed
    // journal's path.
    std::string path;  // "" when there is no seal
    bool present = false;
    product::JournalVerdict verdict;
};

SealedJournal ReadSealedJournal() {
    SealedJournal j;
    const std::optional<std::string> value = LoadSeal();
    const std::optional<product::JournalSeal> seal = value ? product::ReadSeal(*value) : std::nullopt;
    if (!seal) {
        if (value) j.path = "?";  // a value that is not a seal: dropped below
        return j;
    }
    j.path = seal->journal;
    std::string text;
    j.present = GetFileAttributesA(j.path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!j.present) return j;
    // A journal too long or unreadable gets a refusal, so UndoInterruptedInstall leaves it
    // untouched.
    if (!ReadAll(j.path, text, kMostJournalBytes)) {
        j.verdict.refusal = "it cannot be read, or is far longer than any journal Setup writes";
        return j;
    }
    // The +1 keeps the trailing slash, so the places are judged for the folder that holds the
    // journal.
    const std::string folder = j.path.substr(0, product::LastSlash(j.path, product::IsAnsiLeadByte) + 1);
    j.verdict = product::JudgeJournal(j.path, text, seal, product::PlacesOnThisMachine(folder));
    return j;
}

}  // namespace

JournalledMachine::JournalledMachine(product::Machine& inner, const std::string& installDir)
    : m_inner(inner), m_folder(WithoutSlash(installDir)), m_path(JournalIn(installDir)) {}

bool JournalledMachine::Inspect(const product::Change& change, product::Before& before) {
    return m_inner.Inspect(change, before);
}

bool JournalledMachine::Apply(const product::Change& change, product::Before& before) {
    // Lines queue in m_unwritten until the folder exists. Example: making C:\A and then C:\A\B
    // (the install folder) queues both lines, since the check below runs before inner makes the
    // folder; the next change writes all three lines at once.
    m_unwritten += product::JournalLine(change, before);
    DWORD a = GetFileAttributesA(m_folder.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
        // The lines first, then their seal: a stop in between leaves lines that are not
        // sealed, whose changes were not made.
        if (!AppendFlushed(m_path, m_unwritten, !m_made)) return false;
        // Set only after a successful first write, so Revert and Close touch only a journal this
        // machine created.
        m_made = true;
        m_written += m_unwritten;
        m_unwritten.clear();
        // The seal is rewritten after each append and covers every line written so far; if it
        // fails the change is not made.
        if (!StoreSeal(product::SealValue(m_path, m_written))) return false;
    }
    return m_inner.Apply(change, before);
}

bool JournalledMachine::Revert(const product::Change& change, const product::Before& before) {
    // The folder goes only once the journal in it has gone.
    if (m_made && change.kind == product::ChangeKind::MakeFolder &&
        product::SamePath(change.target, m_folder, product::IsAnsiLeadByte))
        DeleteJournal(m_path);
    return m_inner.Revert(change, before);
}

bool JournalledMachine::Commit(const product::Change& change, const product::Before& before) {
    return m_inner.Commit(change, before);
}

void JournalledMachine::Close() {
    // Nothing was written, so the seal is left as it is.
    if (!m_made) return;
    // The seal goes only once the journal is gone; if deletion fails the seal stays, so the next
    // Setup can still trust and undo it.
    if (DeleteJournal(m_path)) DropSeal();
}

std::string ForeignJournalIn(const std::string& installDir) {
    const std::string path = JournalIn(installDir);
    // No install folder, or no journal in it: nothing to refuse.
    if (installDir.empty() || !Exists(path)) return std::string();
    const SealedJournal sealed = ReadSealedJournal();
    if (sealed.path.empty() || sealed.path == "?") return "Setup holds no seal for it";
    if (!product::SamePath(sealed.path, path, product::IsAnsiLeadByte)) return "Setup sealed another journal";
    // The sealed journal itself: its verdict's refusal, empty when it may be acted on.
    return sealed.verdict.refusal;
}

void UndoInterruptedInstall(const std::vector<std::string>& folders, product::StepLog& log) {
    const SealedJournal sealed = ReadSealedJournal();
    if (!sealed.path.empty() && sealed.present && !sealed.verdict.refusal.empty()) {
        log.Note("ignored " + sealed.path + ": " + sealed.verdict.refusal + "; it was left as it is");
    } else if (sealed.present) {
        log.Note("note    an earlier Setup was stopped before it finished: undoing what it did");
        // Without the trailing slash, to match the target of the change that made the install
        // folder.
        const std::string folder = sealed.path.substr(0, product::LastSlash(sealed.path, product::IsAnsiLeadByte));
        const std::vector<product::JournalEntry>& entries = sealed.verdict.entries;
        // Newest first; "i-- > 0" stops at zero without the unsigned index wrapping.
        for (std::size_t i = entries.size(); i-- > 0;) {
            const product::JournalEntry& e = entries[i];
            if (e.change.kind == product::ChangeKind::MakeFolder &&
                product::SamePath(e.change.target, folder, product::IsAnsiLeadByte))
                log.Step(DeleteJournal(sealed.path), "delete " + sealed.path);
            // The journal keeps no copy's source.
            const std::string what = e.change.kind == product::ChangeKind::CopyFrom ? "copy to " + e.change.target
                                                                                   : product::Describe(e.change);
            // A failed undo is logged as a failed step and the rest are still undone.
            if (UndoInterrupted(e.change, e.before))
                log.Note("undone  " + what);
            else
                log.Step(false, "undo " + what);
        }
        // Covers a journal whose folder was not made by that Setup, so no entry deleted it above.
        if (Exists(sealed.path)) log.Step(DeleteJournal(sealed.path), "delete " + sealed.path);
    }
    // A seal whose journal is gone, or that did not hold, is of no more use.
    if (!sealed.path.empty()) DropSeal();
    // Journals already dealt with; each other journal in `folders` is only named in the log, once
    // even when folders repeat.
    std::vector<std::string> named;
    if (sealed.present) named.push_back(sealed.path);
    for (const std::string& folder : folders) {
        const std::string path = JournalIn(folder);
        bool seen = false;
        for (const std::string& n : named) seen = seen || product::SamePath(n, path, product::IsAnsiLeadByte);
        if (folder.empty() || seen || !Exists(path)) continue;
        named.push_back(path);
        log.Note("ignored " + path + ": Setup holds no seal for it; it was left as it is");
    }
}

}  // namespace setup
