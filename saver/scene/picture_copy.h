// The scaled copy of a picture file that the saver keeps per user, so that later starts
// read it in place instead of decoding the picture again. Portable: the file's layout,
// its name and the check that a copy still belongs to the picture. The copy is the
// texture's first level, bottom-up blue-green-red rows, after a header naming the picture
// by path, size and last-write time; a copy that does not match, or whose rows do not all
// lie in the file, is never used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "packed_dib.h"

// What a copy is kept for: the picture's full path, size in bytes and last-write time.
struct PictureKey {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t time = 0;
};

// The header of a copy of `key`'s picture scaled to width x height, 3 bytes a pixel; the
// rows (DibStride(width, 3) bytes each) follow it.
std::vector<std::uint8_t> PictureCopyHeader(const PictureKey& key, int width, int height);

// The rows of the copy in `data` (`size` bytes) when it is a copy of `key`'s picture, its
// sides are powers of two of at most `maxSide` and every row lies inside it; false
// otherwise.
bool ReadPictureCopy(const void* data, std::size_t size, const PictureKey& key, int maxSide, PackedDibView& view);

// The copy's file name for a picture path: the same for paths that differ only in the case
// of ASCII letters, different (as far as a 64-bit hash goes) for any others.
std::string PictureCopyName(const std::string& path);
