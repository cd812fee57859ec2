#!/usr/bin/env python3
"""Independent decoder of MS-NRBF streams, for cross-checking the game's save files.

Written from the published record layout, not from the game's code, and not used by the game.
Usage: nrbf_decode.py FILE...   prints every record and the resolved root object as JSON;
exits 1 when a file does not decode.
"""
import json
import struct
import sys

PRIM = {1: ("?", 1), 2: ("B", 1), 3: ("c", 1), 6: ("d", 8), 7: ("h", 2), 8: ("i", 4),
        9: ("q", 8), 10: ("b", 1), 11: ("f", 4), 12: ("q", 8), 13: ("q", 8), 14: ("H", 2),
        15: ("I", 4), 16: ("Q", 8)}


class Stream:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("cut short at %d" % len(self.data))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def u8(self):
        return self.take(1)[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def prim(self, code):
        if code == 18:
            return self.string()
        fmt, size = PRIM[code]
        return struct.unpack("<" + fmt, self.take(size))[0]

    def string(self):
        n, shift = 0, 0
        while True:
            b = self.u8()
            n |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                break
        return self.take(n).decode("utf-8")


class Decoder:
    def __init__(self, data):
        self.s = Stream(data)
        self.objects, self.libraries, self.metadata, self.records = {}, {}, {}, []

    def decode(self):
        s = self.s
        if s.u8() != 0:
            raise ValueError("no header")
        root_id, header_id, major, minor = s.i32(), s.i32(), s.i32(), s.i32()
        if (major, minor) != (1, 0):
            raise ValueError("version %d.%d" % (major, minor))
        self.records.append(("SerializedStreamHeader", root_id))
        while True:
            rt = s.u8()
            if rt == 11:
                self.records.append(("MessageEnd",))
                break
            self.record(rt)
        if s.pos != len(s.data):
            raise ValueError("trailing bytes")
        return self.resolve(self.objects[root_id], set())

    def type_infos(self, count):
        s = self.s
        kinds = [s.u8() for _ in range(count)]
        infos = []
        for k in kinds:
            if k in (0, 7):
                infos.append((k, s.u8()))
            elif k == 3:
                infos.append((k, s.string()))
            elif k == 4:
                name, lib = s.string(), s.i32()
                if lib not in self.libraries:
                    raise ValueError("class type names unknown library %d" % lib)
                infos.append((k, (name, lib)))
            elif k in (1, 2, 5, 6):
                infos.append((k, None))
            else:
                raise ValueError("binary type %d" % k)
        return infos

    def value(self, kind, info):
        if kind == 0:
            return self.s.prim(info)
        return self.record(self.s.u8(), in_value=True)

    def class_body(self, oid, name, names, infos, lib):
        obj = {"$class": name, "$id": oid}
        if lib is not None:
            obj["$library"] = self.libraries[lib]
        self.objects[oid] = obj
        for n, (k, info) in zip(names, infos):
            obj[n] = self.value(k, info)
        return obj

    def record(self, rt, in_value=False):
        s = self.s
        if rt == 12:
            lid, name = s.i32(), s.string()
            self.libraries[lid] = name
            self.records.append(("BinaryLibrary", lid, name))
            return self.record(s.u8(), in_value) if in_value else None
        if rt in (4, 5):
            oid, name = s.i32(), s.string()
            names = [s.string() for _ in range(s.i32())]
            infos = self.type_infos(len(names))
            lib = s.i32() if rt == 5 else None
            if lib is not None and lib not in self.libraries:
                raise ValueError("unknown library %d" % lib)
            self.metadata[oid] = (name, names, infos, lib)
            self.records.append(("ClassWithMembersAndTypes" if rt == 5 else "SystemClassWithMembersAndTypes", oid, name))
            return self.class_body(oid, name, names, infos, lib)
        if rt == 1:
            oid, meta = s.i32(), s.i32()
            name, names, infos, lib = self.metadata[meta]
            self.records.append(("ClassWithId", oid, meta))
            return self.class_body(oid, name, names, infos, lib)
        if rt == 6:
            oid, text = s.i32(), s.string()
            self.objects[oid] = text
            self.records.append(("BinaryObjectString", oid))
            return text
        if rt == 9:
            return {"$ref": s.i32()}
        if rt == 10:
            return None
        if rt == 15:
            oid, length, code = s.i32(), s.i32(), s.u8()
            arr = [s.prim(code) for _ in range(length)]
            self.objects[oid] = arr
            self.records.append(("ArraySinglePrimitive", oid, length, code))
            return {"$ref": oid} if in_value else arr
        if rt in (7, 16, 17):
            oid = s.i32()
            if rt == 7:
                atype, rank = s.u8(), s.i32()
                lengths = [s.i32() for _ in range(rank)]
                if atype in (3, 4, 5):
                    [s.i32() for _ in range(rank)]
                kind, info = self.type_infos(1)[0]
                length = 1
                for n in lengths:
                    length *= n
                self.records.append(("BinaryArray", oid, atype, lengths, kind, info))
            else:
                length = s.i32()
                kind, info = 2, None
                self.records.append(("ArraySingleObject" if rt == 16 else "ArraySingleString", oid, length))
            arr = []
            self.objects[oid] = arr
            while len(arr) < length:
                if kind == 0:
                    arr.append(s.prim(info))
                    continue
                rt2 = s.u8()
                if rt2 == 13:
                    arr.extend([None] * s.u8())
                elif rt2 == 14:
                    arr.extend([None] * s.i32())
                else:
                    arr.append(self.record(rt2, in_value=True))
            if len(arr) != length:
                raise ValueError("null run past array end")
            return {"$ref": oid} if in_value else arr
        raise ValueError("record type %d at %d" % (rt, s.pos - 1))

    def resolve(self, v, path):
        if isinstance(v, dict) and "$ref" in v and len(v) == 1:
            oid = v["$ref"]
            if oid in path:
                return {"$cycle": oid}
            return self.resolve(self.objects[oid], path | {oid})
        if isinstance(v, dict):
            return {k: self.resolve(x, path) for k, x in v.items()}
        if isinstance(v, list):
            return [self.resolve(x, path) for x in v]
        return v


def main(argv):
    status = 0
    for name in argv[1:]:
        try:
            with open(name, "rb") as f:
                d = Decoder(f.read())
            root = d.decode()
            print(json.dumps({"file": name, "records": d.records, "root": root}, indent=1, default=str))
        except Exception as e:  # noqa: BLE001 - any failure means the file does not decode
            print("%s: %s" % (name, e), file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
