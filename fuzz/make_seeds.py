#!/usr/bin/env python3
"""Writes a few small valid inputs for each fuzz target: make_seeds.py OUT_DIR makes OUT_DIR/<target>/."""

import struct
import sys
from pathlib import Path

SPRITE_START = 0x800000


def sprite_blob(sprites):
    """sprites: (name, width, height, palette byte, data) tuples."""
    table_end = SPRITE_START + 12 + 96 * len(sprites)
    out = b"SPRT" + struct.pack("<HHI", 1, len(sprites), 0)
    address = table_end
    for name, width, height, colour, data in sprites:
        out += name.ljust(16, b"\0") + struct.pack("<HHII", width, height, address, len(data))
        out += bytes([colour]) * 64 + struct.pack("<I", 0)
        address += len(data)
    return out + b"".join(s[4] for s in sprites)


def font_blob(fonts):
    """fonts: (family, variant, file bytes) tuples; files start on 4-byte boundaries."""
    table = b""
    files = b""
    offset = 16 + 40 * len(fonts)
    for family, variant, data in fonts:
        table += family.ljust(16, b"\0") + variant.ljust(16, b"\0") + struct.pack("<II", offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        files += padded
        offset += len(padded)
    header = b"DVTF" + struct.pack("<HHII", 1, len(fonts), 0, offset)
    return header + table + files


def ttf(tags):
    directory = b"".join(tag + struct.pack(">III", 0, 0, 0) for tag in tags)
    return struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0) + directory


SEEDS = {
    "sprite_blob": [
        sprite_blob([]),
        sprite_blob([(b"dot", 2, 2, 0x10, b"\x12\x34")]),
        sprite_blob([(b"arrow", 4, 1, 0x80, b"\x01\x23"), (b"a-sixteen-char-n", 1, 3, 0xEB, b"\x40\x50\x60")]),
    ],
    "font_blob": [
        font_blob([]),
        font_blob([(b"Sans", b"Regular", ttf([b"glyf"])), (b"Mono", b"Bold", b"\x00\x01")]),
    ],
    "preset_file": [
        b"PRST" + b"\0" * 4 + b"Night".ljust(32, b"\0") + b"\0" * 64 + b"data",
        b"PRST\0\0\0\0" + b"x" * 32 + b"\0" * 64,
    ],
    "ttf_has_glyf": [ttf([b"cmap", b"glyf", b"head"]), ttf([b"CFF ", b"cmap"])],
    "firmware_image": [
        struct.pack("<q", 4096) + struct.pack("<I", 0x96F3B83D),
        struct.pack("<I", 0x96F3B83D) + b"\0" * 28,
    ],
    "ordered_json": [
        b'{"a":{"__value":2.5,"b":1,"c":["x",3]},"d":[]}',
        b'[true,false,null,-0.0,1e-3,60.0,9223372036854775807,"\\u00e9\\ud83d\\ude00\\n"]',
        b"-12.5e+2",
    ],
}


def main():
    out = Path(sys.argv[1])
    for target, inputs in SEEDS.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for i, data in enumerate(inputs):
            (folder / f"seed{i}").write_bytes(data)


if __name__ == "__main__":
    main()
