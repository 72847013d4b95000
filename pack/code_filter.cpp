// The call and jump operand filter; see code_filter.h.
#include "code_filter.h"

namespace pack {

namespace {

// Operands are kept as 25-bit signed numbers: a top byte of 00 or FF.
constexpr std::uint32_t kMask = (1u << 25) - 1;

void Convert(std::uint8_t* data, std::size_t size, bool forward) {
    // Every E8 or E9 is taken for an instruction and its operand skipped, converted or
    // not, so no later conversion changes a byte an earlier decision looked at.
    for (std::size_t i = 0; i + 5 <= size;) {
        if (data[i] != 0xE8 && data[i] != 0xE9) {
            ++i;
            continue;
        }
        std::uint8_t* operand = data + i + 1;
        i += 5;
        if (operand[3] != 0x00 && operand[3] != 0xFF) continue;
        std::uint32_t v = operand[0] | (operand[1] << 8) | (operand[2] << 16) | (static_cast<std::uint32_t>(operand[3]) << 24);
        const std::uint32_t here = static_cast<std::uint32_t>(i);
        v = (forward ? v + here : v - here) & kMask;
        if (v & (1u << 24)) v |= ~kMask;
        for (int b = 0; b < 4; ++b) operand[b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
}

}  // namespace

void FilterCode(std::uint8_t* data, std::size_t size) { Convert(data, size, true); }
void UnfilterCode(std::uint8_t* data, std::size_t size) { Convert(data, size, false); }

}  // namespace pack
