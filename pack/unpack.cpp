// The LZ unpacker; see unpack.h.
#include "unpack.h"

namespace pack {

// A null input or output counts as size 0, so nothing is ever read or written through it.
Unpacker::Unpacker(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize)
    : m_in(in), m_inSize(in ? inSize : 0), m_out(out), m_outSize(out ? outSize : 0) {
    ResetModel(m_model);
}

bool Unpacker::Byte(std::uint8_t& b) {
    if (m_inPos >= m_inSize) return false;
    b = m_in[m_inPos++];
    return true;
}

// Reads at most one byte, while the encoder's Normalize loops. One byte is enough because a coded
// bit leaves at least 31/2048 of the range and Direct leaves half, both more than 1/256 of a range
// of at least 2^24.
bool Unpacker::Normalize() {
    if (m_range >= kTopValue) return true;
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    m_range <<= 8;
    m_code = (m_code << 8) | b;
    return true;
}

// Finds which part the encoder chose by comparing m_code with bound, then applies the same update
// to p.
bool Unpacker::Bit(Prob& p, int& bit) {
    const std::uint32_t bound = (m_range >> kProbBits) * p;
    if (m_code < bound) {
        m_range = bound;
        p = static_cast<Prob>(p + ((kProbOne - p) >> kMoveBits));
        bit = 0;
    } else {
        m_range -= bound;
        m_code -= bound;
        p = static_cast<Prob>(p - (p >> kMoveBits));
        bit = 1;
    }
    return Normalize();
}

// After `bits` steps, node has its leading 1 at position `bits`, and removing it leaves the value.
// For example, reading 1, 0, 1 gives node 13, so value 5.
bool Unpacker::Tree(Prob* probs, int bits, std::uint32_t& value) {
    std::uint32_t node = 1;
    for (int i = 0; i < bits; ++i) {
        int bit = 0;
        if (!Bit(probs[node], bit)) return false;
        node = (node << 1) | static_cast<std::uint32_t>(bit);
    }
    value = node - (1u << bits);
    return true;
}

bool Unpacker::ReverseTree(Prob* probs, int bits, std::uint32_t& value) {
    std::uint32_t node = 1;
    value = 0;
    for (int i = 0; i < bits; ++i) {
        int bit = 0;
        if (!Bit(probs[node], bit)) return false;
        node = (node << 1) | static_cast<std::uint32_t>(bit);
        value |= static_cast<std::uint32_t>(bit) << i;
    }
    return true;
}

bool Unpacker::Direct(int bits, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < bits; ++i) {
        m_range >>= 1;
        std::uint32_t bit = m_code >= m_range ? 1 : 0;
        if (bit) m_code -= m_range;
        value = (value << 1) | bit;
        if (!Normalize()) return false;
    }
    return true;
}

bool Unpacker::Length(LengthModel& m, int posState, int& length) {
    int bit = 0;
    std::uint32_t v = 0;
    if (!Bit(m.choice, bit)) return false;
    if (!bit) {
        if (!Tree(m.low[posState], 3, v)) return false;
        length = kMinMatch + static_cast<int>(v);
        return true;
    }
    if (!Bit(m.choice2, bit)) return false;
    if (!bit) {
        if (!Tree(m.mid[posState], 3, v)) return false;
        length = kMinMatch + 8 + static_cast<int>(v);
        return true;
    }
    if (!Tree(m.high, 8, v)) return false;
    length = kMinMatch + 16 + static_cast<int>(v);
    return true;
}

bool Unpacker::Distance(int length, std::uint32_t& distance) {
    std::uint32_t slot = 0;
    if (!Tree(m_model.slot[DistanceState(length)], 6, slot)) return false;
    if (slot < 4) {
        distance = slot;
        return true;
    }
    // Slots 62 and 63 would stand for distances of 2^31 and up, so they are refused.
    if (slot >= static_cast<std::uint32_t>(kEndSlot)) return false;
    const int s = static_cast<int>(slot);
    const int footer = FooterBits(s);
    std::uint32_t low = 0;
    if (s < kFirstDirectSlot) {
        if (!ReverseTree(m_model.middle[s - 4], footer, low)) return false;
    } else {
        std::uint32_t middle = 0;
        if (!Direct(footer - kAlignBits, middle) || !ReverseTree(m_model.align, kAlignBits, low)) return false;
        low |= middle << kAlignBits;
    }
    distance = SlotBase(s) + low;
    return true;
}

bool Unpacker::Literal() {
    const std::uint8_t previous = m_pos > 0 ? m_out[m_pos - 1] : 0;
    Prob* probs = m_model.literal[previous >> 5];
    std::uint32_t symbol = 1;
    int bit = 0;
    // m_pos stays below m_outSize here, because Run only calls Literal while m_pos < until <=
    // m_outSize.
    if (AfterMatch(m_state) && m_rep[0] < m_pos) {
        // The byte the last match would have continued with predicts this one until
        // the first bit that differs.
        std::uint32_t matchByte = m_out[m_pos - m_rep[0] - 1];
        // symbol starts at 1 and gains one bit per step, so reaching 0x100 means eight bits. The
        // cast at the end drops that leading 1.
        while (symbol < 0x100) {
            const std::uint32_t matchBit = (matchByte >> 7) & 1;
            matchByte <<= 1;
            if (!Bit(probs[0x100 + (matchBit << 8) + symbol], bit)) return false;
            symbol = (symbol << 1) | static_cast<std::uint32_t>(bit);
            if (matchBit != static_cast<std::uint32_t>(bit)) break;
        }
    }
    while (symbol < 0x100) {
        if (!Bit(probs[symbol], bit)) return false;
        symbol = (symbol << 1) | static_cast<std::uint32_t>(bit);
    }
    m_out[m_pos++] = static_cast<std::uint8_t>(symbol);
    m_state = NextState(m_state, Step::Literal);
    return true;
}

// The distance must point into bytes already unpacked and the length must fit the buffer. Bytes
// are copied forward one at a time, so overlapping copies repeat a pattern. For example, distance
// 0 with length 5 repeats the last byte five times. A copy may run past Run's until.
bool Unpacker::Copy(std::uint32_t distance, int length) {
    if (distance >= m_pos || static_cast<std::size_t>(length) > m_outSize - m_pos) return false;
    const std::size_t from = m_pos - distance - 1;
    for (int i = 0; i < length; ++i) m_out[m_pos + i] = m_out[from + i];
    m_pos += static_cast<std::size_t>(length);
    return true;
}

// Can be called again to go further. until is clamped to the buffer, and once a run fails,
// m_failed makes every later call fail too. The first call reads the five starting bytes, and the
// first of them must be 0.
bool Unpacker::Run(std::size_t until) {
    if (m_failed) return false;
    if (until > m_outSize) until = m_outSize;
    if (!m_started) {
        m_started = true;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            // Sets m_failed and returns false.
            if (!Byte(b) || (i == 0 && b != 0)) return !(m_failed = true);
            m_code = (m_code << 8) | b;
        }
    }
    while (m_pos < until) {
        const int posState = static_cast<int>(m_pos & (kPosStates - 1));
        int bit = 0;
        bool ok = Bit(m_model.isMatch[m_state][posState], bit);
        if (ok && !bit) {
            ok = Literal();
        } else if (ok) {
            int isRepeat = 0;
            int length = 0;
            ok = Bit(m_model.isRepeat[m_state], isRepeat);
            if (ok && isRepeat) {
                int which = 0, b = 0;
                ok = Bit(m_model.isRepeat0[m_state], b);
                if (ok && b) {
                    which = 1;
                    ok = Bit(m_model.isRepeat1[m_state], b);
                    if (ok && b) {
                        which = 2;
                        ok = Bit(m_model.isRepeat2[m_state], b);
                        if (ok && b) which = 3;
                    }
                }
                // The distances rotate even if a flag read failed; ok is then false and the run
                // stops below.
                const std::uint32_t distance = m_rep[which];
                for (int i = which; i > 0; --i) m_rep[i] = m_rep[i - 1];
                m_rep[0] = distance;
                ok = ok && Length(m_model.repeatLength, posState, length) && Copy(distance, length);
                m_state = NextState(m_state, Step::Repeat);
            } else if (ok) {
                std::uint32_t distance = 0;
                ok = Length(m_model.matchLength, posState, length) && Distance(length, distance);
                for (int i = kRepeats - 1; i > 0; --i) m_rep[i] = m_rep[i - 1];
                m_rep[0] = distance;
                ok = ok && Copy(distance, length);
                m_state = NextState(m_state, Step::Match);
            }
        }
        if (!ok) return !(m_failed = true);
    }
    return true;
}

// Succeeds only when exactly outSize bytes come out. Run clamps to outSize and Copy refuses to
// write beyond it.
bool Unpack(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) {
    Unpacker unpacker(in, inSize, out, outSize);
    return unpacker.Run(outSize) && unpacker.Done() == outSize;
}

}  // namespace pack
