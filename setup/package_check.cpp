// The Windows Installer package's product, looked up by its upgrade code; see package_check.h.
#include "package_check.h"

#include "module.h"

namespace {

// The upgrade code of every version of the package (package/Whirlmark.wxs).
const char kUpgradeCode[] = "{F6BD6A6D-6923-42D9-AC41-887C2A46BB9B}";

typedef UINT(WINAPI* EnumRelatedProducts)(LPCSTR, DWORD, DWORD, LPSTR);

}  // namespace

bool PackageInstalled() {
    Module msi = Module::FromSystemDirectory("msi.dll");
    EnumRelatedProducts enumRelated = msi.Find<EnumRelatedProducts>("MsiEnumRelatedProductsA");
    if (!enumRelated) return false;
    char product[39] = "";
    return enumRelated(kUpgradeCode, 0, 0, product) == ERROR_SUCCESS;
}
