// This machine's places for the layout checks; see machine_places.h.
#include "machine_places.h"

#include <windows.h>
#include <shlobj.h>

#include "ansi_code_page.h"
#include "folder_paths.h"
#include "module.h"

namespace product {

namespace {

void AddFolder(std::vector<std::string>& to, const char* path, UINT n) {
    if (n > 0 && n < MAX_PATH) to.push_back(WithSlash(std::string(path, n), IsAnsiLeadByte));
}

void AddSpecial(std::vector<std::string>& to, int csidl) {
    char path[MAX_PATH] = "";
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return;
    if (SHGetPathFromIDListA(list, path) && path[0]) to.push_back(WithSlash(path, IsAnsiLeadByte));
    CoTaskMemFree(list);
}

}  // namespace

ProductPlaces PlacesOnThisMachine(const std::string& installDir) {
    ProductPlaces places;
    places.installDir = installDir;
    places.isLeadByte = IsAnsiLeadByte;
    char path[MAX_PATH] = "";
    AddFolder(places.systemDirs, path, GetSystemDirectoryA(path, MAX_PATH));
    // Under WOW64 a 32-bit Setup puts the saver in the 32-bit system folder (XP and later).
    using Wow64Dir = UINT(WINAPI*)(LPSTR, UINT);
    if (Wow64Dir wow64Dir = Module::Loaded("kernel32.dll").Find<Wow64Dir>("GetSystemWow64DirectoryA"))
        AddFolder(places.systemDirs, path, wow64Dir(path, MAX_PATH));
    AddSpecial(places.programsRoots, CSIDL_COMMON_PROGRAMS);
    AddSpecial(places.programsRoots, CSIDL_PROGRAMS);
    return places;
}

}  // namespace product
