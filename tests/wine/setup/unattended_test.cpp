// Setup.exe and Uninstall.exe run unattended (/S) under Wine, each test in a fresh
// prefix, then the machine inspected: what lands, what survives, what is refused.
#include "install_checks.h"
#include "wine_test.h"

#include <gtest/gtest.h>

namespace {

// Tests run Setup from this copy of the built medium, made afresh by SetUp, so they can change its
// files' attributes without touching the build.
const char kMedium[] = "C:\\medium\\";
const char kArp[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Whirlmark";
// The product's own key, read under HKEY_CURRENT_USER by ic::DumpKey and ic::KeyExists; the
// Fernspiral key beside it stands for another program of the same publisher that a removal must
// leave.
const char kProduct[] = "Software\\Brindlecroft\\Whirlmark";

class Unattended : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body runs, so no test runs without a medium to
    // install from.
    void SetUp() override { ASSERT_TRUE(ic::CopyFolderFiles(ic::BuiltMedium(), kMedium)); }

    // Runs `program` with `arguments`; its exit code.
    static DWORD RunQuietly(const std::string& program, const std::string& arguments) {
        wt::Process p = wt::Launch("\"" + program + "\" " + arguments, "C:\\");
        // A process that cannot be launched gives 99, an exit code no test expects, so the check
        // on the code fails rather than passing by chance.
        return p.Valid() ? p.Wait(60000) : 99;
    }

    static DWORD Setup(const std::string& arguments) {
        return RunQuietly(std::string(kMedium) + "Setup.exe", arguments);
    }

    // A missing log gives "", since ReadBytes leaves the string untouched when the file cannot be
    // opened.
    static std::string Log(const char* path) {
        std::string text;
        ic::ReadBytes(path, text);
        return text;
    }

    // Snapshots of the install folder, the all-users Programs folder and the system folder, with
    // file sizes, plus the product key and the saver entry; equal results before and after mean
    // none of these changed.
    static std::string Machine(const std::string& installDir) {  // what an install changes
        std::string out;
        for (const std::string& f : ic::Snapshot({installDir, ic::CommonPrograms(), ic::SystemDir()}))
            out += f + "\n";
        return out + ic::DumpKey(kProduct) + ic::SaverEntry();
    }

    // "<missing>" keeps an absent value apart from one that is present but empty.
    static std::string ArpValue(const char* name) {
        std::string value;
        return wt::ReadString(HKEY_LOCAL_MACHINE, kArp, name, value) ? value : "<missing>";
    }
};

}  // namespace

// The user's file, another program's shortcut and key, and a saver chosen before and switched off
// are all in place before Setup, and each must still be there after the removal.
TEST_F(Unattended, RoundTripIntoAnExistingFolderKeepsEveryDecoy) {
    // The trailing backslash is kept here for building paths, and dropped for /D below.
    const std::string dir = "C:\\Games\\Whirl mark\\";  // unquoted, with a space
    const std::string programs = ic::CommonPrograms() + "Whirlmark\\";
    ic::MakeFolders(dir);
    ASSERT_TRUE(ic::WriteBytes(dir + "notes.txt", "mine"));
    ic::MakeFolders(programs);
    ASSERT_TRUE(ic::WriteBytes(programs + "Other.lnk", "another program's shortcut"));
    HKEY key;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Brindlecroft\\Fernspiral", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string previous = ic::SystemDir() + "other.scr";
    ASSERT_TRUE(ic::WriteBytes(previous, "another saver"));
    // The earlier saver is named by its full long path, which the removal must put back exactly.
    ic::SetSaverEntry(previous.c_str());
    // SPIF_UPDATEINIFILE stores the switch, so ScreenSaverSwitch later reads "0".
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_UPDATEINIFILE);

    // /D gets "C:\Games\Whirl mark", unquoted and with no trailing backslash, so Setup must take
    // the rest of the command line, space included, as the folder.
    ASSERT_EQ(Setup("/S /LOG=C:\\setup.log /D=" + dir.substr(0, dir.size() - 1)), 0u) << Log("C:\\setup.log");
    EXPECT_EQ(Log("C:\\setup.log").find("failed"), std::string::npos) << Log("C:\\setup.log");
    // Each copy is logged as "ok", padded to a fixed width, then "copy <source> to <target>", with
    // the target in the folder given by /D.
    EXPECT_NE(Log("C:\\setup.log").find("ok      copy C:\\medium\\readme.txt to " + dir + "readme.txt"),
              std::string::npos);
    for (const char* name : {"Uninstall.exe", "license.txt", "readme.txt", "Uninstall.rec"})
        EXPECT_TRUE(ic::FileExists(dir + name)) << name;
    // Setup names its saver by the short form of its path in the system folder.
    EXPECT_EQ(ic::SaverEntry(), ic::ShortPath(ic::SystemDir() + "Whirlmark.scr"));

    // Add/Remove Programs, as `reg query` would show it.
    EXPECT_EQ(ArpValue("DisplayName"), "Whirlmark");
    EXPECT_EQ(ArpValue("DisplayVersion"), WHIRL_VERSION_TEXT);
    EXPECT_EQ(ArpValue("Publisher"), "Brindlecroft");
    EXPECT_EQ(ArpValue("InstallLocation"), dir);
    EXPECT_EQ(ArpValue("UninstallString"), "\"" + dir + "Uninstall.exe\"");
    EXPECT_EQ(ArpValue("QuietUninstallString"), "\"" + dir + "Uninstall.exe\" /S");
    EXPECT_EQ(ArpValue("DisplayIcon"), dir + "Uninstall.exe");
    // rfind with position 0 tests only whether the value starts with "http".
    EXPECT_EQ(ArpValue("URLInfoAbout").rfind("http", 0), 0u);
    DWORD number = 0;
    EXPECT_TRUE(wt::ReadDword(HKEY_LOCAL_MACHINE, kArp, "NoModify", number) && number == 1);
    EXPECT_TRUE(wt::ReadDword(HKEY_LOCAL_MACHINE, kArp, "NoRepair", number) && number == 1);
    // EstimatedSize must be present and above 1000.
    EXPECT_TRUE(wt::ReadDword(HKEY_LOCAL_MACHINE, kArp, "EstimatedSize", number) && number > 1000);

    // Removed the way Add/Remove Programs does it, from the installed copy.
    ASSERT_EQ(RunQuietly(dir + "Uninstall.exe", "/S /LOG=C:\\uninstall.log"), 0u) << Log("C:\\uninstall.log");
    // Once the entry is gone, ArpValue falls back to "<missing>".
    EXPECT_EQ(ArpValue("DisplayName"), "<missing>");
    EXPECT_FALSE(ic::KeyExists(kProduct));
    EXPECT_TRUE(ic::KeyExists("Software\\Brindlecroft\\Fernspiral"));
    EXPECT_EQ(ic::Snapshot({dir}).size(), 2u);  // the user's notes and the running Uninstall.exe
    EXPECT_TRUE(ic::FileExists(dir + "notes.txt"));
    EXPECT_FALSE(ic::FileExists(dir + "readme.txt"));
    EXPECT_FALSE(ic::FileExists(dir + "Uninstall.rec"));
    EXPECT_TRUE(ic::FileExists(programs + "Other.lnk"));
    // Other.lnk is the only thing left in the program folder, which stays because it still holds
    // it.
    EXPECT_EQ(ic::Snapshot({programs}).size(), 1u);
    EXPECT_FALSE(ic::FileExists(ic::SystemDir() + "Whirlmark.scr"));
    // The saver chosen before is back, switched off as it was.
    EXPECT_EQ(ic::SaverEntry(), previous);
    EXPECT_EQ(ic::ScreenSaverSwitch(), "0");
    // The running Uninstall.exe goes at the next restart; its folder is the user's and stays.
    std::vector<std::string> scheduled = ic::PendingRemovals();
    // Exactly one removal waits for the restart: the folder is not among them, as notes.txt keeps
    // it.
    ASSERT_EQ(scheduled.size(), 1u);
    // Compared without case, as the scheduled path may come back in other letter case.
    EXPECT_STRCASEEQ(scheduled[0].c_str(), (dir + "Uninstall.exe").c_str());
}

// Files copied from read-only sources must install writable, a second install must replace a
// read-only installed file, and an uninstaller run from outside the folder must remove it all.
TEST_F(Unattended, ReadOnlyMediumInstallsWritableFilesAndInstallsAgain) {
    for (const char* name : {"Whirlmark.scr", "Uninstall.exe", "license.txt", "readme.txt"})
        ASSERT_TRUE(SetFileAttributesA((std::string(kMedium) + name).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string dir = "C:\\Program Files\\Whirlmark\\";
    ASSERT_EQ(Setup("/S"), 0u);
    for (const std::string& file : {ic::SystemDir() + "Whirlmark.scr", dir + "readme.txt", dir + "Uninstall.exe"})
        EXPECT_FALSE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY) << file;
    // Made read-only before the second Setup, which must overwrite it anyway.
    ASSERT_TRUE(SetFileAttributesA((dir + "license.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Setup("/S /LOG=C:\\again.log"), 0u) << Log("C:\\again.log");
    // Read-only again so that the removal, too, meets a read-only file.
    ASSERT_TRUE(SetFileAttributesA((dir + "license.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    ic::MakeFolders("C:\\elsewhere");
    // A copy outside the install folder is not a running file inside it, so nothing there waits
    // for a restart and the folder itself must be gone.
    ASSERT_TRUE(CopyFileA((dir + "Uninstall.exe").c_str(), "C:\\elsewhere\\Uninstall.exe", FALSE));
    EXPECT_EQ(RunQuietly("C:\\elsewhere\\Uninstall.exe", "/S"), 0u);
    EXPECT_FALSE(ic::FolderExists(dir));
}

// Refusal means exit code 2, a "refused <path>" line in the log, and no change to what Machine
// sees.
TEST_F(Unattended, ForeignFileRefusesWithExitTwoAndChangesNothing) {
    const std::string dir = "C:\\Shared\\";
    ic::MakeFolders(dir);
    ASSERT_TRUE(ic::WriteBytes(dir + "readme.txt", "someone else's read-me"));
    // The snapshot is taken after the foreign read-me is written, so it counts as part of the
    // machine's earlier state.
    const std::string before = Machine(dir);
    EXPECT_EQ(Setup("/S /LOG=C:\\setup.log /D=C:\\Shared"), 2u);
    EXPECT_NE(Log("C:\\setup.log").find("refused " + dir + "readme.txt"), std::string::npos) << Log("C:\\setup.log");
    EXPECT_EQ(Machine(dir), before);
    std::string readme;
    EXPECT_TRUE(ic::ReadBytes(dir + "readme.txt", readme));
    EXPECT_EQ(readme, "someone else's read-me");

    // Another program's shortcut of one of our names in the program folder.
    const std::string programs = ic::CommonPrograms() + "Whirlmark\\";
    ic::MakeFolders(programs);
    ASSERT_TRUE(ic::WriteBytes(programs + "Readme.lnk", "another program's shortcut"));
    // The clash is in the Programs folder, not the destination, yet Setup refuses before it
    // creates C:\Elsewhere.
    EXPECT_EQ(Setup("/S /LOG=C:\\setup.log /D=C:\\Elsewhere"), 2u);
    EXPECT_NE(Log("C:\\setup.log").find("refused " + programs + "Readme.lnk"), std::string::npos) << Log("C:\\setup.log");
    EXPECT_FALSE(ic::FolderExists("C:\\Elsewhere"));
}

// A relative folder, a folder rooted without a drive, and an unknown switch each give exit code 2
// and change nothing.
TEST_F(Unattended, RelativeDestinationAndBadArgumentsAreRefused) {
    const std::string before = Machine("C:\\Whirlmark\\");
    EXPECT_EQ(Setup("/S /D=Whirlmark\\"), 2u);
    EXPECT_EQ(Setup("/S /D=\\Whirlmark"), 2u);
    EXPECT_EQ(Setup("/S /Q"), 2u);
    EXPECT_EQ(Machine("C:\\Whirlmark\\"), before);
    // The relative /D must not have been placed beside Setup.exe in the medium either.
    EXPECT_FALSE(ic::FolderExists("C:\\medium\\Whirlmark"));
}

// In the Windows 98 mode, removals after the restart go to wininit.ini [rename] as NUL= lines, not
// to PendingFileRenameOperations.
TEST_F(Unattended, Windows95FamilyRemovesTheRunningUninstallerThroughWininit) {
    ASSERT_TRUE(wt::SetWindowsVersion("win98"));
    const std::string dir = "C:\\Program Files\\Whirlmark\\";
    // An entry already in the file, which the uninstaller must keep and add after.
    ASSERT_TRUE(ic::WriteBytes("C:\\windows\\wininit.ini", "[rename]\r\nNUL=C:\\OLD.TMP\r\n"));
    ASSERT_EQ(Setup("/S"), 0u);
    ASSERT_EQ(RunQuietly(dir + "Uninstall.exe", "/S"), 0u);
    std::string wininit;
    ASSERT_TRUE(ic::ReadBytes("C:\\windows\\wininit.ini", wininit));
    // The earlier entry stays first; the file, then its folder, follow in short form.
    const std::string expected = "[rename]\r\nNUL=C:\\OLD.TMP\r\nNUL=" + ic::ShortPath(dir + "Uninstall.exe") +
                                 "\r\nNUL=" + ic::ShortPath(dir.substr(0, dir.size() - 1)) + "\r\n";
    EXPECT_EQ(wininit, expected);
    // Nothing may be scheduled twice: the registry list stays empty.
    EXPECT_TRUE(ic::PendingRemovals().empty());
}
