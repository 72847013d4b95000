// Picture headers: format and claimed size; see picture_header.h.
#include "picture_header.h"

#include <cstdint>
#include <cstring>

namespace {
using Bytes = const std::uint8_t*;
// Big-endian readers for PNG and JPEG fields, little-endian ones for GIF and BMP. All give
// unsigned 32-bit values.
std::uint32_t Big16(Bytes p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t Big32(Bytes p) { return Big16(p) << 16 | Big16(p + 2); }
std::uint32_t Little16(Bytes p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t Little32(Bytes p) { return Little16(p) | Little16(p + 2) << 16; }

// A side as the header gives it, or 0 when it is out of any range the saver takes.
int Side(long long value) { return value > 0 && value <= 0x7FFFFFFF ? static_cast<int>(value) : 0; }

// Walks the markers from just after the two-byte start and stops at the first frame marker. Width
// and height stay 0 when none is found within `size` bytes.
PictureHeader Jpeg(Bytes p, std::size_t size) {
    PictureHeader header{PictureFormat::Jpeg, 0, 0};
    std::size_t at = 2;
    // Markers: 0xFF, a code, and (but for the stand-alone ones) a length that counts itself.
    while (at + 4 <= size) {
        if (p[at] != 0xFF) return header;
        const std::uint8_t code = p[at + 1];
        // A fill byte advances one byte, so the next 0xFF starts the marker.
        if (code == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts itself but not the marker: at 2 with length 16, the next marker is at
        // 2+2+16 = 20.
        const std::size_t length = Big16(p + at + 2);
        if (length < 2) return header;
        // Frame codes are those from 0xC0 to 0xCF other than the three excluded.
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            if (at + 9 > size || length < 7) return header;
            // One byte after the length is skipped; height then width follow as big-endian 16-bit
            // values.
            header.height = Side(Big16(p + at + 5));
            header.width = Side(Big16(p + at + 7));
            return header;
        }
        if (code == 0xDA || code == 0xD9) return header;  // image data before any frame header
        at += 2 + length;
    }
    return header;
}
}  // namespace

PictureHeader ReadPictureHeader(const void* data, std::size_t size) {
    const auto* p = static_cast<Bytes>(data);
    PictureHeader header;
    if (!p) return header;
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return Jpeg(p, size);
    if (size >= 24 && std::memcmp(p, kPng, 8) == 0) {
        header.format = PictureFormat::Png;
        // Sides are read only when the first chunk is IHDR; otherwise the format is known but the
        // size is left 0.
        if (std::memcmp(p + 12, "IHDR", 4) == 0) {
            header.width = Side(Big32(p + 16));
            header.height = Side(Big32(p + 20));
        }
        return header;
    }
    if (size >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) {
        header.format = PictureFormat::Gif;
        header.width = Side(Little16(p + 6));
        header.height = Side(Little16(p + 8));
        return header;
    }
    if (size >= 26 && p[0] == 'B' && p[1] == 'M') {
        header.format = PictureFormat::Bmp;
        const std::uint32_t infoSize = Little32(p + 14);
        // An info size of 13 to 39 matches neither branch, and the sides stay 0.
        if (infoSize == 12) {  // the OS/2 core header: 16-bit sides
            header.width = Side(Little16(p + 18));
            header.height = Side(Little16(p + 20));
        } else if (infoSize >= 40 && size >= 26) {
            const auto height = static_cast<std::int32_t>(Little32(p + 22));  // below zero: top-down
            header.width = Side(static_cast<std::int32_t>(Little32(p + 18)));
            // A negative height (a top-down bitmap) is taken by its magnitude: -480 gives 480.
            header.height = Side(height < 0 ? -static_cast<long long>(height) : height);
        }
    }
    return header;
}

bool PictureSizeAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool PictureLooksWhole(PictureFormat format, const void* tail, std::size_t size) {
    const auto* p = static_cast<Bytes>(tail);
    // With no tail bytes, only formats with no end marker checked here count as whole.
    if (!p) return format == PictureFormat::Unknown || format == PictureFormat::Bmp;
    std::size_t end = size;
    if (format != PictureFormat::Jpeg)
        while (end > 0 && p[end - 1] == 0) --end;
    switch (format) {
    case PictureFormat::Jpeg:
        // JPEG counts as whole when the end-marker pair appears anywhere in the tail, not only as
        // the last two bytes.
        for (std::size_t i = size; i >= 2; --i)
            if (p[i - 2] == 0xFF && p[i - 1] == 0xD9) return true;
        return false;
    case PictureFormat::Png:
        // The last chunk's type sits 8 bytes before the end, followed by its 4-byte CRC.
        return end >= 12 && std::memcmp(p + end - 8, "IEND", 4) == 0;
    case PictureFormat::Gif:
        return end >= 1 && p[end - 1] == 0x3B;
    default:
        return true;
    }
}
