# F1, a drag over a strip 30 rows high across the scroll target's document (shorter than the 40
# rows one wheel notch scrolls), S, Space for auto-scroll, Enter once the page stands at its end:
# the clipboard holds the document under the strip from its first row to the page's end, row for
# row. The window around the strip is followed; Wine cannot keep the frame out of grabs, and the
# ring, the strip below it and the preview beside it all lie on the target: none may show.
. "$here/tests/e2e/scroll_target/scroll_cases.sh"
e2e_write_settings 'capture_detect=window\r\n'
e2e_start_program
scroll_start_target
e2e_wine "$SCROLL_TARGET" --expected "$(e2e_win_path "$E2E_DIR/expected.bmp")" 2>>"$E2E_DIR/wine.out" ||
  e2e_fail "no expected picture"

# The target's client area is (100, 120) to (740, 600), its document pane 72 columns in. The
# strip keeps the pane's columns 32 to 512 and the client's rows 190 to 220: at the end
# (scrolled by 2572) the picture's rows 190 to 2792.
e2e_capture 1
e2e_drag 204 310 683 339
e2e_key s
e2e_helper wait-gone OrmickOxelOverlay 10000 >/dev/null || e2e_fail "S left the overlay on screen"
e2e_wait_log "scroll: region 204,310 480x30, tracking 100,120 640x480" 1 20
grep -q "scroll: the frame shows in grabs" "$E2E_LOG" || e2e_fail "the frame's place in grabs went unseen"
e2e_helper wait-window OrmickOxelFrame 10000 --visible >/dev/null || e2e_fail "no region frame"
# As in capture_scroll: the pointer goes to the strip's middle first, the keys through SendInput.
e2e_mouse_to 444 325
e2e_send_keys 0x20  # Space
e2e_poll 60 grep -qx "scroll 2572" "$SCROLL_STATE" || e2e_fail "auto-scroll did not reach the end: $(cat "$SCROLL_STATE")"
e2e_wait_log " x 2602" 1 20  # every row stitched
e2e_send_keys 0x0D  # Enter
e2e_wait_log "balloon: Scrolling capture copied | 480 × 2602" 1 20
grep -q "Lost" "$E2E_LOG" && e2e_fail "a frame was lost"
size=$(e2e_helper clip-dib "$(e2e_win_path "$E2E_DIR/clip.bmp")") || e2e_fail "no image on the clipboard: $size"
[ "$size" = "480 2602" ] || e2e_fail "the clipboard's image is $size, not 480 2602"
differing=$(e2e_compare_crop "$E2E_DIR/clip.bmp" "$E2E_DIR/expected.bmp" 480x2602+32+190)
[ "$differing" = 0 ] || e2e_fail "the copy differs from the document in $differing pixels"
