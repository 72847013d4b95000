// The files Setup installs, carried or beside it; see medium_files.h.
#include "medium_files.h"

#include <windows.h>

#include <vector>

#include "ansi_chars.h"
#include "ansi_code_page.h"
#include "destination_checks.h"
#include "payload.h"
#include "resource.h"

namespace setup {

namespace {

// Unknown until the first lookup; Damaged means the resource exists but Open rejected it.
enum class Carried { Unknown, Yes, No, Damaged };

// The payload in this program's resources, read once; it is used where the resource
// section maps it, never copied.
pack::Payload* Payload(Carried* state = nullptr) {
    static pack::Payload payload;
    static Carried carried = Carried::Unknown;
    // The resource is looked up once per process; later calls return the cached state.
    if (carried == Carried::Unknown) {
        // Set first, so a failure to find, load or lock the resource leaves No.
        carried = Carried::No;
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_CARRIED_FILES), MAKEINTRESOURCEA(10));  // RT_RCDATA
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        if (data) {
            // Open is given the resource's own memory, which stays mapped while the module is
            // loaded.
            carried = payload.Open(static_cast<const std::uint8_t*>(data), SizeofResource(nullptr, found))
                          ? Carried::Yes
                          : Carried::Damaged;
        }
    }
    if (state) *state = carried;
    return carried == Carried::Yes ? &payload : nullptr;
}

// The carried file named as `path` is, or null. A Setup whose payload is damaged carries
// nothing usable, and does not fall back on files that happen to lie beside it.
const pack::CarriedFile* CarriedAs(const std::string& path) {
    pack::Payload* payload = Payload();
    if (!payload) return nullptr;
    const std::size_t slash = product::LastSlash(path, product::IsAnsiLeadByte);
    // Only the part after the last slash is looked up: "D:\SETUP\README.TXT" is found as
    // "README.TXT".
    return payload->Find(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool Extract(const pack::CarriedFile& file, std::vector<std::uint8_t>& bytes) {
    pack::Payload* payload = Payload();
    return payload && payload->Extract(file, bytes);
}

bool WriteThrough(const std::string& target, const std::vector<std::uint8_t>& bytes) {
    HANDLE f = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty bytes skip WriteFile, leaving an empty file.
    bool ok = bytes.empty() ||
              (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size());
    ok = FlushFileBuffers(f) && ok;
    ok = CloseHandle(f) && ok;
    // Any failure deletes the partly written target.
    if (!ok) DeleteFileA(target.c_str());
    return ok;
}

}  // namespace

bool CarriesFiles() {
    Carried state = Carried::Unknown;
    Payload(&state);
    // Damaged counts as carrying, so a damaged Setup fails every lookup instead of reading files
    // beside it.
    return state != Carried::No;
}

std::uint64_t MediumFileSize(const std::string& path) {
    if (CarriesFiles()) {
        const pack::CarriedFile* file = CarriedAs(path);
        return file ? file->size : 0;
    }
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    FindClose(find);
    // The high and low halves combine into the 64-bit size.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool ReadMediumFile(const std::string& path, std::string& bytes) {
    if (!CarriesFiles()) return ReadAll(path, bytes);
    const pack::CarriedFile* file = CarriedAs(path);
    std::vector<std::uint8_t> carried;
    if (!file || !Extract(*file, carried)) return false;
    bytes.assign(carried.begin(), carried.end());
    return true;
}

bool CopyMediumFile(const std::string& path, const std::string& target) {
    if (CarriesFiles()) {
        const pack::CarriedFile* file = CarriedAs(path);
        std::vector<std::uint8_t> bytes;
        return file && Extract(*file, bytes) && WriteThrough(target, bytes);
    }
    // FALSE lets the copy overwrite an existing target.
    if (!CopyFileA(path.c_str(), target.c_str(), FALSE)) return false;
    // Clears attributes such as read-only that came with the source.
    return SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
}

}  // namespace setup
