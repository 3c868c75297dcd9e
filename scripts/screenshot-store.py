#!/usr/bin/env python3
"""Writes what the screenshots show: a WMF and an EMF picture, and a store file whose folder
"Картинки" holds one picture note for each picture in the given folder.

    screenshot-store.py <picture folder> <store file>

The store file is written in the program's file format: an 80-byte header, then the folder's
record (stamp, guarded length and text of the folder, then its notes), little-endian, texts in
Windows-1251."""

import datetime
import os
import struct
import sys


def stamp(moment):
    return struct.pack('<HBBBBBB', moment.year, moment.month, moment.day, moment.hour,
                       moment.minute, moment.second, 0)


def count(value):
    return struct.pack('<ii', value, ~value)


def note_record(text, moment):
    data = text.encode('cp1251')
    return stamp(moment) + count(len(data)) + data


def store_file(title, notes):
    now = datetime.datetime.now()
    header = b'Vestamoor File \0' + struct.pack('<i', len(notes)) + bytes(60)
    record = note_record(title, now) + count(len(notes))
    record += b''.join(note_record(text, now) for text in notes)
    return header + record + count(0)


def wmf_record(function, *words):
    return struct.pack('<IH', 3 + len(words), function) + struct.pack('<%dH' % len(words), *(w & 0xFFFF for w in words))


def colorref(r, g, b):
    # A COLORREF as two 16-bit words: red and green, then blue and zero.
    return (r | (g << 8), b)


def wmf_picture():
    """240 x 120 pixels: a green rectangle with a black outline and a red ellipse."""
    records = b''.join([
        wmf_record(0x020B, 0, 0),                                   # SETWINDOWORG
        wmf_record(0x020C, 120, 240),                               # SETWINDOWEXT
        wmf_record(0x02FC, 0, *colorref(60, 170, 90), 0),           # CREATEBRUSHINDIRECT -> 0
        wmf_record(0x02FA, 0, 3, 0, *colorref(0, 0, 0)),            # CREATEPENINDIRECT -> 1
        wmf_record(0x012D, 0), wmf_record(0x012D, 1),               # SELECTOBJECT
        wmf_record(0x041B, 110, 230, 10, 10),                       # RECTANGLE
        wmf_record(0x02FC, 0, *colorref(220, 40, 40), 0),           # CREATEBRUSHINDIRECT -> 2
        wmf_record(0x012D, 2),
        wmf_record(0x0418, 95, 200, 25, 120),                       # ELLIPSE
        wmf_record(0x0000),                                         # EOF
    ])
    size_words = (18 + len(records)) // 2
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, size_words, 3, 8, 0)
    placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 240, 120, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack('<H', placeable):
        checksum ^= word
    return placeable + struct.pack('<H', checksum) + header + records


def emr(kind, payload):
    return struct.pack('<II', kind, 8 + len(payload)) + payload


def emf_picture():
    """200 x 100 pixels: a blue ellipse and the word "Vestamoor"."""
    text = 'Vestamoor'.encode('utf-16-le')
    chars = len(text) // 2
    text_payload = struct.pack('<iiii', 0, 0, 200, 100) + struct.pack('<Iff', 1, 1.0, 1.0)
    text_payload += struct.pack('<iiIIIiiiiI', 40, 38, chars, 76, 0, 0, 0, 200, 100,
                                76 + len(text))
    text_payload += text + struct.pack('<%di' % chars, *([13] * chars))
    body = b''.join([
        emr(39, struct.pack('<IIII', 1, 0, 0x00D07020, 0)),          # CREATEBRUSHINDIRECT
        emr(37, struct.pack('<I', 1)),                               # SELECTOBJECT
        emr(42, struct.pack('<iiii', 10, 10, 190, 90)),              # ELLIPSE
        emr(18, struct.pack('<I', 1)),                               # SETBKMODE transparent
        emr(24, struct.pack('<I', 0x00FFFFFF)),                      # SETTEXTCOLOR white
        emr(84, text_payload),                                       # EXTTEXTOUTW
    ])
    eof = emr(14, struct.pack('<III', 0, 16, 20))
    records = 3
    frame = (0, 0, 200 * 2540 // 96, 100 * 2540 // 96)
    header_payload = struct.pack('<iiii', 0, 0, 199, 99) + struct.pack('<iiii', *frame)
    total = 88 + len(body) + len(eof)
    header_payload += struct.pack('<IIIIHHIIIiiii', 0x464D4520, 0x10000, total, records + 5, 2,
                                  0, 0, 0, 0, 1024, 768, 271, 203)
    return emr(1, header_payload) + body + eof


def main():
    pictures, store = sys.argv[1], sys.argv[2]
    with open(os.path.join(pictures, 'chart.wmf'), 'wb') as f:
        f.write(wmf_picture())
    with open(os.path.join(pictures, 'badge.emf'), 'wb') as f:
        f.write(emf_picture())
    notes = ['img ' + os.path.join(pictures, name)
             for name in ('badge.emf', 'chart.wmf', 'sunrise.jpg')]
    with open(store, 'wb') as f:
        f.write(store_file('Картинки', notes))


if __name__ == '__main__':
    main()
