// Folder path rules: which destinations are absolute, volume roots and folder levels,
// in a single-byte code page and walked by characters in the double-byte ones.
#include "folder_paths.h"

#include <gtest/gtest.h>

#include "code_pages.h"

using product::FolderLevels;
using product::IsAbsoluteFolder;
using product::VolumeRoot;
using Levels = std::vector<std::string>;

// With a null lead-byte test every byte is its own character. The good paths are a letter, colon
// and backslash with optional levels after it, or a backslash pair, a server and a share with an
// optional trailing backslash.
TEST(FolderPaths, OnlyFullDriveAndNetworkPathsAreAbsolute) {
    for (const char* good : {"C:\\", "c:\\Program Files\\Whirlmark\\", "D:\\Games",
                             "\\\\server\\share", "\\\\server\\share\\Whirlmark\\"})
        EXPECT_TRUE(IsAbsoluteFolder(good, nullptr)) << good;
    // Each bad path breaks one rule: empty path, no drive or share, a digit as the drive, a server
    // without a share, an empty or ".." level, a colon, "?", "/" or tab inside a name, or a level
    // ending in a dot or a space.
    for (const char* bad : {"", "\\", "Whirlmark\\", "\\Whirlmark", "C:", "C:Games", "1:\\x",
                            "\\\\server", "\\\\server\\", "\\\\\\share", "C:\\a\\\\b", "C:\\a\\..\\b",
                            "C:\\a:b", "C:\\what?", "C:\\a/b", "C:\\tab\there", "C:\\Dot.",
                            "C:\\Dot.\\b", "C:\\space \\b"})
        EXPECT_FALSE(IsAbsoluteFolder(bad, nullptr)) << bad;
}

// A drive's root is its letter, colon and backslash. A network root is the backslash pair, server
// and share, and it gets a trailing backslash even when the input has none.
TEST(FolderPaths, VolumeRootOfDriveAndNetworkPaths) {
    EXPECT_EQ(VolumeRoot("D:\\Games\\Whirlmark\\", nullptr), "D:\\");
    EXPECT_EQ(VolumeRoot("\\\\server\\share\\Whirlmark\\", nullptr), "\\\\server\\share\\");
    EXPECT_EQ(VolumeRoot("\\\\server\\share", nullptr), "\\\\server\\share\\");
}

// Levels run from the first folder below the root down to the folder itself, each without a
// trailing backslash, so a bare root gives an empty list.
TEST(FolderPaths, LevelsStartBelowTheVolumeRoot) {
    EXPECT_EQ(FolderLevels("C:\\A\\B\\", nullptr), (Levels{"C:\\A", "C:\\A\\B"}));
    EXPECT_EQ(FolderLevels("C:\\", nullptr), Levels{});
    EXPECT_EQ(FolderLevels("\\\\srv\\share\\A", nullptr), (Levels{"\\\\srv\\share\\A"}));
}

// Letter case is ignored, but the folder must be followed by a backslash, so "Whirlmark2" is not
// inside "Whirlmark". A folder does not lie in itself, and SamePath also ignores a trailing
// backslash.
TEST(FolderPaths, ContainmentIgnoresCaseAndNeedsALevelBoundary) {
    EXPECT_TRUE(product::LiesIn("C:\\PROGRAM FILES\\Whirlmark\\readme.txt", "c:\\program files\\whirlmark", nullptr));
    EXPECT_FALSE(product::LiesIn("C:\\Program Files\\Whirlmark2\\readme.txt", "C:\\Program Files\\Whirlmark", nullptr));
    EXPECT_FALSE(product::LiesIn("C:\\Program Files\\Whirlmark\\", "C:\\Program Files\\Whirlmark\\", nullptr));
    EXPECT_TRUE(product::SamePath("C:\\A\\", "c:\\a", nullptr));
}

// The double-byte code pages: a second byte of 0x5C is no "\", one of 0x7C no "|", one
// of "A" no letter.

TEST(DoubleBytePaths, CharactersAreStepped) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash, b = cp.bar;
        const std::string path = "C:\\" + s + "\\" + b + s;  // C:\表\ポ表
        // Byte offsets: "C:\" is 0-2, s is 3-4, "\" is 5, b is 6-7, and s again is 8-9. The 0x5C
        // bytes at 4 and 9 are second bytes, so the last slash is at 5. A search from 6 finds
        // none.
        EXPECT_EQ(product::LastSlash(path, cp.isLeadByte), 5u) << cp.number;
        EXPECT_EQ(product::FindSlash(path, 3, cp.isLeadByte), 5u) << cp.number;
        EXPECT_EQ(product::FindSlash(path, 6, cp.isLeadByte), std::string::npos) << cp.number;
        // Counting two characters takes four bytes here: both of s and both of b.
        EXPECT_EQ(product::FirstChars(s + b + "x", 2, cp.isLeadByte), s + b) << cp.number;
        // A string that stops after a lone lead byte ends inside a character. Once the second byte
        // is present, it no longer does.
        EXPECT_TRUE(product::EndsInsideChar("C:\\" + s.substr(0, 1), cp.isLeadByte)) << cp.number;
        EXPECT_FALSE(product::EndsInsideChar("C:\\" + s, cp.isLeadByte)) << cp.number;
        // Only the single-byte "AB" is lowered. Both bytes of cp.upper are passed over as one
        // character.
        EXPECT_EQ(product::LowerAscii("AB" + cp.upper, cp.isLeadByte), "ab" + cp.upper) << cp.number;
    }
    // Single-byte: every byte is a character.
    EXPECT_EQ(product::LastSlash("C:\\\x95\\", nullptr), 4u);
    // Read by bytes, 0x41 is its own "A" and becomes 0x61.
    EXPECT_EQ(product::LowerAscii("\x83\x41", nullptr), "\x83\x61");
}

// A backslash is appended unless the last whole character is one. Row one ends in s's 0x5C and
// still gains one, and an empty path becomes a lone backslash.
TEST(DoubleBytePaths, WithSlashLooksAtTheLastCharacter) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash, b = cp.bar;
        const struct {
            std::string path, expected;
        } rows[] = {
            {"C:\\" + s, "C:\\" + s + "\\"},  // C:\表 is not C:\ and a byte
            {"C:\\" + s + "\\", "C:\\" + s + "\\"},
            {"C:\\" + b + "\\" + s + s, "C:\\" + b + "\\" + s + s + "\\"},
            {"C:\\" + s + "x\\", "C:\\" + s + "x\\"},
            {"", "\\"},
        };
        for (const auto& row : rows)
            EXPECT_EQ(product::WithSlash(row.path, cp.isLeadByte), row.expected) << cp.number << " " << row.path;
    }
    // 0xB1 is the one-byte katakana "ｱ" in code page 932 and a lead byte in the others.
    EXPECT_EQ(product::WithSlash("C:\\\xB1\\", cp::Lead932), "C:\\\xB1\\");
    // Under 936, 0xB1 and the following 0x5C form one character, so a backslash is appended. Under
    // 932 the 0x5C stands alone and already ends the path.
    EXPECT_EQ(product::WithSlash("C:\\\xB1\\", cp::Lead936), "C:\\\xB1\\\\");
    EXPECT_EQ(product::WithSlash("C:\\\x95\\", nullptr), "C:\\\x95\\");
}

// Second bytes of 0x5C and 0x7C inside a character neither split levels nor count as a forbidden
// "|". In the last good path, s is the server and b the share.
TEST(DoubleBytePaths, FullPathsMayHoldSecondBytesOfSlashAndBar) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash, b = cp.bar;
        for (const std::string& good : {"C:\\" + s, "C:\\" + b + "\\", "C:\\" + s + "\\" + b + "ket\\",
                                        "D:\\Games\\" + b + s, "\\\\server\\share\\" + s,
                                        "\\\\" + s + "\\" + b})
            EXPECT_TRUE(IsAbsoluteFolder(good, cp.isLeadByte)) << cp.number << " " << good;
        // Refused in turn: a real "|" after s, an empty level after s, a lone lead byte at the
        // end, no drive, no backslash after "C:", a server without a share, and "?".
        for (const std::string& bad : {"C:\\" + s + "|", "C:\\" + s + "\\\\" + b, "C:\\a" + s.substr(0, 1),
                                       s + "\\Whirlmark", "C:" + s, "\\\\" + s + "x", "C:\\" + b + "?"})
            EXPECT_FALSE(IsAbsoluteFolder(bad, cp.isLeadByte)) << cp.number << " " << bad;
    }
    // Read by bytes, the same names are refused: a "|" byte, or an empty level.
    EXPECT_FALSE(IsAbsoluteFolder("C:\\\x83\x7C", nullptr));
    EXPECT_FALSE(IsAbsoluteFolder("C:\\\x95\\\\x", nullptr));
}

// The root is counted in characters, so s's 0x5C never ends the drive part. A share named b gets a
// real backslash appended.
TEST(DoubleBytePaths, VolumeRootIsCharacters) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash, b = cp.bar;
        const struct {
            std::string path, expected;
        } rows[] = {
            {"C:\\" + s + "\\", "C:\\"},
            {"\\\\server\\" + s + "\\Whirlmark\\", "\\\\server\\" + s + "\\"},
            {"\\\\" + s + "\\" + b, "\\\\" + s + "\\" + b + "\\"},
            {s + b + "x\\", s + b + "x"},  // not absolute: its first three characters
        };
        for (const auto& row : rows)
            EXPECT_EQ(VolumeRoot(row.path, cp.isLeadByte), row.expected) << cp.number << " " << row.path;
    }
}

// Only real backslash characters split levels, and a trailing one adds no level. "C:\" followed by
// s, s, "\x" gives two levels.
TEST(DoubleBytePaths, LevelsSplitOnlyAtSlashCharacters) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash, b = cp.bar;
        const struct {
            std::string folder;
            Levels expected;
        } rows[] = {
            {"C:\\" + s, {"C:\\" + s}},
            {"C:\\" + s + "\\", {"C:\\" + s}},
            {"C:\\" + b + "ket\\" + s + "\\", {"C:\\" + b + "ket", "C:\\" + b + "ket\\" + s}},
            {"C:\\" + s + s + "\\x", {"C:\\" + s + s, "C:\\" + s + s + "\\x"}},
            {"\\\\srv\\" + s + "\\" + b, {"\\\\srv\\" + s + "\\" + b}},
        };
        for (const auto& row : rows)
            EXPECT_EQ(FolderLevels(row.folder, cp.isLeadByte), row.expected) << cp.number << " " << row.folder;
    }
}

TEST(DoubleBytePaths, SameFoldersIgnoreCaseOfSingleByteLettersOnly) {
    for (const cp::DoubleByteCodePage& cp : cp::DoubleByteCodePages()) {
        const std::string s = cp.slash;
        const struct {
            std::string a, b;
            bool same;
        } rows[] = {
            {"C:\\" + s, "c:\\" + s + "\\", true},
            {"C:\\DIR" + s, "c:\\dir" + s, true},
            {"C:\\" + cp.upper, "C:\\" + cp.lower, false},  // two characters, not two cases
            {"C:\\" + s + "x", "C:\\" + s + "X", true},
        };
        for (const auto& row : rows)
            EXPECT_EQ(product::SamePath(row.a, row.b, cp.isLeadByte), row.same) << cp.number << " " << row.a;
        EXPECT_TRUE(product::LiesIn("C:\\" + s + "\\readme.txt", "c:\\" + s, cp.isLeadByte)) << cp.number;
        // Here s is followed straight by "readme.txt". Its trailing 0x5C is no level boundary, so
        // the file is not inside.
        EXPECT_FALSE(product::LiesIn("C:\\" + s + "readme.txt", "C:\\" + s, cp.isLeadByte)) << cp.number;
        EXPECT_FALSE(product::LiesIn("C:\\" + cp.lower + "\\x", "C:\\" + cp.upper, cp.isLeadByte)) << cp.number;
    }
}
