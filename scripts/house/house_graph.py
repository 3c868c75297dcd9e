"""The house as its includes draw it: rooms (the top-level folders), floors, arrows up and
circles, and the same figures for the files of each room."""

import os
from collections import defaultdict


def strongly_connected(nodes, edges):
    """The groups of nodes that reach each other (Tarjan's algorithm), each group sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in edges[node]:
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            groups.append(sorted(group))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return groups


def floors(nodes, edges):
    """Each node's floor: 0 for a node that includes nothing of the others, else one above the
    highest floor it includes. The nodes of a circle share their floor. Returns the floors and
    the circles."""
    groups = strongly_connected(nodes, edges)
    group_of = {member: i for i, group in enumerate(groups) for member in group}
    floor_of_group = {}
    # Tarjan's algorithm finds a group only after every group it reaches, so one pass in the
    # order found gives each group its floor.
    for i, group in enumerate(groups):
        below = {group_of[other] for member in group for other in edges[member]} - {i}
        floor_of_group[i] = 1 + max((floor_of_group[j] for j in below), default=-1)
    floor = {node: floor_of_group[group_of[node]] for node in nodes}
    return floor, [group for group in groups if len(group) > 1]


def top_folder(path):
    return path.split("/")[0] if "/" in path else None


def room_graph(house):
    nodes = {top_folder(f) for f in house.files} - {None}
    edges = defaultdict(set)
    for inc in house.includes:
        source, target = top_folder(inc.source), inc.path and top_folder(inc.path)
        if source and target and target in nodes and target != source:
            edges[source].add(target)
    return nodes, edges


def arrows_up(house):
    """The includes that the layering forbids, by the rooms they join, each with its first
    place."""
    arrows = defaultdict(list)
    for inc in house.includes:
        room = house.table.room_of(inc.source)
        if room and inc.target and not house.table.may_use(room, inc.target):
            target = top_folder(inc.path) if inc.path else inc.target
            arrows[(top_folder(inc.source), target)].append(f"{inc.source}:{inc.line}")
    return arrows


def file_graph(house, room):
    """The files of one room, a header and its source as one file, and their includes of each
    other."""
    unit = {f: os.path.splitext(f)[0] for f in house.files if top_folder(f) == room}
    nodes = set(unit.values())
    edges = defaultdict(set)
    for inc in house.includes:
        if inc.source in unit and inc.path in unit and unit[inc.path] != unit[inc.source]:
            edges[unit[inc.source]].add(unit[inc.path])
    return nodes, edges


def plural(count, word):
    return word if count == 1 else word + "s"


def circles_text(circles):
    if not circles:
        return "no circle"
    return "circles: " + "; ".join(" <-> ".join(group) for group in circles)


def print_graph(house, failures):
    nodes, edges = room_graph(house)
    floor, circles = floors(nodes, edges)
    count = max(floor.values(), default=-1) + 1
    arrows = arrows_up(house)
    up = sum(len(places) for places in arrows.values())
    up_text = f"{up} {plural(up, 'arrow')} up" if up else "no arrow up"
    print(f"The house: {len(nodes)} {plural(len(nodes), 'room')} on {count} "
          f"{plural(count, 'floor')}, {up_text}, {circles_text(circles)}")
    for level in range(count - 1, -1, -1):
        rooms = sorted(n for n in nodes if floor[n] == level)
        print(f"  floor {level}: {', '.join(rooms)}")
    for (source, target), places in sorted(arrows.items()):
        more = f" and {len(places) - 1} more" if len(places) > 1 else ""
        print(f"  arrow up: {source} -> {target} ({places[0]}{more})")
    others = [f for f in failures if "no room of layering.txt" in f]
    for failure in others:
        print(f"  outside every room: {failure.split(':')[0]}")

    print("The files of each room (a header and its source are one file):")
    width = max((len(n) for n in nodes), default=0)
    for room in sorted(nodes, key=str.lower):
        files, file_edges = file_graph(house, room)
        file_floor, file_circles = floors(files, file_edges)
        levels = max(file_floor.values(), default=-1) + 1
        print(f"  {room:<{width}}  {len(files):3} {plural(len(files), 'file')} on {levels:2} "
              f"{plural(levels, 'floor')}, {circles_text(file_circles)}")
