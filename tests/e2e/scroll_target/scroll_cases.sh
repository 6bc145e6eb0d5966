# Sourced by the scrolling-capture cases: the scroll target at 100,120 and the comparison of a
# stitched PNG with the target's document.
SCROLL_TARGET="$(dirname "$E2E_EXE")/scroll-target.exe"
SCROLL_STATE="$E2E_DIR/target-state.txt"

scroll_start_target() {
  [ -f "$SCROLL_TARGET" ] || e2e_fail "missing $SCROLL_TARGET"
  e2e_launch "$SCROLL_TARGET" --at 100 120 --state "$(e2e_win_path "$SCROLL_STATE")" &
  E2E_PIDS+=($!)
  e2e_helper wait-window OxelScrollTarget 20000 --visible >/dev/null || e2e_fail "the scroll target did not open"
  e2e_poll 10 grep -qx "scroll 0" "$SCROLL_STATE" || e2e_fail "the scroll target wrote no state"
}

# The PNG equals the target's document pane with header and footer, pixel for pixel.
scroll_expect_document() {
  local png="$1"
  [ -s "$png" ] || e2e_fail "no image at $png"
  scroll_expected_picture
  convert "$E2E_DIR/expected.bmp" -alpha off "$E2E_DIR/expected.png" || e2e_fail "cannot convert the expected picture"
  local got want
  got=$(identify -format '%wx%h' "$png")
  want=$(identify -format '%wx%h' "$E2E_DIR/expected.png")
  [ "$got" = "$want" ] || e2e_fail "the image is $got, the document $want"
  local differing
  differing=$(compare -metric AE "$png" "$E2E_DIR/expected.png" null: 2>&1)
  [ "$differing" = 0 ] || e2e_fail "the image differs from the document in $differing pixels"
}

# The target's whole picture as expected.bmp, for scroll_copy_is.
scroll_expected_picture() {
  e2e_wine "$SCROLL_TARGET" --expected "$(e2e_win_path "$E2E_DIR/expected.bmp")" 2>>"$E2E_DIR/wine.out" ||
    e2e_fail "no expected picture"
}

# Capture N: a drag from (X0, Y0) to (X1, Y1) and S. The session logs TEXT ("scroll: region ...,
# tracking ..."), sees that Wine shows its frame in grabs, and its frame comes up.
scroll_by_overlay() {
  local n="$1" x0="$2" y0="$3" x1="$4" y1="$5" text="$6"
  e2e_capture "$n"
  e2e_drag "$x0" "$y0" "$x1" "$y1"
  e2e_key s
  e2e_helper wait-gone OrmickOxelOverlay 10000 >/dev/null || e2e_fail "S left the overlay on screen"
  e2e_wait_log "$text" 1 20
  grep -q "scroll: the frame shows in grabs" "$E2E_LOG" || e2e_fail "the frame's place in grabs went unseen"
  e2e_helper wait-window OrmickOxelFrame 10000 --visible >/dev/null || e2e_fail "no region frame"
}

# Space with the pointer at (X, Y), the selection's middle: auto-scroll runs until the target
# stands at its end and the status shows ROWS rows. Wine gives the strip, a tool window, no X
# focus, so xdotool's keys would reach the target: the keys go through SendInput to the window
# that has the keyboard. The pointer is put there first, because after Wine's warp the wheel
# notches still go to the window under the pointer's old place.
scroll_auto_to_end() {
  local x="$1" y="$2" rows="$3"
  e2e_mouse_to "$x" "$y"
  e2e_send_keys 0x20  # Space
  e2e_poll 60 grep -qx "scroll 2572" "$SCROLL_STATE" || e2e_fail "auto-scroll did not reach the end: $(cat "$SCROLL_STATE")"
  e2e_wait_log " x $rows" 1 20  # every row stitched
}

# Enter: the balloon says WxH was copied, no frame was lost, and the clipboard holds the GEOM
# crop ("WxH+X+Y") of expected.bmp pixel for pixel.
scroll_copy_is() {
  local w="$1" h="$2" geom="$3" size differing
  e2e_send_keys 0x0D  # Enter
  e2e_wait_log "balloon: Scrolling capture copied | $w × $h" 1 20
  grep -q "Lost" "$E2E_LOG" && e2e_fail "a frame was lost"
  size=$(e2e_helper clip-dib "$(e2e_win_path "$E2E_DIR/clip.bmp")") || e2e_fail "no image on the clipboard: $size"
  [ "$size" = "$w $h" ] || e2e_fail "the clipboard's image is $size, not $w $h"
  differing=$(e2e_compare_crop "$E2E_DIR/clip.bmp" "$E2E_DIR/expected.bmp" "$geom")
  [ "$differing" = 0 ] || e2e_fail "the copy differs from the document in $differing pixels"
}
