#!/bin/bash
# Serves a content root made by scripts/make-content and checks what the
# program will ask of it: a system file of the prefix by its Windows path, the
# library and its version, a game pack, the program version.
set -euo pipefail
server="$1"; content="$2"
work="$(mktemp -d)"
"$server" --root "$content" --listen 127.0.0.1:0 --db "$work/db" > "$work/out" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q 'http://' "$work/out" && break; sleep 0.05; done
url="$(grep -o 'http://[0-9.]*:[0-9]*' "$work/out")"
edition="Windows%207%20Ultimate%20Edition%20Service%20Pack%201%2064-bit"
windows="$(sed -n 's/^Windows 7 Ultimate Edition Service Pack 1 64-bit = //p' "$content/korvane-server.conf")"
fail() { echo "check-content: $*" >&2; exit 1; }

size="$(curl -sfI "$url/$edition/System32/kernel32.dll" | tr -d '\r' | sed -n 's/^Content-Length: //p')"
[ "$size" = "$(stat -c %s "$windows/system32/kernel32.dll")" ] || fail "HEAD of System32/kernel32.dll gave '$size'"
curl -sf -H "RANGE: bytes=0-$size" "$url/$edition/SysWOW64/kernel32.dll" -o "$work/k32" || fail "GET of SysWOW64/kernel32.dll"
cmp -s "$work/k32" "$windows/syswow64/kernel32.dll" || fail "SysWOW64/kernel32.dll differs"
curl -sf "$url/Xml/$edition.DAT" -o "$work/lib" && cmp -s "$work/lib" "$content/Xml/Windows 7 Ultimate Edition Service Pack 1 64-bit.DAT" || fail "library download"
curl -sf "$url/Xml/$edition.DAT.sig" -o "$work/sig" && cmp -s "$work/sig" "$content/Xml/Windows 7 Ultimate Edition Service Pack 1 64-bit.DAT.sig" || fail "library signature download"
[ "$(curl -sf "$url/App/GetXmlSystemVersion.aspx?SystemVersion=Windows7UltimateEditionServicePack164-bit")" = 1 ] || fail "library version"
[ "$(curl -sf "$url/app/getkorvaneversion.aspx")" = 6.0.0.1 ] || fail "program version"
curl -sf "$url/pc-game-database/DirectX/d3dx9_43.dll" -o "$work/game" && cmp -s "$work/game" "$windows/syswow64/d3dx9_43.dll" || fail "game pack"
echo "check-content: $url serves $content"
