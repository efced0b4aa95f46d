#!/usr/bin/env python3
"""Helpers of scripts/package.sh, each byte-exact for the same inputs.

  release.py version EXE
      prints the FileVersion of the exe's version resource.
  release.py crlf SOURCE TARGET
      copies a text file with CR LF line ends.
  release.py zip ZIP EPOCH NAME=PATH...
      writes a zip of the files under the names given: entries sorted by
      name, each with the time EPOCH (in UTC, at least 1980), fixed
      attributes, deflated, no extra fields.
  release.py sums FILE...
      writes SHA256SUMS lines for the files, by name, in the given order.
"""
import hashlib
import os
import sys
import time
import zipfile


def version(exe):
    data = open(exe, "rb").read()
    key = "FileVersion\0".encode("utf-16-le")
    at = data.find(key)
    if at < 0:
        sys.exit(f"{exe}: no FileVersion in its version resource")
    at += len(key)
    # Zero padding up to the value's 32-bit boundary.
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def crlf(source, target):
    text = open(source, "rb").read().replace(b"\r\n", b"\n")
    open(target, "wb").write(text.replace(b"\n", b"\r\n"))


def write_zip(path, epoch, entries):
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with zipfile.ZipFile(path, "w") as archive:
        for name, source in sorted(entries, key=lambda e: e[0].encode("utf-8")):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            # Made on Unix, a plain file readable by all: with these, unzip
            # takes the name's UTF-8 flag (MS-DOS entries it reads as code
            # page 437); Windows' Explorer and 7-Zip read either.
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            with open(source, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)


def sums(files):
    for f in files:
        digest = hashlib.sha256(open(f, "rb").read()).hexdigest()
        print(f"{digest}  {os.path.basename(f)}")


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "version":
        print(version(args[0]))
    elif command == "crlf":
        crlf(args[0], args[1])
    elif command == "zip":
        write_zip(args[0], args[1], [a.split("=", 1) for a in args[2:]])
    elif command == "sums":
        sums(args)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
