# F1, a drag over a strip 30 rows high across the scroll target's document (shorter than the 40
# rows one wheel notch scrolls), S, Space for auto-scroll, Enter once the page stands at its end:
# the clipboard holds the document under the strip from its first row to the page's end, row for
# row. The window around the strip is followed; Wine cannot keep the frame out of grabs, and the
# ring, the strip below it and the preview beside it all lie on the target: none may show.
. "$here/tests/e2e/scroll_target/scroll_cases.sh"
e2e_write_settings 'capture_detect=window\r\n'
e2e_start_program
scroll_start_target
scroll_expected_picture

# The target's client area is (100, 120) to (740, 600), its document pane 72 columns in. The
# strip keeps the pane's columns 32 to 512 and the client's rows 190 to 220: at the end
# (scrolled by 2572) the picture's rows 190 to 2792.
scroll_by_overlay 1 204 310 683 339 "scroll: region 204,310 480x30, tracking 100,120 640x480"
scroll_auto_to_end 444 325 2602
scroll_copy_is 480 2602 480x2602+32+190
