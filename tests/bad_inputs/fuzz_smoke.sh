#!/usr/bin/env bash
# Builds the fuzzers with clang in their own build and runs each one briefly over its
# committed corpus: a quick proof that they still build, run and find nothing.
# Exits 77 (skipped) when clang is not installed.
#
#   fuzz_smoke.sh SOURCE_DIR FUZZ_BUILD_DIR [SECONDS]
set -eu
source_dir=${1:?source dir}
build=${2:?fuzz build dir}
seconds=${3:-10}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz smoke: clang++ not installed; skipped"
  exit 77
fi

mkdir -p "$build"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRILLS_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log"
  exit 1
}
cmake --build "$build" -j "$(nproc)" --target fuzzers
"$source_dir/fuzz/run_fuzzers.sh" "$build" "$seconds" 1
