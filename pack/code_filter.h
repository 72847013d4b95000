// Makes x86 code pack better: the 32-bit operand of each near call and jump (E8, E9) is
// relative to the instruction, so calls to one function all differ; stored as the
// absolute target they repeat. Only operands within 16 MiB either way are changed, and
// the changed ones stay in that form, so the unfilter finds the same instructions and
// data that merely looks like one comes back as it was. Portable: no <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pack {

void FilterCode(std::uint8_t* data, std::size_t size);
void UnfilterCode(std::uint8_t* data, std::size_t size);

}  // namespace pack
