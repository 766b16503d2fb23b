#!/bin/bash
# Builds the setup program from a freshly staged program folder:
#   make-setup.sh EXE DIST STAGE SERVER VERSION OUTFILE NSIS_DIR ICON
# The stage holds exactly what ships (the program and resources/dist), so the
# install and removal lists are made from it and new shipped files join by
# themselves. SERVER replaces the local test server's address in Config\Menu.xml.
set -euo pipefail
exe="$1" dist="$2" stage="$3" server="$4" version="$5" outfile="$6" nsis="$7" icon="$8"
here="$(cd "$(dirname "$0")" && pwd)"

case "$server" in
  http://*|https://*) ;;
  *) echo "make-setup: the server address must start with http:// or https://: $server" >&2; exit 1 ;;
esac
if [[ "$server" =~ [[:space:]\"\'\<\>\&\\] ]]; then
  echo "make-setup: the server address holds characters that cannot stand in an address: $server" >&2
  exit 1
fi
server="${server%/}"

rm -rf "$stage"
mkdir -p "$stage"
cp "$exe" "$stage/Korvane.exe"
"$here/stage-dist.sh" "$dist" "$stage"
# The shipped configuration points at the local test server.
sed -i "s#http://127\.0\.0\.1:8080#${server}#g" "$stage/Config/Menu.xml"

files="$stage.files.nsh" unfiles="$stage.unfiles.nsh"
: > "$files"
: > "$unfiles"
(
  cd "$stage"
  find . -type d | sort | while read -r d; do
    rel="${d#.}"; rel="${rel#/}"
    win="\$INSTDIR${rel:+\\${rel//\//\\}}"
    printf 'SetOutPath "%s"\n' "$win" >> "$files"
    find "$d" -maxdepth 1 -type f | sort | while read -r f; do
      printf 'File "%s"\n' "$stage/${f#./}" >> "$files"
      frel="${f#./}"
      printf 'Delete "$INSTDIR\\%s"\n' "${frel//\//\\}" >> "$unfiles"
    done
  done
  # Folders deepest first; a folder still holding the user's files stays.
  find . -mindepth 1 -type d | sort -r | while read -r d; do
    rel="${d#./}"
    printf 'RMDir "$INSTDIR\\%s"\n' "${rel//\//\\}" >> "$unfiles"
  done
)
printf 'SetOutPath "$INSTDIR"\n' >> "$files"

tmp="$outfile.tmp.exe"
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$tmp" -DICON="$icon" \
  -DFILES="$files" -DUNFILES="$unfiles" "$nsis/Korvane.nsi"
mv "$tmp" "$outfile"
