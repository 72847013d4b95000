// libFuzzer target for what Setup and Uninstall read from disk and the registry: the
// journal with its seal, and the install record. Whatever the input, every item they
// would then act on must be one the product's install makes. A fake machine takes each
// target and aborts the run on one outside that layout, which it knows on its own (a
// list of paths and keys), not through the checks under test.
//
// Input: the seal's value, a line feed, the journal's text, a zero byte, the record's text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "journal_seal.h"
#include "recorded_removal.h"

namespace {

const char kInstall[] = "C:\\Apps\\Whirl\\";
const char kJournal[] = "C:\\Apps\\Whirl\\Setup.jnl";
const char kSystem[] = "C:\\WINDOWS\\SYSTEM32\\";
const char kPrograms[] = "C:\\ProgramData\\Programs\\";

void Require(bool condition) {
    if (!condition) std::abort();
}

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// `s` with each two-byte character of the code page as "##", so that its second byte is
// never taken for a "\" of its own, and in lower case.
std::string Plain(const std::string& s, product::LeadByteTest isLeadByte) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isLeadByte && isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            out += "##";
            ++i;
        } else {
            out += s[i];
        }
    }
    return Lower(out);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The layout as a plain list, lower case.
bool Allowed(const std::string& raw, product::LeadByteTest isLeadByte) {
    const std::string t = Plain(raw, isLeadByte);
    const std::string install = Lower(kInstall), system = Lower(kSystem), programs = Lower(kPrograms);
    for (const char* name : {"uninstall.exe", "license.txt", "readme.txt", "uninstall.rec", "setup.jnl"})
        for (const char* suffix : {"", "~whirl-new", "~whirl-old"})
            if (t == install + name + suffix) return true;
    for (const char* suffix : {"", "~whirl-new", "~whirl-old"})
        if (t == system + "whirlmark.scr" + suffix) return true;
    if (t == "c:\\apps" || t == "c:\\apps\\whirl" || t == "system.ini" || t == "switch") return true;
    // A folder or shortcut inside the Programs folder, by plain path levels: none empty,
    // none that Windows would shorten by the dots or spaces that end it.
    if (StartsWith(t, programs) && t.size() > programs.size() && t.find(':', 2) == std::string::npos) {
        bool plain = true;
        for (std::size_t at = programs.size(); at <= t.size() && plain;) {
            std::size_t end = t.find('\\', at);
            if (end == std::string::npos) end = t.size();
            const std::string level = t.substr(at, end - at);
            plain = !level.empty() && level.back() != '.' && level.back() != ' ';
            at = end + 1;
        }
        if (plain) return true;
    }
    const std::string entry = "\\software\\microsoft\\windows\\currentversion\\uninstall\\whirlmark";
    if (t == "hklm" + entry || t == "hkcu" + entry || StartsWith(t, "hklm" + entry + "\\") ||
        StartsWith(t, "hkcu" + entry + "\\"))
        return true;
    const std::string key = "hkcu\\software\\brindlecroft";
    for (const char* level : {"", "\\whirlmark", "\\whirlmark\\1.0", "\\whirlmark\\1.0\\settings",
                              "\\whirlmark\\1.0\\settings\\dataroot", "\\whirlmark\\1.0\\settings\\programfolder"})
        if (t == key + level) return true;
    return false;
}

// Takes every target an undo or a removal would act on.
struct FakeMachine {
    product::LeadByteTest isLeadByte;
    void Act(const std::string& target) {
        if (!target.empty()) Require(Allowed(target, isLeadByte));
    }
    void Undo(const product::JournalEntry& e) {
        const product::Change& c = e.change;
        switch (c.kind) {
        case product::ChangeKind::CopyFrom:
        case product::ChangeKind::WriteFile:
        case product::ChangeKind::MakeShortcut:
            for (const char* suffix : {"", "~whirl-new", "~whirl-old"}) Act(c.target + suffix);
            break;
        case product::ChangeKind::SetText:
        case product::ChangeKind::SetNumber: Act(c.target + "\\" + c.name); break;
        case product::ChangeKind::SelectSaver: Act("system.ini"); break;
        case product::ChangeKind::SetSaverSwitch: Act("switch"); break;
        default: Act(c.target);
        }
    }
};

bool LeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void Check(const std::string& seal, const std::string& journal, const std::string& recordText,
           product::LeadByteTest isLeadByte) {
    product::ProductPlaces places;
    places.installDir = kInstall;
    places.systemDirs = {kSystem};
    places.programsRoots = {kPrograms};
    places.isLeadByte = isLeadByte;
    FakeMachine machine{isLeadByte};
    // As found, and as if Setup had sealed these very lines.
    for (const std::string& value : {seal, product::SealValue(kJournal, journal)}) {
        const product::JournalVerdict v = product::JudgeJournal(kJournal, journal, product::ReadSeal(value), places);
        Require(v.refusal.empty() || v.entries.empty());
        for (const product::JournalEntry& e : v.entries) machine.Undo(e);
    }
    const std::optional<product::InstallRecord> record = product::ReadRecord(recordText);
    if (!record || !product::RecordOutsideLayout(*record, places).empty()) return;
    const uninstall::RecordedRemoval removal = uninstall::MakeRecordedRemoval(*record, kInstall, {kSystem}, isLeadByte);
    const uninstall::RemovalPlan& plan = removal.plan;
    machine.Act(plan.saverFile);
    for (const std::string& f : plan.installFiles) machine.Act(f);
    machine.Act(plan.installFolder);
    for (const std::string& s : plan.shortcuts) machine.Act(s);
    machine.Act(plan.programFolder);
    for (const std::string& f : removal.installParents) machine.Act(f);
    for (const std::string& f : removal.programParents) machine.Act(f);
    for (const std::string& k : record->createdKeys) machine.Act(k);
    if (record->replacedSaver && !record->previousSaver.empty())
        Require(Lower(record->previousSaver).size() >= 4 &&
                Lower(record->previousSaver).compare(record->previousSaver.size() - 4, 4, ".scr") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t feed = input.find('\n');
    const std::string seal = input.substr(0, feed);
    const std::string rest = feed == std::string::npos ? std::string() : input.substr(feed + 1);
    const std::size_t zero = rest.find('\0');
    const std::string journal = rest.substr(0, zero);
    const std::string record = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
    Check(seal, journal, record, nullptr);
    Check(seal, journal, record, LeadByte932);
    return 0;
}
