// The payload a single-file Setup carries: its files come back in any order, and a
// damaged table is refused.
#include <gtest/gtest.h>

#include "payload.h"
#include "payload_maker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<pack::FileToCarry> Files() {
    pack::FileToCarry license{"license.txt", Bytes(3000, 'L'), false};
    pack::FileToCarry program{"Uninstall.exe", {}, true};
    for (int i = 0; i < 5000; ++i) program.bytes.push_back(i % 7 ? static_cast<std::uint8_t>(i) : 0xE8);
    pack::FileToCarry saver{"Whirlmark.scr", program.bytes, true};
    saver.bytes.insert(saver.bytes.end(), 100, 0xFF);
    return {license, program, saver, {"empty.txt", {}, false}};
}

TEST(Payload, EveryFileComesBackByNameInAnyOrder) {
    const std::vector<pack::FileToCarry> files = Files();
    const Bytes payload = pack::MakePayload(files);
    pack::Payload read;
    ASSERT_TRUE(read.Open(payload.data(), payload.size()));
    ASSERT_EQ(read.Files().size(), files.size());
    EXPECT_EQ(read.Find("license.TXT"), nullptr);
    for (int i = static_cast<int>(files.size()) - 1; i >= 0; --i) {
        const pack::CarriedFile* carried = read.Find(files[i].name);
        Bytes bytes;
        ASSERT_TRUE(carried && read.Extract(*carried, bytes)) << files[i].name;
        EXPECT_EQ(bytes, files[i].bytes) << files[i].name;
    }
    // The saver shares most of its bytes with the program before it.
    EXPECT_LT(payload.size(), 2000u);
}

TEST(Payload, DamagedTablesAreRefused) {
    const Bytes good = pack::MakePayload(Files());
    const std::size_t nameAt = 9;  // the first name, after magic, format, count, reserved, length
    auto refused = [&](std::size_t at, std::uint8_t value) {
        Bytes bad = good;
        bad[at] = value;
        pack::Payload read;
        return !read.Open(bad.data(), bad.size());
    };
    EXPECT_TRUE(refused(0, 'X'));                  // not a payload
    EXPECT_TRUE(refused(4, 2));                    // a later format
    EXPECT_TRUE(refused(5, 0));                    // no files
    EXPECT_TRUE(refused(5, 200));                  // more files than the table holds
    EXPECT_TRUE(refused(8, 0));                    // a name of no length
    EXPECT_TRUE(refused(nameAt, '\\'));            // a name with a folder
    EXPECT_TRUE(refused(nameAt + 11, 4));          // unknown flags
    EXPECT_TRUE(refused(nameAt + 15, 0x7F));       // sizes past what a payload may carry
    pack::Payload read;
    for (std::size_t cut = 0; cut < good.size(); cut += 1 + cut / 4)
        EXPECT_FALSE(read.Open(good.data(), cut)) << cut;
    EXPECT_FALSE(read.Open(nullptr, 0));
}

TEST(Payload, AChangedStreamGivesNoFile) {
    Bytes bad = pack::MakePayload(Files());
    bad[bad.size() - 40] ^= 0x10;
    pack::Payload read;
    ASSERT_TRUE(read.Open(bad.data(), bad.size()));
    Bytes bytes;
    EXPECT_FALSE(read.Extract(*read.Find("Whirlmark.scr"), bytes));
}

}  // namespace
