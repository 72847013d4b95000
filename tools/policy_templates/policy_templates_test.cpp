// The administrative templates as Group Policy reads them: well-formed XML, one policy per
// stored setting writing its value name under the policy key with its real range, and
// every string and presentation they refer to defined. Read back with xmllint.
#include "policy_templates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "settings.h"
#include "texture_names.h"

namespace {

// Fixture that writes both generated documents to temporary files before each case, so that every
// check can query them with xmllint through shell commands and compare the string results.
class PolicyTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every check reads the documents through xmllint, so the case is skipped, not failed,
        // when xmllint is absent.
        if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
        t_ = MakePolicyTemplates();
        // A set error means both documents are empty, so the case stops here before any file is
        // written.
        ASSERT_EQ(t_.error, "");
        // Each case its own files: ctest runs the cases side by side.
        const std::string stem = ::testing::TempDir() + "whirlmark-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The file names include the case name, e.g. "whirlmark-BothDocumentsAreWellFormed.admx".
        admx_ = stem + ".admx";
        adml_ = stem + ".adml";
        std::ofstream(admx_) << t_.admx;
        std::ofstream(adml_) << t_.adml;
    }
    void TearDown() override {
        std::remove(admx_.c_str());
        std::remove(adml_.c_str());
    }

    // The XPath expression's string value in `file` (namespaces ignored: use local-name()).
    static std::string Query(const std::string& file, const std::string& xpath) {
        // The XPath goes in double quotes, so expressions must use single quotes inside. Errors go
        // to /dev/null, so a failed query returns an empty string, which then fails the
        // comparison.
        const std::string command = "xmllint --xpath \"" + xpath + "\" '" + file + "' 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        // Strips xmllint's trailing newline so that results compare directly with values such as
        // "1".
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // Matches by local name, whatever namespace prefix is used. For example, Node("policy") gives
    // *[local-name()='policy'].
    static std::string Node(const std::string& name) { return "*[local-name()='" + name + "']"; }
    std::string Policy(const std::string& id) const { return "//" + Node("policy") + "[@name='" + id + "']"; }

    PolicyTemplates t_;
    std::string admx_, adml_;
};

TEST_F(PolicyTemplatesTest, BothDocumentsAreWellFormed) {
    EXPECT_EQ(std::system(("xmllint --noout '" + admx_ + "'").c_str()), 0);
    EXPECT_EQ(std::system(("xmllint --noout '" + adml_ + "'").c_str()), 0);
}

TEST_F(PolicyTemplatesTest, OnePolicyPerSettingWithItsValueNameTypeAndRange) {
    // There is exactly one policy for each entry of both tables combined.
    EXPECT_EQ(Query(admx_, "count(//" + Node("policy") + ")"), std::to_string(kSettingsCount + kPictureSettingsCount));
    for (const PictureSettingEntry& e : kPictureSettings) {
        const std::string element = Policy(PolicyName(e.valueName)) + "/" + Node("elements") + "/*";
        EXPECT_EQ(Query(admx_, "local-name(" + element + ")"), "text") << e.valueName;
        EXPECT_EQ(Query(admx_, "string(" + element + "/@valueName)"), e.valueName);
        // Picture paths are text elements with a length limit of kMaxPicturePath.
        EXPECT_EQ(Query(admx_, "string(" + element + "/@maxLength)"), std::to_string(kMaxPicturePath));
        EXPECT_EQ(Query(admx_, "string(" + Policy(PolicyName(e.valueName)) + "/@key)"), kPolicyKey);
    }
    EXPECT_EQ(Query(admx_, "string(//" + Node("category") + "/@name)"), "Whirlmark");
    for (const SettingEntry& e : kSettingsTable) {
        SCOPED_TRACE(e.valueName);
        const std::string policy = Policy(PolicyName(e.valueName));
        EXPECT_EQ(Query(admx_, "string(" + policy + "/@key)"), kPolicyKey);
        EXPECT_EQ(Query(admx_, "string(" + policy + "/" + Node("parentCategory") + "/@ref)"), "Whirlmark");
        // There is exactly one element per policy, so each element path below selects a single
        // node.
        EXPECT_EQ(Query(admx_, "count(" + policy + "/" + Node("elements") + "/*)"), "1");
        const std::string element = policy + "/" + Node("elements") + "/*";
        EXPECT_EQ(Query(admx_, "string(" + element + "/@valueName)"), e.valueName);
        const std::string max = std::to_string(e.maximum);
        switch (e.kind) {
        case DialogControlKind::CheckBox:
            EXPECT_EQ(Query(admx_, "local-name(" + element + ")"), "boolean");
            // A checkbox writes 1 when it is ticked and 0 when it is not.
            EXPECT_EQ(Query(admx_, "string(" + element + "/" + Node("trueValue") + "/*/@value)"), "1");
            EXPECT_EQ(Query(admx_, "string(" + element + "/" + Node("falseValue") + "/*/@value)"), "0");
            break;
        case DialogControlKind::RadioGroup:
        case DialogControlKind::Speed:
            EXPECT_EQ(Query(admx_, "local-name(" + element + ")"), "decimal");
            // Radio groups and speeds accept the full range from 0 to the setting's maximum.
            EXPECT_EQ(Query(admx_, "string(" + element + "/@minValue)"), "0");
            EXPECT_EQ(Query(admx_, "string(" + element + "/@maxValue)"), max);
            break;
        case DialogControlKind::Texture: {
            EXPECT_EQ(Query(admx_, "local-name(" + element + ")"), "enum");
            // There is one item per slot from 0 to maximum. For example, a maximum of 3 gives 4
            // items.
            EXPECT_EQ(Query(admx_, "count(" + element + "/" + Node("item") + ")"), std::to_string(e.maximum + 1));
            for (int slot = 0; slot <= e.maximum; ++slot) {
                // XPath positions start at 1, so slot 0 is item[1].
                const std::string item = element + "/" + Node("item") + "[" + std::to_string(slot + 1) + "]";
                EXPECT_EQ(Query(admx_, "string(" + item + "//" + Node("decimal") + "/@value)"), std::to_string(slot));
                const std::string label = Query(admx_, "string(" + item + "/@displayName)");
                // The displayName has the form "$(string.ID)". Skipping the 9-character prefix and
                // the closing ")" leaves the ID, e.g. "$(string.Foo)" (13 characters) gives
                // substr(9, 3), which is "Foo".
                const std::string id = label.substr(9, label.size() - 10);  // $(string.ID)
                // Slots from TEXTURE_NAME_COUNT upward have no display name to compare against.
                if (slot < TEXTURE_NAME_COUNT)
                    EXPECT_EQ(Query(adml_, "string(//" + Node("string") + "[@id='" + id + "'])"), TextureDisplayName(slot));
            }
            break;
        }
        }
    }
}

TEST_F(PolicyTemplatesTest, EveryStringAndPresentationUsedIsDefinedOnce) {
    // Group 1 is the ADML table (string or presentation) and group 2 is the id.
    const std::regex reference(R"(\$\((string|presentation)\.([A-Za-z0-9_]+)\))");
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(t_.admx.begin(), t_.admx.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string table = (*it)[1], id = (*it)[2];
        // Each distinct table and id pair is checked once. Requiring a count of exactly 1 also
        // catches duplicate definitions in the ADML.
        if (!seen.insert(table + id).second) continue;
        EXPECT_EQ(Query(adml_, "count(//" + Node(table) + "[@id='" + id + "'])"), "1") << table << " " << id;
    }
    // This is a lower bound on the number of distinct references: more than three per setting.
    EXPECT_GT(seen.size(), kSettingsCount * 3);
    // Each presentation's control refers to its own policy's element.
    std::vector<std::string> ids;
    for (const SettingEntry& e : kSettingsTable) ids.push_back(PolicyName(e.valueName));
    for (const PictureSettingEntry& e : kPictureSettings) ids.push_back(PolicyName(e.valueName));
    for (const std::string& id : ids) {
        // A presentation's control must have a refId equal to the element id of the policy with
        // the same name.
        EXPECT_EQ(Query(adml_, "string(//" + Node("presentation") + "[@id='" + id + "']/*/@refId)"),
                  Query(admx_, "string(" + Policy(id) + "/" + Node("elements") + "/*/@id)")) << id;
    }
}

}  // namespace
