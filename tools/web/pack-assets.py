#!/usr/bin/env python3
"""Copies the game's data into the browser build's staging folder, JSON without the
whitespace between its tokens (the text of every string and number is kept byte for byte),
a WAV that the project makes from a recipe (a `sounds.json` beside it) as that recipe (see
`recipe_wav`), other 16-bit WAV sound in a form that the page's gzip transfer packs far
better (see `delta_planes`), other files as they are. Only files that changed are written, so the link
step that packs the folder runs again only when the data did.

    pack-assets.py SOURCE_DIR DEST_DIR [--exclude GLOB]...
"""
import fnmatch
import json
import math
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


def recipes_beside(folder, cache={}):
    """The recipes of `folder`/sounds.json by name (empty when there is none or it does not
    read: the WAVs are then shipped as samples)."""
    if folder not in cache:
        cache[folder] = {}
        try:
            with open(os.path.join(folder, "sounds.json"), encoding="utf-8") as f:
                for entry in json.load(f).get("sounds", []):
                    if isinstance(entry, dict) and isinstance(entry.get("name"), str):
                        cache[folder][entry["name"]] = entry
        except (OSError, ValueError, AttributeError):
            pass
    return cache[folder]


def wav_layout(wav: bytes):
    """(format, channels, rate, bits, sample bytes) of a WAV, or None."""
    if len(wav) < 12 or wav[0:4] != b"RIFF" or wav[8:12] != b"WAVE":
        return None
    at, fmt = 12, None
    while at + 8 <= len(wav):
        tag, length = wav[at:at + 4], struct.unpack_from("<I", wav, at + 4)[0]
        if tag == b"fmt " and length >= 16:
            fmt = struct.unpack_from("<HHI", wav, at + 8) + struct.unpack_from("<H", wav, at + 22)
        if tag == b"data":
            return fmt + (length,) if fmt else None
        at += 8 + length + (length & 1)
    return None


def recipe_wav(wav: bytes, recipe: dict):
    """The WAV's format chunk and, in place of its samples, a "vrsy" chunk with the text of
    the recipe they were made from (platform/audio/SoundFile.h; the game makes the samples
    with make-sounds' code when the sound is first played). Only when the WAV has the
    format and length that the recipe makes (make-sounds' check in the test suite compares
    every sample); None otherwise."""
    layout = wav_layout(wav)
    if layout is None:
        return None
    fmt, channels, rate, bits, size = layout
    def lround(x):
        return int(math.floor(x + 0.5))
    try:
        if "voices" in recipe:
            want_rate = lround(float(recipe.get("sampleRate", 22050)))
            steps = max(len(v["notes"]) for v in recipe["voices"])
            count = steps * lround(float(recipe.get("beat", 0.25)) * float(recipe.get("sampleRate", 22050)))
        else:
            want_rate = 22050
            count = lround(float(recipe.get("seconds", 0.2)) * 22050)
    except (KeyError, TypeError, ValueError):
        return None
    if (fmt, channels, bits, rate, size) != (1, 1, 16, want_rate, 2 * count):
        return None
    text = json.dumps(recipe, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    if len(text) % 2:
        text += b" "
    fmt_chunk = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + fmt_chunk + b"vrsy" + struct.pack("<I", len(text)) + text
    return b"RIFF" + struct.pack("<I", len(body)) + body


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
                recipe = recipes_beside(folder).get(name[:-4])
                made = recipe_wav(data, recipe) if recipe else None
                data = made if made is not None else delta_planes(data)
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
