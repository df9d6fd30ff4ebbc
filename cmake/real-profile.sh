#!/bin/sh
# The profile folder of the user running the tests, as the program finds it: "note STAMP"
# writes down what it holds, "check STAMP" fails when anything in it changed since.
set -u
case "${XDG_CONFIG_HOME:-}" in
/*) dir=$XDG_CONFIG_HOME/tarn ;;
*) case "${HOME:-}" in /*) dir=$HOME/.config/tarn ;; *) dir= ;; esac ;;
esac
list() {
    if [ -n "$dir" ] && [ -e "$dir" ]; then
        find "$dir" -printf '%p %y %i %s %T@\n' | LC_ALL=C sort
    else
        echo "none: $dir"
    fi
}
case "$1" in
note) list > "$2" ;;
check)
    if ! list | diff -u "$2" - >&2; then
        echo "the user's own profile folder $dir was written during the tests" >&2
        exit 1
    fi
    ;;
*) exit 2 ;;
esac
