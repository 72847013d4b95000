// Picture copies kept per user and read in place; see picture_cache.h.
#include "picture_cache.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "module.h"
#include "picture_copy.h"
#include "picture_decoder.h"
#include "picture_header.h"
#include "scene_view.h"

namespace {

// The first bytes of a picture, enough for every header ReadPictureHeader knows.
constexpr DWORD kHeaderBytes = 64 * 1024;
// How long the file may take to answer (a network drive whose server is gone).
constexpr DWORD kProbeMs = 1000;

// What the probe thread finds out about the picture file. Shared by the thread and the
// caller; whichever lets go last frees it, so a probe that never returns costs nothing
// more than its thread.
struct Probe {
    LONG owners = 2;
    std::string path;
    bool found = false;
    bool folder = false;
    PictureKey key;
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> tail;  // the last bytes, up to kHeaderBytes

    void Leave() {
        if (InterlockedDecrement(&owners) == 0) delete this;
    }
};

DWORD WINAPI RunProbe(void* parameter) {
    Probe& probe = *static_cast<Probe*>(parameter);
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const HANDLE file = CreateFileA(probe.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    SetErrorMode(oldMode);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(file, &info)) {
            probe.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            probe.key.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
            probe.key.time = static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 |
                             info.ftLastWriteTime.dwLowDateTime;
            try {
                probe.header.resize(kHeaderBytes);
                DWORD got = 0;
                if (ReadFile(file, probe.header.data(), kHeaderBytes, &got, nullptr)) {
                    probe.header.resize(got);
                    probe.found = true;
                }
                // The end of the file, to tell a picture cut short.
                const std::uint64_t size = probe.key.size;
                const DWORD tailBytes = size < kHeaderBytes ? static_cast<DWORD>(size) : kHeaderBytes;
                const std::uint64_t from = size - tailBytes;
                LONG high = static_cast<LONG>(from >> 32);
                probe.tail.resize(tailBytes);
                got = 0;
                SetLastError(NO_ERROR);
                if (probe.found && tailBytes &&
                    (SetFilePointer(file, static_cast<LONG>(from & 0xFFFFFFFFu), &high, FILE_BEGIN) !=
                         INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR) &&
                    ReadFile(file, probe.tail.data(), tailBytes, &got, nullptr))
                    probe.tail.resize(got);
                else
                    probe.tail.clear();
            } catch (const std::bad_alloc&) {
                probe.found = false;
            }
        }
        CloseHandle(file);
    } else {
        probe.folder = (GetFileAttributesA(probe.path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                       GetFileAttributesA(probe.path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    probe.Leave();
    return 0;
}

// Size, time and first bytes of the picture file, within kProbeMs.
bool ProbePicture(const std::string& path, PictureKey& key, std::vector<std::uint8_t>& header, std::string& why) {
    Probe* probe = new Probe;
    probe->path = path;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RunProbe, probe, 0, &id);
    if (!thread) {
        delete probe;
        why = "cannot be looked at";
        return false;
    }
    const bool answered = WaitForSingleObject(thread, kProbeMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    bool ok = false;
    if (!answered) {
        why = "did not answer within a second (a drive that is gone?)";
    } else if (probe->folder) {
        why = "is a folder";
    } else if (!probe->found) {
        why = "cannot be opened (missing, or on a drive that is gone)";
    } else if (probe->key.size == 0) {
        why = "is empty";
    } else if (!PictureLooksWhole(ReadPictureHeader(probe->header.data(), probe->header.size()).format,
                                  probe->tail.data(), probe->tail.size())) {
        why = "is cut short (its end is missing)";
    } else {
        key = probe->key;
        key.path = path;
        header.swap(probe->header);
        ok = true;
    }
    probe->Leave();
    return ok;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

// The user's local application data folder; the roaming one or the temp folder where the
// shell knows none (Windows 95 and NT 4.0 without a newer shell).
std::string UserDataFolder() {
    using SpecialFolder = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);
    static const Module& shell = *new Module(Module::FromSystemDirectory("shell32.dll"));
    const auto special = shell.Find<SpecialFolder>("SHGetSpecialFolderPathA");
    char path[MAX_PATH] = "";
    constexpr int kLocalAppData = 0x1C, kAppData = 0x1A;
    if (special && (special(nullptr, path, kLocalAppData, TRUE) || special(nullptr, path, kAppData, TRUE)))
        return WithSlash(path);
    const DWORD n = GetTempPathA(sizeof path, path);
    return n > 0 && n < sizeof path ? WithSlash(path) : std::string();
}

std::string ReadableFolder(const std::string& base) {
    std::string folder = base;
    for (const char* part : {"Brindlecroft\\", "Whirlmark\\", "Pictures\\"}) {
        folder += part;
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : std::string();
}

// Writes the copy under `temporary` and then moves it into place, so a copy is never half
// written; false when the folder cannot take it.
bool WriteCopy(const std::string& file, const std::string& temporary, const PictureKey& key,
               const ScaledPicture& picture) {
    const std::vector<std::uint8_t> header = PictureCopyHeader(key, picture.width, picture.height);
    const HANDLE out = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0, wroteRows = 0;
    const bool written =
        WriteFile(out, header.data(), static_cast<DWORD>(header.size()), &wrote, nullptr) && wrote == header.size() &&
        WriteFile(out, picture.rows.data(), static_cast<DWORD>(picture.rows.size()), &wroteRows, nullptr) &&
        wroteRows == picture.rows.size();
    CloseHandle(out);
    DeleteFileA(file.c_str());
    if (written && MoveFileA(temporary.c_str(), file.c_str())) return true;
    DeleteFileA(temporary.c_str());
    return false;
}

// Decodes the picture with the Imaging Component, else the OLE picture loader.
bool Decode(const std::string& path, const std::vector<std::uint8_t>& header, ScaledPicture& picture,
            std::string& why) {
    std::string imagingWhy;
    if (DecodePicture(path, header, PictureLoader::Imaging, kPictureTextureSide, picture, imagingWhy) ||
        DecodePicture(path, header, PictureLoader::OlePicture, kPictureTextureSide, picture, why))
        return true;
    // The Imaging Component's reason, unless it is missing and the OLE loader tried.
    if (imagingWhy.find("no Imaging Component") == std::string::npos) why = imagingWhy;
    return false;
}

}  // namespace

PictureRows::~PictureRows() { Release(); }

void PictureRows::Release() {
    if (base_) UnmapViewOfFile(base_);
    if (mapping_) CloseHandle(mapping_);
    base_ = nullptr;
    mapping_ = nullptr;
    decoded_.clear();
    view_ = PackedDibView{};
}

std::string PictureCopyFolder() {
    static const std::string folder = ReadableFolder(UserDataFolder());
    return folder;
}

namespace {
// Maps the copy at `file` into `rows` when it is a good copy of `key`'s picture.
bool MapCopy(const std::string& file, const PictureKey& key, HANDLE& mapping, const void*& base, PackedDibView& view) {
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD size = GetFileSize(handle, nullptr);
    mapping = size && size != INVALID_FILE_SIZE ? CreateFileMappingA(handle, nullptr, PAGE_READONLY, 0, 0, nullptr)
                                                : nullptr;
    CloseHandle(handle);
    base = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (base && ReadPictureCopy(base, size, key, kPictureTextureSide, view)) return true;
    if (base) UnmapViewOfFile(base);
    if (mapping) CloseHandle(mapping);
    base = nullptr;
    mapping = nullptr;
    return false;
}
}  // namespace

PictureProgress PicturePreparation::Start(const std::string& path, PictureRows& rows, std::string& why) {
    rows.Release();
    worker_.LetGo();
    path_ = path;
    if (path.empty()) {
        why = "is not set";
        return PictureProgress::Failed;
    }
    std::vector<std::uint8_t> header;
    if (!ProbePicture(path, key_, header, why)) return PictureProgress::Failed;
    if (HeaderClaimsTooMuch(header, why)) return PictureProgress::Failed;
    const std::string folder = PictureCopyFolder();
    file_ = folder.empty() ? std::string() : folder + PictureCopyName(path);
    if (!file_.empty() && MapCopy(file_, key_, rows.mapping_, rows.base_, rows.view_)) return PictureProgress::Ready;
    if (!file_.empty() && worker_.Start(path, file_)) return PictureProgress::Pending;

    // No copy can be kept, or no worker started: decoded here, and used as decoded.
    return DecodeHere(path, header, rows, why);
}

PictureProgress PicturePreparation::DecodeHere(const std::string& path, const std::vector<std::uint8_t>& header,
                                               PictureRows& rows, std::string& why) {
    ScaledPicture picture;
    if (!Decode(path, header, picture, why)) return PictureProgress::Failed;
    rows.decoded_.swap(picture.rows);
    rows.view_.pixels = rows.decoded_.data();
    rows.view_.width = picture.width;
    rows.view_.height = picture.height;
    rows.view_.bytesPerPixel = 3;
    rows.view_.stride = DibStride(picture.width, 3);
    return PictureProgress::Ready;
}

PictureProgress PicturePreparation::Continue(DWORD ms, PictureRows& rows, std::string& why) {
    WorkerEnd end = WorkerEnd::CannotRead;
    std::string said;
    if (!worker_.Ended(ms, end, said)) return PictureProgress::Pending;
    // Another worker may have made the same copy first: a good copy is all that counts.
    rows.Release();
    if (MapCopy(file_, key_, rows.mapping_, rows.base_, rows.view_)) return PictureProgress::Ready;
    if (end == WorkerEnd::CannotKeep) {
        // The worker could read the picture: so can the saver, only without a copy.
        std::vector<std::uint8_t> header;
        if (!ProbePicture(path_, key_, header, why)) return PictureProgress::Failed;
        return DecodeHere(path_, header, rows, why);
    }
    why = end == WorkerEnd::MadeCopy || said.empty() ? "could not be kept: its copy was not made" : said;
    return PictureProgress::Failed;
}

namespace {
DWORD WINAPI EndWorkerInTime(void*) {
    Sleep(kPictureWorkerLimitMs);
    ExitProcess(static_cast<UINT>(WorkerEnd::TookTooLong));
}
}  // namespace

int RunPictureWorker(const char* path) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Whatever a decoder does with the file, the worker ends in time.
    DWORD id = 0;
    const HANDLE watchdog = CreateThread(nullptr, 0, EndWorkerInTime, nullptr, 0, &id);
    if (watchdog) CloseHandle(watchdog);
    const std::string picture = path ? path : "";
    PictureKey key;
    std::vector<std::uint8_t> header;
    std::string why;
    const std::string folder = PictureCopyFolder();
    ScaledPicture scaled;
    if (picture.empty()) {
        why = "is not set";
    } else if (!ProbePicture(picture, key, header, why) || !Decode(picture, header, scaled, why)) {
    } else if (folder.empty()) {
        TellPictureSaver("could not be kept: there is no folder for its copy");
        return static_cast<int>(WorkerEnd::CannotKeep);
    } else {
        const std::string file = folder + PictureCopyName(picture);
        if (WriteCopy(file, WorkerCopyFile(file, GetCurrentProcessId()), key, scaled))
            return static_cast<int>(WorkerEnd::MadeCopy);
        TellPictureSaver("could not be kept: its copy could not be written in " + folder);
        return static_cast<int>(WorkerEnd::CannotKeep);
    }
    TellPictureSaver(why);
    return static_cast<int>(WorkerEnd::CannotRead);
}
