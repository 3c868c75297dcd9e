"""Where the check reads the sources from: a work tree as it is, or a commit."""

import os
import subprocess

CXX_SUFFIXES = (".cpp", ".h")


class WorkTree:
    """The files of a git work tree that git tracks, and those it does not ignore yet, so that a
    new file is checked before it is added."""

    def __init__(self, root):
        self.root = root
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout.splitlines()
        self.files = sorted({f for f in listed
                             if f.endswith(CXX_SUFFIXES) and self.exists(f)})

    def exists(self, path):
        return os.path.isfile(os.path.join(self.root, path))

    def text(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
            return f.read()


class CommitTree:
    """The files of one commit of the repository at root, read from git without a checkout."""

    def __init__(self, root, rev):
        listed = subprocess.run(["git", "-C", root, "ls-tree", "-r", "--name-only", rev],
                                check=True, capture_output=True, text=True).stdout.splitlines()
        self._all = set(listed)
        self.files = sorted(f for f in listed if f.endswith(CXX_SUFFIXES))
        # One git process hands out every file: "<rev>:<path>" in, "<id> blob <size>" and the
        # bytes out.
        batch = subprocess.run(["git", "-C", root, "cat-file", "--batch"],
                               input="".join(f"{rev}:{f}\n" for f in self.files).encode(),
                               check=True, capture_output=True).stdout
        self._texts = {}
        at = 0
        for path in self.files:
            header_end = batch.index(b"\n", at)
            size = int(batch[at:header_end].split()[2])
            self._texts[path] = batch[header_end + 1:header_end + 1 + size].decode(
                "utf-8", errors="replace")
            at = header_end + 1 + size + 1

    def exists(self, path):
        return path in self._all

    def text(self, path):
        return self._texts[path]
