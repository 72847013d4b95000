// The files a single-file Setup carries: a table of names and sizes, then one LZ stream
// of all of them in the table's order (programs through the code filter), so later files
// find their matches in earlier ones. Portable: no <windows.h>.
//
//   "WMPL" 1 <count>  0 0                      magic, format, number of files, reserved
//   per file: <name length> <name> <flags> <size> <CRC-32 of its bytes>
//                                               flags bit 0: a program (code filter);
//                                               numbers are 4 bytes, little-endian
//   <stream size, 4 bytes> <stream>             to the end of the payload
//
// Reading checks every length against what is there; a file is unpacked only as far as
// the stream must go for it, into one buffer of the sum of the sizes (at most kMaxTotal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "unpack.h"

namespace pack {

constexpr std::size_t kMaxFiles = 16;
constexpr std::size_t kMaxName = 64;
constexpr std::uint64_t kMaxTotal = 256u << 20;
constexpr std::uint8_t kMagic[4] = {'W', 'M', 'P', 'L'};
constexpr std::uint8_t kFormat = 1;
constexpr std::uint8_t kProgramFlag = 1;

struct CarriedFile {
    std::string name;
    std::size_t size = 0;
    std::size_t offset = 0;  // in the unpacked stream
    bool program = false;
    std::uint32_t crc = 0;
};

// The CRC-32 (polynomial 0xEDB88320) of `size` bytes at `data`.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

class Payload {
public:
    // Reads the table of `size` bytes at `data`, which must outlive this object. False
    // when it is not a payload or is damaged.
    bool Open(const std::uint8_t* data, std::size_t size);
    const std::vector<CarriedFile>& Files() const { return m_files; }
    // The file of that name (exactly), or null.
    const CarriedFile* Find(const std::string& name) const;
    // The bytes of `file` as they were packed. False when the stream is damaged, the
    // bytes do not match their CRC, or memory is short.
    bool Extract(const CarriedFile& file, std::vector<std::uint8_t>& bytes);
    // The sum of the files' sizes: the memory Extract takes for the stream.
    std::size_t Total() const { return m_total; }

private:
    const std::uint8_t* m_stream = nullptr;
    std::size_t m_streamSize = 0;
    std::size_t m_total = 0;
    std::vector<CarriedFile> m_files;
    std::unique_ptr<std::uint8_t[]> m_out;  // not cleared: pages are touched as they fill
    std::unique_ptr<Unpacker> m_unpacker;
};

}  // namespace pack
