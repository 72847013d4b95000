// A picture file made ready for the texture step: its scaled copy in the user's local
// application data folder (Brindlecroft\Whirlmark\Pictures), read in place, made by the
// picture worker (picture_worker.h) when it is missing or the picture's path, size or
// time no longer match it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "packed_dib.h"
#include "picture_copy.h"
#include "picture_worker.h"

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
    friend class PicturePreparation;
    void Release();
    PackedDibView view_;
    HANDLE mapping_ = nullptr;
    const void* base_ = nullptr;
    std::vector<unsigned char> decoded_;
};

enum class PictureProgress { Ready, Failed, Pending };

// One picture on its way to the texture step. Never shows a message.
class PicturePreparation {
public:
    // Starts making `rows` the picture at `path` scaled to the texture's sides. Ready at
    // once from a good copy; Failed, with the reason in `why`, when the path is empty or
    // the file cannot be used: missing, a folder, on a drive that is gone or does not
    // answer within a second, empty, cut short, or claiming more pixels than the saver
    // reads. Otherwise Pending while a worker makes the copy; where no worker can run or
    // no copy can be kept, the picture is decoded here and then, Ready or Failed.
    PictureProgress Start(const std::string& path, PictureRows& rows, std::string& why);
    // While Pending, waits at most `ms` for the worker: then Ready with its copy in
    // `rows`, or Failed with what it said (a picture it cannot decode, one it was ended
    // for taking too long). A picture the worker read but could not keep a copy of is
    // decoded here, and Ready as decoded.
    PictureProgress Continue(DWORD ms, PictureRows& rows, std::string& why);
    // The worker's process while Pending (to wait for with other things); else null.
    HANDLE WaitHandle() const { return worker_.Process(); }
    // Stops waiting: a worker still running finishes the copy for the next start.
    void LetGo() { worker_.LetGo(); }

private:
    PictureProgress DecodeHere(const std::string& path, const std::vector<std::uint8_t>& header, PictureRows& rows,
                               std::string& why);

    std::string path_;
    std::string file_;  // the copy's file
    PictureKey key_;
    PictureWorker worker_;
};

// The worker's whole run for the picture at `path` ("/copy-picture <path>"): its exit code
// is how it ended (WorkerEnd), and why, when not with the copy, is told to the saver.
int RunPictureWorker(const char* path);

// The folder the copies are kept in, with a trailing backslash; made when missing. Empty
// when there is none.
std::string PictureCopyFolder();
