#!/bin/sh
# Starts Yandrel installed for all users. The program files lie in opt/yandrel beside this
# launcher's usr/bin; the agent's files in their own folder (the same rule as the program's:
# $XDG_DATA_HOME/yandrel when that is an absolute path, else ~/.local/share/yandrel). A
# program that an online update delivered into the agent's folder is the one started from then on.
agent=
case "${XDG_DATA_HOME:-}" in
  /*) agent=$XDG_DATA_HOME/yandrel ;;
  *) [ -z "${HOME:-}" ] || agent=$HOME/.local/share/yandrel ;;
esac
if [ -n "$agent" ] && [ -f "$agent/yandrel" ] && [ -x "$agent/yandrel" ]; then
  exec "$agent/yandrel" "$@"
fi
root=$(dirname "$(readlink -f "$0")")/../..
exec "$root/opt/yandrel/yandrel" "$@"
