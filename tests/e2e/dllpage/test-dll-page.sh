#!/bin/bash
# test-dll-page.sh DRIVER PROGRAM_DIR NATIVE_BIN KEY PREFIX WORK MAKE_PREFIX
# korvane-server serves a reference library of two DLLs this prefix lacks (one
# in the 64-bit, one in the 32-bit system folder); the driver opens the DLL
# page from the side menu, scans, presses Fix All and waits for the repair
# window, and both files must then be in place byte-identical.
set -uo pipefail
driver="$1" program="$2" native="$3" key="$4" prefix="$5" work="$6" make_prefix="$7"
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

failures=0
pass() { echo "ok: $*"; }
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

"$make_prefix" "$prefix" || { echo "FAILED: no Wine prefix"; exit 1; }
windows="$prefix/drive_c/windows"
names=(system32/korvane-e2e-one.dll syswow64/korvane-e2e-two.dll)
rm -f "$windows/${names[0]}" "$windows/${names[1]}"

# The maker's tree: real libraries of the prefix under names it does not hold.
rm -rf "$work"
mkdir -p "$work/tree/system32" "$work/tree/syswow64" "$work/content/Xml"
cp "$windows/system32/xinput1_1.dll" "$work/tree/${names[0]}"
cp "$windows/syswow64/xinput1_1.dll" "$work/tree/${names[1]}"
edition="$(wine "$driver" edition | tr -d '\r')"
library="$work/content/Xml/$edition.DAT"
"$native/korvane-mklib" build --system "$edition" "$work/tree" "$library" >/dev/null &&
  "$native/korvane-mklib" sign --key "$key" "$library" >/dev/null || { echo "FAILED: no library"; exit 1; }
printf '[site]\nProgramVersion = 6.0.0.1\nProductName = Korvane\n\n[trees]\n%s = %s\n' "$edition" "$work/tree" \
  >"$work/content/korvane-server.conf"

"$native/korvane-server" --root "$work/content" --listen 127.0.0.1:0 --threads 4 \
  --address-file "$work/server-address" >"$work/server.log" 2>&1 &
server=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  kill "$server" 2>/dev/null
  rm -f "$windows/${names[0]}" "$windows/${names[1]}"
  timeout 120 wineserver -k 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/server-address" ] && break; sleep 0.1; done
base="$(head -n1 "$work/server-address" 2>/dev/null)"
[ -n "$base" ] || { echo "FAILED: korvane-server did not start"; exit 1; }

# The program with this library already in place and English settings.
app="$work/app"
cp -a "$program" "$app"
sed -i "s#http://127.0.0.1:8080#$base#g" "$app/Config/Menu.xml"
printf '[config]\r\nLanguageItemIndex=3\r\n' >"$app/Korvane.ini"
cp "$library" "$library.sig" "$app/Data/"
app_win="$(winepath -w "$app" 2>/dev/null | tr -d '\r')"
drive() { wine "$driver" --app "$app_win" "$@"; }

( cd "$app" && exec wine Korvane.exe ) >"$work/program.log" 2>&1 &
app_pid=$!
check "the program shows its home page" drive ready 180
check "the DLL page opens from the side menu" drive --page TFormScanDLL open 2
check "the DLL page's scan ends" drive --page TFormScanDLL press TFormScanDLL Button_Scan_Caption 300
report="$app/ScanDllReport.htm"
listed="$(grep -o '<td width="120">korvane-e2e-[a-z]*\.dll</td>' "$report" 2>/dev/null | sort | tr -d '\n')"
check "the report lists exactly the two missing libraries" \
  test "$listed" = '<td width="120">korvane-e2e-one.dll</td><td width="120">korvane-e2e-two.dll</td>'
check "Fix All hands the list to the repair window" \
  drive --page TFormScanDLL press TFormScanDLL Button_FixAll_Caption 60
check "the repair window finishes" drive --page TFormScanDLL repaired 600
for n in "${names[@]}"; do
  check "$n is in place byte-identical" cmp -s "$work/tree/$n" "$windows/$n"
done
drive close >/dev/null 2>&1
for _ in $(seq 1 60); do kill -0 "$app_pid" 2>/dev/null || break; sleep 1; done

if [ "$failures" = 0 ]; then echo "dllpage: all checks passed"; exit 0; fi
echo "dllpage: $failures check(s) failed"
exit 1
