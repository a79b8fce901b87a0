# Sourced by the window benchmarks: a process's figures from /proc, summed over its
# threads in the shell's own 64-bit arithmetic (awk's printf "%d" stops at 2^31, which a
# process reaches after 2.1 s of CPU).
# shellcheck shell=bash

# cpu_ns_of FILE...: the nanoseconds run, the first field of each task's schedstat.
cpu_ns_of() {
  local sum=0 file ran rest
  for file in "$@"; do
    read -r ran rest <"$file" || continue
    sum=$((sum + ran))
  done
  echo "$sum"
}

# wakeups_of FILE...: the voluntary context switches of each task's status.
wakeups_of() {
  local sum=0 file name value
  for file in "$@"; do
    while read -r name value; do
      [ "$name" = voluntary_ctxt_switches: ] && sum=$((sum + value))
    done <"$file"
  done
  echo "$sum"
}
