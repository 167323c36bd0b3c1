#!/usr/bin/env bash
# Runs a command inside the current D-Bus session with an unlocked Secret Service of its own.
set -euo pipefail
echo -n tamrik-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
exec "$@"
