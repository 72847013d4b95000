// Making a payload; see payload_maker.h.
#include "payload_maker.h"

#include "code_filter.h"
#include "pack.h"
#include "payload.h"

namespace pack {

namespace {

void PutWord(std::vector<std::uint8_t>& out, std::size_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// Writes each table entry while it appends the file's bytes to one buffer. The CRC is taken before
// FilterCode changes the copy, matching Extract, which unfilters and then checks. ends records
// where each file stops, so Pack never lets a match cross into the next file. The count and each
// name length are stored as single bytes.
std::vector<std::uint8_t> MakePayload(const std::vector<FileToCarry>& files) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kFormat);
    out.push_back(static_cast<std::uint8_t>(files.size()));
    out.push_back(0);
    out.push_back(0);
    std::vector<std::uint8_t> all;
    std::vector<std::size_t> ends;
    for (const FileToCarry& file : files) {
        out.push_back(static_cast<std::uint8_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.end());
        out.push_back(file.program ? kProgramFlag : 0);
        PutWord(out, file.bytes.size());
        PutWord(out, Crc32(file.bytes.data(), file.bytes.size()));
        const std::size_t start = all.size();
        all.insert(all.end(), file.bytes.begin(), file.bytes.end());
        if (file.program) FilterCode(all.data() + start, file.bytes.size());
        ends.push_back(all.size());
    }
    const std::vector<std::uint8_t> stream = Pack(all, ends);
    // PutWord writes only the low 4 bytes of the size.
    PutWord(out, stream.size());
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

}  // namespace pack
