#pragma once
// The screen-sized bitmaps of the last session, kept for a short while after it ends so that a
// capture soon after reuses memory whose pages are already there: fresh pages cost a fault
// each on first touch (under Wine about 30 ms per 8 MB screen), more than the grab's own copy.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "capture/overlay_state_win.h"
#include "image/dib_bitmap_win.h"

// The overlay's timer that frees the bitmaps once no capture has reused them: they outlive
// their session by SPARE_IMAGES_KEEP_MS, after which the memory goes back.
inline constexpr UINT_PTR TIMER_SPARE_IMAGES = 1;
inline constexpr UINT SPARE_IMAGES_KEEP_MS = 10000;

struct SpareImages {
    DibBitmap frozen, dimmed, back_buffer;
};

// Keeps the frozen, dimmed and back-buffer bitmaps of an ended session when all three are there,
// of the virtual screen's size now and together within SPARE_IMAGES_BUDGET_BYTES
// (session_rules.h), and arms the overlay's timer that frees them. Otherwise they stay in
// `images`, to go with the session.
void keep_spare_images(HWND overlay, OverlayImages& images);

// The kept bitmaps when they are of this size; bitmaps of another size are freed.
std::optional<SpareImages> take_spare_images(int32_t width, int32_t height);

// Frees what is kept: the timer's end, a display change, the overlay's end.
void drop_spare_images(HWND overlay);

// Whether bitmaps are kept now.
bool spare_images_kept();
