#!/bin/sh
# A long libFuzzer run of one target: fuzz/run_long.sh BIN NAME SECONDS [SEED ...]
# New inputs go to a work folder beside the binary (not to the kept corpus);
# a crash is written to fuzz-artifacts/NAME-* there and fails the run. Keep a
# crash as a regression input by copying it into fuzz/corpus/NAME/ once fixed.
set -eu
bin=$1 name=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$bin")/../fuzz-work
mkdir -p "$out/$name" "$out/artifacts"
dict=""
[ -f "$here/$name.dict" ] && dict="-dict=$here/$name.dict"
# Seeds that are files are given one by one: libFuzzer reads folders only.
seeddir="$out/$name-seeds"
rm -rf "$seeddir" && mkdir -p "$seeddir"
for s in "$@"; do
  if [ -f "$s" ]; then cp "$s" "$seeddir/"; fi
done
dirs=""
for s in "$@"; do [ -d "$s" ] && dirs="$dirs $s"; done
# shellcheck disable=SC2086
exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/$name-" $dict "$out/$name" "$here/corpus/$name" "$seeddir" $dirs
