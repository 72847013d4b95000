// What the first bytes of a picture file say about it, before any decoder sees it: the
// format and the size its header claims. Portable. A picture whose header claims more
// than the saver would decode is refused here, without a decoder ever asking for the
// memory.
#pragma once

#include <cstddef>

enum class PictureFormat { Unknown, Bmp, Jpeg, Gif, Png };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0;  // as the header claims; 0 when it does not say
    int height = 0;
};

// The format and size of the picture whose first `size` bytes are `data` (the first 64
// KiB are plenty: a JPEG's frame header is looked for marker by marker within them).
PictureHeader ReadPictureHeader(const void* data, std::size_t size);

// Whether the last `size` bytes of a file in `format` end it as a whole picture does: a
// JPEG's end-of-image marker, a PNG's IEND chunk, a GIF's trailer, each perhaps followed by
// zero padding (a JPEG by anything, as cameras append). A file cut short fails; other
// formats pass, their decoders find a short file themselves. Some decoders would draw a
// cut picture's missing part grey instead of failing.
bool PictureLooksWhole(PictureFormat format, const void* tail, std::size_t size);

// Largest picture the saver decodes: each side and the pixel count (enough for a
// 48-megapixel camera).
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 50LL * 1000 * 1000;

// True when a picture of width x height may be decoded.
bool PictureSizeAcceptable(long long width, long long height);
