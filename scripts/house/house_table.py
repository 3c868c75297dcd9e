"""The layering table (layering.txt): the rooms of the house and what each may use."""

import re

LINE = re.compile(r"^(.+?)(?<!:):(?!:)\s*(.*)$")


class TableError(Exception):
    """A table that cannot be read, with the file and line at fault in its message."""


class Table:
    """Each room's line of the table, and the rooms of the tests that follow their room."""

    def __init__(self, uses):
        # What each line names, in the order of the table.
        self._uses = uses
        self._closures = {}

    @staticmethod
    def read(path):
        """Reads a table. Fails on a line that is not "room: names...", on a room that has a
        line already, and on a name with no line above it: a room uses only rooms below it, so
        the table is in the order of the layering and cannot go round in a circle."""
        uses = {}
        lines = {}
        with open(path, encoding="utf-8") as f:
            for number, text in enumerate(f, start=1):
                text = text.split("#", 1)[0].strip()
                if not text:
                    continue
                match = LINE.match(text)
                if not match:
                    raise TableError(f"{path}:{number}: not a line of the form 'room: names...'")
                room, names = match.group(1).strip(), match.group(2).split()
                if room in uses:
                    raise TableError(f"{path}:{number}: {room} has a line already, "
                                     f"line {lines[room]}")
                for name in names:
                    if name not in uses:
                        raise TableError(
                            f"{path}:{number}: {room} uses {name}, which has no line above it "
                            "(a room uses only rooms on the lines above its own)")
                uses[room] = names
                lines[room] = number
        return Table(uses)

    def position(self, name):
        """Where the name's line stands in the table; after every line for a name without one."""
        names = list(self._uses)
        return names.index(name) if name in names else len(names)

    def _folders(self):
        return [room for room in self._uses if "::" not in room]

    def knows_folder(self, first):
        """Whether a path that begins with this folder can be a room's."""
        return any(room.split("/")[0] == first for room in self._folders())

    def room_of(self, path):
        """The room of a file: the longest folder of the table that holds it; for a file of
        tests/<room>/, the tests of that room. None for a file that no room holds."""
        holders = [room for room in self._folders() if path.startswith(room + "/")]
        if not holders:
            return None
        parts = path.split("/")
        if parts[0] == "tests" and len(parts) > 2:
            if self._tested(f"tests/{parts[1]}"):
                return f"tests/{parts[1]}"
            if max(holders, key=len) == "tests":
                return None
        return max(holders, key=len)

    def _tested(self, room):
        """The room whose tests these are, or None."""
        tested = room.removeprefix("tests/")
        if room.startswith("tests/") and tested in self._folders():
            return tested
        return None

    def uses(self, room):
        """What the room's line names. The tests of a room use the room, the tests of the rooms
        it uses and what the line "tests" names, and what a line of their own adds."""
        tested = self._tested(room)
        if tested is None:
            return self._uses[room]
        return ([tested] + [f"tests/{name}" for name in self._uses[tested] if "::" not in name]
                + self._uses.get("tests", []) + self._uses.get(room, []))

    def may_use(self, room, target):
        return target == room or target in self._closure(room)

    def _closure(self, room):
        if room not in self._closures:
            closure = set()
            for name in self.uses(room):
                closure.add(name)
                closure |= self._closure(name)
            self._closures[room] = closure
        return self._closures[room]

    def describe(self, room):
        """What the room's line names, for a message."""
        return " ".join(self.uses(room)) or "nothing"
