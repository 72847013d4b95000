// Decoding a picture file with what Windows has, looked up at run time and never
// imported: the Windows Imaging Component where it exists (PNG, JPEG, GIF, BMP, TIFF and
// whatever else it has codecs for), else the OLE picture loader (BMP, JPEG, GIF on every
// Windows since 95 with Internet Explorer 4). The picture is scaled with the saver's own
// scaler while it is read a band of rows at a time, to the texture's power-of-two sides.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A picture scaled to a texture's first level: bottom-up blue-green-red rows of
// DibStride(width, 3) bytes.
struct ScaledPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;
};

enum class PictureLoader { Imaging, OlePicture };

// Decodes the picture at `path` with `loader` and scales it to power-of-two sides of at
// most `maxSide`. `header` is the file's first bytes: a picture whose header claims more
// than PictureSizeAcceptable allows is refused before any decoding. False, with why in
// `why`, when the loader is missing or cannot read it.
bool DecodePicture(const std::string& path, const std::vector<std::uint8_t>& header, PictureLoader loader,
                   int maxSide, ScaledPicture& out, std::string& why);

// True, with why in `why`, when a picture of width x height is more than the saver reads.
bool TooLarge(long long width, long long height, std::string& why);
// True, with why in `why`, when the file's first bytes `header` claim such a picture.
bool HeaderClaimsTooMuch(const std::vector<std::uint8_t>& header, std::string& why);

// The file extensions of the pictures this Windows can read, comma-separated as the
// Imaging Component gives them (".png,.jpg,.jpeg"): those of its decoders where it
// exists, else the OLE loader's.
std::string ReadablePictureTypes();
