// The settings table: names, order and defaults as stored in the registry.
#include "settings.h"
#include "install_layout.h"
#include "texture_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingsTable, NamesAndDefaultsInRegistryOrder) {
    const char* names[] = {"Background", "Logo Size", "Interactive", "X Speed",
                           "Y Speed", "Z Speed", "Back Texture", "Icon Texture"};
    const std::int32_t defaults[] = {1, 0, 0, 10, 10, 10, 0, 1};
    ASSERT_EQ(kSettingsCount, 8u);
    for (std::size_t i = 0; i < kSettingsCount; ++i) {
        EXPECT_EQ(std::string(kSettingsTable[i].valueName), names[i]);
        EXPECT_EQ(kSettingsTable[i].defaultValue, defaults[i]);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(kSettingsTable[i].field, kSettingsTable[j].field) << "shared field " << names[i];
    }
}

TEST(SettingsTable, FreshRecordHoldsTheDefaults) {
    SaverSettings fresh;
    for (const SettingEntry& e : kSettingsTable) EXPECT_EQ(fresh.*e.field, e.defaultValue) << e.valueName;
    EXPECT_EQ(fresh.passwordDelay, 15u);
    EXPECT_EQ(fresh.mouseThreshold, 50);
    EXPECT_EQ(fresh.window, nullptr);
    EXPECT_EQ(fresh.closeRequested, 0);
}

TEST(SettingsTable, SetDefaultsTouchesOnlyTheUserSettings) {
    SaverSettings s;
    for (const SettingEntry& e : kSettingsTable) s.*e.field = 77;
    s.mouseThreshold = 3;
    s.closeRequested = 1;
    s.SetDefaults();
    EXPECT_EQ(s.showBackground, 1);
    EXPECT_EQ(s.speedY, 10);
    EXPECT_EQ(s.iconTexture, 1);
    EXPECT_EQ(s.mouseThreshold, 3);
    EXPECT_EQ(s.closeRequested, 1);
}

TEST(SettingsTable, FindSettingByField) {
    ASSERT_NE(FindSetting(&SaverSettings::speedZ), nullptr);
    EXPECT_EQ(std::string(FindSetting(&SaverSettings::speedZ)->valueName), "Z Speed");
    EXPECT_EQ(FindSetting(&SaverSettings::closeRequested), nullptr);
}

// The saver shares no code with the wizards: this is what keeps their key the same.
TEST(SettingsTable, SaverAndWizardsUseOneKey) { EXPECT_STREQ(kSettingsKey, layout::kSettingsKey); }

// Policies before the user's own value: the machine's, then the user's policy.
TEST(SettingsPolicy, FirstPlaceHoldingTheValueDecides) {
    const SettingEntry& size = *FindSetting(&SaverSettings::logoSize);
    const StoredNumber none, one{true, 1}, two{true, 2};
    const struct {
        StoredNumber machine, userPolicy, user;
        std::int32_t value;
        bool managed;
    } cases[] = {
        {two, one, one, 2, true},    // the machine wins whatever the user and the user policy say
        {none, two, one, 2, true},   // then the user policy
        {none, none, one, 1, false}, // then the user's choice
        {none, none, none, 0, false},  // then the default
    };
    for (const auto& c : cases) {
        const StoredNumber from[kSettingSourceCount] = {c.machine, c.userPolicy, c.user};
        const ResolvedSetting r = ResolveSetting(size, from);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.managed, c.managed);
    }
}

// A policy value out of range still sets the setting, and goes where a user's value out of
// range goes (the dialog checks no radio button, the scene shows its fallback).
TEST(SettingsPolicy, OutOfRangePolicyIsKeptAsAUserValueWouldBe) {
    const SettingEntry& back = *FindSetting(&SaverSettings::backTexture);
    const StoredNumber policy[kSettingSourceCount] = {{true, 77}, {}, {true, 3}};
    const StoredNumber user[kSettingSourceCount] = {{}, {}, {true, 77}};
    EXPECT_EQ(ResolveSetting(back, policy).value, ResolveSetting(back, user).value);
    EXPECT_TRUE(ResolveSetting(back, policy).managed);
}

TEST(SettingsPolicy, ManagedBitsFollowTheTable) {
    SaverSettings s;
    EXPECT_FALSE(s.AnyManaged());
    s.managed = 1u << 6;  // kSettingsTable[6], "Back Texture"
    EXPECT_TRUE(s.Managed(&SaverSettings::backTexture));
    EXPECT_FALSE(s.Managed(&SaverSettings::iconTexture));
    EXPECT_FALSE(s.Managed(&SaverSettings::closeRequested));
    s.SetDefaults();
    EXPECT_FALSE(s.AnyManaged());
}

// The picture files follow the same rule; a policy's picture shows on its place unless a
// policy also sets that place's texture.
TEST(SettingsPolicy, PicturePoliciesWinAndShowTheirPicture) {
    const StoredText none, user{true, "C:\\me.png"}, company{true, "\\\\srv\\art\\co.jpg"};
    const StoredText machineFirst[kSettingSourceCount] = {company, none, user};
    EXPECT_EQ(ResolvePicture(machineFirst).value, company.value);
    EXPECT_TRUE(ResolvePicture(machineFirst).managed);
    const StoredText userOnly[kSettingSourceCount] = {none, none, user};
    EXPECT_FALSE(ResolvePicture(userOnly).managed);
    const StoredText nothing[kSettingSourceCount] = {};
    EXPECT_EQ(ResolvePicture(nothing).value, "");

    SaverSettings s;
    s.backTexture = 2;
    s.iconTexture = 3;
    s.managed = 1u << kSettingsCount | 1u << (kSettingsCount + 1) | 1u << 7;  // both pictures, Icon Texture
    s.ShowPicturesSetByPolicy();
    EXPECT_EQ(s.backTexture, PICTURE_TEXTURE);
    EXPECT_TRUE(s.Managed(&SaverSettings::backTexture));
    EXPECT_EQ(s.iconTexture, 3);  // its texture policy decides
    EXPECT_TRUE(s.Managed(&SaverSettings::backPicture));
    EXPECT_EQ(&s.PictureFor(&SaverSettings::iconTexture), &s.iconPicture);
}
