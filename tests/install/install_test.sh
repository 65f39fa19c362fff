#!/usr/bin/env bash
# cmake --install lays out a portable program directory that works when
# copied anywhere, plus the desktop entry and icon on Linux.
# Usage: install_test.sh BUILD_DIR VERSION_FILE
set -euo pipefail
build=$1
text=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
program="$work/prefix/oramiq"
for f in oramiq oramiq-cli; do
    [ -x "$program/$f" ] || fail "$f not installed into the program directory"
done
for f in About.pvr Help.pvr Logo.pvr About.en.pvr Help.en.pvr Logo.en.pvr; do
    [ -f "$program/$f" ] || fail "$f not installed beside the program"
done
desktop="$work/prefix/share/applications/oramiq.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=$program/oramiq" "$desktop" || fail "the desktop entry does not start the installed program: $(grep ^Exec "$desktop")"
grep -qx "Icon=oramiq" "$desktop" || fail "the desktop entry names no icon"
[ -f "$work/prefix/share/icons/hicolor/scalable/apps/oramiq.svg" ] || fail "no icon"

# Copied elsewhere with a text beside it, the tools find the text by
# themselves.
mv "$program" "$work/moved"
cp "$text" "$work/moved/rst.txn"
out=$("$work/moved/oramiq-cli" lookup "Ин 3:16")
case "$out" in
    "Ин 3:16"*"Ибо так возлюбил Бог мир"*) ;;
    *) fail "the moved copy did not look up Ин 3:16: $out" ;;
esac
echo "install layout ok"
