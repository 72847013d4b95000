// A picture file made ready for the texture step: its scaled copy in the user's local
// application data folder (Brindlecroft\Whirlmark\Pictures), read in place, made when it
// is missing or the picture's path, size or time no longer match it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "packed_dib.h"

// The sides of a picture's texture: powers of two of at most this many pixels.
constexpr int kPictureTextureSide = 1024;

// The rows of a prepared picture: a mapped copy, or the decoded rows where no copy could
// be written. Released with the object.
class PictureRows {
public:
    PictureRows() = default;
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    const PackedDibView& View() const { return view_; }

private:
    friend bool PreparePicture(const std::string&, PictureRows&, std::string&);
    void Release();
    PackedDibView view_;
    HANDLE mapping_ = nullptr;
    const void* base_ = nullptr;
    std::vector<unsigned char> decoded_;
};

// Makes `rows` the picture at `path` scaled to the texture's sides: its copy when there is
// a good one, else decoded now (and the copy written). False, with the reason in `why`,
// when the path is empty or the file cannot be read as a picture: missing, a folder, on a
// drive that is gone or does not answer within a second, empty, damaged, or claiming more
// pixels than the saver reads. Never shows a message.
bool PreparePicture(const std::string& path, PictureRows& rows, std::string& why);

// The folder the copies are kept in, with a trailing backslash; made when missing. Empty
// when there is none.
std::string PictureCopyFolder();
