// The dialog's controls of the stored settings, trackbar scale, radio and list rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config_dialog_ids.h"
#include "config_dialog_rules.h"

namespace {

TEST(ConfigDialogRules, EveryStoredSettingHasOneControl) {
    // set::insert reports false for a control already used by an earlier row, and the streamed
    // index names that row.
    std::set<int> controls;
    for (std::size_t i = 0; i < kSettingsCount; ++i)
        EXPECT_TRUE(controls.insert(kSettingsTable[i].control).second) << i;
}

TEST(ConfigDialogRules, SpeedSlidersAndTheirNumbers) {
    // Each slider, its number label and the member pointer to its field; FindSpeedSetting must
    // return the row that matches all three.
    const struct { int slider, number; std::int32_t SaverSettings::*field; } speeds[] = {
        {IDC_SPEED_X, IDC_SPEED_X_VALUE, &SaverSettings::speedX},
        {IDC_SPEED_Y, IDC_SPEED_Y_VALUE, &SaverSettings::speedY},
        {IDC_SPEED_Z, IDC_SPEED_Z_VALUE, &SaverSettings::speedZ},
    };
    for (const auto& s : speeds) {
        const SettingEntry* b = FindSpeedSetting(s.slider);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->valueControl, s.number);
        EXPECT_EQ(b->field, s.field);
    }
    // Controls that are not speed sliders, a number label included, find no row.
    EXPECT_EQ(FindSpeedSetting(IDC_SHOW_BACKGROUND), nullptr);
    EXPECT_EQ(FindSpeedSetting(IDC_SPEED_X_VALUE), nullptr);
}

TEST(ConfigDialogRules, TrackbarTopIsFastest) {
    // Position is 100 minus the speed, so speed 10 sits at 90 and the top, 0, is speed 100. The
    // loop checks that SpeedFromTrackbar undoes it at every position.
    EXPECT_EQ(TrackbarPosition(10), 90);
    EXPECT_EQ(TrackbarPosition(100), 0);
    EXPECT_EQ(TrackbarPosition(0), 100);
    for (int p = 0; p <= 100; ++p) EXPECT_EQ(TrackbarPosition(SpeedFromTrackbar(p)), p);
}

TEST(ConfigDialogRules, LogoSizeOutsideRangeChecksNoRadio) {
    EXPECT_EQ(RadioIndexForLogoSize(0), 0);
    EXPECT_EQ(RadioIndexForLogoSize(2), 2);
    EXPECT_EQ(RadioIndexForLogoSize(5), -1);
    EXPECT_EQ(RadioIndexForLogoSize(-1), -1);
}

TEST(ConfigDialogRules, NoSelectionKeepsTheStoredSlot) {
    // A selection from 0 to 6 replaces the stored slot, while -1 or 7 keeps it.
    EXPECT_EQ(SlotForSelection(3, 1), 3);
    EXPECT_EQ(SlotForSelection(0, 4), 0);
    EXPECT_EQ(SlotForSelection(-1, 4), 4);  // CB_ERR
    EXPECT_EQ(SlotForSelection(6, 2), 6);   // the picture, the list's last entry
    EXPECT_EQ(SlotForSelection(7, 2), 2);
}

TEST(ConfigDialogRules, PictureFilterListsEachTypeOnceThenAllFiles) {
    // Extensions are lowercased and listed once; empty entries are skipped, "png" gets its dot,
    // and ".a;b" is dropped.
    const std::string filter = PictureFilter(".BMP,.dib,,.jpg,.JPEG,.bmp,png,.a;b");
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs, which a plain literal would end at.
    EXPECT_EQ(filter, "Pictures (*.bmp;*.dib;*.jpg;*.jpeg;*.png)\0*.bmp;*.dib;*.jpg;*.jpeg;*.png\0"
                      "All files (*.*)\0*.*\0\0"s);
}

}  // namespace
