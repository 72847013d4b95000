// The unpacker for the packer's LZ streams (pack.h). Bounded by construction: every
// input byte is read through a check against the input's end and every output byte is
// written through a check against the output's size, so a damaged or hostile stream
// ends in a failure, never outside either buffer. Portable: no <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lz_model.h"

namespace pack {

class Unpacker {
public:
    // Decodes the stream `in` into `out`, which must hold `outSize` bytes and outlive
    // this object; nothing is decoded until Run.
    Unpacker(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize);

    // Decodes until at least `until` bytes (at most outSize) of output exist. False when
    // the stream is damaged (it then stays false).
    bool Run(std::size_t until);
    std::size_t Done() const { return m_pos; }

private:
    bool Byte(std::uint8_t& b);
    bool Normalize();
    bool Bit(Prob& p, int& bit);
    bool Tree(Prob* probs, int bits, std::uint32_t& value);
    bool ReverseTree(Prob* probs, int bits, std::uint32_t& value);
    bool Direct(int bits, std::uint32_t& value);
    bool Length(LengthModel& m, int posState, int& length);
    bool Distance(int length, std::uint32_t& distance);
    bool Literal();
    bool Copy(std::uint32_t distance, int length);

    const std::uint8_t* m_in;
    std::size_t m_inSize;
    std::size_t m_inPos = 0;
    std::uint8_t* m_out;
    std::size_t m_outSize;
    std::size_t m_pos = 0;
    std::uint32_t m_range = 0xFFFFFFFFu;
    std::uint32_t m_code = 0;
    bool m_started = false;
    bool m_failed = false;
    int m_state = 0;
    std::uint32_t m_rep[kRepeats] = {0, 0, 0, 0};
    Model m_model;
};

// Decodes all of `out` at once.
bool Unpack(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize);

}  // namespace pack
