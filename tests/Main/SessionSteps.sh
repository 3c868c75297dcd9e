# What the sessions of the real window on a virtual X display share; sourced by them.

# Ends the session with a message. A session may define `on_fail` to say more first.
fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then
        on_fail >&2 || true
    fi
    exit 1
}

# Runs "$@" every tenth of a second until it succeeds, for at most fifteen seconds: a loaded
# machine makes the session slower, never fail.
eventually() {
    for _ in $(seq 150); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
