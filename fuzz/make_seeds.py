#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into a folder, one subfolder per target:
the sample model and 100 copies of it with 1 to 8 bytes changed at random (the same every
run); a group model's object table and triple file made from the sample's records; message
file records as the message log writes them; the shipped statement tables; the stored panel,
report and page layouts of the sample, whole and cut short; diagram texts made of the examples
of the statement census."""
import argparse
import os
import random
import struct

RECORD_LEN = 74
HEADER_LEN = 9203
DIR_OFF = 64
DIR_ENTRY_LEN = 112
ZN_OBJECTS = 1
RT_OBJECT, RT_TRIPLE = 10, 11
RESERVED_TYPE_ID, RESERVED_RECORDS = 10000, 20
GROUP_MODEL_ID = 1

# Message file lines of the message log's tests: whole records, escapes and a short line.
MESSAGE_LINES = [
    "7504,C:\\new\\n,15,3,0,0,GNL1004,System Error,d,t,C:\\new\\report.mdl\\c\n",
    "7504,Order\\c old\\nname,15,+3,0,0,GNL1004,Error,d,t,a, b\\nC:\\\\new\\x\n",
    "990001,Name,15,3,16,17,GRP1301,System Error,d,t,a, b\r\n",
    "7659, ,2,1,0,0,GNL1159,Warning,12/27/26,21:50,Object type 'Type id: 250' not found\n",
    "1,\n",
]

# The statement tables, by the number the statement table target takes as its first byte.
TABLES = {0: "ryops.tab", 1: "rysys.tab", 2: "ryotb.tab", 3: "rytok.tab", 4: "ryios.tab", 5: "ryiop.tab", 6: "rystt.tab"}


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def local_model(sample, out):
    write(os.path.join(out, "sample.mdl"), sample)
    rnd = random.Random(49)
    for i in range(100):
        data = bytearray(sample)
        for _ in range(rnd.randint(1, 8)):
            data[rnd.randrange(len(data))] = rnd.randrange(256)
        write(os.path.join(out, "corrupt-%03d.mdl" % i), bytes(data))


def group_sur(n):
    return (GROUP_MODEL_ID << 24) | n


def group_model(sample, out):
    """The sample's records as a group model holds them: numbered in the group model, with
    its change and user, each object's triples in one run of "prop.dat"."""
    start, end = struct.unpack_from("<ii", sample, DIR_OFF + DIR_ENTRY_LEN * ZN_OBJECTS)
    records = [bytearray(sample[p:p + RECORD_LEN])
               for p in range(start, min(end, len(sample)) - RECORD_LEN + 1, RECORD_LEN)]
    # The sample's surrogates are temporary ones of a model never updated: each gets a number.
    numbers = {}
    for record in records:
        numbers.setdefault(struct.unpack_from("<i", record, 2)[0], group_sur(len(numbers) + 1))

    def renumber(record, off):
        sur = struct.unpack_from("<i", record, off)[0]
        if sur in numbers:
            struct.pack_into("<i", record, off, numbers[sur])

    reserved = bytearray(RECORD_LEN)
    struct.pack_into("<h", reserved, 0, RT_OBJECT)
    struct.pack_into("<h", reserved, 14, RESERVED_TYPE_ID)
    struct.pack_into("<i", reserved, 27, -1)
    objects = bytearray(bytes(reserved) * RESERVED_RECORDS)
    triples = bytearray()
    current = None
    for record in records:
        kind = struct.unpack_from("<h", record, 0)[0]
        for off in (2, 31) + ((27,) if kind == RT_TRIPLE else ()):
            renumber(record, off)
        struct.pack_into("<ii", record, 6, struct.unpack_from("<i", record, 2)[0], group_sur(1))
        struct.pack_into("<i", record, 16, group_sur(0))
        if kind == RT_TRIPLE and current is not None:
            triples += record
            count = struct.unpack_from("<h", objects, current + 20)[0]
            struct.pack_into("<h", objects, current + 20, count + 1)
        elif kind == RT_OBJECT:
            struct.pack_into("<i", record, 27, len(triples))
            struct.pack_into("<h", record, 20, 0)
            current = len(objects)
            objects += record
    empty = bytes(reserved) * RESERVED_RECORDS
    for name, (obj, trp) in {"sample": (objects, triples), "empty": (empty, b""), "objects-only": (objects, b"")}.items():
        write(os.path.join(out, name + ".grp"), struct.pack("<I", len(obj)) + bytes(obj) + bytes(trp))


ZN_LARGEPROPS = 2
LOADPROP_LEN = 62
LAYOUT_TYPES = (6, 7, 17)  # LP_PANEL, LP_REPORT, LP_PAGE


def panel_layouts(sample, out):
    """Every layout of the sample's large-property zone, and each cut at a few points."""
    start, end = struct.unpack_from("<ii", sample, DIR_OFF + DIR_ENTRY_LEN * ZN_LARGEPROPS)
    at, n = start, 0
    layouts = []
    while start and at + LOADPROP_LEN <= min(end, len(sample)):
        kind = struct.unpack_from("<h", sample, at)[0]
        length = struct.unpack_from("<i", sample, at + 34)[0]
        if length < 0 or at + LOADPROP_LEN + length > len(sample):
            break
        data = sample[at + LOADPROP_LEN:at + LOADPROP_LEN + length]
        if kind in LAYOUT_TYPES and data:
            write(os.path.join(out, "layout-%02d.bin" % n), data)
            for cut in (105, len(data) // 2, len(data) - 1):
                if 0 < cut < len(data):
                    write(os.path.join(out, "layout-%02d-cut-%d.bin" % (n, cut)), data[:cut])
            layouts.append(data)
            n += 1
        at += LOADPROP_LEN + length
    int_min_layouts(layouts, out)


INT_MIN = struct.pack("<i", -2**31)
# A property record starts with its type and id: Position (3, 0) and Size (4, 1).
GEOMETRY_PROPS = {"position": struct.pack("<hi", 3, 0), "size": struct.pack("<hi", 4, 1)}


def int_min_layouts(layouts, out):
    """The first layout with -2147483648 as its id counter, and the first layout holding a
    Position or Size record with its bytes in turn at each of the places after the record where
    the coordinates lie (stored as two 16-bit numbers, so they read as 0 and -32768)."""
    def put(data, name, at):
        if at + 4 <= len(data):
            write(os.path.join(out, name), data[:at] + INT_MIN + data[at + 4:])
    if layouts and layouts[0][:4] == b"Pnl\0":
        put(layouts[0], "int-min-counter.bin", 8)
    for prop, record in GEOMETRY_PROPS.items():
        for data in layouts:
            at = data.find(record)
            if at >= 0:
                for step in range(len(record), len(record) + 24, 2):
                    put(data, "int-min-%s-%02d.bin" % (prop, step), at + step)
                break


def diagram_texts(tables, out):
    """A function of each example of the census's forms, and one of all of them."""
    examples = []
    with open(os.path.join(tables, "statement-census.md"), encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.split("|")]
            if len(cells) > 7 and cells[2].isdigit() and cells[6]:
                examples.append(cells[6])

    def document(statements):
        text = "\xaa+0 Function\r\n"
        for s in statements:
            text += "\t\xaa+1 " + s + "\r\n\tnarrative line\r\n"
        return (text + "@@\r\n").encode("cp1252", "replace")

    for i, example in enumerate(examples):
        write(os.path.join(out, "form-%03d.txt" % i), document([example]))
    write(os.path.join(out, "forms.txt"), document(examples))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sample", required=True, help="the sample model ORDERS.mdl")
    parser.add_argument("--tables", required=True, help="the folder of the shipped tables")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(args.sample, "rb") as f:
        sample = f.read()
    dirs = {name: os.path.join(args.out, name)
            for name in ("fuzz_local_model", "fuzz_group_model", "fuzz_message_file", "fuzz_statement_tables",
                         "fuzz_panel_layout", "fuzz_diagram_text")}
    for d in dirs.values():
        os.makedirs(d, exist_ok=True)
    local_model(sample, dirs["fuzz_local_model"])
    group_model(sample, dirs["fuzz_group_model"])
    write(os.path.join(dirs["fuzz_message_file"], "records.msg"), "".join(MESSAGE_LINES).encode("cp1252"))
    for i, line in enumerate(MESSAGE_LINES):
        write(os.path.join(dirs["fuzz_message_file"], "line-%d.msg" % i), line.encode("cp1252"))
    for kind, name in TABLES.items():
        with open(os.path.join(args.tables, name), "rb") as f:
            write(os.path.join(dirs["fuzz_statement_tables"], name), bytes([kind]) + f.read())
    panel_layouts(sample, dirs["fuzz_panel_layout"])
    diagram_texts(args.tables, dirs["fuzz_diagram_text"])


if __name__ == "__main__":
    main()
