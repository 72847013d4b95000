// Starting, watching and ending the picture worker; see picture_worker.h.
#include "picture_worker.h"

#include <cstdio>

namespace {

// A function-local static, so a program set by SetPictureWorkerProgram stays for every later
// Start; empty means the saver's own program.
std::string& WorkerProgram() {
    static std::string program;
    return program;
}

// GetModuleFileNameA returns the length it copied, and a length that fills the whole buffer means
// the path was cut, so that case gives an empty string and Start then fails.
std::string OwnProgram() {
    char path[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return n > 0 && n < sizeof path ? std::string(path, n) : std::string();
}

// What the worker wrote: its reason, at most a line or two.
std::string ReadAnswer(HANDLE output) {
    std::string answer;
    char buffer[512];
    DWORD got = 0;
    // Reads until the pipe reports its end, which happens once the worker has exited because the
    // saver holds no writing end. It stops after about 4096 bytes (one more 512-byte read may pass
    // that).
    while (answer.size() < 4096 && ReadFile(output, buffer, sizeof buffer, &got, nullptr) && got > 0)
        answer.append(buffer, got);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Trailing line ends are stripped, so "no room\r\n" from TellPictureSaver comes back as "no
    // room".
    return answer;
}

}  // namespace

void SetPictureWorkerProgram(const std::string& program) { WorkerProgram() = program; }

// For example, "pic.bmp" and worker 1234 give "pic.bmp.1234.new".
std::string WorkerCopyFile(const std::string& copyFile, DWORD workerId) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%lu.new", static_cast<unsigned long>(workerId));
    return copyFile + suffix;
}

void TellPictureSaver(const std::string& why) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::string line = why + "\r\n";
    DWORD wrote = 0;
    // An empty reason writes nothing, so the saver reads an empty answer.
    if (out && out != INVALID_HANDLE_VALUE && !why.empty())
        WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
}

bool PictureWorker::Start(const std::string& path, const std::string& copyFile) {
    // Releases any earlier worker's handles before the fields are overwritten.
    LetGo();
    const std::string program = WorkerProgram().empty() ? OwnProgram() : WorkerProgram();
    if (program.empty()) return false;
    // The worker's standard output is the writing end of a pipe; only that end is
    // inherited (Windows 95 has no SetHandleInformation, so the reading end is made
    // uninheritable by duplicating it).
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return false;
    // Replaces the inheritable reading end with an uninheritable duplicate in output_;
    // DUPLICATE_CLOSE_SOURCE closes the original, so on failure both ends are closed by hand.
    if (!DuplicateHandle(GetCurrentProcess(), read, GetCurrentProcess(), &output_, 0, FALSE,
                         DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE)) {
        CloseHandle(read);
        CloseHandle(write);
        output_ = nullptr;
        return false;
    }
    std::string line = "\"" + program + "\" /copy-picture " + path;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = write;  // only its answer: not its errors, which could fill the pipe
    PROCESS_INFORMATION process{};
    // Inheriting handles (TRUE) is how the writing end reaches the worker as its standard output.
    const BOOL started = CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE,
                                        CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                                        &startup, &process);
    // The saver's copy of the writing end is closed at once, whether or not the start worked.
    // Otherwise ReadAnswer would never see the pipe end and would block forever.
    CloseHandle(write);
    if (!started) {
        CloseHandle(output_);
        output_ = nullptr;
        return false;
    }
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    id_ = process.dwProcessId;
    // The start tick is kept for the limit; the unsigned subtraction in Ended still works when
    // GetTickCount wraps.
    started_ = GetTickCount();
    copyFile_ = copyFile;
    return true;
}

bool PictureWorker::Ended(DWORD ms, WorkerEnd& end, std::string& why) {
    if (!process_) return false;
    // A timed-out wait reports "not ended" until the limit passes. After that the worker is
    // terminated with TookTooLong as its code and given up to 5 s to go.
    if (WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) {
        if (GetTickCount() - started_ < kPictureWorkerLimitMs) return false;
        TerminateProcess(process_, static_cast<UINT>(WorkerEnd::TookTooLong));
        WaitForSingleObject(process_, 5000);
    }
    // Preset so that a failed GetExitCodeProcess reads as a timeout. STILL_ACTIVE remains when a
    // terminated worker has not yet gone.
    DWORD code = static_cast<DWORD>(WorkerEnd::TookTooLong);
    GetExitCodeProcess(process_, &code);
    // Only codes 0 to 2 map to themselves. Code 3 (TookTooLong), STILL_ACTIVE and any crash code
    // such as 0xC0000005 all become CannotRead.
    end = code <= static_cast<DWORD>(WorkerEnd::CannotKeep) ? static_cast<WorkerEnd>(code) : WorkerEnd::CannotRead;
    if (code == static_cast<DWORD>(WorkerEnd::TookTooLong) || code == STILL_ACTIVE) {
        // Not read from: a worker that would not end still holds the pipe open.
        why = "took longer than a minute to read";
    } else if (code <= static_cast<DWORD>(WorkerEnd::CannotKeep)) {
        why = ReadAnswer(output_);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "could not be read (the picture reader stopped with 0x%08lX)",
                      static_cast<unsigned long>(code));
        why = text;
    }
    LetGo();
    // Removes the worker's temporary name. A worker that moved its copy into place left nothing
    // there.
    DeleteFileA(WorkerCopyFile(copyFile_, id_).c_str());  // one that stopped half way
    return true;
}

void PictureWorker::LetGo() {
    if (process_) CloseHandle(process_);
    if (output_) CloseHandle(output_);
    // Reset, so a second LetGo or the destructor closes nothing twice. The worker itself is not
    // stopped.
    process_ = output_ = nullptr;
}
