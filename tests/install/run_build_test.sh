#!/usr/bin/env bash
# `make run` builds only the programs: a build folder set up as `make run` sets it up
# (its own cmake line, read from `make -n`) has no benchmark or test programs among its
# targets, even where Google Benchmark and GoogleTest are installed.
#   run_build_test.sh SOURCE_DIR
set -u
source_dir=${1:?usage: run_build_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure=$(make --no-print-directory -n -C "$source_dir" run BUILD="$work/build" |
  grep -E "^cmake -S \. -B $work/build( |$)" | head -n1)
[ -n "$configure" ] || { echo "FAIL: make -n run shows no cmake line for its build folder"; exit 1; }
echo "make run: $configure"
(cd "$source_dir" && eval "$configure") >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: the build folder cannot be set up"; exit 1; }
cmake --build "$work/build" --target help >"$work/targets" || exit 1

failures=0
for target in hello_world lesson_bench window_probe window_frame_timer shell_tests; do
  if grep -qx "\.\.\. $target" "$work/targets"; then
    echo "FAIL: make run would build $target"
    failures=$((failures + 1))
  fi
done
grep -qx '\.\.\. grammar-drills' "$work/targets" || { echo "FAIL: no grammar-drills target"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
