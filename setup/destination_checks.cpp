// Setup's checks before anything changes; see destination_checks.h.
#include "destination_checks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "ansi_code_page.h"
#include "folder_paths.h"
#include "foreign_items.h"
#include "install_journal.h"
#include "install_layout.h"
#include "journalled_machine.h"
#include "layout_check.h"
#include "machine_places.h"
#include "medium_files.h"
#include "module.h"
#include "registry_key.h"
#include "space_rules.h"
#include "version_file.h"

namespace setup {

using product::IsAnsiLeadByte;

namespace {

// Pointer type for GetDiskFreeSpaceExA. DriveFreeSpace looks the function up at run time and falls
// back to cluster counts when kernel32.dll does not export it.
typedef BOOL(WINAPI* GetDiskFreeSpaceExAProc)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// True for any existing file or folder at `path`. Any failure to read its attributes counts as
// absent.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Takes the size from the directory entry without opening the file. Returns 0 when nothing is
// found, so a missing file and an empty one give the same size.
std::uint64_t SizeOf(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    FindClose(find);
    // Joins the two 32-bit halves. For example, high 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

// Reads the whole file in 64 KiB chunks. Returns false when the file cannot be opened, a read
// fails, or the content grows past `limit`. `bytes` is cleared only after the open succeeds, so a
// failed open leaves it untouched.
bool ReadAll(const std::string& path, std::string& bytes, std::size_t limit) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // `ok` keeps ReadFile's result. A successful read of 0 bytes is end of file and ends the loop
    // with `ok` still true.
    while ((ok = ReadFile(f, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0) {
        bytes.append(buffer, got);
        // The size is checked after each append. With limit 100, a 150-byte file arrives in one
        // read, 150 > 100, and the call fails with the partial bytes left in `bytes`.
        if (bytes.size() > limit) {
            ok = false;
            break;
        }
    }
    CloseHandle(f);
    return ok;
}

namespace {

// Whether the file at `path` holds the bytes of the medium's file at `medium`.
bool SameBytes(const std::string& path, const std::string& medium) {
    // Comparing sizes first avoids reading both files when their lengths already differ.
    if (SizeOf(path) != MediumFileSize(medium)) return false;
    std::string x, y;
    // The files count as equal only when both reads succeed and the bytes match.
    return ReadAll(path, x) && ReadMediumFile(medium, y) && x == y;
}

// The target of the shortcut `link`; "" when it cannot be loaded.
std::string ShortcutTarget(const std::string& link) {
    std::string target;
    // S_FALSE, returned when COM is already initialised, also counts as SUCCEEDED. Each successful
    // call is therefore balanced by the CoUninitialize below.
    HRESULT init = CoInitialize(nullptr);
    IShellLinkA* shell = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shell)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            char text[MAX_PATH] = "";
            // IPersistFile::Load takes a wide path, so the ANSI path is converted with the ANSI
            // code page. If any step fails, `target` stays empty.
            if (MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH) > 0 &&
                SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
                target = text;
            file->Release();
        }
        shell->Release();
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return target;
}

// "DataRoot" or "ProgramFolder" as an older install recorded them; "" when missing.
std::string RecordedLocation(const char* name) {
    // An older install's location, read from the settings key under HKEY_CURRENT_USER.
    return RegistryKey::Open(HKEY_CURRENT_USER, layout::kSettingsKey).ReadText(name);
}

// `recorded` is true only when a record was passed and that record says it created `item`.
ItemInTheWay InTheWay(const std::string& path, const product::InstallRecord* record, product::Item item,
                  bool plainlyOurs) {
    ItemInTheWay i;
    i.path = path;
    i.exists = Exists(path);
    i.recorded = record && record->Created(item);
    i.plainlyOurs = plainlyOurs;
    return i;
}

// The path of the item FirstForeign picks, or empty when it picks none.
std::string Found(const std::vector<ItemInTheWay>& items) {
    const ItemInTheWay* foreign = FirstForeign(items);
    return foreign ? foreign->path : std::string();
}

}  // namespace

// The saver is sized on its own because it goes to the system folder, while the other files go to
// the install folder. The install record, which is not on the medium, is counted as one byte
// before OnDisk.
MediumSizes MeasureMedium(const std::string& sourceDir) {
    MediumSizes sizes;
    sizes.saver = OnDisk(MediumFileSize(sourceDir + layout::kSaverFile));
    for (const char* name : {layout::kUninstaller, layout::kLicense, layout::kReadme})
        sizes.others += OnDisk(MediumFileSize(sourceDir + name));
    sizes.others += OnDisk(1);  // the install record
    return sizes;
}

// Returns the bytes available to the caller. A failed query gives 0, which reads as a full drive.
// In the fallback, 1000 free clusters × 8 sectors × 512 bytes give 4096000.
std::uint64_t DriveFreeSpace(const std::string& root) {
    if (auto getFree = Module::Loaded("kernel32.dll").Find<GetDiskFreeSpaceExAProc>("GetDiskFreeSpaceExA")) {
        ULARGE_INTEGER available, total, totalFree;
        if (!getFree(root.c_str(), &available, &total, &totalFree)) return 0;
        return available.QuadPart;
    }
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    return static_cast<std::uint64_t>(freeClusters) * sectorsPerCluster * bytesPerSector;
}

// Free space is queried once per DriveNeed, in the same order, so ShortDrive can pair each need
// with its figure.
std::string ShortOfSpace(const std::string& sourceDir, const std::string& systemDir,
                         const std::string& installDir) {
    MediumSizes sizes = MeasureMedium(sourceDir);
    std::vector<DriveNeed> needs = SpaceNeeds(product::VolumeRoot(systemDir, IsAnsiLeadByte), sizes.saver,
                                              product::VolumeRoot(installDir, IsAnsiLeadByte), sizes.others,
                                              IsAnsiLeadByte);
    std::vector<std::uint64_t> free;
    for (const DriveNeed& need : needs) free.push_back(DriveFreeSpace(need.root));
    return ShortDrive(needs, free, IsAnsiLeadByte);
}

// Returns nullopt with no refusal when `folder` is empty or holds no record file. A record that is
// too large, unreadable or outside this machine's places gives nullopt with the reason in
// `refusal`. The refusal is cleared first so no earlier reason is left behind.
std::optional<product::InstallRecord> ReadRecordIn(const std::string& folder, std::string* refusal) {
    if (refusal) refusal->clear();
    std::string text;
    const std::string path = product::WithSlash(folder, IsAnsiLeadByte) + product::kRecordFile;
    if (folder.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    // Setup's record is a few hundred bytes; a planted one could be any size.
    std::optional<product::InstallRecord> record =
        ReadAll(path, text, kMostRecordBytes) ? product::ReadRecord(text) : std::nullopt;
    // An empty reason from RecordOutsideLayout means every place the record names fits the layout,
    // and only then is the record returned.
    const std::string why =
        record ? product::RecordOutsideLayout(*record, product::PlacesOnThisMachine(product::WithSlash(folder, IsAnsiLeadByte)))
               : std::string("it is not an install record");
    if (why.empty()) return record;
    if (refusal) *refusal = why;
    return std::nullopt;
}

// Lists every item Setup would write in the system and install folders, each with evidence that it
// is Setup's own. Returns the first foreign path, or empty when there is none.
std::string ForeignInDestination(const std::string& sourceDir, const std::string& systemDir,
                                 const std::string& installDir) {
    using product::Item;
    const std::optional<product::InstallRecord> record = ReadRecordIn(installDir);
    const product::InstallRecord* r = record ? &*record : nullptr;
    const std::string dataRoot = RecordedLocation(layout::kDataRootValue);
    std::vector<ItemInTheWay> items;
    const std::string saver = systemDir + layout::kSaverFile;
    // The record vouches for the saver only when it names this same saver path.
    const bool saverRecorded = r && product::SamePath(r->saverPath, saver, IsAnsiLeadByte);
    items.push_back(InTheWay(saver, saverRecorded ? r : nullptr, Item::Saver,
                         SameBytes(saver, sourceDir + layout::kSaverFile) ||
                             product::FileCompany(saver) == "Brindlecroft"));
    const std::pair<const char*, Item> files[] = {
        {layout::kUninstaller, Item::Uninstaller}, {layout::kLicense, Item::License}, {layout::kReadme, Item::Readme}};
    for (const auto& f : files) {
        const std::string path = installDir + f.first;
        items.push_back(InTheWay(path, r, f.second,
                             SameBytes(path, sourceDir + f.first) ||
                                 AtRecordedLocation(path, dataRoot, "", IsAnsiLeadByte)));
    }
    // A record that is not ours is someone else's file of that name.
    const std::string recordPath = installDir + product::kRecordFile;
    ItemInTheWay recordItem;
    recordItem.path = recordPath;
    recordItem.exists = Exists(recordPath);
    // Any record that ReadRecordIn accepted makes the record file Setup's own.
    recordItem.plainlyOurs = r != nullptr || AtRecordedLocation(recordPath, dataRoot, "", IsAnsiLeadByte);
    items.push_back(recordItem);
    // A journal Setup did not seal is never written over: it is someone else's.
    ItemInTheWay journal;
    journal.path = installDir + product::kJournalFile;
    journal.exists = Exists(journal.path);
    // The journal is Setup's own only when ForeignJournalIn reports nothing in the folder.
    journal.plainlyOurs = ForeignJournalIn(installDir).empty();
    items.push_back(journal);
    return Found(items);
}

std::string ForeignInProgramFolder(const std::string& installDir,
                                   const std::string& programFolder) {
    using product::Item;
    if (programFolder.empty()) return std::string();
    // The record vouches for the shortcuts only when its program folder is this same folder.
    const std::optional<product::InstallRecord> record = ReadRecordIn(installDir);
    const product::InstallRecord* r =
        record && product::SamePath(record->programFolder, programFolder, IsAnsiLeadByte) ? &*record : nullptr;
    const std::string recorded = RecordedLocation(layout::kProgramFolderValue);
    std::vector<ItemInTheWay> items;
    const Item links[] = {Item::UninstallLink, Item::ReadmeLink, Item::LicenseLink};
    // The order of `links` must match the order of layout::kShortcuts.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string path = programFolder + layout::kShortcuts[i].link;
        bool exists = Exists(path);
        items.push_back(InTheWay(path, r, links[i],
                             exists && (product::LiesIn(ShortcutTarget(path), installDir, IsAnsiLeadByte) ||
                                        AtRecordedLocation(path, "", recorded, IsAnsiLeadByte))));
    }
    return Found(items);
}

std::string DestinationPathProblem(const std::string& installDir) {
    // The folder must be absolute and stay at least 16 characters shorter than layout::kMaxPath.
    if (product::IsAbsoluteFolder(installDir, IsAnsiLeadByte) && installDir.size() + 16 < layout::kMaxPath)
        return std::string();
    return "Please enter the full path of a folder, such as C:\\Program Files\\Whirlmark or "
           "\\\\server\\share\\Whirlmark.";
}

}  // namespace setup
