#!/usr/bin/env python3
"""The record a replay file's game entered, read apart from the game so that a black-box check
does not take the game's word for it (the same reading of the format as formats/RecordReplays).
    replay_record.py REPLAY   prints "NAME<TAB>SCORE", or nothing when its record dialog was
                              never confirmed
    replay_record.py --check FOLDER
                              prints the records of FOLDER/rec.zlv and the record each
                              replays/recN holds; exits 1 when a replay is beside another record"""
import os
import sys


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def byte(self):
        self.at += 1
        return self.data[self.at - 1]

    def unsigned(self):
        value, shift = 0, 0
        while True:
            b = self.byte()
            value |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                return value

    def signed(self):
        v = self.unsigned()
        return (v >> 1) ^ -(v & 1)

    def raw(self, n):
        self.at += n
        return self.data[self.at - n:self.at]

    def bytes(self):
        return self.raw(self.unsigned())


def entered(data):
    assert data[:8] == b"TSRPLAY\x1a", "not a replay file"
    version = data[8]
    # The items' layout is the same in every version; 3 added the fields read below, 6 the
    # menu's tick.
    assert 1 <= version <= 6, "format version %d" % version
    r = Reader(data[9:-4])
    r.unsigned()
    for _ in range(r.unsigned()):
        r.signed()
    r.raw(8)
    if r.byte():
        r.raw(8)
    r.byte(), r.byte()
    r.bytes()
    if version >= 3:
        r.bytes(), r.byte()
    if version >= 6:
        r.signed()
    for _ in range(r.unsigned()):
        r.bytes(), r.byte(), r.bytes()
    record = None
    dialogs = []
    for _ in range(r.unsigned()):
        kind = r.byte()
        if kind == 1:
            r.byte()
            has = r.byte()
            for bit in (1, 2, 4):
                if has & bit:
                    r.signed()
            if has & 16:
                r.bytes()
            if has & 32:
                r.raw(8)
            if has & 64:
                r.byte()
        elif kind in (3, 4, 5):
            r.signed()
        elif kind == 6:
            r.signed(), r.unsigned()
        elif kind == 7:
            confirmed, name = r.byte(), r.bytes().decode("utf-8")
            score = r.signed() if version >= 3 else None
            dialogs.append((confirmed, name, score))
        elif kind == 8:
            r.bytes()
        elif kind != 2:
            raise ValueError("item kind %d" % kind)
    final_score = r.signed()
    for confirmed, name, score in dialogs:
        if confirmed:
            record = (name, final_score if score is None else score)
    return record


def check(folder):
    with open(os.path.join(folder, "rec.zlv"), "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    table = [(lines[2 * p], int(lines[2 * p + 1] or 0)) for p in range(5)]
    wrong = 0
    for place, record in enumerate(table, 1):
        replay = os.path.join(folder, "replays", "rec%d" % place)
        held = None
        if os.path.isfile(replay):
            with open(replay, "rb") as f:
                held = entered(f.read())
        beside = "-" if held is None else "%s %d" % held
        mark = "" if held is None or held == record else "  <- another record's replay"
        wrong += bool(mark)
        print("%d. %s %d: %s%s" % (place, record[0], record[1], beside, mark))
    return 1 if wrong else 0


if __name__ == "__main__":
    if sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    with open(sys.argv[1], "rb") as f:
        record = entered(f.read())
    if record:
        print("%s\t%d" % record)
