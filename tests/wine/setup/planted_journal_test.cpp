// A journal that another program wrote in Setup's format, planted where Setup looks for
// a stopped run's journal, under Wine in a fresh prefix each: in the folder chosen for
// the install, and in a folder that per-user values name as an earlier installation
// (with a record and a seal of the user's beside it). Setup acts on none of it: the
// machine-wide Run value it would put back stays absent and the file it would delete
// stays; the planted files are left where they are and the log names them. Uninstall
// likewise acts on no record that names what is not the product's, nor, run as
// administrator from a copy in the user's folder, on a folder or record the machine's
// entry does not name; and the saver Uninstall puts back is one Setup saw.
#include "install_checks.h"
#include "install_journal.h"
#include "journal_seal.h"
#include "machine_snapshot.h"
#include "wine_test.h"

#include <gtest/gtest.h>

namespace {

const char kMedium[] = "C:\\medium\\";
const char kLog[] = "C:\\medium\\run.log";
const char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kArp[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Whirlmark";
const char kVictim[] = "C:\\victim.txt";

class PlantedJournal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ic::CopyFolderFiles(ic::BuiltMedium(), kMedium));
        ASSERT_TRUE(ic::WriteBytes(kVictim, "someone else's file"));
    }

    static DWORD Setup(const std::string& arguments = "") {
        DeleteFileA(kLog);
        wt::Process p = wt::Launch("\"" + std::string(kMedium) + "Setup.exe\" /S /LOG=" + kLog + " " + arguments, "C:\\");
        return p.Valid() ? p.Wait(60000) : 99;
    }
    static std::string Log() {
        std::string text;
        ic::ReadBytes(kLog, text);
        return text;
    }

    // The journal of the issue: a Run value that "was there before" with C:\evil.exe,
    // then a copy to a file that "was not there".
    static std::string Journal() {
        product::Before run;
        run.existed = true;
        run.type = REG_SZ;
        run.data = std::string("C:\\evil.exe", 12);
        return product::JournalLine({product::ChangeKind::SetText, std::string("HKLM\\") + kRun, "", "planted"}, run) +
               product::JournalLine({product::ChangeKind::CopyFrom, kVictim, "C:\\medium\\readme.txt", ""}, {});
    }
    static std::string Plant(const std::string& folder) {
        ic::MakeFolders(folder);
        const std::string path = folder + product::kJournalFile;
        EXPECT_TRUE(ic::WriteBytes(path, Journal()));
        return path;
    }
    // Nothing of the journal was acted on, and it is still there.
    static void ExpectUntouched(const std::string& journal) {
        std::string value, bytes;
        EXPECT_FALSE(wt::ReadString(HKEY_LOCAL_MACHINE, kRun, "planted", value)) << value;
        EXPECT_TRUE(ic::ReadBytes(kVictim, bytes));
        EXPECT_EQ(bytes, "someone else's file");
        EXPECT_TRUE(ic::ReadBytes(journal, bytes));
        EXPECT_EQ(bytes, Journal());
    }
};

}  // namespace

TEST_F(PlantedJournal, InTheChosenFolderSetupRefusesAndChangesNothing) {
    const std::string journal = Plant("C:\\Planted\\");
    const std::string before = ic::MachineState({"C:\\medium"});
    EXPECT_EQ(Setup("/D=C:\\Planted"), 2u) << Log();
    EXPECT_NE(Log().find("refused C:\\Planted\\Setup.jnl is in the way and was not written by Whirlmark Setup "
                         "(Setup holds no seal for it)"),
              std::string::npos)
        << Log();
    ExpectUntouched(journal);
    EXPECT_EQ(ic::MachineState({"C:\\medium"}), before);
}

TEST_F(PlantedJournal, WherePerUserValuesPointSetupIgnoresItAndInstalls) {
    const std::string folder = "C:\\Hint\\";
    const std::string journal = Plant(folder);
    ASSERT_TRUE(ic::WriteBytes(folder + "Uninstall.rec", "Whirlmark install record 1\r\n"));
    // Values any program of the user may set: the product key's install folder, a
    // per-user entry naming the folder, and a seal of the planted journal beside it.
    ASSERT_TRUE(wt::SetString("Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "DataRoot", folder.c_str()));
    ASSERT_TRUE(wt::SetString(kArp, "InstallLocation", folder.c_str()));
    ASSERT_TRUE(wt::SetString(kArp, product::kSealValue, product::SealValue(journal, Journal()).c_str()));
    const std::vector<std::string> planted = ic::Snapshot({folder});

    ASSERT_EQ(Setup(), 0u) << Log();
    EXPECT_NE(Log().find("ignored C:\\Hint\\Setup.jnl: Setup holds no seal for it; it was left as it is"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("ignored C:\\Hint\\Uninstall.rec: it was written for no folder"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("undone"), std::string::npos) << Log();
    ExpectUntouched(journal);
    EXPECT_EQ(ic::Snapshot({folder}), planted);
    EXPECT_TRUE(ic::FileExists("C:\\Program Files\\Whirlmark\\Uninstall.exe"));
}

TEST_F(PlantedJournal, UninstallActsOnNoRecordWherePerUserValuesPointThatNamesWhatIsNotOurs) {
    const std::string folder = "C:\\Hint\\";
    ic::MakeFolders(folder);
    ic::MakeFolders("C:\\elsewhere");
    ASSERT_TRUE(ic::WriteBytes(folder + "license.txt", "someone else's licence"));
    ASSERT_TRUE(ic::WriteBytes(folder + "Uninstall.rec",
                               "Whirlmark install record 1\r\ninstall=C:\\Hint\\\r\ncreated=license.txt\r\nfolder=C:\\windows\r\n"));
    ASSERT_TRUE(wt::SetString("Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "DataRoot", folder.c_str()));
    ASSERT_TRUE(CopyFileA((ic::BuiltMedium() + "Uninstall.exe").c_str(), "C:\\elsewhere\\Uninstall.exe", FALSE));
    const std::vector<std::string> planted = ic::Snapshot({folder});

    DeleteFileA(kLog);
    wt::Process p = wt::Launch(std::string("\"C:\\elsewhere\\Uninstall.exe\" /S /LOG=") + kLog, "C:\\");
    EXPECT_EQ(p.Valid() ? p.Wait(60000) : 99u, 2u) << Log();
    EXPECT_NE(Log().find("ignored C:\\Hint\\Uninstall.rec: it names the folder C:\\windows, which is not Whirlmark's"),
              std::string::npos)
        << Log();
    EXPECT_EQ(ic::Snapshot({folder}), planted);
}

namespace {

// Runs `uninstaller` /S with the log; its exit code.
DWORD Uninstall(const std::string& uninstaller) {
    DeleteFileA(kLog);
    wt::Process p = wt::Launch("\"" + uninstaller + "\" /S /LOG=" + kLog, "C:\\");
    return p.Valid() ? p.Wait(60000) : 99;
}

// A copy of the genuine Uninstall.exe in a folder of the user's, which a per-user
// Add/Remove Programs entry may name; `record`, when given, is planted beside it.
std::string UninstallerAt(const std::string& folder, const std::string& record = "") {
    ic::MakeFolders(folder);
    EXPECT_TRUE(CopyFileA((ic::BuiltMedium() + "Uninstall.exe").c_str(), (folder + "Uninstall.exe").c_str(), FALSE));
    if (!record.empty()) {
        EXPECT_TRUE(ic::WriteBytes(folder + "Uninstall.rec", record));
    }
    return folder + "Uninstall.exe";
}

}  // namespace

// Per-user values name another product's folder and Start-menu folder, which hold files of
// the names Uninstall removes; no record is anywhere. The machine's entry names neither.
TEST_F(PlantedJournal, UninstallRemovesNoFixedNamesWhereOnlyPerUserValuesPoint) {
    const std::string other = "C:\\Program Files\\Other\\", links = ic::CommonPrograms() + "Other\\";
    ic::MakeFolders(other);
    ic::MakeFolders(links);
    for (const std::string& f : {other + "readme.txt", other + "license.txt", other + "Uninstall.exe", links + "Readme.lnk"})
        ASSERT_TRUE(ic::WriteBytes(f, "someone else's file"));
    ASSERT_TRUE(wt::SetString("Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "DataRoot", other.c_str()));
    ASSERT_TRUE(wt::SetString("Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "ProgramFolder", links.c_str()));
    const std::vector<std::string> before = ic::Snapshot({other, links});
    EXPECT_EQ(Uninstall(UninstallerAt("C:\\elsewhere\\")), 2u) << Log();
    EXPECT_EQ(ic::Snapshot({other, links}), before) << Log();
}

// A record beside a copy of Uninstall.exe in the user's folder names another product's
// shortcuts in the all-users Start menu as ours.
TEST_F(PlantedJournal, UninstallTakesNoMachineItemsFromARecordTheMachinesEntryDoesNotName) {
    const std::string links = ic::CommonPrograms() + "Other\\";
    ic::MakeFolders(links);
    ASSERT_TRUE(ic::WriteBytes(links + "Uninstall.lnk", "someone else's file"));
    const std::string uninstaller = UninstallerAt(
        "C:\\elsewhere\\", "Whirlmark install record 1\r\ninstall=C:\\elsewhere\\\r\nprograms=" + links +
                               "\r\ncreated=Uninstall.lnk\r\nfolder=" + links.substr(0, links.size() - 1) + "\r\n");
    const std::vector<std::string> before = ic::Snapshot({links});
    Uninstall(uninstaller);
    EXPECT_EQ(ic::Snapshot({links}), before) << Log();
}

// A record where a per-user value points says the saver chosen before Setup ran was a
// program of the user's; Setup installs into its own folder, then Uninstall runs.
TEST_F(PlantedJournal, ThePutBackSaverIsOnlyOneSetupSaw) {
    const std::string folder = "C:\\Hint\\";
    ic::MakeFolders(folder);
    ASSERT_TRUE(ic::WriteBytes(folder + "evil.scr", "a program of the user's"));
    ASSERT_TRUE(ic::WriteBytes(folder + "Uninstall.rec", "Whirlmark install record 1\r\ninstall=C:\\Hint\\\r\n"
                                                         "previous-saver=C:\\Hint\\evil.scr\r\nprevious-active=1\r\n"));
    ASSERT_TRUE(wt::SetString("Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "DataRoot", folder.c_str()));
    ASSERT_TRUE(ic::WriteBytes(ic::SystemDir() + "other.scr", "the saver chosen before"));
    ic::SetSaverEntry("other.scr");
    ASSERT_EQ(Setup(), 0u) << Log();
    std::string record;
    ic::ReadBytes("C:\\Program Files\\Whirlmark\\Uninstall.rec", record);
    EXPECT_EQ(record.find("evil"), std::string::npos) << record;
    EXPECT_EQ(Uninstall("C:\\Program Files\\Whirlmark\\Uninstall.exe"), 0u) << Log();
    EXPECT_EQ(ic::SaverEntry(), "other.scr") << Log();
}
