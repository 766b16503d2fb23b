#!/bin/sh
# Copies resources/dist into the program folder. Language files are kept as
# UTF-8 in the tree and shipped as UTF-16LE with BOM, which is what Windows'
# private-profile functions read.
set -e
src="$1"; dst="$2"
mkdir -p "$dst"
# A fresh checkout may have no shipped files yet (git keeps no empty folders).
[ -d "$src" ] || exit 0
cd "$src"
find . -type d | while read -r d; do mkdir -p "$dst/$d"; done
find . -type f | while read -r f; do
  case "$f" in
    ./Languages/*.ini)
      { printf '\377\376'; sed 's/$/\r/' "$f" | sed 's/\r\r$/\r/' | iconv -f UTF-8 -t UTF-16LE; } > "$dst/$f.tmp"
      mv "$dst/$f.tmp" "$dst/$f" ;;
    *) cp "$f" "$dst/$f" ;;
  esac
done
