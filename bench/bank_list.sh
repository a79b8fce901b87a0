#!/usr/bin/env bash
# The menu on many teacher's banks: the time to the first menu, and to the menu again
# after each lesson, beside the figures measured the same way before the menu read a bank
# only to its first fault and kept what it read (main at 672c916, 2026-12-26):
# - 1,000 banks of 900 KB, each with a fault on every sentence line;
# - 100 good banks of 1,000 sentences.
# "first" is the headless menu's whole run, a fresh process, to its first screen; "return"
# the menu run again in one process, as the window's program loop runs it after a lesson.
#   bench/bank_list.sh BIN_DIR     (BIN_DIR holds menu and bank_list_bench)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:?usage: bench/bank_list.sh BIN_DIR}" && pwd)
[ -x "$bin/bank_list_bench" ] || { echo "bank_list: $bin/bank_list_bench is not built; skipped"; exit 0; }

# Before, every run of the menu listed every bank afresh: a return cost what the first did.
declare -A before=(
  [faulty_first]=9100 [faulty_return]=9100
  [good_first]=125 [good_return]=125
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FOLDER KIND COUNT: COUNT banks in FOLDER/banks beside the pictures.
make_banks() {
  mkdir -p "$1/banks"
  cp "$here"/data/*.pic "$1/"
  python3 - "$1/banks" "$2" "$3" <<'PY'
import sys
folder, kind, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
good = ["The waves crash against the old harbour wall. | crash | present",
        "We built a huge sandcastle near the pier. | built | past",
        "The ferry will leave at half past nine. | will leave | future",
        "The fishermen have mended their nets. | have mended | present perfect",
        "The boat had sailed before the fog rolled in. | had sailed | past perfect",
        "By noon we will have swum to the rock. | will have swum | future perfect"]
faulty = "This sentence has no verb or tense at all here | gone\n"
for i in range(count):
    with open("%s/bank%04d.tense.txt" % (folder, i), "w") as f:
        f.write("title: Bank %04d\n" % i)
        if kind == "good":
            f.write("".join(good[j % 6] + "\n" for j in range(1000)))
        else:
            f.write(faulty * (900 * 1024 // len(faulty)))
PY
}

first_ms() {  # DATA: the headless menu's wall time to its first screen, in milliseconds
  echo "dump $work/screen.txt" >"$work/script"
  local start end
  start=${EPOCHREALTIME//[.,]/}
  "$bin/menu" --headless --clock 36000 --data "$1" --script "$work/script" >/dev/null 2>&1
  end=${EPOCHREALTIME//[.,]/}
  echo $(((end - start) / 1000))
}

printf '%-48s %10s %10s\n' "" "now" "before"
for kind in faulty good; do
  count=1000
  [ "$kind" = good ] && count=100
  make_banks "$work/$kind" "$kind" "$count"
  printf '%-48s %10s %10s\n' "menu on $count $kind banks: first (ms)" \
    "$(first_ms "$work/$kind")" "${before[${kind}_first]}"
  printf '%-48s %10s %10s\n' "menu on $count $kind banks: each return (ms)" \
    "$("$bin/bank_list_bench" "$work/$kind/banks" "$work/$kind" 20 | sed -n 's/^return //p')" \
    "${before[${kind}_return]}"
  rm -rf "${work:?}/$kind"
done
