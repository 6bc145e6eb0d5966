#!/usr/bin/env bash
# The end-to-end harness makes a launch again only when Wine ended it before the program ran,
# never because of what Wine printed: tried with a stand-in `wine` (and `xdotool`) first in PATH
# that plays, launch by launch, a loader that refuses the program ("ShellExecuteEx failed"), one
# that ends silently, and a program that runs and prints "ShellExecuteEx failed" itself. Each
# row: the harness call, what the stand-in does at each launch, how many launches there must be
# and whether the call must succeed.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d /tmp/ormick-e2e-launch-test.XXXXXX) || exit 1
stop_stayers() { [ -f "$work/stays" ] && kill $(cat "$work/stays") 2>/dev/null; rm -f "$work/stays"; }
trap 'stop_stayers; rm -rf "$work"' EXIT
mkdir -p "$work/bin"

# Each launch takes the next word of $work/plan:
#   refused  Wine's loader refuses it: its words, status 1, nothing of the program ran
#   silent   Wine ends it silently, status 1
#   ran      the program runs (its start mark, the program's first log line), prints the
#            refusal's words itself and ends with status 0
#   stays    like ran, but it keeps running (the keeper), in a desktop that now exists
cat >"$work/bin/wine" <<'WINE'
#!/usr/bin/env bash
n=$(( $(cat "$STANDIN/count" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$STANDIN/count"
read -r -a plan <"$STANDIN/plan"
act=${plan[$(( n - 1 ))]:-none}
[ "$1" = explorer ] && shift 2
exe=${1##*/}
echo "$exe $act" >>"$STANDIN/launches"
case "$act" in
  refused)
    echo "Application could not be started, or no application associated with the specified file."
    echo "ShellExecuteEx failed: Internal error."
    exit 1 ;;
  silent) exit 1 ;;
  ran|stays)
    mark=${ORMICK_E2E_STARTED:-}
    if [ -n "$mark" ]; then mark=${mark#Z:}; : >"${mark//\\//}"; fi
    [ "$exe" = ormick-oxel.exe ] && echo "[1] app_main start" >>"$E2E_LOG"
    echo "the answer of $exe"
    echo "0024:err:shell:ShellExecuteExW ShellExecuteEx failed: Internal error" >&2
    echo "ShellExecuteEx failed (the program's own words)"
    if [ "$act" = stays ]; then echo $$ >>"$STANDIN/stays"; : >"$STANDIN/desktop"; exec sleep 600; fi
    exit 0 ;;
esac
exit 3
WINE
cat >"$work/bin/xdotool" <<'XDO'
#!/usr/bin/env bash
[ -e "$STANDIN/desktop" ]
XDO
chmod +x "$work/bin/wine" "$work/bin/xdotool"

export STANDIN="$work" PATH="$work/bin:$PATH"
. "$here/scripts/lib.sh"
. "$here/tests/e2e/lib.sh"
E2E_NAME=launch-test E2E_DIR="$work" E2E_DESKTOP=test ORMICK_OXEL_LOG=1
export E2E_LOG="$work/ormick-oxel.log"
E2E_EXE="$work/ormick-oxel.exe" E2E_HELPER="$work/oxel-helper.exe"
TARGET="$work/scroll-target.exe"

failures=0
# A row: call, plan, launches, ok|fails.
check() {
  local call="$1" plan="$2" want="$3" expect="$4" rc=0 said
  rm -f "$work/count" "$work/launches" "$work/desktop" "$work"/launch.*
  echo "$plan" >"$work/plan"
  said=$( (E2E_MAIN_PID=$BASHPID E2E_KEEPER=""; trap 'exit 1' USR1; eval "$call"; r=$?; stop_stayers; wait; exit "$r") 2>&1) \
    || rc=$?
  stop_stayers
  local got
  got=$(grep -c . "$work/launches" 2>/dev/null)
  if [ "$got" != "$want" ] || { [ "$expect" = ok ] && [ "$rc" -ne 0 ]; } || { [ "$expect" = fails ] && [ "$rc" -eq 0 ]; }; then
    echo "FAIL $call with \"$plan\": $got launches (want $want), status $rc (want $expect)"
    sed 's/^/     /' <<<"$said"
    failures=$(( failures + 1 ))
  else
    echo "ok   $call with \"$plan\": $got launches, status $rc"
  fi
}

while IFS='|' read -r call want expect plan; do
  check "$call" "$plan" "$want" "$expect"
done <<'TABLE'
E2E_KEEPER=1; e2e_start|1|ok|ran
E2E_KEEPER=1; e2e_start|2|ok|refused ran
E2E_KEEPER=1; e2e_start|3|ok|silent refused ran
E2E_KEEPER=1; e2e_start|3|fails|refused silent refused ran
e2e_helper windows|1|ok|ran
e2e_helper windows|2|ok|refused ran
e2e_helper windows|3|fails|silent refused silent ran
e2e_launch "$TARGET"|1|ok|ran
e2e_launch "$TARGET"|2|ok|refused ran
e2e_launch "$TARGET"|3|fails|refused refused refused ran
e2e_start_helper --out x|2|ok|stays ran
e2e_keep_desktop|1|ok|stays
e2e_keep_desktop|3|ok|refused silent stays
e2e_keep_desktop|3|fails|silent silent refused stays
TABLE

# A helper that ran keeps its whole answer, the refusal's words included.
echo ran >"$work/plan"
rm -f "$work/count" "$work/launches"
said=$(e2e_helper windows)
if [ "$said" = $'the answer of oxel-helper.exe\nShellExecuteEx failed (the program\'s own words)' ]; then
  echo "ok   a helper that ran gives its answer as it was"
else
  echo "FAIL the helper's answer: $said"
  failures=$(( failures + 1 ))
fi
[ "$failures" -eq 0 ]
