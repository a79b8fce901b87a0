#!/usr/bin/env bash
# The manual page renders with `man -l` without a single warning from groff.
#   man_page_check.sh PAGE
set -u
page=${1:?usage: man_page_check.sh PAGE}
if ! command -v man >/dev/null 2>&1; then
  echo "SKIP: man is not installed"
  exit 77
fi
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  echo "FAIL: $page renders with the warnings above"
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS 'HEADLESS MODE' 'BANK FILES' FILES \
  'EXIT STATUS'; do
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^$section\$"; then
    echo "FAIL: $page has no section $section"
    exit 1
  fi
done
echo "$page renders without warnings"
