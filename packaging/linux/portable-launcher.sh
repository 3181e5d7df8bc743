#!/bin/sh
# Starts Yandrel on this folder, wherever it was unpacked: the program reads and writes its
# databases and pages here, and the online update replaces the files here.
exec "$(dirname "$(readlink -f "$0")")/yandrel" "$@"
