// Picture files before any decoder: the format and size their headers claim (hostile
// claims refused), and the scaled copies kept per user (used only when they match the
// picture and every row lies inside them).
#include "picture_copy.h"
#include "picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// APP0's length 0x0006 counts its own two bytes and the four of "JFIF", so stepping by it lands on
// the 0xFF fill bytes before the 0xC0 frame marker.
Bytes Jpeg(int width, int height) {
    // SOI, an APP0 segment to step over, then a baseline frame header.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xFF,
               0xFF, 0xC0, 0x00, 0x11, 0x08};
    // Height comes before width, each high byte first. For example, 4000 is stored as 0x0F then
    // 0xA0.
    b.push_back(static_cast<std::uint8_t>(height >> 8));
    b.push_back(static_cast<std::uint8_t>(height));
    b.push_back(static_cast<std::uint8_t>(width >> 8));
    b.push_back(static_cast<std::uint8_t>(width));
    // The zeros supply the rest of the frame segment after the width.
    b.resize(b.size() + 12, 0);
    return b;
}
}  // namespace

TEST(PictureHeader, FormatsAndClaimedSizes) {
    const PictureHeader jpeg = ReadPictureHeader(Jpeg(6000, 4000).data(), Jpeg(6000, 4000).size());
    EXPECT_EQ(jpeg.format, PictureFormat::Jpeg);
    EXPECT_EQ(jpeg.width, 6000);
    EXPECT_EQ(jpeg.height, 4000);

    // After the signature comes the IHDR chunk, whose length is 13, with width and height as
    // big-endian 32-bit values (0x7530 each).
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                 0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30};  // 30000 x 30000
    const PictureHeader p = ReadPictureHeader(png.data(), png.size());
    EXPECT_EQ(p.format, PictureFormat::Png);
    EXPECT_EQ(p.width, 30000);
    // The claimed size is still reported; whether it is acceptable is a separate check.
    EXPECT_FALSE(PictureSizeAcceptable(p.width, p.height));

    // GIF width and height are little-endian after "GIF89a": 0x0140 is 320 and 0xF0 is 240.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00};
    EXPECT_EQ(ReadPictureHeader(gif.data(), gif.size()).width, 320);
    EXPECT_EQ(ReadPictureHeader(gif.data(), gif.size()).height, 240);

    Bytes bmp(54, 0);
    // Offset 14 holds the info header size, 40. Width at offset 18 is little-endian 0x0280, which
    // is 640.
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 0x80, bmp[19] = 2;  // 640 wide
    // Height bytes 0xFFFFFE20 are -480, and the reported height is its magnitude.
    bmp[22] = 0x20, bmp[23] = 0xFE, bmp[24] = 0xFF, bmp[25] = 0xFF;         // -480: top-down
    EXPECT_EQ(ReadPictureHeader(bmp.data(), bmp.size()).format, PictureFormat::Bmp);
    EXPECT_EQ(ReadPictureHeader(bmp.data(), bmp.size()).height, 480);
}

TEST(PictureHeader, DamagedOrUnknownHeadersClaimNothing) {
    EXPECT_EQ(ReadPictureHeader(nullptr, 0).format, PictureFormat::Unknown);
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(ReadPictureHeader(text.data(), text.size()).format, PictureFormat::Unknown);
    Bytes jpeg = Jpeg(100, 100);
    // No prefix of a 100-wide header may claim more than 100.
    for (std::size_t cut = 0; cut < jpeg.size(); ++cut)
        EXPECT_LE(ReadPictureHeader(jpeg.data(), cut).width, 100) << cut;
    // Byte 5 is APP0's low length byte, so this makes the length 0.
    jpeg[5] = 0x00;  // a segment length below 2 ends the walk
    EXPECT_EQ(ReadPictureHeader(jpeg.data(), jpeg.size()).width, 0);
    EXPECT_TRUE(PictureSizeAcceptable(6000, 4000));
    EXPECT_FALSE(PictureSizeAcceptable(8000, 8000));
    EXPECT_FALSE(PictureSizeAcceptable(0, 10));
}

TEST(PictureCopy, MatchingCopyIsReadInPlace) {
    // A copy matches only this path, file size and 64-bit time.
    const PictureKey key{"C:\\Pictures\\Holiday.jpg", 123456, 0x01D9ABCDEF012345ull};
    Bytes copy = PictureCopyHeader(key, 8, 4);
    const std::size_t rowsAt = copy.size();
    // The rows take 8 pixels times 3 bytes, which is 24 and needs no padding, times 4 rows.
    copy.resize(rowsAt + 8 * 3 * 4, 0x42);
    PackedDibView view;
    ASSERT_TRUE(ReadPictureCopy(copy.data(), copy.size(), key, 1024, view));
    // The view points into the buffer itself, right after the header.
    EXPECT_EQ(view.pixels, copy.data() + rowsAt);
    EXPECT_EQ(view.width, 8);
    EXPECT_EQ(view.height, 4);
    EXPECT_EQ(view.stride, 24);
    EXPECT_EQ(rowsAt % 4, 0u);
}

TEST(PictureCopy, StaleOrDamagedCopiesAreNotUsed) {
    const PictureKey key{"C:\\a.png", 10, 20};
    Bytes copy = PictureCopyHeader(key, 4, 4);
    copy.resize(copy.size() + 4 * 3 * 4, 0);
    PackedDibView view;
    PictureKey changed = key;
    changed.time = 21;
    EXPECT_FALSE(ReadPictureCopy(copy.data(), copy.size(), changed, 1024, view));
    changed = key;
    changed.size = 11;
    EXPECT_FALSE(ReadPictureCopy(copy.data(), copy.size(), changed, 1024, view));
    changed = key;
    changed.path = "C:\\b.png";
    EXPECT_FALSE(ReadPictureCopy(copy.data(), copy.size(), changed, 1024, view));
    EXPECT_FALSE(ReadPictureCopy(copy.data(), copy.size() - 1, key, 1024, view));  // a row cut short
    // The limit of 2 is smaller than the copy's 4-pixel sides.
    EXPECT_FALSE(ReadPictureCopy(copy.data(), copy.size(), key, 2, view));         // larger than asked
    for (std::size_t cut = 0; cut < 40; ++cut) EXPECT_FALSE(ReadPictureCopy(copy.data(), cut, key, 1024, view));
    // Rows of 9 bytes padded to 12 make the size right, so only the width rule refuses this copy.
    Bytes odd = PictureCopyHeader(key, 3, 4);  // not a power of two
    odd.resize(odd.size() + 12 * 4, 0);
    EXPECT_FALSE(ReadPictureCopy(odd.data(), odd.size(), key, 1024, view));
    // The last refused call leaves no pixels in the view.
    EXPECT_EQ(view.pixels, nullptr);
}

TEST(PictureCopy, NamesIgnoreLetterCaseOnly) {
    EXPECT_EQ(PictureCopyName("C:\\Photos\\Sea.JPG"), PictureCopyName("c:\\photos\\sea.jpg"));
    EXPECT_NE(PictureCopyName("C:\\Photos\\Sea.JPG"), PictureCopyName("C:\\Photos\\Sea2.JPG"));
    // The name is 20 characters even for a one-character path.
    EXPECT_EQ(PictureCopyName("x").size(), 20u);
}

TEST(PictureHeader, PicturesCutShortAreTold) {
    // A JPEG is whole when an FF D9 end marker is present, even with trailing bytes after it. A
    // final lone 0xFF does not count.
    const Bytes jpegEnd = {0x12, 0xFF, 0xD9}, jpegCut = {0x12, 0x34, 0xFF};
    const Bytes jpegTrailer = {0xFF, 0xD9, 'c', 'a', 'm'};
    EXPECT_TRUE(PictureLooksWhole(PictureFormat::Jpeg, jpegEnd.data(), jpegEnd.size()));
    EXPECT_TRUE(PictureLooksWhole(PictureFormat::Jpeg, jpegTrailer.data(), jpegTrailer.size()));
    EXPECT_FALSE(PictureLooksWhole(PictureFormat::Jpeg, jpegCut.data(), jpegCut.size()));
    const Bytes pngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82, 0, 0};
    EXPECT_TRUE(PictureLooksWhole(PictureFormat::Png, pngEnd.data(), pngEnd.size()));
    // Seven bytes stop before "IEND" is complete.
    EXPECT_FALSE(PictureLooksWhole(PictureFormat::Png, pngEnd.data(), 7));
    // A GIF is whole only when 0x3B is the last byte, and a BMP is counted whole even with no
    // bytes.
    const Bytes gifEnd = {0x00, 0x3B}, gifCut = {0x3B, 0x2C};
    EXPECT_TRUE(PictureLooksWhole(PictureFormat::Gif, gifEnd.data(), gifEnd.size()));
    EXPECT_FALSE(PictureLooksWhole(PictureFormat::Gif, gifCut.data(), gifCut.size()));
    EXPECT_TRUE(PictureLooksWhole(PictureFormat::Bmp, nullptr, 0));
}
