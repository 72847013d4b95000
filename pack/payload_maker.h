// Making the payload a single-file Setup carries (payload.h), on the build machine.
// Portable: no <windows.h>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct FileToCarry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool program = false;
};

// The payload carrying `files`, in that order.
std::vector<std::uint8_t> MakePayload(const std::vector<FileToCarry>& files);

}  // namespace pack
