#!/usr/bin/env python3
"""Decodes stored panel layouts on their own, from the byte tables of docs/panel-layout.md and
docs/property-set.md, and prints each layout's tree with its properties:

    layout version 6 base 1 counter -2
    element 2 "" id 1 10 4711 table 0
      property 5 type 6 flag 1: "Orders" state 1 mode 1 env 0 0 0
      element 3 "Orders" id 1 -1 4711 table 0
    end 1234 of 1234

    decode_layout.py FILE... [--version V]   V: the version an older form keeps (default 6)

Ends with 1 and says where when a layout does not decode to its last byte.
"""
import struct
import sys

# The stored value of each property value type: a function of the reader giving its text.
def _text16(r):
    n = r.u16()
    return '"' + r.take(n)[:-1].decode("cp1252") + '"' if n else '""'


def _text32(r):
    n = r.u32()
    return '"' + r.take(n)[:-1].decode("cp1252") + '"' if n else '""'


def _pairs(r):
    return "[" + " ".join("%d,%d" % (r.i16(), r.i16()) for _ in range(r.u16())) + "]"


def _font(r):
    numbers = [r.i16() for _ in range(5)]
    flags = list(r.take(8))
    face = r.take(32).split(b"\0", 1)[0].decode("cp1252")
    return "font %s %s %r" % (numbers, flags, face)


def _blob(r):
    n = r.u32()
    if n == 0:
        return "blob none"
    name = r.take(n)[:-1].decode("cp1252")
    size = r.u32()
    r.take(size)
    return "blob %r %d bytes" % (name, size)


VALUES = {
    0: lambda r: str(r.i32()),
    18: lambda r: str(r.i32()),
    19: lambda r: str(r.i32()),
    3: lambda r: "%d,%d" % (r.i16(), r.i16()),
    4: lambda r: "%d,%d" % (r.i16(), r.i16()),
    5: lambda r: "colour %08x" % r.u32(),
    6: _text16,
    7: _font,
    9: lambda r: "element %d id %d %d %d" % (r.u16(), r.u16(), r.i32(), r.i32()),
    10: _pairs,
    11: lambda r: "object %d %d" % (r.u16(), r.i32()),
    12: lambda r: "enum %d" % r.i32(),
    13: _text16,
    15: lambda r: "verb %x" % r.u32(),
    16: lambda r: "env %d %d %d" % (r.i32(), r.i32(), r.i32()),
    17: lambda r: "types [" + " ".join(str(r.u16()) for _ in range(r.u16())) + "]",
    20: lambda r: "key %x" % r.u32(),
    21: lambda r: "[" + " ".join(str(r.i32()) for _ in range(r.u16())) + "]",
    22: lambda r: "flags " + "".join(str(r.u32()) for _ in range(10)),
    23: lambda r: "attributes " + ",".join(str(r.i16()) for _ in range(10)),
    24: _blob,
    25: _text32,
}


class Short(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if n < 0 or self.at + n > len(self.data):
            raise Short("%d bytes wanted at %d of %d" % (n, self.at, len(self.data)))
        b = self.data[self.at : self.at + n]
        self.at += n
        return b

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]


def properties(r, version, indent, out):
    for _ in range(r.u16()):
        kind = r.u16()
        pid = r.i32()
        flag = r.i16() if version > 0 else 0
        if kind not in VALUES:
            raise Short("property %d of type %d has no stored form" % (pid, kind))
        for _ in range(r.u16()):
            value = VALUES[kind](r)
            state = ""
            if flag:
                state = " state %d" % r.u16()
                if version >= 5:
                    state += " mode %d" % r.u16()
            env = "env %d %d %d" % (r.i32(), r.i32(), r.i32())
            out.append("%sproperty %d type %d flag %d: %s%s %s" % (indent, pid, kind, flag, value, state, env))


def element(r, version, kind, name, depth, out):
    indent = "  " * depth
    idkind, offset, surrogate = r.u16(), r.i32(), r.i32()
    table = 0
    if version >= 1:
        block = r.take(32)
        table = struct.unpack("<H", block[:2])[0]
    out.append('%selement %d "%s" id %d %d %d table %d' % (indent, kind, name, idkind, offset, surrogate, table))
    properties(r, version, indent + "  ", out)
    for _ in range(r.u16()):
        child = r.u16()
        child_name = ""
        if version >= 4:
            child_name = r.take(r.u16())[:-1].decode("cp1252")
        element(r, version, child, child_name, depth + 1, out)


def decode(data, held_version=6):
    r = Reader(data)
    out = []
    first = struct.unpack("<i", data[:4])[0] if len(data) >= 4 else 0
    if len(data) >= 4 and first < 2:
        r.take(4)
        version, base, counter = held_version, first, r.i32()
        out.append("layout older form version %d base %d counter %d" % (version, base, counter))
    else:
        if r.take(4).lower() != b"pnl\0":
            raise Short("no magic")
        version, base, counter = r.i16(), r.u16(), r.i32()
        r.take(248)
        out.append("layout version %d base %d counter %d" % (version, base, counter))
    sys.setrecursionlimit(max(sys.getrecursionlimit(), 5000))
    element(r, version, 2, "", 0, out)
    out.append("end %d of %d" % (r.at, len(data)))
    if r.at != len(data):
        raise Short("%d bytes after the root record" % (len(data) - r.at))
    return out


def main(argv):
    held = 6
    files = []
    args = iter(argv)
    for a in args:
        if a == "--version":
            held = int(next(args))
        else:
            files.append(a)
    status = 0
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        try:
            print("\n".join(decode(data, held)))
        except Short as e:
            print("%s: %s" % (path, e), file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
