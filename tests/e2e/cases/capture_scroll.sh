# F1, a drag over part of the scroll target's document (inside it on every side), S, F1 again
# (nothing happens to the session), Space for auto-scroll, Enter once the end is stitched: the
# clipboard holds the document under the selection from its first row to the last, row for row,
# and the balloon says its size. Wine cannot keep the frame out of grabs, and the ring, strip and
# preview all lie on the target's window here: none of them may show in the image.
. "$here/tests/e2e/scroll_target/scroll_cases.sh"
e2e_write_settings 'capture_detect=window\r\n'
e2e_start_program
scroll_start_target
scroll_expected_picture

# The target's client area is (100, 120) to (740, 600); its document pane starts 72 columns in,
# its view 32 rows down. The selection keeps the pane's columns 100 to 528 and the view's rows
# 8 to 408: at the end (scrolled by 2572) the document's rows 8 to 2980. The whole visible
# window is followed.
scroll_by_overlay 1 272 160 699 559 "scroll: region 272,160 428x400, tracking 100,120 640x480"
[ "$(e2e_helper foreground | cut -d' ' -f1,2)" = "OrmickOxelFrame OrmickOxelFrame" ] ||
  e2e_fail "the strip does not have the keyboard: $(e2e_helper foreground)"
# The capture hotkey while the session runs: no capture opens over it, the session goes on.
e2e_key F1
e2e_wait_log "hotkey 1" 1 10
scroll_auto_to_end 486 360 2972
scroll_copy_is 428 2972 428x2972+100+40
e2e_helper wait-gone OrmickOxelFrame 10000 >/dev/null || e2e_fail "Enter left the frame on screen"
[ "$(e2e_log_count "(ms since trigger)")" -eq 1 ] || e2e_fail "F1 opened a capture over the session"
