#!/usr/bin/env bash
# Feeds saved inputs to one target of the libFuzzer program without fuzzing, as the replay program does:
# replay-with-fuzzer.sh <fuzz program> <target> <file or folder>… Every input is named on the command
# line, which makes libFuzzer run each one whole (a folder given as a corpus would cut longer inputs) and
# under its limits on memory and time. A folder that does not exist holds no saved input yet.
set -euo pipefail
program=$1
target=$2
shift 2
inputs=()
for path in "$@"; do
    if [ -d "$path" ]; then
        while IFS= read -r -d '' file; do
            inputs+=("$file")
        done < <(find "$path" -type f ! -name '.*' -print0 | sort -z)
    elif [ -f "$path" ]; then
        inputs+=("$path")
    fi
done
# Without inputs libFuzzer would start fuzzing.
if [ ${#inputs[@]} -gt 0 ]; then
    VELONMAR_FUZZ_TARGET=$target "$program" "${inputs[@]}"
fi
echo "$target: ${#inputs[@]} inputs replayed"
