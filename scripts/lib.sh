# Shared by the scripts: messages, failure, the Wine prefix and Xvfb helpers.
# step also names what runs now, for a failure that has no message of its own (see setup).
step() { ORMICK_STEP="$*"; printf '== %s\n' "$*"; }
fail() { printf '!! FAILED: %s\n' "$*" >&2; exit 1; }

# Font faces the program asks for, mapped to fonts Debian ships, so text renders in a fresh prefix.
ORMICK_LATIN_FACES=("Segoe UI" "Arial" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2")
ORMICK_CJK_FACES=("Microsoft JhengHei UI" "Microsoft YaHei UI" "Yu Gothic UI" "Malgun Gothic")

# Makes a Wine prefix at $1 (nothing when it already has a system.reg). With "nowait" as $2 the
# prefix's wineserver is left running (the caller ends it), which saves its 5 s linger.
make_wine_prefix() {
  local prefix="$1" wait="${2:-wait}"
  [ -f "$prefix/system.reg" ] && return 0
  mkdir -p "$prefix"
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1 || return 1
  local f
  for f in "${ORMICK_LATIN_FACES[@]}"; do
    WINEPREFIX="$prefix" WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /d 'Liberation Sans' /f >/dev/null 2>&1
  done
  for f in "${ORMICK_CJK_FACES[@]}"; do
    WINEPREFIX="$prefix" WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  done
  [ "$wait" = nowait ] || WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
}

# Whether Wine will take the prefix $1 as it is: its .update-timestamp names the time of this
# Wine's wine.inf (or says "disable"). Otherwise Wine's first start in it updates the prefix,
# rewriting its system files in place.
wine_prefix_current() {
  local stamp inf
  stamp=$(tr -d '\r\n' <"$1/.update-timestamp" 2>/dev/null) || return 1
  [ "$stamp" = disable ] && return 0
  for inf in /usr/share/wine/wine.inf /usr/local/share/wine/wine.inf; do
    [ -f "$inf" ] && { [ "$stamp" = "$(stat -c %Y "$inf")" ]; return; }
  done
  return 1
}

# Copies the prefix $1 into the new folder $2 for one test run. Files under drive_c/windows
# (its system files, 687 MB of its 695) are hard links to the prefix's: a run of every Win32 test
# writes only the registry files at the root and dosdevices, and nothing there. Everything else
# is a copy of its own: the root's files (the registry), drive_c outside windows, and the *.ini
# files, which Windows programs may rewrite in place. A prefix Wine would update is copied whole.
# check_prefix_links says afterwards whether a run wrote into a linked file after all.
copy_wine_prefix() {
  local from="$1" to="$2" f
  if ! wine_prefix_current "$from"; then
    cp -a "$from/." "$to"
    return
  fi
  cp -a --link "$from/." "$to" || return 1
  while IFS= read -r -d '' f; do
    cp -a --remove-destination "$from/${f#"$to"/}" "$f" || return 1
  done < <(find "$to" -type f \( ! -path "$to/drive_c/windows/*" -o -iname '*.ini' \) -print0)
}

# The files of the copy $1 shared with its prefix that changed since the file $2 was made: a
# write into one of them went into the prefix and every copy made from it. Prints them.
check_prefix_links() {
  find "$1" -type f -links +1 -newer "$2" -print
}

# A run's copy is named run.PID after the wine-exec that made it (in the prefix's folder $1); one
# whose wine-exec is gone (ctest kills a timed-out entry with SIGKILL, so no EXIT trap runs) is
# removed with its Wine server, processes and Xvfb.
sweep_prefix_copies() {
  local d pid xvfb
  for d in "$1"/run.*; do
    [ -d "$d" ] || continue
    pid=${d##*/run.}
    if [[ $pid =~ ^[0-9]+$ ]] && grep -qs wine-exec "/proc/$pid/cmdline"; then continue; fi
    WINEPREFIX="$d" timeout -k 5 30 wineserver -k 2>/dev/null
    read -r xvfb <"$d/.xvfb-pid" 2>/dev/null &&
      [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ] && kill "$xvfb" 2>/dev/null
    rm -rf "$d"
    echo "(removed $d: the run that made it was killed)"
  done
}

# Wine keys a prefix's server by the folder's device and inode, and a new prefix (an e2e case's,
# a test run's copy) often gets the inode of one just removed. A server still running for a
# removed prefix (one a process started while it was torn down) would then take the new
# prefix's programs: it is stopped.
stop_stale_wineserver() {
  local prefix="$1" dev ino key pid cwd
  read -r dev ino < <(stat -c '%D %i' "$prefix" 2>/dev/null) || return 0
  key=$(printf 'server-%s-%x' "$dev" "$ino")
  for pid in $(pgrep wineserver); do
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null) || continue
    [ "${cwd##*/}" = "$key" ] || continue
    echo "(a Wine server left by a removed prefix held $key: stopped)"
    kill -9 "$pid" 2>/dev/null
    local i
    for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
}

# Starts Xvfb on a display it picks itself (safe when several start at once); prints "display pid".
start_xvfb() {
  local fifo
  fifo=$(mktemp -u /tmp/ormick-xvfb.XXXXXX)
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  local pid=$!
  local n=""
  read -r -t 20 n <"$fifo"
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    return 1
  fi
  echo ":$n $pid"
}

# Runs "$@" (a command or a function) with its output in the file $2 and, while it runs, says
# every 5 s that $1 is still going (with a build's latest [n/N]), so a long step is never
# silent. Returns the command's status. The command stays in the foreground, so Ctrl+C reaches it.
with_heartbeat() {
  local what="$1" out="$2"
  shift 2
  heartbeat_ticker "$what" "$out" "$BASHPID" &
  local ticker=$! rc=0
  "$@" >"$out" 2>&1 </dev/null || rc=$?
  kill "$ticker" 2>/dev/null
  wait "$ticker" 2>/dev/null
  return "$rc"
}

# The ticker of with_heartbeat; it also ends with the shell $3 that started it (a Ctrl+C
# does not reach a background process).
heartbeat_ticker() {
  local what="$1" out="$2" owner="$3" start=$SECONDS progress nap=""
  # The sleep goes with the ticker: it would hold the caller's open files (and locks) on.
  trap '[ -n "$nap" ] && kill "$nap" 2>/dev/null; exit 0' TERM
  while :; do
    sleep 5 &
    nap=$!
    wait "$nap"
    kill -0 "$owner" 2>/dev/null || break
    progress=$(tail -c 4000 "$out" 2>/dev/null | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1) || progress=""
    printf '   ... %s %s(%d s)\n' "$what" "${progress:+$progress }" $(( SECONDS - start ))
  done
}

# Takes the lock of the build folders on descriptor 7 (the caller closes it, or ends), so that
# two scripts never run ninja in one folder at once; says that it waits, every 5 s.
lock_builds() {
  exec 7>"$here/build/.build.lock" || fail "opening $here/build/.build.lock"
  flock -n 7 && return 0
  step "another scripts/run, scripts/build or scripts/test is building in build/: waiting for it"
  local start=$SECONDS
  until flock -w 5 7; do printf '   ... waiting for the other build (%d s)\n' $(( SECONDS - start )); done
}
