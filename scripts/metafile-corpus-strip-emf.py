# Writes a Windows metafile without the comment records that carry an enhanced metafile, every
# other record as it was and the header's sizes made true again, so that its own records are
# drawn (for scripts/metafile-corpus).
#   python3 scripts/metafile-corpus-strip-emf.py IN.wmf OUT.wmf
import struct
import sys

PLACEABLE_KEY = b'\xd7\xcd\xc6\x9a'
ESCAPE, COMMENT = 0x0626, 0x000F

data = open(sys.argv[1], 'rb').read()
start = 22 if data[:4] == PLACEABLE_KEY else 0
header = bytearray(data[start:start + 18])
records = bytearray()
largest = 3
offset = start + 18
while offset < len(data):
    size, function = struct.unpack_from('<IH', data, offset)
    record = data[offset:offset + size * 2]
    offset += size * 2
    carries_emf = (function == ESCAPE and struct.unpack_from('<H', record, 6)[0] == COMMENT
                   and record[10:14] == b'WMFC')
    if not carries_emf:
        records += record
        largest = max(largest, size)
    if function == 0:
        break
# The file's size and its largest record, both in 16-bit words.
struct.pack_into('<I', header, 6, (len(header) + len(records)) // 2)
struct.pack_into('<I', header, 12, largest)
open(sys.argv[2], 'wb').write(data[:start] + bytes(header) + bytes(records))
