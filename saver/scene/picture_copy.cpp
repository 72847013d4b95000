// Scaled picture copies; see picture_copy.h.
#include "picture_copy.h"

#include <cstring>

#include "scene_view.h"

namespace {
constexpr char kMagic[4] = {'W', 'M', 'P', 'C'};
constexpr std::uint32_t kVersion = 1;
// magic, version, size, time, width, height, path length
constexpr std::size_t kFixedSize = 4 + 4 + 8 + 8 + 4 + 4 + 4;

// Put writes the low byte first and Get reads the same order back, so the layout does not depend
// on the machine's byte order: Put(out, 0x0102, 2) appends 0x02, then 0x01.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
std::uint64_t Get(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}
// Rounds up to a multiple of 4 (37 becomes 40, 40 stays 40), so the rows after the header start
// 4-byte aligned.
std::size_t Padded(std::size_t n) { return (n + 3) / 4 * 4; }
bool PowerOfTwo(std::uint64_t n) { return n && !(n & (n - 1)); }
}  // namespace

// The fixed part is 36 bytes, then the path, zero-padded: a 21-byte path gives 57 bytes, padded to
// 60.
std::vector<std::uint8_t> PictureCopyHeader(const PictureKey& key, int width, int height) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    Put(out, kVersion, 4);
    Put(out, key.size, 8);
    Put(out, key.time, 8);
    Put(out, static_cast<std::uint32_t>(width), 4);
    Put(out, static_cast<std::uint32_t>(height), 4);
    Put(out, key.path.size(), 4);
    out.insert(out.end(), key.path.begin(), key.path.end());
    out.resize(Padded(out.size()), 0);
    return out;
}

bool ReadPictureCopy(const void* data, std::size_t size, const PictureKey& key, int maxSide, PackedDibView& view) {
    view = PackedDibView{};
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (!p || size < kFixedSize || std::memcmp(p, kMagic, 4) != 0 || Get(p + 4, 4) != kVersion ||
        Get(p + 8, 8) != key.size || Get(p + 16, 8) != key.time)
        return false;
    const std::uint64_t width = Get(p + 24, 4), height = Get(p + 28, 4), pathLength = Get(p + 32, 4);
    // The path is compared byte for byte, case included. A copy whose file name matches through
    // case folding, but whose stored path differs in case, is rejected.
    if (!PowerOfTwo(width) || !PowerOfTwo(height) || maxSide < 1 || width > static_cast<std::uint64_t>(maxSide) ||
        height > static_cast<std::uint64_t>(maxSide) || pathLength != key.path.size() ||
        size - kFixedSize < pathLength || std::memcmp(p + kFixedSize, key.path.data(), pathLength) != 0)
        return false;
    const std::size_t rowsAt = Padded(kFixedSize + pathLength);
    const int stride = DibStride(static_cast<int>(width), 3);
    // Dividing instead of multiplying stride by height keeps the test from overflowing. A
    // 1024-wide copy has rows of 3072 bytes and needs height x 3072 bytes after rowsAt.
    if (rowsAt > size || (size - rowsAt) / static_cast<std::size_t>(stride) < height) return false;
    view.pixels = p + rowsAt;
    view.width = static_cast<int>(width);
    view.height = static_cast<int>(height);
    view.bytesPerPixel = 3;
    view.stride = stride;
    return true;
}

std::string PictureCopyName(const std::string& path) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
    for (char c : path) {
        // Only ASCII A-Z are folded to lower case; every other byte is hashed as it stands.
        const unsigned char u = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hash = (hash ^ u) * 0x100000001b3ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    // Fills the name from its last character back, one nibble at a time, so the 16 lowercase hex
    // digits read most significant first.
    for (int i = 15; i >= 0; --i, hash >>= 4) name[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return name + ".pic";
}
