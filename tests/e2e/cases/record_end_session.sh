# A log-off during a GIF recording, as Windows brings it: WM_QUERYENDSESSION to each of the
# program's top-level windows (the region frame's, the overlay's and a pin's too), which all
# agree, then WM_ENDSESSION to each and the process ended at once, with no posted message
# dispatched after it. The GIF in the save folder is whole: every frame decodes, the first is
# the whole selection, the file ends in the trailer; the tray icon was removed.
. "$here/tests/e2e/record_cases.sh"
record_start_program
e2e_helper clip-set-text "#F80" || e2e_fail "cannot set the clipboard"
e2e_mouse_to 1400 800
e2e_key F3
e2e_helper wait-window OrmickOxelPin 10000 --visible >/dev/null || e2e_fail "no pin"
record_selection 1
e2e_helper wait-window OrmickOxelFrame 20000 --visible >/dev/null || e2e_fail "no frame around the recording"
# Two seconds of the recording's own clock, each turned by a tick that recorded a frame (not a
# fixed time, which a loaded machine can fill with no frame at all): the box has moved meanwhile.
e2e_wait_log "record 2 s: " 1 30
pid=$(e2e_main_pid) || e2e_fail "no program"
said=$(e2e_helper end-session) || e2e_fail "the end of the session went wrong: $said"
echo "$said"
[[ $said =~ agreed\ ([0-9]+)\ of\ ([0-9]+): ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] &&
  [[ $said == *OrmickOxelFrame*OrmickOxelFrame* && $said == *OrmickOxelPin* && $said == *OrmickOxelOverlay* &&
     $said == *OrmickOxelMain* ]] ||
  e2e_fail "the program's windows did not all agree: $said"
e2e_wait_exit "$pid" 15

mapfile -t files < <(find "$saves" -type f)
[ "${#files[@]}" -eq 1 ] && [[ ${files[0]} =~ /Ormick_[0-9]{8}_[0-9]{6}(_[0-9]+)?\.gif$ ]] ||
  e2e_fail "the save folder holds: ${files[*]}"
gif="${files[0]}"
ls -l "$gif"
[ "$(tail -c 1 "$gif" | od -An -tx1 | tr -d ' ')" = 3b ] || e2e_fail "the GIF does not end in its trailer"
identify "$gif" >"$E2E_DIR/identify.txt" 2>"$E2E_DIR/identify.err" || e2e_fail "identify cannot read the GIF"
[ ! -s "$E2E_DIR/identify.err" ] || e2e_fail "identify: $(cat "$E2E_DIR/identify.err")"
frames=$(wc -l <"$E2E_DIR/identify.txt")
[ "$frames" -ge 2 ] || e2e_fail "the GIF has $frames frame(s)"
convert "$gif" -coalesce null: 2>"$E2E_DIR/convert.err" && [ ! -s "$E2E_DIR/convert.err" ] ||
  e2e_fail "not every frame decodes: $(cat "$E2E_DIR/convert.err")"
first=$(identify -format '%w %h %X %Y\n' "$gif" | head -1)
[ "$first" = "400 300 +0 +0" ] || e2e_fail "the first frame is $first, not the whole selection"
grep -qF "session ends (0x80000000)" "$E2E_LOG" || e2e_fail "WM_ENDSESSION went unseen"
grep -qF "record stop: " "$E2E_LOG" || e2e_fail "the recording was not stopped as by Stop"
grep -qF "tray icon removed" "$E2E_LOG" || e2e_fail "the tray icon stayed"
