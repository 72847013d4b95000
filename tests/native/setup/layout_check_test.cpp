// The layout check against Setup's own change list and record: everything Setup makes
// passes, and a line or a record naming anything else is refused.
#include "install_changes.h"
#include "layout_check.h"
#include "uninstall_entry.h"

#include <gtest/gtest.h>

using product::Change;
using product::ChangeKind;

namespace {

// Serves twice: as the Programs folder that Install's machine already has, and as one of the
// programs roots in Places, so the program folder Setup plans under it falls inside the layout.
const char kPrograms[] = "C:\\WINDOWS\\Start Menu\\Programs\\";

// Builds the change list Setup would make for `installDir` on an imagined machine: fixed source,
// system and program folders go through MakeInstallPlan, then MakeInstallChanges weighs that plan
// against the machine facts set up below.
setup::InstallChanges Install(const std::string& installDir) {
    setup::InstallChoices c;
    c.sourceDir = "E:\\";
    c.systemDir = "C:\\WINDOWS\\SYSTEM\\";
    c.installDir = installDir;
    // The program folder lies two levels below kPrograms, and folderExists reports neither level
    // as present, so Setup must plan to create both and record them.
    c.programFolder = std::string(kPrograms) + "Games\\Whirlmark\\";
    // folderExists asks whether kPrograms starts with `path` plus a backslash: "C:\\WINDOWS" gives
    // "C:\\WINDOWS\\", a prefix, so it exists; "...\\Programs\\Games" is no prefix of kPrograms,
    // so it does not.
    setup::MachineFacts f;
    // The Programs folder and the levels above it are there.
    f.folderExists = [](const std::string& path) { return std::string(kPrograms).rfind(path + "\\", 0) == 0; };
    // Any key whose path contains either of the two names in the literals counts as missing, so
    // Setup plans to create it and records it; every other key counts as present.
    f.keyExists = [](const std::string& key) { return key.find("Brindlecroft") == std::string::npos && key.find("Whirlmark") == std::string::npos; };
    // Another saver is already selected, so the change list has one to replace.
    f.saverEntry = "C:\\WINDOWS\\SYSTEM\\OTHER.SCR";
    return setup::MakeInstallChanges(setup::MakeInstallPlan(c, nullptr), f);
}

// The places the layout check allows: the given install folder, two system folders and two
// program-menu roots, the second being kPrograms.
product::ProductPlaces Places(const std::string& installDir) {
    product::ProductPlaces p;
    p.installDir = installDir;
    p.systemDirs = {"C:\\WINDOWS\\SYSTEM32\\", "C:\\WINDOWS\\SYSTEM\\"};
    p.programsRoots = {"C:\\Users\\All\\Programs\\", kPrograms};
    return p;
}

}  // namespace

// The two install folders differ in depth and one has a space in its name. An empty string from
// OutsideLayout or RecordOutsideLayout means accepted; Describe labels any change that is refused.
TEST(LayoutCheck, EverythingSetupMakesAndRecordsIsOfTheLayout) {
    for (const char* dir : {"C:\\Deep2\\Whirlmark\\", "C:\\Program Files\\Whirlmark\\"}) {
        const setup::InstallChanges list = Install(dir);
        for (const Change& c : list.changes) EXPECT_EQ(product::OutsideLayout(c, Places(dir)), "") << product::Describe(c);
        EXPECT_EQ(product::RecordOutsideLayout(list.record, Places(dir)), "") << dir;
        // At least three created folders shows that the record check above ran over a real folder
        // list and did not pass on an empty one.
        EXPECT_GE(list.record.createdFolders.size(), 3u);
    }
}

// Each change names something outside Places for C:\\Planted\\: a foreign run key, files that are
// not the product's, the uninstaller in a subfolder, system and menu folders themselves, a desktop
// shortcut, names Windows would trim, and foreign keys and values.
TEST(LayoutCheck, ALineNamingAnythingElseIsRefused) {
    const std::string dir = "C:\\Planted\\";
    const Change foreign[] = {
        {ChangeKind::SetText, "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "C:\\evil.exe", "planted"},
        {ChangeKind::CopyFrom, "C:\\victim.txt", "", ""},
        {ChangeKind::WriteFile, "C:\\Planted\\other.dll", "", ""},
        {ChangeKind::WriteFile, "", "", ""},
        {ChangeKind::CopyFrom, "C:\\Planted\\Sub\\Uninstall.exe", "", ""},
        {ChangeKind::CopyFrom, "C:\\WINDOWS\\Whirlmark.scr", "", ""},
        {ChangeKind::MakeFolder, "C:\\WINDOWS", "", ""},
        {ChangeKind::MakeFolder, "C:\\WINDOWS\\Start Menu\\Programs", "", ""},
        {ChangeKind::MakeShortcut, "C:\\Users\\victim\\Desktop\\Uninstall.lnk", "", ""},
        {ChangeKind::MakeShortcut, "C:\\WINDOWS\\Start Menu\\Programs\\Whirlmark\\Other.lnk", "", ""},
        // Windows drops the dots and spaces that end a name.
        {ChangeKind::MakeFolder, "C:\\WINDOWS\\Start Menu\\Programs\\...", "", ""},
        {ChangeKind::MakeShortcut, "C:\\WINDOWS\\Start Menu\\Programs\\Games. \\Uninstall.lnk", "", ""},
        {ChangeKind::MakeKey, "HKCU\\Software", "", ""},
        {ChangeKind::MakeKey, "HKLM\\Software\\Brindlecroft", "", ""},
        {ChangeKind::SetText, std::string("HKLM\\") + product::kUninstallKey, "", "SetupJournal"},
        {ChangeKind::SetNumber, "HKCU\\Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "", "Other"},
        {ChangeKind::SelectSaver, "C:\\evil.scr", "", ""},
    };
    // Every change must get a non-empty refusal; the text is what was named, and for SetText that
    // is the key and the value name joined by a backslash.
    for (const Change& c : foreign) EXPECT_NE(product::OutsideLayout(c, Places(dir)), "") << product::Describe(c);
    EXPECT_EQ(product::OutsideLayout(foreign[0], Places(dir)),
              "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\planted");
}

// Starts from a good record made by Install and changes one field at a time, so each refusal comes
// from that field alone.
TEST(LayoutCheck, ARecordForAnotherFolderOrNamingAnythingElseIsRefused) {
    const std::string dir = "C:\\Deep2\\Whirlmark\\";
    const product::InstallRecord good = Install(dir).record;
    // Takes a plain function pointer, so every edit passed must be a lambda that captures nothing;
    // the record is copied before each edit.
    auto refusal = [&](void (*edit)(product::InstallRecord&)) {
        product::InstallRecord r = good;
        edit(r);
        return product::RecordOutsideLayout(r, Places(dir));
    };
    // An unedited record checked against a different install folder is refused with the folder it
    // was written for.
    EXPECT_EQ(product::RecordOutsideLayout(good, Places("C:\\Planted\\")), "it was written for C:\\Deep2\\Whirlmark\\");
    EXPECT_EQ(refusal([](product::InstallRecord& r) { r.installDir.clear(); }), "it was written for no folder");
    EXPECT_NE(refusal([](product::InstallRecord& r) { r.programFolder = "C:\\Users\\victim\\Desktop\\"; }), "");
    EXPECT_NE(refusal([](product::InstallRecord& r) { r.saverPath = "C:\\victim\\Whirlmark.scr"; }), "");
    EXPECT_EQ(refusal([](product::InstallRecord& r) { r.createdFolders.push_back("C:\\WINDOWS"); }),
              "it names the folder C:\\WINDOWS, which is not Whirlmark's");
    EXPECT_NE(refusal([](product::InstallRecord& r) { r.createdFolders.push_back(kPrograms + std::string("Other")); }), "");
    EXPECT_NE(refusal([](product::InstallRecord& r) { r.createdKeys.push_back("HKCU\\Software"); }), "");
    EXPECT_NE(refusal([](product::InstallRecord& r) { r.previousSaver = "C:\\evil.exe"; }), "");
    // A previous saver in one of the listed system folders is accepted, unlike the arbitrary
    // executable just above.
    EXPECT_EQ(refusal([](product::InstallRecord& r) { r.previousSaver = "C:\\WINDOWS\\SYSTEM\\SSSTARS.SCR"; }), "");
}

// With machine-wide rights the folder must match the entry ignoring case and the trailing
// backslash; a different folder, an empty entry, or a folder climbing with "..", even when the
// entry names it exactly, is refused.
TEST(LayoutCheck, AnAdministratorActsOnlyInTheFolderTheMachinesEntryNames) {
    const auto vouches = [](const char* folder, const char* entry, bool machineWide) {
        return product::MachineVouchesFor(folder, entry, machineWide, nullptr);
    };
    EXPECT_TRUE(vouches("C:\\Program Files\\Whirlmark\\", "c:\\program files\\whirlmark", true));
    EXPECT_FALSE(vouches("C:\\Users\\me\\Copy\\", "C:\\Program Files\\Whirlmark\\", true));
    EXPECT_FALSE(vouches("C:\\Users\\me\\Copy\\", "", true));
    EXPECT_FALSE(vouches("C:\\Program Files\\Whirlmark\\..\\Other\\", "C:\\Program Files\\Whirlmark\\..\\Other\\", true));
    // Without the machine's rights everything it can change is the user's own.
    EXPECT_TRUE(vouches("C:\\Users\\me\\Copy\\", "", false));
}

// `kept` narrows a record that replaced an active saver and made one folder. It returns the saver
// if kept, else "dropped", plus " but active" if previousSaverActive survived; the folder list
// must be untouched, and the result must be true exactly when replacedSaver was cleared.
TEST(LayoutCheck, ARecordNoOneVouchesForPutsBackOnlyASaverFromASystemFolder) {
    auto kept = [](const std::string& saver) {
        product::InstallRecord r;
        r.replacedSaver = r.previousSaverActive = true;
        r.previousSaver = saver;
        r.createdFolders = {"C:\\Apps"};
        const bool dropped = product::NarrowUnvouchedRecord(r, Places("C:\\Apps\\Whirlmark\\"));
        EXPECT_EQ(r.createdFolders.size(), 1u);
        EXPECT_EQ(dropped, !r.replacedSaver);
        return r.replacedSaver ? r.previousSaver : "dropped" + std::string(r.previousSaverActive ? " but active" : "");
    };
    // A bare name or a path in a system folder of any case is kept; a system subfolder, a user
    // folder, ".." with either slash, and a drive-relative path are dropped, active flag included.
    EXPECT_EQ(kept("SSSTARS.SCR"), "SSSTARS.SCR");
    EXPECT_EQ(kept("c:\\windows\\system\\ssstars.scr"), "c:\\windows\\system\\ssstars.scr");
    EXPECT_EQ(kept("C:\\Users\\me\\evil.scr"), "dropped");
    EXPECT_EQ(kept("C:\\WINDOWS\\SYSTEM\\Sub\\evil.scr"), "dropped");
    EXPECT_EQ(kept("..\\..\\Users\\me\\evil.scr"), "dropped");
    EXPECT_EQ(kept("../../Users/me/evil.scr"), "dropped");
    EXPECT_EQ(kept("D:evil.scr"), "dropped");
}
