#!/usr/bin/env bash
# Runs a test program built with the sanitizers. At exit LeakSanitizer stops every thread to look for
# leaks, and on a loaded machine its own tracer now and then crashes there ("Tracer caught signal 11"),
# after every test has passed: such a run is repeated once, leak check included. Any other failure stands.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
    grep -q "Tracer caught signal" "$out" && ! grep -q '\[  FAILED  \]' "$out"; then
    echo "LeakSanitizer's tracer crashed after the tests passed; running them again"
    "$@"
    status=$?
fi
exit "$status"
