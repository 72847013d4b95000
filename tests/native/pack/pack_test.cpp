// The LZ packer and unpacker, and the code filter.
#include <gtest/gtest.h>

#include <random>

#include "code_filter.h"
#include "pack.h"
#include "unpack.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Text, noise, long runs, and code-like data with repeated calls, each 4 to 40 KB.
std::vector<Bytes> Samples() {
    std::mt19937 random(7);
    Bytes text, noise, runs, code;
    const std::string words = "the screen saver shows a spinning logo in front of a textured backdrop. ";
    while (text.size() < 40000) text.insert(text.end(), words.begin() + static_cast<long>(random() % 20), words.end());
    for (int i = 0; i < 4000; ++i) noise.push_back(static_cast<std::uint8_t>(random()));
    for (int i = 0; i < 300; ++i) runs.insert(runs.end(), 1 + random() % 300, static_cast<std::uint8_t>(random() % 3));
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t target = 0x1000 + (random() % 40) * 0x40 - static_cast<std::uint32_t>(code.size());
        code.push_back(0x55);
        code.push_back(0xE8);
        for (int b = 0; b < 4; ++b) code.push_back(static_cast<std::uint8_t>(target >> (8 * b)));
    }
    return {{}, {42}, text, noise, runs, code};
}

Bytes Unpacked(const Bytes& packed, std::size_t size) {
    Bytes out(size);
    EXPECT_TRUE(pack::Unpack(packed.data(), packed.size(), out.data(), out.size()));
    return out;
}

TEST(Pack, EverySampleComesBackAndRepetitionShrinks) {
    for (const Bytes& sample : Samples()) {
        const Bytes packed = pack::Pack(sample);
        EXPECT_EQ(Unpacked(packed, sample.size()), sample);
        if (sample.size() == 40000) EXPECT_LT(packed.size(), sample.size() / 10);
    }
}

TEST(Pack, AnUnpackerStoppedAtABoundaryHasExactlyTheBytesBeforeIt) {
    Bytes all;
    std::vector<std::size_t> ends;
    for (const Bytes& sample : Samples()) {
        all.insert(all.end(), sample.begin(), sample.end());
        all.insert(all.end(), sample.begin(), sample.end());  // matches that would run on
        ends.push_back(all.size() - sample.size() / 2);
    }
    const Bytes packed = pack::Pack(all, ends);
    Bytes out(all.size());
    pack::Unpacker unpacker(packed.data(), packed.size(), out.data(), out.size());
    for (std::size_t end : ends) {
        ASSERT_TRUE(unpacker.Run(end));
        EXPECT_EQ(unpacker.Done(), end);
    }
    ASSERT_TRUE(unpacker.Run(all.size()));
    EXPECT_EQ(out, all);
}

TEST(Pack, DamagedStreamsFailInsideTheirBuffers) {
    const Bytes sample = Samples()[5];
    const Bytes packed = pack::Pack(sample);
    Bytes out(sample.size());
    // The unpacker reads every byte the packer wrote, so any shortened stream fails.
    for (std::size_t cut = 0; cut < packed.size(); cut += 1 + cut / 8)
        EXPECT_FALSE(pack::Unpack(packed.data(), cut, out.data(), out.size())) << cut;
    // Changed bytes, and a stream unpacked into too small or too large a buffer, end
    // without a fault (the sanitizers watch every access).
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        Bytes bad = packed;
        bad[1 + random() % (bad.size() - 1)] ^= static_cast<std::uint8_t>(1 + random() % 255);
        pack::Unpack(bad.data(), bad.size(), out.data(), out.size());
    }
    Bytes small(sample.size() / 2), large(sample.size() + 100);
    pack::Unpack(packed.data(), packed.size(), small.data(), small.size());
    EXPECT_FALSE(pack::Unpack(packed.data(), packed.size(), large.data(), large.size()));
    EXPECT_FALSE(pack::Unpack(nullptr, 0, out.data(), out.size()));
}

TEST(CodeFilter, CallsToOneTargetBecomeEqualAndEverythingComesBack) {
    Bytes code = {0xE8, 0x10, 0, 0, 0, 0x90, 0xE8, 0x0A, 0, 0, 0,  // both call 0x15
                  0xE8, 0x01, 0x02, 0x03, 0x04};                   // too far: left alone
    Bytes filtered = code;
    pack::FilterCode(filtered.data(), filtered.size());
    EXPECT_EQ(Bytes(filtered.begin() + 1, filtered.begin() + 5), Bytes(filtered.begin() + 7, filtered.begin() + 11));
    EXPECT_EQ(Bytes(filtered.begin() + 11, filtered.end()), Bytes(code.begin() + 11, code.end()));
    // Opcodes and operand bytes packed densely, so that operands overlap other opcodes.
    std::vector<Bytes> samples = Samples();
    std::mt19937 random(5);
    const std::uint8_t dense[] = {0xE8, 0xE9, 0x00, 0xFF, 0x01};
    Bytes mixed;
    for (int i = 0; i < 5000; ++i) mixed.push_back(dense[random() % 5]);
    samples.push_back(mixed);
    for (const Bytes& sample : samples) {
        Bytes copy = sample;
        pack::FilterCode(copy.data(), copy.size());
        pack::UnfilterCode(copy.data(), copy.size());
        EXPECT_EQ(copy, sample);
    }
}

}  // namespace
