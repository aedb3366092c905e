#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for SECONDS (default 20) on a scratch
# copy of its seed corpus. Any crash leaves its input in fuzz/findings/.
#   bash fuzz/run_smoke.sh 20      a smoke run
#   bash fuzz/run_smoke.sh 3600    a long run by hand
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DORBWRITE_FUZZERS=ON -DORBWRITE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target parse_number_fuzz formatting_fuzz run_fuzz set_file_fuzz omm_fuzz

mkdir -p fuzz/findings
for target in parse_number formatting run set_file omm; do
  work=$(mktemp -d)
  log="$work/log"
  echo "fuzzing ${target} for ${seconds}s"
  if ! ./build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" \
      -artifact_prefix=fuzz/findings/${target}- "$work" fuzz/corpus/${target} >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzzer ${target} failed; its input is in fuzz/findings/ (add it to fuzz/corpus/${target}/ once fixed)"
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$log" || tail -n 3 "$log"
  rm -rf "$work"
done
