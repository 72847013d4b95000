// Setup's journal on this machine (install_journal.h): kept in the install folder while
// the change list is carried out, sealed in the registry (journal_seal.h), and read back
// by the next Setup when a killed one left it there.
#pragma once

#include <string>
#include <vector>

#include "change_list.h"
#include "step_log.h"

namespace setup {

// A machine that writes each change's journal line, flushed, and then the journal's
// seal, before `inner` makes it. Lines for changes made before the install folder exists
// (its own levels) are written with the first change after it does. A change whose line
// or seal cannot be written is not made; so is every change when a file of the
// journal's name is already there, which is never written to or deleted.
class JournalledMachine : public product::Machine {
public:
    JournalledMachine(product::Machine& inner, const std::string& installDir);
    bool Inspect(const product::Change& change, product::Before& before) override;
    bool Apply(const product::Change& change, product::Before& before) override;
    bool Revert(const product::Change& change, const product::Before& before) override;
    bool Commit(const product::Change& change, const product::Before& before) override;
    // The list was carried out or undone: the journal goes, then its seal.
    void Close();

private:
    product::Machine& m_inner;
    std::string m_folder;     // the install folder, without its "\"
    std::string m_path;       // the journal in it
    std::string m_unwritten;  // lines waiting for the folder
    std::string m_written;    // lines in the journal
    bool m_made = false;      // this machine made the journal file
};

// Why the journal in `installDir` is not one this Setup may act on (journal_seal.h);
// "" when there is none, or it is the sealed journal of a stopped Setup.
std::string ForeignJournalIn(const std::string& installDir);

// When a Setup was stopped part-way: puts back what its sealed journal lists, newest
// first, logging each, then deletes the journal and its seal. A journal that fails the
// seal or the layout check is acted on in no part: it is named in the log with the
// reason and left where it is, and so is any other journal in `folders` (install
// folders, ending with "\").
void UndoInterruptedInstall(const std::vector<std::string>& folders, product::StepLog& log);

}  // namespace setup
