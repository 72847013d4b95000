// The LZ packer; see pack.h. Matches are found through hash chains; a match is taken
// lazily (a longer one at the next byte wins) and a repeat of a recent distance is
// preferred when it is nearly as long, the choices an adaptive coder rewards.
#include "pack.h"

#include <algorithm>

#include "lz_model.h"

namespace pack {

namespace {

// Keeps the current interval as m_low and m_range. Each coded bit narrows the range by its
// probability. Once the range falls below kTopValue, whole bytes leave through ShiftLow. A carry
// out of the interval shows in bit 32 of m_low and is settled through m_cache and a count of held
// bytes.
class RangeEncoder {
public:
    // bound is the share of the range that goes to a 0, with p a fraction of kProbOne (2048). For
    // example, a range of 0x80000000 with p = 1024 gives bound 0x40000000. A 0 keeps the lower
    // part and raises p by a 32nd of its distance to one. A 1 takes the upper part by moving m_low
    // up, and lowers p. Unpacker::Bit must make the same update.
    void Bit(Prob& p, int bit) {
        const std::uint32_t bound = (m_range >> kProbBits) * p;
        if (!bit) {
            m_range = bound;
            p = static_cast<Prob>(p + ((kProbOne - p) >> kMoveBits));
        } else {
            m_low += bound;
            m_range -= bound;
            p = static_cast<Prob>(p - (p >> kMoveBits));
        }
        Normalize();
    }
    // Sends `bits` bits of value, top bit first. Each bit uses the probability at node, which is 1
    // followed by the bits already sent, so probs needs 2^bits entries and index 0 is never used.
    // For example, 3 bits of value 5 (101) use nodes 1, 3 and 6.
    void Tree(Prob* probs, int bits, std::uint32_t value) {
        std::uint32_t node = 1;
        for (int i = bits - 1; i >= 0; --i) {
            const int bit = static_cast<int>((value >> i) & 1);
            Bit(probs[node], bit);
            node = (node << 1) | static_cast<std::uint32_t>(bit);
        }
    }
    // Walks the same tree but sends the lowest bit first. Unpacker::ReverseTree rebuilds the value
    // by placing bit i at position i.
    void ReverseTree(Prob* probs, int bits, std::uint32_t value) {
        std::uint32_t node = 1;
        for (int i = 0; i < bits; ++i) {
            const int bit = static_cast<int>((value >> i) & 1);
            Bit(probs[node], bit);
            node = (node << 1) | static_cast<std::uint32_t>(bit);
        }
    }
    // Sends bits at even odds with nothing adapted: the range halves, and a 1 adds the upper half
    // to m_low.
    void Direct(int bits, std::uint32_t value) {
        for (int i = bits - 1; i >= 0; --i) {
            m_range >>= 1;
            if ((value >> i) & 1) m_low += m_range;
            Normalize();
        }
    }
    // Five shifts push out the held byte and the four bytes of m_low, which covers the five bytes
    // Unpacker::Run reads before it decodes anything.
    std::vector<std::uint8_t> Finish() {
        for (int i = 0; i < 5; ++i) ShiftLow();
        return std::move(m_out);
    }

private:
    // Keeping the range at 2^24 or more leaves m_range >> kProbBits at least 2^13, so bound never
    // collapses to zero.
    void Normalize() {
        while (m_range < kTopValue) {
            m_range <<= 8;
            ShiftLow();
        }
    }
    // The top byte of m_low (bits 24-31) can still be raised by a later carry while it is 0xFF, so
    // it is only counted in m_cacheSize. Once it is below 0xFF, or a carry reaches bit 32, the
    // held byte plus the carry goes out, followed by each counted byte as 0xFF plus the carry
    // (0xFF + 1 wraps to 0x00).
    void ShiftLow() {
        if (static_cast<std::uint32_t>(m_low) < 0xFF000000u || (m_low >> 32) != 0) {
            const std::uint8_t carry = static_cast<std::uint8_t>(m_low >> 32);
            std::uint8_t pending = m_cache;
            do {
                m_out.push_back(static_cast<std::uint8_t>(pending + carry));
                pending = 0xFF;
            } while (--m_cacheSize != 0);
            m_cache = static_cast<std::uint8_t>(m_low >> 24);
        }
        ++m_cacheSize;
        m_low = (m_low & 0x00FFFFFFu) << 8;
    }

    std::uint64_t m_low = 0;
    std::uint32_t m_range = 0xFFFFFFFFu;
    std::uint8_t m_cache = 0;
    // Starts at 1 so that the first output writes m_cache itself.
    std::uint64_t m_cacheSize = 1;
    std::vector<std::uint8_t> m_out;
};

struct Found {
    // 0 means no match was found.
    int length = 0;
    std::uint32_t distance = 0;  // 0: the byte before
};

// Hash chains over 3-byte prefixes. m_head gives the last position inserted with a hash, and
// m_prev links each position to the one before it with the same hash. Positions must be added in
// order through InsertUpTo before Longest can find them. The data is held by reference, so it must
// outlive the matcher.
class Matcher {
public:
    explicit Matcher(const std::vector<std::uint8_t>& data) : m_data(data), m_head(kHashSize, -1), m_prev(data.size(), -1) {}

    // Adds every position before `pos` to the chains.
    void InsertUpTo(std::size_t pos) {
        // Positions closer than three bytes to the end have nothing to hash and are skipped. The
        // line after this loop then moves m_inserted past them so they are never retried.
        for (; m_inserted < pos && m_inserted + 3 <= m_data.size(); ++m_inserted) {
            const std::uint32_t h = Hash(m_inserted);
            m_prev[m_inserted] = m_head[h];
            m_head[h] = static_cast<std::int32_t>(m_inserted);
        }
        if (m_inserted < pos) m_inserted = pos;
    }

    // The longest match at `pos` of at most `limit` bytes, nearest first among equals.
    Found Longest(std::size_t pos, int limit) const {
        Found best;
        // Nothing under 3 bytes is searched for, because the chains are keyed on 3 bytes.
        if (limit < 3 || pos + 3 > m_data.size()) return best;
        std::int32_t candidate = m_head[Hash(pos)];
        for (int depth = 0; candidate >= 0 && depth < kDepth; ++depth, candidate = m_prev[candidate]) {
            const std::size_t from = static_cast<std::size_t>(candidate);
            if (from >= pos) continue;
            // A candidate can only beat best if it agrees at index best.length, so that one byte
            // is checked before the full comparison.
            if (m_data[from + static_cast<std::size_t>(best.length)] != m_data[pos + static_cast<std::size_t>(best.length)])
                continue;
            const int length = Common(from, pos, limit);
            if (length > best.length) {
                best.length = length;
                best.distance = static_cast<std::uint32_t>(pos - from - 1);
                // Only a strictly longer match replaces best, and chains run from the newest
                // position back, so the nearest of equal matches is kept. Reaching limit ends the
                // search.
                if (length >= limit) break;
            }
        }
        return best;
    }

    // The caller keeps pos + limit within the data. from may lie just before pos, so the compared
    // ranges overlap as an LZ copy does. For example, from = pos - 1 in a run of equal bytes gives
    // the full run.
    int Common(std::size_t from, std::size_t pos, int limit) const {
        int n = 0;
        while (n < limit && m_data[from + static_cast<std::size_t>(n)] == m_data[pos + static_cast<std::size_t>(n)]) ++n;
        return n;
    }

private:
    static constexpr std::uint32_t kHashBits = 18;
    static constexpr std::uint32_t kHashSize = 1u << kHashBits;
    // At most 256 chain entries are examined per search, which bounds the time on repetitive data
    // at the cost of missing some matches.
    static constexpr int kDepth = 256;
    std::uint32_t Hash(std::size_t pos) const {
        const std::uint32_t v = m_data[pos] | (m_data[pos + 1] << 8) | (m_data[pos + 2] << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    const std::vector<std::uint8_t>& m_data;
    std::vector<std::int32_t> m_head;
    std::vector<std::int32_t> m_prev;
    std::size_t m_inserted = 0;
};

// Codes each decision exactly as Unpacker::Run reads it. It uses the same Model, state and repeat
// distances, updated in the same order, so every probability stays equal on both sides. Pack calls
// Literal, Repeat or Match once per step, at increasing positions.
class Encoder {
public:
    explicit Encoder(const std::vector<std::uint8_t>& data) : m_data(data) { ResetModel(m_model); }

    void Literal(std::size_t pos) {
        const int posState = static_cast<int>(pos & (kPosStates - 1));
        m_coder.Bit(m_model.isMatch[m_state][posState], 0);
        // The top three bits of the previous byte choose one of the 8 literal tables. At position
        // 0 the previous byte counts as 0.
        const std::uint8_t previous = pos > 0 ? m_data[pos - 1] : 0;
        Prob* probs = m_model.literal[previous >> 5];
        const std::uint32_t byte = m_data[pos];
        std::uint32_t symbol = 1;
        int i = 7;
        // After a match, the byte at distance m_rep[0] chooses the upper part of the table (0x100
        // + matchBit * 0x100) for as long as the coded bits agree with it. After the first bit
        // that differs, --i skips that bit, since it is already coded. For example, 0x41 against
        // 0x40 differs only at bit 0, so i ends at -1 and the plain loop codes nothing.
        if (AfterMatch(m_state) && m_rep[0] < pos) {
            std::uint32_t matchByte = m_data[pos - m_rep[0] - 1];
            for (; i >= 0; --i) {
                const std::uint32_t matchBit = (matchByte >> i) & 1;
                const int bit = static_cast<int>((byte >> i) & 1);
                m_coder.Bit(probs[0x100 + (matchBit << 8) + symbol], bit);
                symbol = (symbol << 1) | static_cast<std::uint32_t>(bit);
                if (matchBit != static_cast<std::uint32_t>(bit)) {
                    --i;
                    break;
                }
            }
        }
        for (; i >= 0; --i) {
            const int bit = static_cast<int>((byte >> i) & 1);
            m_coder.Bit(probs[symbol], bit);
            symbol = (symbol << 1) | static_cast<std::uint32_t>(bit);
        }
        m_state = NextState(m_state, Step::Literal);
    }

    // Which of the four distances is used is coded as up to three flags. The chosen distance moves
    // to the front and the ones ahead of it shift down, so {a, b, c, d} with which = 2 becomes {c,
    // a, b, d}.
    void Repeat(std::size_t pos, int which, int length) {
        const int posState = static_cast<int>(pos & (kPosStates - 1));
        m_coder.Bit(m_model.isMatch[m_state][posState], 1);
        m_coder.Bit(m_model.isRepeat[m_state], 1);
        m_coder.Bit(m_model.isRepeat0[m_state], which > 0);
        if (which > 0) m_coder.Bit(m_model.isRepeat1[m_state], which > 1);
        if (which > 1) m_coder.Bit(m_model.isRepeat2[m_state], which > 2);
        const std::uint32_t distance = m_rep[which];
        for (int i = which; i > 0; --i) m_rep[i] = m_rep[i - 1];
        m_rep[0] = distance;
        Length(m_model.repeatLength, posState, length);
        m_state = NextState(m_state, Step::Repeat);
    }

    // The length goes first because the distance's slot model is chosen by the length. The new
    // distance pushes m_rep[3] out.
    void Match(std::size_t pos, std::uint32_t distance, int length) {
        const int posState = static_cast<int>(pos & (kPosStates - 1));
        m_coder.Bit(m_model.isMatch[m_state][posState], 1);
        m_coder.Bit(m_model.isRepeat[m_state], 0);
        Length(m_model.matchLength, posState, length);
        Distance(distance, length);
        for (int i = kRepeats - 1; i > 0; --i) m_rep[i] = m_rep[i - 1];
        m_rep[0] = distance;
        m_state = NextState(m_state, Step::Match);
    }

    // Lets Pack try the current repeat distances before it chooses a step.
    const std::uint32_t* Repeats() const { return m_rep; }
    std::vector<std::uint8_t> Finish() { return m_coder.Finish(); }

private:
    // v = length - 2 falls into one of three bands: 0-7 in low[posState], 8-15 in mid[posState],
    // or 16-271 in the shared high tree. For example, length 20 gives v = 18, so choice 1, choice2
    // 1 and high value 2.
    void Length(LengthModel& m, int posState, int length) {
        const std::uint32_t v = static_cast<std::uint32_t>(length - kMinMatch);
        if (v < 8) {
            m_coder.Bit(m.choice, 0);
            m_coder.Tree(m.low[posState], 3, v);
        } else if (v < 16) {
            m_coder.Bit(m.choice, 1);
            m_coder.Bit(m.choice2, 0);
            m_coder.Tree(m.mid[posState], 3, v - 8);
        } else {
            m_coder.Bit(m.choice, 1);
            m_coder.Bit(m.choice2, 1);
            m_coder.Tree(m.high, 8, v - 16);
        }
    }

    // The slot is twice the index of the top set bit, plus the bit below it. For example, 13
    // (1101) has top bit 3 and next bit 1, so slot 7. SlotBase(7) is 12, so the 2 footer bits
    // carry 1.
    static int SlotOf(std::uint32_t distance) {
        if (distance < 4) return static_cast<int>(distance);
        int top = 31;
        while (!((distance >> top) & 1)) --top;
        return top * 2 + static_cast<int>((distance >> (top - 1)) & 1);
    }

    // Slots 0-3 are the distance itself. In slots 4-13 the footer is coded low bit first with that
    // slot's own middle model. From slot 14 up, the footer's upper bits go direct and its low four
    // use align; slot 14 has 6 footer bits, so 2 go direct and 4 use align.
    void Distance(std::uint32_t distance, int length) {
        const int slot = SlotOf(distance);
        m_coder.Tree(m_model.slot[DistanceState(length)], 6, static_cast<std::uint32_t>(slot));
        if (slot < 4) return;
        const int footer = FooterBits(slot);
        const std::uint32_t low = distance - SlotBase(slot);
        if (slot < kFirstDirectSlot) {
            m_coder.ReverseTree(m_model.middle[slot - 4], footer, low);
        } else {
            m_coder.Direct(footer - kAlignBits, low >> kAlignBits);
            m_coder.ReverseTree(m_model.align, kAlignBits, low & ((1u << kAlignBits) - 1));
        }
    }

    const std::vector<std::uint8_t>& m_data;
    RangeEncoder m_coder;
    Model m_model;
    int m_state = 0;
    // All zero means the byte before, so repeats can be tried before any match has been coded.
    std::uint32_t m_rep[kRepeats] = {0, 0, 0, 0};
};

// Whether a match of `length` at `distance` is worth more than literals.
bool Worthwhile(const Found& m) {
    // A new match needs at least 3 bytes. A 3-byte match counts only below distance 2^14 and a
    // 4-byte match only below 2^20.
    return m.length >= 3 && !(m.length == 3 && m.distance >= (1u << 14)) && !(m.length == 4 && m.distance >= (1u << 20));
}

}  // namespace

std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& data, const std::vector<std::size_t>& ends) {
    std::vector<std::size_t> bounds(ends);
    bounds.push_back(data.size());
    std::sort(bounds.begin(), bounds.end());
    Matcher matcher(data);
    Encoder encoder(data);
    std::size_t pos = 0;
    std::size_t bound = 0;
    // Moves bound to the first boundary above at; pos only grows, so bound only moves forward and
    // duplicate ends are passed over. The room left up to that boundary is capped at 273. For
    // example, ends {100} at position 95 gives 5.
    auto limitAt = [&](std::size_t at) {
        while (bounds[bound] <= at && bound + 1 < bounds.size()) ++bound;
        const std::size_t room = bounds[bound] > at ? bounds[bound] - at : 0;
        return static_cast<int>(std::min<std::size_t>(room, kMaxMatch));
    };
    // Tries each remembered distance that points inside the data so far. Ties keep the lowest
    // index, because only a strictly longer length replaces best.
    auto bestRepeat = [&](std::size_t at, int limit, int& which) {
        int best = 0;
        for (int r = 0; r < kRepeats; ++r) {
            const std::uint32_t d = encoder.Repeats()[r];
            if (d >= at) continue;
            const int length = matcher.Common(at - d - 1, at, limit);
            if (length > best) {
                best = length;
                which = r;
            }
        }
        return best;
    };
    while (pos < data.size()) {
        const int limit = limitAt(pos);
        // Inserting first means the chains hold every position before pos.
        matcher.InsertUpTo(pos);
        int which = 0;
        const int repeat = bestRepeat(pos, limit, which);
        const Found main = matcher.Longest(pos, limit);
        // A repeat codes no distance, so it wins when it is within 1 byte of the new match, within
        // 2 if the new distance is at least 512, or within 3 if it is at least 32768. For example,
        // repeat 5 against a match of 7 at distance 1000 takes the repeat.
        if (repeat >= kMinMatch &&
            (repeat + 1 >= main.length || (repeat + 2 >= main.length && main.distance >= 512) ||
             (repeat + 3 >= main.length && main.distance >= 32768))) {
            encoder.Repeat(pos, which, repeat);
            pos += static_cast<std::size_t>(repeat);
            continue;
        }
        if (!Worthwhile(main)) {
            encoder.Literal(pos);
            ++pos;
            continue;
        }
        // A longer match one byte on is worth a literal now.
        if (main.length < limit && pos + 1 < data.size()) {
            matcher.InsertUpTo(pos + 1);
            const int nextLimit = limitAt(pos + 1);
            const Found next = matcher.Longest(pos + 1, nextLimit);
            int nextWhich = 0;
            const int nextRepeat = bestRepeat(pos + 1, nextLimit, nextWhich);
            // Emits a literal if the next match is 2 or more bytes longer. It also does so if the
            // next match is 1 longer and not much farther away: with main distance 10, next
            // distances up to 1407 pass. A repeat at pos + 1 that is one or more bytes longer also
            // triggers it. The next step searches again from the new position.
            if ((Worthwhile(next) && (next.length > main.length + 1 ||
                                      (next.length == main.length + 1 && next.distance >> 7 <= main.distance))) ||
                nextRepeat >= main.length + 1) {
                encoder.Literal(pos);
                ++pos;
                continue;
            }
        }
        encoder.Match(pos, main.distance, main.length);
        pos += static_cast<std::size_t>(main.length);
    }
    return encoder.Finish();
}

}  // namespace pack
