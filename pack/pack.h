// The packer: LZ77 over a window as large as the data, coded with the adaptive model of
// lz_model.h. Runs on the build machine (and in the tests); Setup only unpacks.
// Portable: no <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pack {

// Packs `data`. No match runs across a boundary in `ends` (offsets into `data`), so an
// unpacker that stops at one of them has every byte before it and no more; a match may
// still come from any byte before its position.
std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& data, const std::vector<std::size_t>& ends = {});

}  // namespace pack
