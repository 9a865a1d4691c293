#!/usr/bin/env python3
"""Looks inside release packages (.deb, .zip, NSIS installer .exe): no file they hold, and no
package itself, names a folder of the build (the source or the build folder, in UTF-8 or in
UTF-16 as Windows programs keep text), compressed or not; and every entry of an archive carries
the release's time, not the time of the build, the checkout or the packaging.

  inspect_release_files.py --epoch SECONDS --folder DIR [--folder DIR ...] [--seven-zip 7ZZ]
                           PACKAGE...

An installer's contents are read with 7-Zip, which unpacks NSIS installers; without it only the
installer's own bytes are searched.
"""

import argparse
import calendar
import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

problems = []


def problem(text):
    problems.append(text)
    print(f"FAIL: {text}", file=sys.stderr)


def needles(folders):
    """Each folder as it may stand in a file: followed by a separator, in UTF-8 and UTF-16LE."""
    found = set()
    for folder in folders:
        for form in {folder.rstrip("/"), os.path.realpath(folder).rstrip("/")}:
            found.add((form, (form + "/").encode()))
            found.add((form, (form + "/").encode("utf-16-le")))
    return sorted(found)


def search(name, data, wanted):
    if data[:2] == b"\x1f\x8b":
        try:
            data = gzip.decompress(data)
            name += " (unpacked)"
        except OSError:
            pass
    for folder, needle in wanted:
        at = data.find(needle)
        if at >= 0:
            context = data[max(0, at - 40) : at + len(needle) + 40]
            problem(f"{name} names the folder {folder}: {context!r}")
            return


def check_time(name, seconds, epoch):
    if int(seconds) != epoch:
        problem(f"{name} is dated {time.strftime('%F %T', time.gmtime(seconds))} UTC, "
                f"not the release's {time.strftime('%F %T', time.gmtime(epoch))}")


def ar_members(data):
    """The members of an ar archive (a .deb) with their header times."""
    if not data.startswith(b"!<arch>\n"):
        raise ValueError("no ar archive")
    at = 8
    while at + 60 <= len(data):
        header = data[at : at + 60]
        name = header[0:16].decode().strip().rstrip("/")
        mtime = int(header[16:28].decode().strip() or "0")
        size = int(header[48:58].decode().strip())
        yield name, mtime, data[at + 60 : at + 60 + size]
        at += 60 + size + (size & 1)


def inspect_tar(package, member, data, epoch, wanted):
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for entry in tar:
            where = f"{package}: {member}: {entry.name}"
            check_time(where, entry.mtime, epoch)
            if entry.isfile():
                search(where, tar.extractfile(entry).read(), wanted)


def inspect_deb(path, epoch, wanted):
    with open(path, "rb") as f:
        data = f.read()
    for member, mtime, content in ar_members(data):
        check_time(f"{path}: {member}", mtime, epoch)
        if member.startswith(("control.tar", "data.tar")):
            inspect_tar(path, member, content, epoch, wanted)


def inspect_zip(path, epoch, wanted):
    # A zip's time field holds no time zone, in steps of two seconds: the release's time is
    # written there as UTC.
    expected = time.gmtime(epoch - epoch % 2)[:6]
    with zipfile.ZipFile(path) as archive:
        for entry in archive.infolist():
            where = f"{path}: {entry.filename}"
            if entry.date_time != expected:
                problem(f"{where} is dated {entry.date_time}, not the release's {expected} (UTC)")
            if not entry.is_dir():
                search(where, archive.read(entry), wanted)


def inspect_installer(path, epoch, wanted, seven_zip):
    if not seven_zip:
        print(f"note: no 7-Zip, so only the bytes of {path} itself are searched")
        return
    # An installer keeps a time for the files it dates and none for the others; 7-Zip lists
    # them in the local time.
    listing = subprocess.run([seven_zip, "l", "-slt", path], check=True, capture_output=True,
                             text=True, env=dict(os.environ, TZ="UTC"))
    listing = listing.stdout.split("\n----------\n", 1)[-1]
    name = None
    for line in listing.splitlines():
        if line.startswith("Path = "):
            name = line[len("Path = "):]
        elif line.startswith("Modified = ") and line != "Modified = ":
            # Kept in steps of two seconds, as in a zip.
            stated = line[len("Modified = "):].split(".")[0]
            seconds = calendar.timegm(time.strptime(stated, "%Y-%m-%d %H:%M:%S"))
            if seconds != epoch - epoch % 2:
                problem(f"{path}: {name} is dated {stated} UTC, not the release's time")
    with tempfile.TemporaryDirectory() as unpacked:
        subprocess.run([seven_zip, "x", "-y", f"-o{unpacked}", path], check=True,
                       stdout=subprocess.DEVNULL)
        for root, _, files in os.walk(unpacked):
            for file in files:
                with open(os.path.join(root, file), "rb") as f:
                    search(f"{path}: {os.path.relpath(os.path.join(root, file), unpacked)}",
                           f.read(), wanted)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--folder", action="append", required=True)
    parser.add_argument("--seven-zip")
    parser.add_argument("packages", nargs="+")
    args = parser.parse_args()
    wanted = needles(args.folder)
    for package in args.packages:
        before = len(problems)
        with open(package, "rb") as f:
            search(package, f.read(), wanted)
        if package.endswith(".deb"):
            inspect_deb(package, args.epoch, wanted)
        elif package.endswith(".zip"):
            inspect_zip(package, args.epoch, wanted)
        elif package.endswith(".exe"):
            inspect_installer(package, args.epoch, wanted, args.seven_zip)
        else:
            problem(f"{package}: no known kind of package")
        if len(problems) == before:
            print(f"ok   {os.path.basename(package)}: no build folder named, every entry dated "
                  f"{time.strftime('%F %T', time.gmtime(args.epoch))} UTC")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
