#!/usr/bin/env bash
# Fills a program folder that runs against the demo service (run-demo.sh and the end-to-end
# tests use it):
#
#   tools/demo-program-folder.sh --bin BIN --service HOST --backup HOST --booking HOST
#       --booking-domain NAME --planc HOST --account USER --pass PASS DIR
#
# Copies the delivered databases and pages and the updater from the build's program folder BIN
# into DIR (created if missing), makes the service HOST the selected login server and the backup
# HOST the other one, and stores the account USER / PASS. DIR/yandrel is a launcher that starts
# BIN/yandrel on DIR with the demo hosts: the program is started through it, and so is the
# restart that the updater makes from DIR when the agent closes it.
set -euo pipefail

bin='' service='' backup='' booking='' domain='' planc='' account='' pass='' home=''
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=${2:?--bin needs a folder}; shift 2 ;;
    --service) service=${2:?--service needs a host}; shift 2 ;;
    --backup) backup=${2:?--backup needs a host}; shift 2 ;;
    --booking) booking=${2:?--booking needs a host}; shift 2 ;;
    --booking-domain) domain=${2:?--booking-domain needs a name}; shift 2 ;;
    --planc) planc=${2:?--planc needs a host}; shift 2 ;;
    --account) account=${2?--account needs a user name}; shift 2 ;;
    --pass) pass=${2?--pass needs a password}; shift 2 ;;
    -*) echo "demo-program-folder: unknown option $1" >&2; exit 2 ;;
    *) home=$1; shift ;;
  esac
done
[ -n "$bin" ] && [ -n "$service" ] && [ -n "$backup" ] && [ -n "$booking" ] && [ -n "$domain" ] &&
  [ -n "$planc" ] && [ -n "$home" ] || { sed -n '4,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
# The account goes into SQL text as a quoted literal (a quote doubled); it may hold blanks and
# Chinese characters, but no control characters.
for value in "$account" "$pass"; do
  if [[ "$value" =~ [[:cntrl:]] ]]; then echo "demo-program-folder: no control characters in the account" >&2; exit 2; fi
done
account=${account//\'/\'\'}
pass=${pass//\'/\'\'}
for value in "$service" "$backup" "$booking" "$domain" "$planc"; do
  [[ "$value" =~ ^[A-Za-z0-9.:-]+$ ]] || { echo "demo-program-folder: a host is a name or address with an optional :port" >&2; exit 2; }
done

mkdir -p "$home"
cp "$bin/Yandrel.MDB" "$bin/data.MDB" "$home/"
# The account is stored in them: the agent's alone.
chmod 600 "$home/Yandrel.MDB" "$home/data.MDB"
for page in "$bin"/*.htm; do [ -e "$page" ] && cp "$page" "$home/"; done
# The keep-alive page asks the booking host the installation was delivered for: here the demo's.
if [ -f "$home/AutoSubmitAms.htm" ]; then
  sed -i "s#http://[^/']*/ManageSystem/#http://$booking/ManageSystem/#" "$home/AutoSubmitAms.htm"
fi
# The online-update menu starts the updater from the program's own folder; the updater
# replaces files in its own folder, so it is a copy, not a link.
if [ -x "$bin/nuvomend" ]; then cp "$bin/nuvomend" "$home/"; fi
program=$(readlink -f "$bin/yandrel")
cat >"$home/yandrel" <<LAUNCHER
#!/bin/sh
# Starts Yandrel on this folder against the demo service (written by demo-program-folder.sh).
exec '$program' --home "\$(dirname "\$(readlink -f "\$0")")" --default-host '$service' --booking-host '$booking' \\
  --booking-domain '$domain' --plan-c-home 'http://$planc/' "\$@"
LAUNCHER
chmod +x "$home/yandrel"
sqlite3 "$home/data.MDB" "DELETE FROM LoginServer;
  INSERT INTO LoginServer (Id, LoginServer, Selected) VALUES (1, '$service', 1), (2, '$backup', 0);"
sqlite3 "$home/Yandrel.MDB" "DELETE FROM Account; INSERT INTO Account (\"User\", Pass) VALUES ('$account', '$pass');"
