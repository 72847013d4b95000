// The payload's table and its files; see payload.h.
#include "payload.h"

#include <algorithm>
#include <new>

#include "code_filter.h"

namespace pack {

namespace {

// A cursor over a bounded buffer. Each read checks the bytes left before moving, and a read that
// fails leaves the position where it was.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Bytes(std::size_t n, const std::uint8_t*& at) {
        // Compares against what is left instead of adding to m_pos, so no sum can overflow; m_pos
        // never passes m_size.
        if (n > m_size - m_pos) return false;
        at = m_data + m_pos;
        m_pos += n;
        return true;
    }
    bool Byte(std::uint8_t& b) {
        const std::uint8_t* at = nullptr;
        if (!Bytes(1, at)) return false;
        b = *at;
        return true;
    }
    bool Word(std::uint32_t& v) {
        const std::uint8_t* at = nullptr;
        if (!Bytes(4, at)) return false;
        v = at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
        return true;
    }
    std::size_t Left() const { return m_size - m_pos; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Rejects control characters, both slashes and the colon, so a name carries no directory or drive
// part.
bool NameIsPlain(const std::uint8_t* name, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (name[i] < 0x20 || name[i] == '\\' || name[i] == '/' || name[i] == ':') return false;
    return true;
}

}  // namespace

// Clears the previous table and unpacker first, so a failed Open leaves nothing usable behind.
// Each file's offset is the sum of the sizes of the files before it.
bool Payload::Open(const std::uint8_t* data, std::size_t size) {
    m_files.clear();
    m_unpacker.reset();
    m_out.reset();
    m_total = 0;
    if (!data) return false;
    Reader r(data, size);
    const std::uint8_t* magic = nullptr;
    std::uint8_t format = 0, count = 0, reserved = 0;
    if (!r.Bytes(4, magic) || !std::equal(kMagic, kMagic + 4, magic) || !r.Byte(format) || format != kFormat ||
        !r.Byte(count) || count == 0 || count > kMaxFiles || !r.Byte(reserved) || !r.Byte(reserved))
        return false;
    std::uint64_t total = 0;
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t length = 0, flags = 0;
        const std::uint8_t* name = nullptr;
        std::uint32_t fileSize = 0, crc = 0;
        if (!r.Byte(length) || length == 0 || length > kMaxName || !r.Bytes(length, name) ||
            !NameIsPlain(name, length) || !r.Byte(flags) || (flags & ~kProgramFlag) || !r.Word(fileSize) ||
            !r.Word(crc)) {
            m_files.clear();
            return false;
        }
        CarriedFile file;
        file.name.assign(reinterpret_cast<const char*>(name), length);
        file.size = fileSize;
        file.offset = static_cast<std::size_t>(total);
        file.program = (flags & kProgramFlag) != 0;
        file.crc = crc;
        total += fileSize;
        // The total is kept in 64 bits and checked after each file, so sizes of up to 4 GiB cannot
        // wrap it. A repeated name is refused, since Find would only ever return the first one.
        if (total > kMaxTotal || Find(file.name)) {
            m_files.clear();
            return false;
        }
        m_files.push_back(file);
    }
    std::uint32_t streamSize = 0;
    // The stream must take up exactly the rest of the payload. m_stream points into data and is
    // not copied.
    if (!r.Word(streamSize) || streamSize != r.Left() || !r.Bytes(streamSize, m_stream)) {
        m_files.clear();
        return false;
    }
    m_streamSize = streamSize;
    m_total = static_cast<std::size_t>(total);
    return true;
}

const CarriedFile* Payload::Find(const std::string& name) const {
    for (const CarriedFile& file : m_files)
        if (file.name == name) return &file;
    return nullptr;
}

// The unpacker and its buffer are made on the first call and kept. Later calls continue the stream
// from where it stopped, and files earlier in the table are already in place. A run may stop
// beyond end but never short of it.
bool Payload::Extract(const CarriedFile& file, std::vector<std::uint8_t>& bytes) {
    if (file.offset > m_total || file.size > m_total - file.offset) return false;
    if (!m_unpacker) {
        try {
            // A total of 0 still allocates one byte.
            m_out.reset(new std::uint8_t[m_total ? m_total : 1]);
            m_unpacker.reset(new Unpacker(m_stream, m_streamSize, m_out.get(), m_total));
        } catch (const std::bad_alloc&) {
            m_out.reset();
            return false;
        }
    }
    const std::size_t end = file.offset + file.size;
    if (!m_unpacker->Run(end) || m_unpacker->Done() < end) return false;
    try {
        bytes.assign(m_out.get() + file.offset, m_out.get() + end);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Programs were filtered before packing and their CRC was taken of the original bytes, so the
    // filter is undone before the check.
    if (file.program) UnfilterCode(bytes.data(), bytes.size());
    return Crc32(bytes.data(), bytes.size()) == file.crc;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static std::uint32_t table[256];
    // Entry 1 of this table is nonzero once it has been filled, so a zero there means it is still
    // empty.
    if (table[1] == 0) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
            table[n] = c;
        }
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ table[(crc ^ data[i]) & 0xFF];
    return ~crc;
}

}  // namespace pack
