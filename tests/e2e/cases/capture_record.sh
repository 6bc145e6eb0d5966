# F1, a drag over a moving box, V: a GIF recording of the selection with the region frame
# around it (outside the recorded rectangle, since Wine cannot keep the frame out of grabs).
# Stop after two seconds puts the GIF on the clipboard as a file and says so in a balloon; the
# GIF has the selection's size and, after its first frame, only the animation's colours. A
# second recording ended with Cancel leaves no file.
. "$here/tests/e2e/record_cases.sh"
record_start_program

gifs() { find "$saves" -name '*.gif' | wc -l; }
# The strip is the frame window below the recorded rectangle (100,100 to 500,400).
strip=""
strip_shown() {
  strip=$(e2e_helper windows OrmickOxelFrame --visible | awk '$1 == "OrmickOxelFrame" && $3 >= 402 { print $2, $3, $4, $5 }' | head -1)
  [ -n "$strip" ]
}
record() {  # N: the Nth capture records the selection; sets L T R B to the strip's place
  record_selection "$1"
  e2e_poll 20 strip_shown || e2e_fail "no strip below the recording"
  read -r L T R B <<<"$strip"
}

record 1
sleep 2  # the length of the recording
# Stop is the strip's last button, its right edge 6 pixels in from the strip's.
e2e_click $(( R - 12 )) $(( T + 21 ))
e2e_wait_log "balloon: Recording saved | " 1 30
e2e_helper wait-gone OrmickOxelFrame 10000 >/dev/null || e2e_fail "the frame stayed after Stop"
[ "$(gifs)" -eq 1 ] || e2e_fail "Stop kept $(gifs) files"
win=$(e2e_helper clip-files | tr -d '\r') || e2e_fail "no file on the clipboard"
[[ "$win" =~ \\Ormick_[0-9]{8}_[0-9]{6}(_[0-9]+)?\.gif$ ]] || e2e_fail "the clipboard holds $win"
gif="$saves/${win##*\\}"
[ -s "$gif" ] || e2e_fail "no file at $gif"
grep -F "balloon: Recording saved | $win\\n" "$E2E_LOG" | grep -qF "clipboard" ||
  e2e_fail "the balloon does not name $win and the clipboard"
first=$(identify -format '%w %h %X %Y\n' "$gif" | head -1)
[ "$first" = "400 300 +0 +0" ] || e2e_fail "the first frame is $first, not the whole selection"
# WIC's palette is close to the real colours: the white field and the red box, each within 4.
# Frame 0 is left out: where the overlay cannot be cloaked it is hidden, and under Wine the
# window below repaints itself when it gets round to it, so under load the first grab can
# still hold some of the overlay's last paint (88 pixels once at a load of 23).
frames=$(identify "$gif" | wc -l)
[ "$frames" -ge 2 ] || e2e_fail "the GIF has $frames frame(s)"
convert "$gif[1-$(( frames - 1 ))]" -coalesce -format %c histogram:info:- >"$E2E_DIR/histogram.txt" ||
  e2e_fail "cannot read the frames"
near() { local IFS=,; set -- $1 $2; [ $(( ($1-$4)*($1-$4) <= 16 && ($2-$5)*($2-$5) <= 16 && ($3-$6)*($3-$6) <= 16 )) -eq 1 ]; }
for c in $(grep -oE '\( *[0-9]+, *[0-9]+, *[0-9]+' "$E2E_DIR/histogram.txt" | tr -d '( '); do
  near "$c" 255,255,255 || near "$c" 229,59,48 || e2e_fail "colour $c is neither the field nor the box"
done

record 2
# Cancel is the strip's first button, 176 pixels in.
e2e_click $(( L + 190 )) $(( T + 21 ))
e2e_wait_log "record cancel"
e2e_helper wait-gone OrmickOxelFrame 10000 >/dev/null || e2e_fail "the frame stayed after Cancel"
[ "$(gifs)" -eq 1 ] || e2e_fail "Cancel left a file: $(find "$saves" -name '*.gif')"
[ "$(e2e_log_count "balloon: Recording saved")" -eq 1 ] || e2e_fail "Cancel showed a balloon"

# The tray menu's "Capture" during a recording does what the capture hotkey does: it stops the
# recording, keeps the file and opens no capture.
record 3
e2e_open_tray_menu
e2e_key Down Down Return   # under "Stop recording" and its separator
e2e_wait_log "tray command 1"
e2e_wait_log "balloon: Recording saved | " 2 30
e2e_helper wait-gone OrmickOxelFrame 10000 >/dev/null || e2e_fail "the frame stayed after the tray's Capture"
[ "$(gifs)" -eq 2 ] || e2e_fail "the tray's Capture kept $(( $(gifs) - 1 )) files, not 1"
[ "$(e2e_log_count "(ms since trigger)")" -eq 3 ] || e2e_fail "the tray's Capture opened a capture"
