// The Windows Installer package under Wine's msiexec, each case in a fresh prefix: install,
// the installed saver, removal, upgrade, downgrade, and the package and Setup refusing
// each other. The x86_64 tree builds the packages from its own programs (x64, versions
// 1.0.0.1 and 1.0.0.2, the latter's saver marked at its end).
#include "install_checks.h"
#include "machine_snapshot.h"
#include "wine_test.h"

#include <gtest/gtest.h>
#include <msi.h>
#include <shlobj.h>

namespace {

const char kUninstallParent[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kInstallDir[] = "C:\\Apps\\Whirl mark\\";  // given as INSTALLDIR (the i686 stage takes the default)
const char kLog[] = "C:\\msiexec.log";
const char kNextMark[] = "Whirlmark 1.0.0.2 test package";
const char kNewer[] = "A newer version of Whirlmark is already installed. Remove it first to install this one.";

std::string Package(const char* version) { return wt::BinDir() + "..\\package\\Whirlmark-" + version + ".msi"; }

std::string Log() {
    std::string text;
    ic::ReadBytes(kLog, text);
    return text;
}

// msiexec with `arguments`, quiet and logged; its exit code as Windows gives it.
DWORD Msiexec(const std::string& arguments) {
    DeleteFileA(kLog);
    wt::Process p = wt::Launch("\"" + ic::SystemDir() + "msiexec.exe\" " + arguments + " /qn /l*v " + kLog, "C:\\");
    return p.Valid() ? p.Wait(90000) : 99;
}
DWORD Install(const char* version) { return Msiexec("/i \"" + Package(version) + "\""); }

// An install that is refused with the basic user interface: its exit code and the
// message it showed (answered), or "<no message>".
struct Refusal {
    DWORD code = 99;
    std::string message = "<no message>";
};
Refusal RefusedInstall(const char* version) {
    Refusal r;
    wt::Process p = wt::Launch("\"" + ic::SystemDir() + "msiexec.exe\" /i \"" + Package(version) + "\" /qb", "C:\\");
    if (!p.Valid()) return r;
    HWND box = nullptr;
    wt::WaitUntil([&] { return (box = wt::FindMessageBox(p.Id(), nullptr)) != nullptr || p.Wait(0) != STILL_ACTIVE; },
                  60000);
    if (box) {
        r.message = wt::MessageBoxText(box);
        wt::AnswerMessageBox(box);
    }
    r.code = p.Wait(60000);
    return r;
}

// The Add/Remove Programs entries named Whirlmark: their key names.
std::vector<std::string> Entries() {
    std::vector<std::string> found;
    HKEY parent;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallParent, 0, KEY_READ, &parent) != ERROR_SUCCESS) return found;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(parent, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        std::string display;
        if (wt::ReadString(HKEY_LOCAL_MACHINE, (std::string(kUninstallParent) + "\\" + name).c_str(), "DisplayName",
                           display) &&
            display == "Whirlmark")
            found.push_back(name);
    }
    RegCloseKey(parent);
    return found;
}

std::string EntryValue(const std::string& entry, const char* name) {
    std::string value;
    return wt::ReadString(HKEY_LOCAL_MACHINE, (std::string(kUninstallParent) + "\\" + entry).c_str(), name, value)
               ? value
               : "<missing>";
}

// The machine without msiexec's log and the test's own scratch files.
std::string Machine() { return ic::MachineState({kLog, "C:\\setup.log", "C:\\medium"}); }

std::string Saver() {
    std::string bytes;
    ic::ReadBytes(ic::SystemDir() + "Whirlmark.scr", bytes);
    return bytes;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The Start-menu folder the package made: the all-users one on Windows; Wine's msiexec
// uses the user's even for a per-machine package.
std::string ProgramMenuDir() {
    char user[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, user);
    const std::string mine = std::string(user) + "\\Whirlmark\\";
    return ic::FolderExists(mine) ? mine : ic::CommonPrograms() + "Whirlmark\\";
}

}  // namespace

TEST(Package, InstallsRunsAndRemovesLeavingTheMachineAsItWas) {
    ic::MakeFolders("C:\\Apps");  // the administrator's folder for programs
    const std::string before = Machine();
    ASSERT_EQ(Msiexec("/i \"" + Package("1.0.0.1") + "\" INSTALLDIR=\"C:\\Apps\\Whirl mark\""), 0u) << Log();
    EXPECT_EQ(Saver().substr(0, 2), "MZ");
    for (const char* name : {"license.txt", "readme.txt"}) EXPECT_TRUE(ic::FileExists(std::string(kInstallDir) + name));
    EXPECT_FALSE(ic::FileExists(std::string(kInstallDir) + "Uninstall.exe"));
    EXPECT_EQ(ic::SaverEntry(), "<none>");  // the administrator chooses the saver, by policy

    const std::string menu = ProgramMenuDir();
    ic::Link link;
    ASSERT_TRUE(ic::LoadShortcut(menu + "Readme.lnk", link)) << menu;
    EXPECT_STRCASEEQ(link.target.c_str(), (std::string(kInstallDir) + "readme.txt").c_str());
    EXPECT_EQ(link.description, "Readme");
    ASSERT_TRUE(ic::LoadShortcut(menu + "License.lnk", link));
    EXPECT_STRCASEEQ(link.target.c_str(), (std::string(kInstallDir) + "license.txt").c_str());
    ASSERT_TRUE(ic::LoadShortcut(menu + "Uninstall.lnk", link));
    EXPECT_TRUE(EndsWith(link.target, "\\msiexec.exe")) << link.target;

    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(link.arguments, "/x " + entries[0]);
    EXPECT_EQ(EntryValue(entries[0], "Publisher"), "Brindlecroft");
    EXPECT_EQ(EntryValue(entries[0], "DisplayVersion"), "1.0.0.1");
    char icon[MAX_PATH] = "";
    DWORD size = sizeof icon;
    EXPECT_EQ(MsiGetProductInfoA(entries[0].c_str(), INSTALLPROPERTY_PRODUCTICON, icon, &size), 0u);
    EXPECT_TRUE(EndsWith(icon, "\\whirlmark.ico") && ic::FileExists(icon)) << icon;
    DWORD noModify = 0;
    EXPECT_TRUE(wt::ReadDword(HKEY_LOCAL_MACHINE, (std::string(kUninstallParent) + "\\" + entries[0]).c_str(),
                              "NoModify", noModify) && noModify == 1);

    {
        wt::Process saver = wt::Launch("\"" + ic::SystemDir() + "Whirlmark.scr\" /s");
        ASSERT_TRUE(saver.Valid());
        EXPECT_TRUE(wt::WaitForWindow("ScrClass", "SaverWindow", saver.Id(), 60000));
        saver.Kill();
    }

    EXPECT_EQ(Msiexec("/x " + entries[0]), 0u) << Log();
    ASSERT_TRUE(ic::Restart());
    EXPECT_EQ(Machine(), before);
}

TEST(Package, UpgradeReplacesInPlaceAndAnOlderVersionIsRefused) {
    ASSERT_EQ(Msiexec("/i \"" + Package("1.0.0.1") + "\" INSTALLDIR=\"C:\\Apps\\Whirl mark\""), 0u) << Log();
    ASSERT_EQ(Install("1.0.0.2"), 0u) << Log();
    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(EntryValue(entries[0], "DisplayVersion"), "1.0.0.2");
    EXPECT_TRUE(EndsWith(Saver(), kNextMark));
    EXPECT_TRUE(ic::FileExists(std::string(kInstallDir) + "readme.txt"));  // where the first version was
    EXPECT_FALSE(ic::FolderExists("C:\\Program Files\\Whirlmark"));

    const std::string upgraded = Machine();
    EXPECT_EQ(Install("1.0.0.1"), 1603u);
    const Refusal refusal = RefusedInstall("1.0.0.1");
    EXPECT_EQ(refusal.code, 1603u);
    EXPECT_EQ(refusal.message, kNewer);
    EXPECT_EQ(Machine(), upgraded);
    EXPECT_EQ(Entries(), entries);
}

TEST(Package, RefusedBesideASetupInstallAndSetupRefusedBesideThePackage) {
    ASSERT_TRUE(ic::CopyFolderFiles(ic::BuiltMedium(), "C:\\medium\\"));
    const auto setup = [] {
        wt::Process p = wt::Launch("\"C:\\medium\\Setup.exe\" /S /LOG=C:\\setup.log", "C:\\");
        return p.Valid() ? p.Wait(60000) : 99;
    };
    ASSERT_EQ(setup(), 0u);
    std::string machine = Machine();
    EXPECT_EQ(Install("1.0.0.1"), 1603u);
    const Refusal refusal = RefusedInstall("1.0.0.1");
    EXPECT_EQ(refusal.code, 1603u);
    EXPECT_NE(refusal.message.find("already installed on this computer by Whirlmark Setup"), std::string::npos)
        << refusal.message;
    EXPECT_EQ(Machine(), machine);
    ASSERT_EQ(wt::Launch("\"C:\\Program Files\\Whirlmark\\Uninstall.exe\" /S").Wait(60000), 0u);

    ASSERT_EQ(Install("1.0.0.1"), 0u) << Log();
    machine = Machine();
    EXPECT_EQ(setup(), 2u);
    std::string log;
    ic::ReadBytes("C:\\setup.log", log);
    EXPECT_NE(log.find("refused Whirlmark is installed on this computer by its Windows Installer package"),
              std::string::npos)
        << log;
    EXPECT_EQ(Machine(), machine);
}
