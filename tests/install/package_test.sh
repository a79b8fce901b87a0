#!/usr/bin/env bash
# Builds the Debian package from this build's install rules, has lintian check it, unpacks
# it into a scratch root with `dpkg -x`, and runs the installed programs headless from
# there: the menu hands over to each drill, each drill back to the menu, and leaving the
# menu ends with status 0. Skipped (77) when cpack's Debian tools are missing.
#   package_test.sh BUILD_DIR
set -u
build=${1:?usage: package_test.sh BUILD_DIR}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "--- the package"
if ! (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb=$(find "$work/package" -maxdepth 1 -name 'grammar-drills_*.deb' | head -n1)
[ -n "$deb" ] || { echo "FAIL: no grammar-drills_*.deb made"; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
for library in libsdl2 libpng; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the package does not depend on $library"
done
# Speech is found at run time: recommended, and never a dependency.
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for speech in speech-dispatcher espeak-ng; do
  dpkg-deb -f "$deb" Recommends | grep -qw "$speech" || fail "the package does not recommend $speech"
  dpkg-deb -f "$deb" Depends | grep -qw "$speech" && fail "the package depends on $speech"
done
dpkg-deb -f "$deb" Depends | grep -q "libspeechd" && fail "the package depends on libspeechd"

echo "--- Installed-Size: what the files take, the links not followed"
installed_kib=$(dpkg-deb -f "$deb" Installed-Size)
# tar's listing: the type and mode, owner, size, date, time, name; a KiB for each started.
files_kib=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - |
  awk '$1 ~ /^-/ { kib += int(($3 + 1023) / 1024) } END { print kib }')
entries=$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | wc -l)
echo "Installed-Size: $installed_kib KiB for $files_kib KiB of files and $entries entries"
if [ "$installed_kib" -lt "$files_kib" ] || [ "$installed_kib" -gt $((files_kib + entries)) ]; then
  fail "Installed-Size is $installed_kib KiB, not $files_kib KiB of files and up to $entries more"
fi

echo "--- lintian"
if ! lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors"
fi
grep -v 'running with root privileges' "$work/lintian.log"

echo "--- unpacked into a scratch root"
root=$work/root
dpkg -x "$deb" "$root"
private=$root/usr/libexec/grammar-drills
[ -L "$root/usr/bin/grammar-drills" ] || fail "usr/bin/grammar-drills is not a link"
[ "$(readlink -f "$root/usr/bin/grammar-drills")" = "$private/grammar-drills" ] ||
  fail "usr/bin/grammar-drills does not lead to the private folder"
for program in menu tense joiner; do
  [ "$(readlink -f "$private/$program")" = "$private/grammar-drills" ] ||
    fail "$program is not a link to grammar-drills in the private folder"
done
for file in usr/share/grammar-drills/menu.pic usr/share/grammar-drills/tense.pic \
  usr/share/grammar-drills/joiner.pic usr/share/doc/grammar-drills/README.md \
  usr/share/doc/grammar-drills/LICENSE usr/share/doc/grammar-drills/copyright \
  usr/share/man/man6/grammar-drills.6.gz usr/share/icons/hicolor/16x16/apps/grammar-drills.png \
  usr/share/icons/hicolor/32x32/apps/grammar-drills.png \
  usr/share/icons/hicolor/scalable/apps/grammar-drills.svg \
  usr/share/applications/org.grammardrills.GrammarDrills.desktop \
  usr/share/metainfo/org.grammardrills.GrammarDrills.metainfo.xml; do
  [ -s "$root/$file" ] || fail "the package has no $file"
done

# The package owns its folder of bank files, and ships it empty for the teacher to fill.
banks=$root/usr/share/grammar-drills/banks
if [ ! -d "$banks" ] || [ -n "$(ls -A "$banks")" ]; then
  fail "the package has no empty folder usr/share/grammar-drills/banks"
fi
dpkg-deb -c "$deb" | grep -q ' \./usr/share/grammar-drills/banks/$' ||
  fail "usr/share/grammar-drills/banks/ is not among the package's own files"

# Installed and removed by dpkg in a scratch root of its own: the school's bank in
# /usr/local/share/grammar-drills/banks stays, and the removal has nothing to warn about.
echo "--- installed and removed by dpkg in a scratch root"
system=$work/system
mkdir -p "$system/admin/updates" "$system/admin/info" "$system/root/usr/local/share"
: >"$system/admin/status"
in_system() {
  dpkg --admindir="$system/admin" --instdir="$system/root" --force-depends --force-not-root \
    --force-script-chrootless "$@" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log"
    fail "dpkg $* in a scratch root"
  }
}
in_system -i "$deb"
[ -d "$system/root/usr/share/grammar-drills/banks" ] || fail "dpkg -i made no bank folder"
mkdir -p "$system/root/usr/local/share/grammar-drills/banks"
echo "title: Our school" >"$system/root/usr/local/share/grammar-drills/banks/ours.tense.txt"
in_system -r grammar-drills
# (The system's own folders, which base-files owns on a real system, are not the package's.)
if grep -i 'warning' "$work/dpkg.log" | grep -v "directory '/usr\(/local\|/local/share\)\?' not empty"; then
  fail "removing the package warns"
fi
[ -e "$system/root/usr/share/grammar-drills" ] && fail "usr/share/grammar-drills is left"
[ -s "$system/root/usr/local/share/grammar-drills/banks/ours.tense.txt" ] ||
  fail "removing the package took the school's bank"

# `man NAME` finds the suite's page under each program's name.
if command -v man >/dev/null 2>&1; then
  for name in grammar-drills menu tense joiner; do
    page=$(MANPATH="$root/usr/share/man" man -w 6 "$name" 2>/dev/null)
    [ "$(readlink -f "$page")" = "$root/usr/share/man/man6/grammar-drills.6.gz" ] ||
      fail "man 6 $name finds '$page', not the suite's page"
  done
fi

# run PROGRAM KEY...: the program headless with the keys as its script; sets events, status.
run() {
  local program=$1
  shift
  printf 'key %s\n' "$@" >"$work/script"
  events=$("$program" --headless --script "$work/script" --clock 36000 2>"$work/stderr")
  status=$?
  if [ -s "$work/stderr" ]; then
    fail "$(basename "$program") $*: wrote to stderr: $(head -n3 "$work/stderr")"
  fi
}
# expect WHAT LAST_EVENT PICTURE: the run ended well, with that last event, its picture found.
expect() {
  [ "$status" -eq 0 ] || fail "$1: status $status"
  [ "$(printf '%s\n' "$events" | tail -n1)" = "$2" ] ||
    fail "$1: ended with '$(printf '%s\n' "$events" | tail -n1)', expected '$2'"
  printf '%s\n' "$events" | grep -qx "picture $3 loaded" || fail "$1: $3 was not found"
}

echo "--- menu to each drill and back"
run "$root/usr/bin/grammar-drills" down enter
expect "grammar-drills, down and Enter" "run joiner" menu.pic
run "$private/menu" enter
expect "menu, Enter" "run tense" menu.pic
run "$private/tense" esc
expect "tense, Escape" "run menu" tense.pic
run "$private/joiner" esc
expect "joiner, Escape" "run menu" joiner.PIC
run "$private/menu" esc
[ "$status" -eq 0 ] || fail "menu, Escape: status $status"
printf '%s\n' "$events" | grep -q '^run ' && fail "menu, Escape: started a program"
run "$root/usr/bin/grammar-drills" up enter  # the line to leave
[ "$status" -eq 0 ] || fail "menu, the line to leave: status $status"

echo "--- a drill chosen by the first argument"
printf 'key esc\n' >"$work/script"
events=$("$root/usr/bin/grammar-drills" tense --headless --script "$work/script" --clock 36000 2>&1)
status=$?
expect "grammar-drills tense" "run menu" tense.pic

echo "--- a bank in the package's own folder is listed by the installed menu"
{
  echo "title: Packaged bank"
  for n in 1 2 3 4 5 6 7 8 9 10 11 12 13; do echo "Sam reads page $n today. | reads | present"; done
} >"$banks/packaged.tense.txt"
printf 'dump %s\n' "$work/menu.txt" >"$work/script"
HOME=$work XDG_DATA_DIRS=$work/none "$private/menu" --headless --script "$work/script" \
  --clock 36000 >/dev/null 2>"$work/stderr" || fail "the menu with a packaged bank: status $?"
grep -q "Packaged bank" "$work/menu.txt" 2>/dev/null ||
  fail "the installed menu does not list the bank in usr/share/grammar-drills/banks"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package installs and runs from a scratch root"
