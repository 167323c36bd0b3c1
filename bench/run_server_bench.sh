#!/usr/bin/env bash
# usage: bench/run_server_bench.sh BUILD_DIR [server_bench options]
# Runs the company server figures on SQLite and on a throwaway PostgreSQL it starts and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1; shift
source "$root/scripts/lib/postgres.sh"
trap tamrik_stop_postgres EXIT
tamrik_start_postgres
"$build_dir/bench/server_bench" "$@"
