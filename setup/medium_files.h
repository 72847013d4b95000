// Where Setup reads the files it installs. The single-file download carries them inside
// Setup.exe (a resource made by payload_pack, pack/payload.h) and writes them straight
// to their places; the medium's Setup finds them beside itself. Either way a file is
// named by its path beside Setup.exe, so the plan, the change list, the journal and the
// log read the same.
#pragma once

#include <cstdint>
#include <string>

namespace setup {

// Whether this Setup carries its files.
bool CarriesFiles();

// The size of the medium's file at `path`; 0 when it is missing.
std::uint64_t MediumFileSize(const std::string& path);

// All bytes of the medium's file at `path`.
bool ReadMediumFile(const std::string& path, std::string& bytes);

// Makes `target` a copy of the medium's file at `path`, with plain attributes (a file
// beside Setup may be read-only, as on a CD); a carried file is written through to disk.
bool CopyMediumFile(const std::string& path, const std::string& target);

}  // namespace setup
