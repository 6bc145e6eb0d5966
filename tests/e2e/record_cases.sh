# Sourced by the cases that record a selection as a user does: GIF recordings into $saves of
# the rectangle 100,100 to 500,400, over a window of the helper in which a red box moves.
saves="$E2E_DIR/saves"

record_start_program() {
  mkdir -p "$saves" "$(dirname "$E2E_SETTINGS")"
  printf 'capture_detect=window\r\nrecord_format=gif\r\nsave_dir=%s\r\n' "$(e2e_win_path "$saves")" >"$E2E_SETTINGS"
  e2e_start_program
  e2e_start_helper --out "$(e2e_win_path "$E2E_DIR/animation.txt")" animate 100 100 400 300 120
  e2e_poll 30 grep -qs shown "$E2E_DIR/animation.txt" || e2e_fail "the animation window did not show"
}

# N: F1 opens the Nth capture, a drag selects the animation, V records it; returns once the
# recording has started.
record_selection() {
  e2e_capture "$1"
  e2e_drag 100 100 499 399
  e2e_key v
  e2e_helper wait-gone OrmickOxelOverlay 10000 >/dev/null || e2e_fail "V left the overlay on screen"
  e2e_wait_log "record start 400x300" "$1"
}
