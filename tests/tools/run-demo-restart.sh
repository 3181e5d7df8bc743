#!/usr/bin/env bash
# tools/run-demo.sh keeps the demo up while the program hands over to the updater and the
# updater starts the program again, and ends (stopping the service) only after the restarted
# program has ended. Stand-ins play the service, the program and the updater; each hand-over
# leaves a moment in which only a freshly started shell runs, as a real restart does.
#   run-demo-restart.sh SOURCE_DIR PROGRAM_DIR   (PROGRAM_DIR: a build's delivered databases)
set -euo pipefail
source_dir=$1 program_dir=$2
scratch=$(mktemp -d /tmp/yandrel-run-demo-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
bin=$scratch/bin events=$scratch/events
mkdir -p "$bin"
cp "$program_dir/Yandrel.MDB" "$program_dir/data.MDB" "$bin/"

cat >"$bin/yandrel-demo-service" <<SERVICE
#!/bin/sh
trap 'echo "service stopped" >>"$events"; exit 0' TERM
for k in service backup booking plan planc; do echo "\$k http://127.0.0.1:9"; done
echo ready
while :; do sleep 0.1; done
SERVICE
# Started by the folder's launcher as: yandrel --home DIR ...; the first start opens the
# online-update menu (the updater in a session of its own, as a detached start makes it) and ends.
cat >"$bin/yandrel" <<PROGRAM
#!/bin/sh
home=\$2
if [ ! -e "\$home/handed-over" ]; then
  : >"\$home/handed-over"
  echo "program 1" >>"$events"
  setsid "\$home/nuvomend" &
  exit 0
fi
echo "program 2 started" >>"$events"
sleep 2
echo "program 2 ended" >>"$events"
PROGRAM
cat >"$bin/nuvomend" <<UPDATER
#!/bin/sh
sleep 1
setsid "\$(dirname "\$0")/yandrel" &
echo "updater ended" >>"$events"
UPDATER
chmod +x "$bin"/*

cd "$scratch"
cp -r "$source_dir/tools" .
DISPLAY=:0 YANDREL_DEMO_BIN=$bin YANDREL_DEMO_RUN=$scratch/run timeout 60 tools/run-demo.sh >"$scratch/out" 2>&1 ||
  { cat "$scratch/out"; echo "run-demo-restart: run-demo.sh failed" >&2; exit 1; }

# The updater's end and the restart race each other; the service stops last.
if [ "$(sort "$events" | tr '\n' ,)" != "program 1,program 2 ended,program 2 started,service stopped,updater ended," ] ||
  [ "$(tail -n 1 "$events")" != "service stopped" ]; then
  echo "run-demo-restart: events were:" >&2; cat "$events" >&2; cat "$scratch/out" >&2; exit 1
fi
echo "run-demo-restart: the demo followed the program through its restart"
