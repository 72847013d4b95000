#!/usr/bin/env python3
"""Zips a folder and its subfolders the same way every time: entries sorted by path, each dated
SOURCE_DATE_EPOCH (UTC; 1980 at the earliest, as zip dates begin there), no owner, no
permissions and no extra fields, compressed at one fixed level.

    make_zip.py <folder> <zip> <source-date-epoch>
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, out, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    date = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    names = sorted(os.path.relpath(os.path.join(d, n), folder).replace(os.sep, "/")
                   for d, _, files in os.walk(folder) for n in files)
    if not names:
        sys.exit(f"make_zip.py: {folder} holds no files")
    part = out + ".part"
    with zipfile.ZipFile(part, "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=date)
            entry.create_system = 0  # MS-DOS: no Unix owner or mode
            entry.external_attr = 0x20  # the archive attribute, as Windows writes it
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(part, out)


if __name__ == "__main__":
    main()
