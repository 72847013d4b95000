// The saver's picture worker: a process of its own (the saver started again as
// "/copy-picture <path>") that decodes one picture and writes its scaled copy. The
// decoder's memory (a whole frame at full size for a large JPEG) and whatever a decoder
// does with a hostile file stay in the worker: the saver only waits for it, as long as
// it likes, and reads the copy it leaves. A worker the saver stops waiting for (the saver
// closed before the copy was made) finishes the copy for the next start.
#pragma once

#include <windows.h>

#include <string>

// The longest a worker may take; it ends itself then, and the saver ends it too.
constexpr DWORD kPictureWorkerLimitMs = 60000;

// How a worker ends: the copy made; the picture not read (it says why); read, but no copy
// could be kept (a full disk, a folder in the copy's way: the saver reads it itself); or
// ended by its own watchdog at kPictureWorkerLimitMs.
enum class WorkerEnd { MadeCopy = 0, CannotRead = 1, CannotKeep = 2, TookTooLong = 3 };

class PictureWorker {
public:
    PictureWorker() = default;
    ~PictureWorker() { LetGo(); }
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Starts the worker for `path`, whose copy goes to `copyFile`. False when no process
    // could be started.
    bool Start(const std::string& path, const std::string& copyFile);
    // Whether the worker has ended, waiting at most `ms` for it. A worker past
    // kPictureWorkerLimitMs is ended here. Once ended, `end` is how, and `why` what it
    // said (for a worker that crashed, its exit code).
    bool Ended(DWORD ms, WorkerEnd& end, std::string& why);
    // The worker's process, to wait for among other things; null when none runs.
    HANDLE Process() const { return process_; }
    // Stops waiting: a worker still running finishes on its own (within its limit).
    void LetGo();

private:
    HANDLE process_ = nullptr;
    HANDLE output_ = nullptr;  // the reading end of the worker's standard output
    DWORD id_ = 0;
    DWORD started_ = 0;
    std::string copyFile_;
};

// The program started as the worker: this process's own, unless set (tests that run the
// saver's parts in a process of their own set the saver's program).
void SetPictureWorkerProgram(const std::string& program);

// The name a worker writes its copy under before moving it into place: one per worker,
// so workers never write into each other's files, and left by none that ends early.
std::string WorkerCopyFile(const std::string& copyFile, DWORD workerId);

// What the worker tells the saver: `why` on its standard output.
void TellPictureSaver(const std::string& why);
