// The adaptive model shared by the packer and the unpacker: LZ77 over a window as large
// as the data, every decision coded as a binary event with an adaptive probability.
// Portable: no <windows.h>.
#pragma once

#include <cstdint>

namespace pack {

// Probabilities are 11-bit fractions of one; each coded bit moves its probability a
// 32nd of the way towards what was seen.
constexpr int kProbBits = 11;
constexpr std::uint32_t kProbOne = 1u << kProbBits;
constexpr int kMoveBits = 5;
constexpr std::uint32_t kTopValue = 1u << 24;  // the range is renormalised below this

using Prob = std::uint16_t;

constexpr int kStates = 7;           // what the last steps were (see NextState)
constexpr int kPosStates = 4;        // low bits of the output position
constexpr int kMinMatch = 2;
constexpr int kMaxMatch = 273;       // 2 + 8 + 8 + 255
constexpr int kRepeats = 4;          // distances remembered for repeat matches
constexpr int kDistanceStates = 4;   // distance models chosen by the match length
constexpr int kEndSlot = 62;         // slots 0..61 code distances below 2^31

// States: 0-2 after literals (0: a run of literals), 3 after a match, 4 after a repeat
// match, 5-6 after a literal that followed a match or a repeat match.
enum class Step { Literal, Match, Repeat };
inline int NextState(int state, Step step) {
    switch (step) {
    case Step::Literal: return state < 3 ? 0 : state < 5 ? state + 2 : state == 5 ? 1 : 2;
    case Step::Match: return 3;
    case Step::Repeat: return 4;
    }
    return 0;
}
inline bool AfterMatch(int state) { return state == 3 || state == 4; }

struct LengthModel {
    Prob choice;                          // 0: lengths 2-9
    Prob choice2;                         // 0: lengths 10-17, 1: 18-273
    Prob low[kPosStates][8];
    Prob mid[kPosStates][8];
    Prob high[256];
};

struct Model {
    Prob isMatch[kStates][kPosStates];
    Prob isRepeat[kStates];
    Prob isRepeat0[kStates];
    Prob isRepeat1[kStates];
    Prob isRepeat2[kStates];
    Prob literal[8][0x300];               // by the top three bits of the previous byte
    LengthModel matchLength;
    LengthModel repeatLength;
    Prob slot[kDistanceStates][64];
    Prob middle[10][32];                  // the low bits of distances in slots 4-13
    Prob align[16];                       // the low four bits of longer distances
};

inline void ResetModel(Model& m) {
    Prob* p = reinterpret_cast<Prob*>(&m);
    for (std::size_t i = 0; i < sizeof(Model) / sizeof(Prob); ++i) p[i] = kProbOne / 2;
}

inline int DistanceState(int length) { return length - kMinMatch < kDistanceStates ? length - kMinMatch : kDistanceStates - 1; }

// Distances (0 = the byte before) are coded as a slot of 6 bits, then the bits below
// the slot's top two: slot 2k + b covers [(2 + b) << (k - 1), (3 + b) << (k - 1)).
inline int FooterBits(int slot) { return (slot >> 1) - 1; }
inline std::uint32_t SlotBase(int slot) { return static_cast<std::uint32_t>(2 | (slot & 1)) << FooterBits(slot); }
constexpr int kFirstDirectSlot = 14;      // from here the middle bits are sent as they are
constexpr int kAlignBits = 4;

}  // namespace pack
