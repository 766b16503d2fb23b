#!/bin/bash
# test-setup.sh SETUP DRIVER STAGE PREFIX MAKE_PREFIX
# Installs, starts, upgrades and uninstalls Korvane under Wine in a fresh prefix.
set -uo pipefail
setup="$1" driver="$2" stage="$3" prefix="$4" make_prefix="$5"
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

# A fresh prefix: nothing of an earlier run may be found.
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
"$make_prefix" "$prefix" || { echo "FAILED: no Wine prefix"; exit 1; }

inst="$prefix/drive_c/Program Files (x86)/Korvane"
inst_win='C:\Program Files (x86)\Korvane'
uninst_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Korvane'
run_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Run'
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
ini_value() { iconv -f "$(file -b --mime-encoding "$1" | grep -qi utf-16 && echo UTF-16 || echo UTF-8)" -t UTF-8 "$1" |
              tr -d '\r' | sed -n "s/^$2=//p"; }
settle() { timeout 120 wineserver -w; }

# --- silent install in German ---
wine "$setup" /S /LANGUAGE=ger; rc=$?
settle
check "silent install exits 0 (got $rc)" test "$rc" = 0
missing=0
while IFS= read -r -d '' f; do
  rel="${f#"$stage"/}"
  cmp -s "$f" "$inst/$rel" || { echo "  not installed as staged: $rel"; missing=1; }
done < <(find "$stage" -type f -print0)
check "every staged file installed byte-identical" test "$missing" = 0
check "uninstaller installed" test -f "$inst/uninstall.exe"
check "uninstall entry: quoted uninstall string" \
  test "$(reg_value "$uninst_key" UninstallString)" = "\"$inst_win\\uninstall.exe\""
check "uninstall entry: name, version, publisher" test \
  "$(reg_value "$uninst_key" DisplayName)|$(reg_value "$uninst_key" DisplayVersion)|$(reg_value "$uninst_key" Publisher)" \
  = "Korvane|$(basename "$setup" .exe | sed 's/^Korvane-Setup-//')|Velmora"
check "uninstall entry: icon and size" test -n "$(reg_value "$uninst_key" DisplayIcon)" -a -n "$(reg_value "$uninst_key" EstimatedSize)"
check "settings written with the German interface (index 1)" test "$(ini_value "$inst/Korvane.ini" LanguageItemIndex)" = 1
check "start-menu shortcut" test -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvane/Korvane.lnk"

# --- the installed program starts, in German ---
wine "$inst/Korvane.exe" &
app=$!
wine "$driver" --app "$inst_win" --language ger ready 120; rc=$?
check "installed program shows its home page in German" test "$rc" = 0
before="$(stat -c %Y "$inst/Korvane.exe")"
wine "$setup" /S /LANGUAGE=ger; rc=$?
check "setup refuses to overwrite a running Korvane (exit $rc)" test "$rc" = 3 -a "$(stat -c %Y "$inst/Korvane.exe")" = "$before"
wine "$driver" --app "$inst_win" --language ger close >/dev/null 2>&1
for _ in $(seq 1 60); do kill -0 "$app" 2>/dev/null || break; sleep 1; done
kill "$app" 2>/dev/null
settle

# --- an upgrade keeps what the user made ---
printf '[config]\r\nLanguageItemIndex=3\r\n' > "$inst/Korvane.ini"
printf '<?xml version="1.0"?>\n<FixHis><His FileName="x.dll"/></FixHis>\n' > "$inst/FixHis.XML"
cp "$inst/Korvane.ini" "$inst/FixHis.XML" "$prefix/"
rm -f "$inst/Languages/rus.ini"
wine "$setup" /S /LANGUAGE=rus; rc=$?
settle
check "upgrade exits 0 (got $rc)" test "$rc" = 0
check "upgrade keeps the settings file" cmp -s "$prefix/Korvane.ini" "$inst/Korvane.ini"
check "upgrade keeps the fix history" cmp -s "$prefix/FixHis.XML" "$inst/FixHis.XML"
check "upgrade puts program files back" test -f "$inst/Languages/rus.ini"

# --- a silent uninstall removes the program, its Run value and its tasks ---
wine reg add "$run_key" /v Korvane /d "\"$inst_win\\Korvane.exe\"" /f >/dev/null 2>&1
mkdir -p "$prefix/drive_c/windows/Tasks"
: > "$prefix/drive_c/windows/Tasks/Korvane(010203040506).job"
wine "$inst/uninstall.exe" /S; rc=$?
settle
check "uninstall exits 0 (got $rc)" test "$rc" = 0
left="$(cd "$stage" && find . -type f | while read -r f; do [ -e "$inst/$f" ] && echo "$f"; done)"
check "no program file left (${left//$'\n'/ })" test -z "$left"
check "no uninstaller left" test ! -e "$inst/uninstall.exe"
check "no uninstall entry left" test -z "$(reg_value "$uninst_key" DisplayName)"
check "no Run value left" test -z "$(reg_value "$run_key" Korvane)"
check "no scheduled scan left" test ! -e "$prefix/drive_c/windows/Tasks/Korvane(010203040506).job"
check "no start-menu shortcut left" test ! -e "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvane"
check "the user's settings and history are kept" test -f "$inst/Korvane.ini" -a -f "$inst/FixHis.XML"

wineserver -k 2>/dev/null || true
if [ "$failures" = 0 ]; then echo "installer: all checks passed"; exit 0; fi
echo "installer: $failures check(s) failed"
exit 1
