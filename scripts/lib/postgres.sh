# A throwaway PostgreSQL cluster on loopback for the server tests. Sourced by the scripts.
tamrik_pg_bin() {
    ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

# Starts a cluster in a fresh folder and exports TAMRIK_TEST_POSTGRES as a connection URL.
tamrik_start_postgres() {
    local bin
    bin=$(tamrik_pg_bin)
    [ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; return 1; }
    TAMRIK_PG_DIR=$(mktemp -d /tmp/tamrik-pg.XXXXXX)
    chmod 755 "$TAMRIK_PG_DIR"
    local port=$((20000 + RANDOM % 20000))
    local as_postgres=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$TAMRIK_PG_DIR"
        as_postgres=(runuser -u postgres --)
    fi
    "${as_postgres[@]}" "$bin/initdb" -D "$TAMRIK_PG_DIR/data" -U tamrik -A trust >/dev/null
    "${as_postgres[@]}" "$bin/pg_ctl" -D "$TAMRIK_PG_DIR/data" -l "$TAMRIK_PG_DIR/log" -w \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $TAMRIK_PG_DIR -c fsync=off" start >/dev/null
    TAMRIK_PG_STOP=("${as_postgres[@]}" "$bin/pg_ctl" -D "$TAMRIK_PG_DIR/data" -m fast stop)
    export TAMRIK_TEST_POSTGRES="postgresql://tamrik@127.0.0.1:$port/postgres"
}

tamrik_stop_postgres() {
    [ -n "${TAMRIK_PG_DIR:-}" ] || return 0
    "${TAMRIK_PG_STOP[@]}" >/dev/null 2>&1 || true
    rm -rf "$TAMRIK_PG_DIR"
    TAMRIK_PG_DIR=""
}
