#!/bin/bash
# Fetches the same set of files from korvane-server and from nginx (each on its
# own loopback port, over the same folder) with wrk, and prints requests/s,
# MB/s and the ratio of the two. Installs nginx and wrk from Debian if missing.
#   run-bench.sh KORVANE_SERVER [FILE_KB] [SECONDS]
set -euo pipefail
server_bin="${1:?usage: run-bench.sh KORVANE_SERVER [FILE_KB] [SECONDS]}"
kb="${2:-100}"
seconds="${3:-5}"
files=32
connections=16

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v nginx >/dev/null || ! command -v wrk >/dev/null; then
  echo "bench: installing nginx and wrk from Debian" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nginx wrk >/dev/null
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

work="$(mktemp -d /tmp/korvane-bench.XXXXXX)"
chmod 755 "$work"  # nginx workers run as an unprivileged user
server_pid=""; nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

edition="Windows 7 Ultimate Edition Service Pack 1 64-bit"
tree="$work/root/files/$edition/System32"
mkdir -p "$tree" "$work/nginx/logs"
for i in $(seq -w 1 $files); do head -c $((kb * 1024)) /dev/urandom > "$tree/file$i.dll"; done

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

"$server_bin" --root "$work/root" --listen 127.0.0.1:0 --db "$work/bench.db" > "$work/server.out" &
server_pid=$!
for _ in $(seq 50); do grep -q 'http://' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
korvane_url="$(grep -o 'http://[0-9.]*:[0-9]*' "$work/server.out")"

nginx_port="$(free_port)"
cat > "$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  tcp_nodelay on;
  keepalive_requests 1000;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/root/files;
  }
}
CONF
"$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!
sleep 0.5

# wrk walks the files in turn on every connection.
encoded="${edition// /%20}"
{
  echo "local paths = {}"
  for i in $(seq -w 1 $files); do echo "paths[#paths + 1] = \"/$encoded/System32/file$i.dll\""; done
  echo "local n = 0"
  echo "request = function() n = n % #paths + 1; return wrk.format(\"GET\", paths[n]) end"
} > "$work/paths.lua"

run() {  # url -> "requests/s MB/s"
  local out
  out="$(wrk -t2 -c$connections -d"${seconds}s" -s "$work/paths.lua" "$1")"
  local rps bytes
  rps="$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")"
  bytes="$(awk '/^Transfer\/sec:/ {print $2}' <<<"$out")"
  local mb
  mb="$(awk -v v="$bytes" 'BEGIN {
    n = v + 0; u = substr(v, length(v) - 1);
    if (u == "GB") n *= 1024; else if (u == "KB") n /= 1024; else if (u != "MB") n /= 1048576;
    printf "%.1f", n }')"
  if grep -q 'Non-2xx\|Socket errors' <<<"$out"; then echo "bench: errors in run of $1:" >&2; echo "$out" >&2; fi
  echo "$rps $mb"
}

curl -sf -o /dev/null "$korvane_url/$encoded/System32/file01.dll" || { echo "bench: korvane-server does not serve the files" >&2; exit 1; }
curl -sf -o /dev/null "http://127.0.0.1:$nginx_port/$encoded/System32/file01.dll" || { echo "bench: nginx does not serve the files" >&2; exit 1; }

# The machine may be busy with other work: the two servers take turns, three
# rounds each, and the median of each is compared.
rounds=3
echo "bench: $files files of $kb KB, wrk -t2 -c$connections, ${seconds}s per run, $rounds rounds, loopback"
run "$korvane_url" > /dev/null  # warm-up of caches and thread pools
run "http://127.0.0.1:$nginx_port" > /dev/null
: > "$work/k.txt"; : > "$work/n.txt"
for r in $(seq $rounds); do
  if [ $((r % 2)) = 1 ]; then
    run "$korvane_url" >> "$work/k.txt"; run "http://127.0.0.1:$nginx_port" >> "$work/n.txt"
  else
    run "http://127.0.0.1:$nginx_port" >> "$work/n.txt"; run "$korvane_url" >> "$work/k.txt"
  fi
done
median() { sort -n -k1,1 "$1" | awk -v m=$(( (rounds + 1) / 2 )) 'NR == m'; }
read -r k_rps k_mb < <(median "$work/k.txt")
read -r n_rps n_mb < <(median "$work/n.txt")
printf '%-16s %12s %10s   (rounds, requests/s)\n' server requests/s MB/s
printf '%-16s %12.0f %10.1f   (%s)\n' korvane-server "$k_rps" "$k_mb" "$(awk '{printf "%.0f ", $1}' "$work/k.txt")"
printf '%-16s %12.0f %10.1f   (%s)\n' nginx "$n_rps" "$n_mb" "$(awk '{printf "%.0f ", $1}' "$work/n.txt")"
awk -v a="$k_rps" -v b="$n_rps" 'BEGIN { printf "ratio korvane-server/nginx: %.2f (target at least 0.70)\n", a / b }'
