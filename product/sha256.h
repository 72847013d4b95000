// SHA-256 of a byte string, for the seal that tells Setup's own journal from one another
// program wrote. Portable: no <windows.h>.
#pragma once

#include <string>

namespace product {

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

}  // namespace product
