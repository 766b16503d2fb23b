#!/bin/bash
# Downloads one file (200 MB by default) from korvane-server on loopback with
# curl and with TDownload (bench_download.exe under Wine), and prints the MB/s
# of both and their ratio. Each side runs three times; the best run counts.
#   run-bench.sh KORVANE_SERVER WINE_RUN BENCH_EXE [MB] [--profile]
set -euo pipefail
server_bin="${1:?usage: run-bench.sh KORVANE_SERVER WINE_RUN BENCH_EXE [MB] [--profile]}"
wine_run="${2:?}"; bench_exe="${3:?}"; mb="${4:-200}"; profile="${5:-}"
runs=3

if ! command -v curl >/dev/null; then
  echo "bench: installing curl from Debian" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends curl >/dev/null
fi

work="$(mktemp -d /tmp/korvane-download-bench.XXXXXX)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/root/www"
size=$((mb * 1024 * 1024))
head -c "$size" /dev/urandom > "$work/root/www/big.bin"
"$server_bin" --root "$work/root" --listen 127.0.0.1:0 --db "$work/bench.db" --address-file "$work/address" > /dev/null &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.05; done
url="$(tr -d '\n' < "$work/address")/big.bin"

best() { sort -g | tail -1; }
curl_mbs="$(for _ in $(seq $runs); do
  curl -s -o "$work/curl.bin" -w '%{speed_download}\n' "$url"
done | awk '{ printf "%.1f\n", $1 / 1048576 }' | best)"
cmp -s "$work/curl.bin" "$work/root/www/big.bin" || { echo "bench: curl's copy differs" >&2; exit 1; }
rm -f "$work/curl.bin"

target="Z:${work//\//\\}\\tdownload.bin"
out=""
for i in $(seq $runs); do
  extra=""; [ "$i" = "$runs" ] && extra="$profile"
  out+="$("$wine_run" "$bench_exe" "$url" "$target" "$size" $extra)"$'\n'
done
cmp -s "$work/tdownload.bin" "$work/root/www/big.bin" || { echo "bench: TDownload's copy differs" >&2; exit 1; }
tdownload_mbs="$(grep '^TDownload, progress event attached' <<<"$out" | awk '{ print $(NF-3) }' | best)"

echo "File: $mb MB over loopback from korvane-server, best of $runs runs each"
[ -n "$profile" ] && { echo "Last TDownload run, with its profile:"; tail -n 8 <<<"$out" | sed 's/^/  /'; }
echo "curl:      $curl_mbs MB/s"
echo "TDownload: $tdownload_mbs MB/s"
awk -v a="$tdownload_mbs" -v b="$curl_mbs" 'BEGIN { printf "Ratio TDownload/curl: %.2f (target at least 0.50)\n", a / b }'
