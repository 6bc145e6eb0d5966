#!/usr/bin/env bash
# Every window class that src/ defines is registered by main's start-up table
# (main/window_classes_win.cpp), which is the only place that registers classes, and runs its
# procedure guarded (window_class<Record> or guarded_window_proc<...>); every class name is in
# docs/architecture.md's table of classes.
set -uo pipefail
root="$1"
src="$root/src"
table="$src/main/window_classes_win.cpp"
page="$root/docs/architecture.md"
defs=$(find "$src" -name '*.cpp' -print0 |
  xargs -0 perl -0ne 'while (/^const WindowClass (\w+)\s*([={][^;]*);/mg) { my ($n, $b) = ($1, $2); $b =~ s/\s+/ /g; print "$n $b\n" }')
names=$(grep -rhoE 'L"OrmickOxel[A-Za-z]+"' "$src" --include='*.cpp' --include='*.h' | sed 's/^L"\(.*\)"$/\1/' | sort -u)
[ -n "$defs" ] && [ -n "$names" ] || { echo "FAIL no window class read from $src"; exit 1; }
fail=0
while read -r name body; do
  grep -qw "$name" "$table" || { echo "FAIL $name: not registered in main/window_classes_win.cpp"; fail=1; }
  case "$body" in
    *"window_class<"* | *"guarded_window_proc<"*) ;;
    *) echo "FAIL $name: its procedure is not guarded (window_class<Record> or guarded_window_proc<...>)"; fail=1 ;;
  esac
done <<<"$defs"
for name in $names; do
  grep -q "\`$name\`" "$page" || { echo "FAIL $name: not in docs/architecture.md's table of window classes"; fail=1; }
done
[ "$fail" -eq 0 ] || exit 1
echo "ok   $(echo "$defs" | wc -l) window classes, each registered at start-up and guarded; $(echo "$names" | wc -l) class names, each in docs/architecture.md"
