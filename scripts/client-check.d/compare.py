"""Compares what Joplin's database holds after the import, and what pandoc reads from each file
of the export, with the store the export was made from (its JSON export). Prints each difference
and a summary; exits with status 1 when anything differs."""
import json
import os
import re
import sqlite3
import subprocess
import sys
import time
import unicodedata

expected_path, database, export = sys.argv[1], sys.argv[2], sys.argv[3]
with open(expected_path, encoding="utf-8") as document:
    store = json.load(document)["files"][0]

differences = []


def differ(where, what):
    differences.append(f"{where}: {what}")


def title_of(item):
    return item["text"].split("\r")[0]


def rest_of(item):
    text = item["text"]
    title = title_of(item)
    rest = text[len(title):]
    return rest[2:] if rest.startswith("\r\n") else rest


def normal(text):
    """Text as a reader shows it: no-break spaces as spaces, line ends and trailing blank lines
    left out, which no renderer keeps."""
    lines = text.replace("\u00a0", " ").replace("\r\n", "\n").split("\n")
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return "\n".join(lines)


def shown_lines(text, picture=False):
    """The lines a reader shows as text: without a picture note's picture, which plain text
    writes as its alternative text in brackets."""
    lines = text.split("\n")
    if picture and lines and re.fullmatch(r"\[[^\]]*\]", lines[0]):
        lines = lines[1:]
        while lines and not lines[0]:
            lines = lines[1:]
    return "\n".join(lines)


def plain(markdown, reader):
    run = subprocess.run(["pandoc", "-f", reader, "-t", "plain", "--wrap=none"],
                         input=markdown, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(run.stderr.strip())
    return run.stdout


def epoch(stamp):
    return int(time.mktime(time.strptime(stamp, "%Y-%m-%dT%H:%M:%S")))


# --- Joplin ------------------------------------------------------------------------------------
db = sqlite3.connect(database)
folders = {row[0]: {"title": row[1], "parent": row[2]} for row in
           db.execute("select id, title, parent_id from folders")}
notes = [{"id": r[0], "title": r[1], "body": r[2], "parent": r[3], "created": r[4] // 1000,
          "updated": r[5] // 1000, "order": r[6]} for r in
         db.execute("select id, title, body, parent_id, user_created_time, user_updated_time, "
                    "\"order\" from notes")]
resources = {row[0]: row[1] for row in db.execute("select id, size from resources")}
# The links of a note's body name its resources (the table of links is filled later, in the
# background).
note_resources = {n["id"]: re.findall(r":/([0-9a-f]{32})", n["body"]) for n in notes}
used = set()
counts = {"notebooks": 0, "notes": 0, "texts": 0, "dates": 0, "order": 0, "resources": 0}
totals = dict.fromkeys(counts, 0)


def children_of(parent):
    return [fid for fid, f in folders.items() if f["parent"] == parent]


def check_note(item, candidates, where, joplin_folder):
    totals["notes"] += 1
    title = title_of(item)
    found = [n for n in candidates if n["title"] == title and n["id"] not in used]
    if not found:
        differ(where, f"note \"{title}\" is missing")
        return None
    note = min(found, key=lambda n: n["order"])
    used.add(note["id"])
    counts["notes"] += 1
    totals["texts"] += 1
    picture = title.startswith("img ")
    shown = normal(shown_lines(plain(note["body"], "commonmark"), picture))
    if shown == normal(rest_of(item)):
        counts["texts"] += 1
    else:
        differ(where + "/" + title, f"text shows as {shown!r}, not {normal(rest_of(item))!r}")
    totals["dates"] += 1
    if note["updated"] == epoch(item["stamp"]) and note["created"] == epoch(item["stamp"]):
        counts["dates"] += 1
    else:
        differ(where + "/" + title,
               f"dated {time.strftime('%Y-%m-%d %H:%M:%S', time.localtime(note['updated']))}, "
               f"not {item['stamp'].replace('T', ' ')}")
    return note


def check_folder(item, joplin_id, where):
    in_folder = [n for n in notes if n["parent"] == joplin_id]
    if rest_of(item):
        check_note(item, in_folder, where + " (its folder note)", joplin_id)
    arrived = []
    for child in item["children"]:
        if child["kind"] == "note":
            note = check_note(child, in_folder, where, joplin_id)
            if note:
                arrived.append(note)
    totals["order"] += 1
    by_order = [n["title"] for n in sorted(arrived, key=lambda n: n["order"])]
    if by_order == [n["title"] for n in arrived]:
        counts["order"] += 1
    else:
        differ(where, f"notes in the order {by_order}, not the stored one")
    sub = children_of(joplin_id)
    for child in item["children"]:
        if child["kind"] != "folder":
            continue
        totals["notebooks"] += 1
        title = title_of(child)
        named = [fid for fid in sub if folders[fid]["title"] == title]
        if named:
            counts["notebooks"] += 1
            fid = named[0]
        else:
            left = [fid for fid in sub if fid not in [f for f in sub if folders[f].get("seen")]]
            if not left:
                differ(where, f"notebook \"{title}\" is missing")
                continue
            fid = left[0]
            differ(where, f"notebook \"{title}\" arrived as \"{folders[fid]['title']}\"")
        folders[fid]["seen"] = True
        sub.remove(fid)
        check_folder(child, fid, where + "/" + title)


tops = children_of("")
totals["notebooks"] += 1
top = [fid for fid in tops if folders[fid]["title"] == title_of(store)]
if len(tops) != 1:
    differ("Joplin", f"{len(tops)} notebooks at the top: {[folders[f]['title'] for f in tops]}")
if top:
    counts["notebooks"] += 1
    check_folder(store, top[0], title_of(store))
else:
    differ("Joplin", f"no notebook \"{title_of(store)}\" at the top")
for note in notes:
    if note["id"] not in used:
        differ(folders.get(note["parent"], {}).get("title", "?"),
               f"extra note \"{note['title']}\"")


def picture_items(item):
    for child in item["children"]:
        if child["kind"] == "folder":
            yield from picture_items(child)
        elif title_of(child).startswith("img "):
            yield child


bmp_size = os.path.getsize(os.path.join(os.path.dirname(expected_path), "кот.bmp"))
for item in picture_items(store):
    shown = title_of(item) == "img кот.bmp"
    totals["resources"] += 1
    matches = [n for n in notes if n["title"] == title_of(item)]
    attached = [resources[r] for n in matches for r in note_resources.get(n["id"], [])]
    if (attached == [bmp_size]) == shown and (shown or not attached):
        counts["resources"] += 1
    else:
        differ(title_of(item), f"resources {attached}, expected {'the picture' if shown else 'none'}")
if len(resources) != 1:
    differ("Joplin", f"{len(resources)} resources, expected the one picture")

print("Joplin 3.5.1, `joplin import --format md_frontmatter`, default settings:")
for key in counts:
    print(f"  {key:10} {counts[key]} of {totals[key]} as in the store")

# --- pandoc ------------------------------------------------------------------------------------
joplin_differences = len(differences)
template = os.path.join(os.path.dirname(database), "title.plain")
with open(template, "w") as out:
    out.write("$title$\n$body$\n")
items = {}


def collect(item, path):
    items.setdefault(title_of(item), []).append(item)
    for child in item["children"]:
        if child["kind"] == "folder":
            collect(child, path + "/" + title_of(child))
        else:
            items.setdefault(title_of(child), []).append(child)


collect(store, "")
read = failed = matched = right = 0
for root, _, names in os.walk(export):
    for name in sorted(names):
        if not name.endswith(".md"):
            continue
        path = os.path.join(root, name)
        read += 1
        run = subprocess.run(["pandoc", "-f", "markdown", "-t", "plain", "--wrap=none", "-s",
                              "--template", template, path], capture_output=True, text=True)
        if run.returncode != 0:
            failed += 1
            differ(name, "pandoc fails: " + run.stderr.strip())
            continue
        title, _, body = run.stdout.partition("\n")
        title = unicodedata.normalize("NFC", title)
        candidates = items.get(title.replace("\u00a0", " "), [])
        if not candidates:
            differ(name, f"pandoc reads the title \"{title}\", which no item has")
            continue
        matched += 1
        item = candidates.pop(0)
        shown = normal(shown_lines(body, title.startswith("img ")))
        if shown == normal(rest_of(item)):
            right += 1
        else:
            differ(name, f"pandoc reads {shown!r}, not {normal(rest_of(item))!r}")
print("pandoc, `pandoc -f markdown -t plain`:")
print(f"  files      {read} read, {failed} failed")
print(f"  titles     {matched} of {read} name an item of the store")
print(f"  texts      {right} of {matched} as in the store")

if differences:
    print("\nDifferences:")
    for difference in differences:
        print("  " + difference)
sys.exit(1 if differences else 0)
