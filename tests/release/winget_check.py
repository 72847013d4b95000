#!/usr/bin/env python3
"""Checks a winget manifest folder (multi-file form, schema 1.6) against what winget
requires of it and against the installer it names:

    winget_check.py <manifest folder> <installer file> <version>

Each of the three files has the fields winget requires, with values of the allowed form;
the exe installer has the switches winget needs to run it quietly; the return codes and
the Add/Remove Programs entry are Setup's; InstallerSha256 is the file's SHA-256.
"""
import hashlib
import re
import sys

import yaml

IDENTIFIER = "Brindlecroft.Whirlmark"
ID_PART = r'[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}'
RESPONSES = {"packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
             "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
             "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
             "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported",
             "custom"}
problems = []


def need(condition, what):
    if not condition:
        problems.append(what)


def load(folder, suffix, kind, required):
    path = f"{folder}/{IDENTIFIER}{suffix}.yaml"
    with open(path, encoding="utf-8") as f:
        doc = yaml.safe_load(f)
    for field in required + ["PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"]:
        need(doc.get(field) not in (None, "", []), f"{path}: {field} missing")
    need(doc.get("ManifestType") == kind, f"{path}: ManifestType is not {kind}")
    need(doc.get("ManifestVersion") == "1.6.0", f"{path}: ManifestVersion is not 1.6.0")
    need(re.fullmatch(rf"{ID_PART}(\.{ID_PART}){{1,7}}", str(doc.get("PackageIdentifier"))) is not None
         and doc.get("PackageIdentifier") == IDENTIFIER, f"{path}: PackageIdentifier")
    return doc


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, installer_file, version = sys.argv[1:]
    docs = [load(folder, "", "version", ["DefaultLocale"]),
            load(folder, ".installer", "installer", ["Installers"]),
            load(folder, ".locale.en-US", "defaultLocale",
                 ["PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"])]
    for doc in docs:
        need(doc.get("PackageVersion") == version, f"PackageVersion {doc.get('PackageVersion')!r} is not {version}")
    need(docs[0]["DefaultLocale"] == docs[2]["PackageLocale"], "DefaultLocale names no locale file")

    inst = docs[1]
    with open(installer_file, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    for entry in inst.get("Installers") or []:
        need(entry.get("Architecture") in ("x86", "x64", "arm", "arm64", "neutral"), "Architecture")
        need(str(entry.get("InstallerUrl", "")).startswith("https://"), "InstallerUrl is not https")
        need(str(entry.get("InstallerSha256", "")).lower() == digest,
             f"InstallerSha256 {entry.get('InstallerSha256')} is not the file's {digest.upper()}")
        need((entry.get("InstallerType") or inst.get("InstallerType")) == "exe", "InstallerType is not exe")
        need((entry.get("Scope") or inst.get("Scope")) == "machine", "Scope is not machine")
    switches = inst.get("InstallerSwitches") or {}
    need(switches.get("Silent") == "/S" and switches.get("SilentWithProgress") == "/S",
         "an exe installer needs its Silent and SilentWithProgress switches")
    need(switches.get("InstallLocation") == "/D=<INSTALLPATH>", "InstallLocation switch")
    codes = {c.get("InstallerReturnCode"): c.get("ReturnResponse") for c in inst.get("ExpectedReturnCodes") or []}
    need(codes.get(3010) == "rebootRequiredToFinish", "3010 is not rebootRequiredToFinish")
    need(2 in codes, "exit code 2 (refused) is not listed")
    need(set(codes.values()) <= RESPONSES, f"unknown ReturnResponse in {codes}")
    arp = inst.get("AppsAndFeaturesEntries") or [{}]
    need(arp[0].get("ProductCode") == "Whirlmark" and arp[0].get("DisplayName") == "Whirlmark"
         and arp[0].get("Publisher") == "Brindlecroft" and arp[0].get("DisplayVersion") == version,
         f"AppsAndFeaturesEntries {arp} are not Setup's entry")

    for p in problems:
        print("winget manifest:", p)
    print(f"winget manifest in {folder}: {'ok' if not problems else 'FAILED'} ({installer_file}, {digest.upper()})")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
