#!/usr/bin/env bash
# Runs Yandrel against the local demo service (called by `./dev run`).
#
#   tools/run-demo.sh [--account USER] [--pass PASS]
#
# Starts yandrel-demo-service on free 127.0.0.1 ports, prepares a program folder under
# build/demo-run/program with tools/demo-program-folder.sh (copies of the delivered databases
# and the updater, the login servers pointing at the demo service and its backup, the demo
# account stored), and starts build/default/bin/yandrel on it through the folder's launcher,
# with the deployment pointed at the demo hosts. Without $DISPLAY the program runs under
# Xvfb. A screenshot of the main window is saved as build/demo-screenshot.png once the home
# page has been shown. Ctrl-C stops everything this script started.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

# YANDREL_DEMO_BIN names another build's program folder (the tests give stand-ins).
bin=${YANDREL_DEMO_BIN:-build/default/bin}
run=${YANDREL_DEMO_RUN:-build/demo-run}
home=$run/program
shot=build/demo-screenshot.png
account=plana
pass=demo
domain=ams.airbooking.test

usage() { sed -n '4,11p' "$0" | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    --account) account=${2:?--account needs a user name}; shift 2 ;;
    --pass) pass=${2?--pass needs a password}; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run-demo: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
# The values go into SQL text and onto the login form as they are: keep them plain.
for value in "$account" "$pass"; do
  [[ "$value" =~ ^[A-Za-z0-9_.@-]*$ ]] || { echo "run-demo: use letters, digits and _.@- in the account" >&2; exit 2; }
done

service_bin=$bin/yandrel-demo-service
for file in "$service_bin" "$bin/yandrel"; do
  [ -x "$file" ] || { echo "run-demo: $file is missing; run ./dev build first" >&2; exit 1; }
done

pids=()
# Every program on the demo folder holds this lock file open: the launcher's Yandrel has it
# from flock, and whatever it starts inherits the descriptor: the updater that the online-update
# menu starts, the Yandrel that the updater starts again when it closes. So the lock stays
# held from the first start to the last program's end, across every hand-over.
lock=$run/program.lock
followers() { [ -e "$lock" ] && fuser "$lock" 2>/dev/null | tr -s ' ' '\n' | grep -E '^[0-9]+$' || true; }
stop_all() {
  trap - EXIT INT TERM
  local i p
  # A follower may start the next one while this runs: again until none is left.
  for _ in 1 2 3 4 5; do
    p=$(followers)
    [ -z "$p" ] && break
    kill $p 2>/dev/null || true
    sleep 0.2
  done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'echo; echo "run-demo: stopping"; exit 130' INT TERM

mkdir -p "$run"
rm -rf "$home"
mkdir -p "$home"
: >"$run/service.log"

# The service prints its hosts and "ready" on stdout and logs each request on stderr.
"$service_bin" --agent "$account" --booking-domain "$domain" >"$run/hosts" 2> >(tee -a "$run/service.log" >&2) &
pids+=($!)
for _ in $(seq 100); do
  grep -qx ready "$run/hosts" 2>/dev/null && break
  kill -0 "${pids[0]}" 2>/dev/null || { echo "run-demo: the demo service did not start" >&2; exit 1; }
  sleep 0.1
done
grep -qx ready "$run/hosts" || { echo "run-demo: the demo service did not get ready" >&2; exit 1; }
host() { awk -v k="$1" '$1 == k { sub("http://", "", $2); print $2 }' "$run/hosts"; }
service=$(host service) backup=$(host backup) booking=$(host booking) plan=$(host plan) planc=$(host planc)

# The program folder: the delivered databases, pages and updater, pointed at the demo.
tools/demo-program-folder.sh --bin "$bin" --service "$service" --backup "$backup" --booking "$booking" \
  --booking-domain "$domain" --planc "$planc" --account "$account" --pass "$pass" "$home"

cat <<INFO
Demo service (request log below):
  web service     http://$service/   (backup http://$backup/)
  booking system  http://$booking/
  plan server     http://$plan/      plan C partner site http://$planc/
Program folder: $home   account: $account / $pass
Demo accounts: plana planb planc (plans A, B, C), busy2 busy3 (booking session fails 2 or 3 times),
  nobody badpass pending inuse expired (refusals 8001 to 8005); the password is demo.
INFO


own_display=0
if [ -z "${DISPLAY:-}" ]; then
  own_display=1
  rm -f "$run/display"
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
  [ -s "$run/display" ] || { echo "run-demo: Xvfb did not start (see $run/xvfb.log)" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$run/display")"
  echo "No display: running the program under Xvfb on $DISPLAY; the screenshot will show it."
fi

# Through the folder's launcher, which starts the program on the folder with the demo hosts.
: >"$lock"
flock "$lock" "$home/yandrel" &
program_pid=$!
pids+=($program_pid)
echo "Yandrel started. Close its window or press Ctrl-C to stop the demo."

# The home page is what the configuration reply sends the program to after start-up.
screenshot() {
  for _ in $(seq 600); do
    grep -q ' GET /index.asp ' "$run/service.log" && break
    sleep 0.2
  done
  grep -q ' GET /index.asp ' "$run/service.log" || { echo "run-demo: the home page was never requested" >&2; return; }
  sleep 3 # let the page render
  local best='' area=0 wid w h
  local yandrel_pid
  yandrel_pid=$(pgrep -P "$program_pid" | head -n 1)
  for wid in $(xdotool search --onlyvisible --pid "${yandrel_pid:-0}" 2>/dev/null); do
    w=$(xwininfo -id "$wid" | awk '/Width:/ { print $2 }')
    h=$(xwininfo -id "$wid" | awk '/Height:/ { print $2 }')
    if [ $((w * h)) -gt "$area" ]; then area=$((w * h)); best=$wid; fi
  done
  # The whole screen only on our own Xvfb, where the program is all there is to see.
  [ -n "$best" ] || [ "$own_display" = 1 ] || { echo "run-demo: main window not found for the screenshot" >&2; return; }
  if import -window "${best:-root}" "$shot" 2>/dev/null; then
    echo "Screenshot of the main window with the home page: $shot"
  else
    echo "run-demo: could not take the screenshot" >&2
  fi
}
screenshot &
pids+=($!)

status=0
wait "$program_pid" || status=$?
echo "Yandrel ended (status $status)."
# After the online-update menu the updater runs on, and then the Yandrel it starts again: the
# demo service stays up for them.
if ! flock -n "$lock" true; then
  echo "run-demo: the updater (or the Yandrel it started again) still runs; Ctrl-C stops everything."
  flock "$lock" true
fi
exit "$status"
