// Machine inspection for the install and removal tests; see install_checks.h.
#include "install_checks.h"

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>

#include "wine_test.h"

namespace ic {

namespace {

// Walked by characters (CharPrevA, CharNextA): a case may run in a double-byte code page,
// where the second byte of a character can be 0x5C.
std::string WithSlash(std::string path) {
    // CharPrevA finds the last whole character; "C:\x" gains a backslash, "C:\x\" is kept, and ""
    // becomes "\".
    if (path.empty() || *CharPrevA(path.c_str(), path.c_str() + path.size()) != '\\') path += '\\';
    return path;
}

}  // namespace

std::string SystemDir() {
    char buffer[MAX_PATH];
    // The length returned leaves out the terminating null, so the string is cut there.
    UINT n = GetSystemDirectoryA(buffer, MAX_PATH);
    return WithSlash(std::string(buffer, n));
}

std::string CommonPrograms() {
    char buffer[MAX_PATH] = "";
    // The buffer starts empty, so if SHGetFolderPathA fails the result is just "\".
    SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, buffer);
    return WithSlash(buffer);
}

// "..\" is left in the path, not collapsed; Windows resolves it when the path is opened.
std::string BuiltMedium() { return wt::BinDir() + "..\\medium\\"; }

#ifndef WHIRL_SINGLE_SETUP_FILE
#error "WHIRL_SINGLE_SETUP_FILE names the single-file Setup (cmake/single_setup.cmake)"
#endif
// The macro is a string literal, joined to "..\" at compile time; the #error stops the build if it
// is not defined.
std::string BuiltSingleSetup() { return wt::BinDir() + "..\\" WHIRL_SINGLE_SETUP_FILE; }

// The copy may overwrite one already there; folder must end in "\" because the file name is
// appended directly.
std::string SingleSetupAlone(const std::string& folder, const std::string& source) {
    MakeFolders(folder);
    const std::string path = folder + WHIRL_SINGLE_SETUP_FILE;
    return CopyFileA(source.c_str(), path.c_str(), FALSE) ? path : std::string();
}

bool ReadBytes(const std::string& path, std::string& bytes) {
    // When the file cannot be opened, bytes keeps whatever it held before.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // The loop ends at end of file, when ReadFile reports zero bytes, or on a failed read, which
    // alone makes the result false.
    while ((ok = ReadFile(f, buffer, sizeof buffer, &got, nullptr)) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(f);
    return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    // CREATE_ALWAYS replaces any file already there, and no sharing is allowed while writing.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as a failure, as well as a failed call.
    bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(f);
    return ok;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    // A folder at the path gives false here, and FolderExists gives false for a file.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeFolders(const std::string& folder) {
    const std::string path = WithSlash(folder);
    // Starting after the first three characters skips a drive root such as "C:\"; each later
    // backslash makes the path up to it. "C:\Games\Whirl mark\" makes "C:\Games", then
    // "C:\Games\Whirl mark". Failures, such as a level that already exists, are ignored.
    for (const char* c = path.c_str() + (path.size() < 3 ? path.size() : 3); *c; c = CharNextA(c))
        if (*c == '\\') CreateDirectoryA(path.substr(0, c - path.c_str()).c_str(), nullptr);
}

bool CopyFolderFiles(const std::string& from, const std::string& to) {
    MakeFolders(to);
    WIN32_FIND_DATAA data;
    // Only the top level is copied: subfolders are skipped.
    HANDLE find = FindFirstFileA((WithSlash(from) + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // "&& ok" keeps copying after a failure while still returning false if any copy failed;
        // existing files in `to` are overwritten.
        ok = CopyFileA((WithSlash(from) + data.cFileName).c_str(),
                       (WithSlash(to) + data.cFileName).c_str(), FALSE) && ok;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return ok;
}

bool LoadShortcut(const std::string& path, Link& link) {
    // S_FALSE, when COM is already started on this thread, still counts as success, so each
    // successful CoInitialize gets its CoUninitialize at the end.
    HRESULT init = CoInitialize(nullptr);
    bool ok = false;
    IShellLinkA* shell = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shell)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            // The path is widened with the ANSI code page, as IPersistFile::Load takes only wide
            // strings.
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
            char text[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) {
                link.target = text;
                // Cleared so that a failed GetDescription leaves an empty description; the result
                // then depends on that call alone.
                text[0] = 0;
                ok = SUCCEEDED(shell->GetDescription(text, MAX_PATH));
                link.description = text;
            }
            file->Release();
        }
        shell->Release();
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return ok;
}

std::string SaverEntry() {
    char entry[MAX_PATH] = "";
    GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "<none>", entry, MAX_PATH, "system.ini");
    return entry;
}

void SetSaverEntry(const char* value) {
    // A null value deletes the key from [boot].
    WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", value, "system.ini");
}

std::string ShortPath(const std::string& path) {
    char buffer[MAX_PATH] = "";
    DWORD n = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    // 0 means failure and a value of MAX_PATH or more is the size a larger buffer would need; both
    // give "".
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

std::string ScreenSaverSwitch() {
    std::string value;
    return wt::ReadString(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveActive", value)
               ? value
               : "<none>";
}

namespace {

// Values come first, each as "name : value (type) = raw data", then subkeys, each followed by its
// own contents; a value whose name or data does not fit the buffers ends the value listing, as
// RegEnumValueA then fails.
void DumpOpenKey(HKEY key, const std::string& name, std::string& out) {
    char valueName[512], data[2048];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof valueName, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
            break;
        out += name + " : " + valueName + " (" + std::to_string(type) + ") = " +
               std::string(data, dataSize) + "\n";
    }
    std::vector<std::string> subkeys;
    // All subkey names are gathered before any is opened, so the enumeration index is not mixed
    // with the recursion.
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof valueName;
        if (RegEnumKeyExA(key, i, valueName, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        subkeys.push_back(valueName);
    }
    for (const std::string& sub : subkeys) {
        out += name + "\\" + sub + "\n";
        HKEY child;
        if (RegOpenKeyExA(key, sub.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            DumpOpenKey(child, name + "\\" + sub, out);
            RegCloseKey(child);
        }
    }
}

// `folder` must end in "\"; subfolders are listed with a trailing "\" and then walked; files carry
// only the low 32 bits of their size.
void ListFolder(const std::string& folder, std::vector<std::string>& out) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out.push_back(folder + name + "\\");
            ListFolder(folder + name + "\\", out);
        } else {
            out.push_back(folder + name + " " + std::to_string(data.nFileSizeLow));
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

}  // namespace

// The one-argument form always reads under HKEY_CURRENT_USER.
std::string DumpKey(const std::string& key) { return DumpKey(HKEY_CURRENT_USER, key); }

std::string DumpKey(HKEY root, const std::string& key) {
    HKEY open;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS)
        return std::string();
    // The dump starts with the key's name, so an empty key differs from a missing one, which gives
    // "".
    std::string out = key + "\n";
    DumpOpenKey(open, key, out);
    RegCloseKey(open);
    return out;
}

bool KeyExists(const std::string& key) {
    HKEY open;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS)
        return false;
    RegCloseKey(open);
    return true;
}

std::vector<std::string> PendingRemovals() {
    std::vector<char> data(65536);
    DWORD size = static_cast<DWORD>(data.size());
    std::vector<std::string> out;
    // RRF_RT_REG_MULTI_SZ accepts only a multi-string; a missing value, another type or one over
    // 64 KiB gives an empty list.
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                     "PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size) != ERROR_SUCCESS)
        return out;
    // Pairs of source and target; an empty target means the source is deleted.
    for (std::size_t at = 0; at < size;) {
        std::string source(data.data() + at);
        at += source.size() + 1;
        // An empty source, such as the list's final null, is stepped over one byte at a time.
        if (source.empty()) continue;
        // Guarded so a list ending right after a source reads no further than the data returned.
        std::string target(at < size ? data.data() + at : "");
        at += target.size() + 1;
        if (target.empty() && source.rfind("\\??\\", 0) == 0) out.push_back(source.substr(4));
    }
    return out;
}

std::vector<std::string> Snapshot(const std::vector<std::string>& roots) {
    std::vector<std::string> out;
    for (const std::string& root : roots) ListFolder(WithSlash(root), out);
    // Sorted, so two snapshots compare equal whatever order FindNextFileA returned the entries in.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace ic
