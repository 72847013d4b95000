// Whether Whirlmark's Windows Installer package is installed. The package and a Setup-made
// installation never share a machine: Setup refuses to run beside the package.
#pragma once

// True when Windows Installer knows an installed product of the package's upgrade code.
// msi.dll is loaded from the system folder when asked; where it or the function is
// missing (Windows 95 without the Windows Installer), no package can be installed.
bool PackageInstalled();

// What Setup says when it refuses for that reason.
inline constexpr char kPackageInstalledText[] =
    "Whirlmark is installed on this computer by its Windows Installer package. Remove that in "
    "Add/Remove Programs first, or keep it and do not run Setup.";
