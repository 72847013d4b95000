// The single-file Setup alone in a read-only download folder whose path holds spaces:
// /S installs what the medium's Setup installs, byte for byte, with the same exit codes,
// journal (of a run stopped part-way), log and record, unpacking nothing anywhere else,
// and the Add/Remove Programs entry's own quiet command removes it all. The wizard shows the licence it carries.
#include <windows.h>

#include <gtest/gtest.h>

#include "install_checks.h"
#include "machine_snapshot.h"
#include "setup_driver.h"
#include "wine_test.h"

namespace {

const char kMedium[] = "C:\\medium\\";
const char kDownloads[] = "C:\\users\\Public\\Downloads\\Whirlmark download (1)\\";
const char kLog[] = "C:\\windows\\temp\\setup.log";
const char kArp[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Whirlmark";
const char* const kInstalled[] = {"C:\\Program Files\\Whirlmark\\Uninstall.exe",
                                  "C:\\Program Files\\Whirlmark\\license.txt",
                                  "C:\\Program Files\\Whirlmark\\readme.txt"};

std::string Text(const std::string& path) {
    std::string text;
    ic::ReadBytes(path, text);
    return text;
}

DWORD Run(const std::string& commandLine, const std::string& dir) {
    wt::Process p = wt::Launch(commandLine, dir);
    return p.Valid() ? p.Wait(90000) : 99;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// The machine's state with the shortcuts' contents left out: a shortcut holds its
// target's file times, and a copy from the medium keeps the medium's while a carried
// file is written now. Their targets are checked in code_page_test.
std::string WithoutLinkContents(const std::string& state) {
    std::string out;
    for (std::size_t at = 0, end; at < state.size(); at = end + 1) {
        end = state.find('\n', at);
        if (end == std::string::npos) end = state.size();
        std::string line = state.substr(at, end - at);
        const std::size_t link = line.find(".lnk ");
        if (link != std::string::npos) line = line.substr(0, link + 4);
        out += line + "\n";
    }
    return out;
}

struct Install {
    DWORD stopped = 99, code = 99;
    std::string journal, log, record, machine;
};

// Runs `setup` /S from `dir` stopped after its fourth change (a test build's hook), then
// again to the end, notes what it did, removes it with the entry's quiet command and
// restarts.
Install InstallAndRemove(const std::string& setup, const std::string& dir) {
    Install i;
    SetEnvironmentVariableA("WHIRL_TEST_STOP_AFTER", "4");
    i.stopped = Run("\"" + setup + "\" /S", dir);
    SetEnvironmentVariableA("WHIRL_TEST_STOP_AFTER", nullptr);
    i.journal = Text("C:\\Program Files\\Whirlmark\\Setup.jnl");
    i.code = Run("\"" + setup + "\" /S /LOG=" + kLog, dir);
    i.log = Text(kLog);
    i.record = Text("C:\\Program Files\\Whirlmark\\Uninstall.rec");
    i.machine = WithoutLinkContents(ic::MachineState({kMedium, kDownloads}));
    for (const char* path : kInstalled) {
        const std::string name = std::string(path).substr(std::string(path).rfind('\\') + 1);
        EXPECT_TRUE(Text(path) == Text(ic::BuiltMedium() + name)) << path << " differs from the medium's";
    }
    EXPECT_TRUE(Text(ic::SystemDir() + "Whirlmark.scr") == Text(ic::BuiltMedium() + "Whirlmark.scr"));
    std::string quiet;
    EXPECT_TRUE(wt::ReadString(HKEY_LOCAL_MACHINE, kArp, "QuietUninstallString", quiet));
    EXPECT_EQ(Run(quiet, "C:\\"), 0u) << quiet;
    EXPECT_TRUE(ic::Restart());
    return i;
}

}  // namespace

TEST(SingleFile, AloneInAReadOnlyDownloadFolderInstallsWhatTheMediumInstalls) {
    ASSERT_TRUE(ic::CopyFolderFiles(ic::BuiltMedium(), kMedium));
    const std::string single = ic::SingleSetupAlone(kDownloads);
    ASSERT_FALSE(single.empty());
    ASSERT_TRUE(SetFileAttributesA(single.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesA(kDownloads, FILE_ATTRIBUTE_READONLY));
    const std::string before = ic::MachineState({kMedium, kDownloads});

    const Install medium = InstallAndRemove(std::string(kMedium) + "Setup.exe", kMedium);
    EXPECT_EQ(ic::MachineState({kMedium, kDownloads}), before);
    const Install carried = InstallAndRemove(single, kDownloads);
    EXPECT_EQ(ic::MachineState({kMedium, kDownloads}), before);

    EXPECT_EQ(medium.stopped, 9u);
    EXPECT_EQ(carried.stopped, 9u);
    EXPECT_FALSE(carried.journal.empty());
    EXPECT_EQ(carried.journal, Replaced(medium.journal, kMedium, kDownloads));
    EXPECT_EQ(medium.code, 0u) << medium.log;
    EXPECT_EQ(carried.code, 0u) << carried.log;
    EXPECT_EQ(carried.log, Replaced(medium.log, kMedium, kDownloads));
    EXPECT_EQ(carried.record, medium.record);
    EXPECT_FALSE(carried.record.empty());
    EXPECT_EQ(carried.machine, medium.machine);
    // Nothing was unpacked beside it.
    EXPECT_EQ(ic::Snapshot({kDownloads}).size(), 1u);
}

TEST(SingleFile, TheWizardShowsTheCarriedLicenceAndInstallsAsTheMediumDoes) {
    ASSERT_FALSE(ic::SingleSetupAlone(kDownloads).empty());
    st::SetupChoices choices;
    choices.medium = kDownloads;
    choices.program = WHIRL_SINGLE_SETUP_FILE;
    std::string licence;
    choices.check = [&](wt::Wizard& w, int page) {
        if (page == st::kLicense) licence = w.ItemText(st::kLicenseText);
        return true;
    };
    const wt::WizardRun run = st::DriveSetup(choices);
    EXPECT_TRUE(run.completed) << run.page;
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(licence, Text(ic::BuiltMedium() + "license.txt").substr(0, 2560));
    for (const char* path : kInstalled) EXPECT_TRUE(ic::FileExists(path)) << path;
    EXPECT_TRUE(Text(ic::SystemDir() + "Whirlmark.scr") == Text(ic::BuiltMedium() + "Whirlmark.scr"));
}
