#!/usr/bin/env python3
"""Copies the game's data into the browser build's staging folder, JSON without the
whitespace between its tokens (the text of every string and number is kept byte for byte),
16-bit WAV sound in a form that the page's gzip transfer packs far better (see
`delta_planes`), other files as they are. Only files that changed are written, so the link
step that packs the folder runs again only when the data did.

    pack-assets.py SOURCE_DIR DEST_DIR [--exclude GLOB]...
"""
import fnmatch
import os
import struct
import sys


def squeeze_json(text: str) -> str:
    """`text` without the whitespace outside strings. Strings, numbers and literals stay as
    written; a file that is not valid JSON stays as broken as it was."""
    out = []
    in_string = False
    escaped = False
    for c in text:
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif c not in " \t\r\n":
            out.append(c)
    return "".join(out)


def delta_planes(wav: bytes) -> bytes:
    """A 16-bit PCM WAV with its "data" chunk replaced by a "vrdp" chunk of the same
    samples, losslessly: each sample minus the one before (modulo 2^16), the low bytes of
    all of them first, then the high bytes. Smooth waveforms then leave long runs of small
    numbers that gzip packs to a fraction; platform/audio/web/WebMixer.cpp undoes it.
    Anything else (another format, a damaged file) is returned as it was."""
    if len(wav) < 12 or wav[0:4] != b"RIFF" or wav[8:12] != b"WAVE":
        return wav
    at, bits = 12, 0
    while at + 8 <= len(wav):
        tag, length = wav[at:at + 4], struct.unpack_from("<I", wav, at + 4)[0]
        if tag == b"fmt " and length >= 16:
            bits = struct.unpack_from("<H", wav, at + 22)[0]
        if tag == b"data":
            if bits != 16 or at + 8 + length > len(wav) or length % 2:
                return wav
            samples = struct.unpack_from("<%dh" % (length // 2), wav, at + 8)
            low, high, previous = bytearray(), bytearray(), 0
            for sample in samples:
                d = (sample - previous) & 0xFFFF
                previous = sample
                low.append(d & 0xFF)
                high.append(d >> 8)
            return wav[:at] + b"vrdp" + wav[at + 4:at + 8] + bytes(low) + bytes(high) + wav[at + 8 + length:]
        at += 8 + length + (length & 1)
    return wav


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    source, dest = argv[1], argv[2]
    excludes = [argv[i + 1] for i in range(3, len(argv) - 1) if argv[i] == "--exclude"]
    wanted = set()
    for folder, folders, files in os.walk(source):
        folders[:] = [f for f in folders if not f.startswith(".")]  # editor settings and the like
        for name in files:
            if any(fnmatch.fnmatch(name, pattern) for pattern in excludes):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, source)
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".json"):
                try:
                    data = squeeze_json(data.decode("utf-8")).encode("utf-8")
                except UnicodeDecodeError:
                    pass  # kept as it is: the loader reports the bad text
            elif name.endswith(".wav"):
                data = delta_planes(data)
            target = os.path.join(dest, rel)
            wanted.add(target)
            if os.path.exists(target):
                with open(target, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
    for folder, _, files in os.walk(dest):  # files since removed from the data
        for name in files:
            path = os.path.join(folder, name)
            if path not in wanted:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
