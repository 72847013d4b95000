#!/usr/bin/env python3
"""Writes the winget manifest of the single-file Setup (multi-file form, schema 1.6):
Brindlecroft.Whirlmark.yaml (version), .installer.yaml and .locale.en-US.yaml in <out>.

    winget_manifest.py --setup FILE --version 1.0.0.1 --url URL --product-url URL
                       --architecture x86|x64 --date SOURCE_DATE_EPOCH --out FOLDER

The installer file's SHA-256 is taken from FILE as it is now, so run this after it is
signed. Setup's quiet switch is /S, its folder switch /D=<folder> (last, unquoted); its
exit codes are 0 done, 1 failed and undone, 2 refused before any change, 3010 done but
a restart is needed; its Add/Remove Programs entry is the key "Whirlmark".
"""
import argparse
import hashlib
import os
import time

IDENTIFIER = "Brindlecroft.Whirlmark"
SCHEMA = "1.6.0"


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest().upper()


def header(kind):
    return (f"# Made by the Whirlmark build; do not edit.\n"
            f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{SCHEMA}.schema.json\n\n"
            f"PackageIdentifier: {IDENTIFIER}\n")


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    parser = argparse.ArgumentParser()
    for option in ("setup", "version", "url", "product-url", "architecture", "date", "out"):
        parser.add_argument("--" + option, required=True)
    a = parser.parse_args()
    version = quoted(a.version)
    date = time.strftime("%Y-%m-%d", time.gmtime(int(a.date)))
    files = {
        "": header("version") + f"""PackageVersion: {version}
DefaultLocale: en-US
ManifestType: version
ManifestVersion: {SCHEMA}
""",
        ".installer": header("installer") + f"""PackageVersion: {version}
InstallerLocale: en-US
InstallerType: exe
Scope: machine
InstallModes:
- interactive
- silent
- silentWithProgress
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
  InstallLocation: /D=<INSTALLPATH>
ExpectedReturnCodes:
- InstallerReturnCode: 3010
  ReturnResponse: rebootRequiredToFinish
- InstallerReturnCode: 2
  ReturnResponse: custom
  ReturnResponseUrl: {quoted(a.product_url)}
UpgradeBehavior: install
ElevationRequirement: elevatesSelf
ReleaseDate: {date}
AppsAndFeaturesEntries:
- DisplayName: Whirlmark
  Publisher: Brindlecroft
  DisplayVersion: {version}
  ProductCode: Whirlmark
  InstallerType: exe
Installers:
- Architecture: {a.architecture}
  InstallerUrl: {quoted(a.url)}
  InstallerSha256: {sha256(a.setup)}
ManifestType: installer
ManifestVersion: {SCHEMA}
""",
        ".locale.en-US": header("defaultLocale") + f"""PackageVersion: {version}
PackageLocale: en-US
Publisher: Brindlecroft
PublisherUrl: {quoted(a.product_url)}
PackageName: Whirlmark
PackageUrl: {quoted(a.product_url)}
License: Proprietary
Moniker: whirlmark
ShortDescription: A screen saver with a 3D logo spinning in front of a textured backdrop.
Tags:
- screensaver
- opengl
ManifestType: defaultLocale
ManifestVersion: {SCHEMA}
""",
    }
    os.makedirs(a.out, exist_ok=True)
    for suffix, text in files.items():
        path = os.path.join(a.out, f"{IDENTIFIER}{suffix}.yaml")
        with open(path + ".part", "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
