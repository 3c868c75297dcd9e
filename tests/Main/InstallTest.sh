#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that every file lands where the desktop
# looks for it, and that the installed desktop entry and metainfo are valid and point at
# installed files.
#   InstallTest.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
prefix=$2/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_file() {
    [ -f "$prefix/$1" ] || fail "$1 is not installed"
}

expect_file bin/vestamoor
[ -x "$prefix/bin/vestamoor" ] || fail "bin/vestamoor is not executable"
expect_file share/applications/vestamoor.desktop
expect_file share/metainfo/io.github.vestamoor.vestamoor.metainfo.xml
expect_file share/mime/packages/vestamoor.xml
expect_file share/icons/hicolor/48x48/apps/vestamoor.png
expect_file share/icons/hicolor/scalable/apps/vestamoor.svg
# The command-line tool beside the window, with its manual page where man looks for it.
expect_file bin/vmf
expect_file share/man/man1/vmf.1
"$prefix/bin/vmf" --version | grep -q '^vmf [0-9]' || fail "the installed vmf does not run"

[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/48x48/apps/vestamoor.png")" = 48x48 ] ||
    fail "the 48x48 icon is not 48 x 48"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/vestamoor.svg" ||
    fail "the scalable icon is not an SVG picture"

desktop=$prefix/share/applications/vestamoor.desktop
desktop-file-validate "$desktop"
# The entry and each of its actions start the installed program by name, and the entry shows
# the installed icon.
for exec_name in $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop"); do
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
done
grep -q '^Exec=vestamoor --edit$' "$desktop" || fail "no action opens the working window"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name has no icon"
# The entry opens a store file or a folder: it takes the file's path and names the type that
# the installed type file declares.
grep -qx 'Exec=vestamoor %f' "$desktop" || fail "the entry does not take a file"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/vestamoor.xml")
grep -qx "MimeType=$mime_type;inode/directory;" "$desktop" ||
    fail "the entry does not open $mime_type and folders"
# The desktop's own tool reads the installed type.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database fails"
grep -q ":$mime_type:\*\.vmf\$" "$prefix/share/mime/globs2" || fail "the type has no *.vmf"

metainfo=$prefix/share/metainfo/io.github.vestamoor.vestamoor.metainfo.xml
appstreamcli validate --pedantic --strict --no-net "$metainfo" >/dev/null
grep -q '<launchable type="desktop-id">vestamoor.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
echo "installed as expected"
