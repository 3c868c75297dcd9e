# What the sessions of the real window on a virtual X display share; sourced by them.

# Makes the scratch folder $1 anew with a home of its own for the program, and lets the program
# take the display that xvfb-run gives it (the tests' own platform setting is dropped).
fresh_scratch() {
    rm -rf "$1"
    mkdir -p "$1/home"
    export HOME=$1/home
    unset QT_QPA_PLATFORM
}

# Ends the session with a message. A session may define `on_fail` to say more first.
fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then
        on_fail >&2 || true
    fi
    exit 1
}

# Prints the id of a visible window whose caption matches the regular expression $1, of the
# process $2 when it is given; fails while there is none.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible ${2:+--pid "$2"} --name "$1" 2>/dev/null | head -n 1) &&
        [ -n "$id" ] && echo "$id"
}

# Runs "$@" every tenth of a second until it succeeds, for at most a minute: a loaded machine
# (a few cores, the whole suite beside the session) makes the session slower, never fail.
eventually() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
