#!/usr/bin/env python3
"""Rewrites what CPack leaves to the packager's machine in the packages it has just made, so
that the bytes depend on the files alone:

  .deb  CPack gives the archive's three members the modes of the temporary files it made them
        from, and so the umask; dpkg-deb writes 100644 for each, and so does this.
  .zip  CPack writes the entries in the order the file system lists them, with each file's
        owner and its access and change times; this writes the same entries sorted by name,
        each dated the release's time (UTC) and with its mode, and nothing else.

  normalize_packages.py --epoch SECONDS PACKAGE...
"""

import argparse
import os
import sys
import time
import zipfile


def normalize_deb(path):
    with open(path, "r+b") as f:
        if f.read(8) != b"!<arch>\n":
            sys.exit(f"{path} is no ar archive")
        at = 8
        end = os.fstat(f.fileno()).st_size
        while at + 60 <= end:
            f.seek(at)
            header = f.read(60)
            size = int(header[48:58].decode().strip())
            # The mode field: bytes 40 to 47 of the header, octal, padded with spaces.
            f.seek(at + 40)
            f.write(b"100644  ")
            at += 60 + size + (size & 1)


def normalize_zip(path, epoch):
    # A zip's time field holds no time zone; the release's time is written as UTC.
    date_time = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(entry, source.read(entry)) for entry in source.infolist()]
    entries.sort(key=lambda pair: pair[0].filename)
    with zipfile.ZipFile(path + ".new", "w") as target:
        for entry, data in entries:
            info = zipfile.ZipInfo(entry.filename, date_time)
            info.create_system = 3  # Unix, so that the modes are read
            info.external_attr = entry.external_attr
            info.compress_type = zipfile.ZIP_STORED if entry.is_dir() else zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)
    os.replace(path + ".new", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("packages", nargs="*")
    args = parser.parse_args()
    for package in args.packages:
        if package.endswith(".deb"):
            normalize_deb(package)
        elif package.endswith(".zip"):
            normalize_zip(package, args.epoch)


if __name__ == "__main__":
    main()
