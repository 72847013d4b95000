// The journal's seal: Setup acts on a journal only when its lines are the ones it sealed,
// at the path it sealed, and each names something of the product's layout.
#include "journal_seal.h"
#include "sha256.h"

#include <gtest/gtest.h>

using product::Change;
using product::ChangeKind;

namespace {

const char kPath[] = "C:\\Apps\\Whirlmark\\Setup.jnl";

product::ProductPlaces Places() {
    product::ProductPlaces p;
    p.installDir = "C:\\Apps\\Whirlmark\\";
    p.systemDirs = {"C:\\WINDOWS\\SYSTEM\\"};
    p.programsRoots = {"C:\\WINDOWS\\Start Menu\\Programs\\"};
    return p;
}

std::string Journal() {
    product::Before existed;
    existed.existed = true;
    existed.data = "old";
    return product::JournalLine({ChangeKind::MakeFolder, "C:\\Apps", "", ""}, {}) +
           product::JournalLine({ChangeKind::MakeFolder, "C:\\Apps\\Whirlmark", "", ""}, {}) +
           product::JournalLine({ChangeKind::CopyFrom, "C:\\Apps\\Whirlmark\\Uninstall.exe", "E:\\Uninstall.exe", ""}, {}) +
           product::JournalLine({ChangeKind::SetText, "HKCU\\Software\\Brindlecroft\\Whirlmark\\1.0\\Settings", "x", "DataRoot"},
                                existed);
}

product::JournalVerdict Judge(const std::string& text, const std::string& seal, const std::string& path = kPath) {
    return product::JudgeJournal(path, text, product::ReadSeal(seal), Places());
}

}  // namespace

TEST(JournalSeal, DigestMatchesKnownValues) {
    EXPECT_EQ(product::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(product::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(product::Sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(JournalSeal, SealedJournalIsTrustedWithALastLineNotYetSealedPassedOver) {
    const std::string text = Journal();
    const std::string seal = product::SealValue(kPath, text);
    product::JournalVerdict v = Judge(text, seal);
    EXPECT_EQ(v.refusal, "");
    ASSERT_EQ(v.entries.size(), 4u);
    EXPECT_EQ(v.entries[3].before.data, "old");
    // A stop between writing a line and sealing it: the line's change was never made.
    v = Judge(text + product::JournalLine({ChangeKind::MakeKey, "HKCU\\Software\\Brindlecroft", "", ""}, {}), seal);
    EXPECT_EQ(v.refusal, "");
    EXPECT_EQ(v.entries.size(), 4u);
    // Its path is compared as Windows compares paths.
    EXPECT_EQ(Judge(text, seal, "c:\\apps\\WHIRLMARK\\setup.jnl").refusal, "");
}

TEST(JournalSeal, AnythingButTheSealedLinesAtTheSealedPathIsRefused) {
    const std::string text = Journal();
    const std::string seal = product::SealValue(kPath, text);
    std::string changed = text;
    changed[text.size() / 2] ^= 1;
    const std::string forged = product::JournalLine({ChangeKind::CopyFrom, "C:\\victim.txt", "", ""}, {});
    EXPECT_EQ(Judge(text, "").refusal, "Setup holds no seal for it");
    EXPECT_EQ(Judge(text, "1 4 " + std::string(64, 'g') + " " + kPath).refusal, "Setup holds no seal for it");
    EXPECT_EQ(Judge(text, seal, "C:\\Planted\\Setup.jnl").refusal, "Setup sealed another journal");
    EXPECT_EQ(Judge(changed, seal).refusal, "its lines are not the ones Setup sealed");
    EXPECT_EQ(Judge(forged + text, seal).refusal, "its lines are not the ones Setup sealed");
    EXPECT_EQ(Judge(text.substr(0, text.size() - 2), seal).refusal, "its lines are not the ones Setup sealed");
    // A journal that Setup sealed is still refused, whole, when a line names what is not ours.
    const std::string planted = text + forged;
    product::JournalVerdict v = Judge(planted, product::SealValue(kPath, planted));
    EXPECT_EQ(v.refusal, "it names C:\\victim.txt, which is not Whirlmark's");
    EXPECT_TRUE(v.entries.empty());
}
