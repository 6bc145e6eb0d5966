#pragma once
// The grab of a whole capture: desktop duplication, then GDI for what it did not copy, behind
// one small interface so that the Win32 tests can hand begin_capture a grab that fails (the
// program always grabs through screen_grab()); and the clearing of whatever no engine reached.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "dxgi/dxgi_win.h"
#include "image/dib_bitmap_win.h"
#include "util/geometry.h"

class ScreenGrab {
public:
    virtual ~ScreenGrab() = default;
    // Each monitor's rectangle in screen coordinates, in EnumDisplayMonitors order.
    virtual std::vector<Rect> monitors() = 0;
    // Desktop duplication into the frozen bitmap, whose top-left is at the origin.
    virtual GrabResult dxgi(DibBitmap& frozen, int32_t origin_x, int32_t origin_y,
                            const std::vector<Rect>& monitors) = 0;
    // GDI for the monitors missing from `copied` (all of them, in one BitBlt, when it is empty).
    virtual GdiGrab gdi(DibBitmap& frozen, int32_t origin_x, int32_t origin_y, const std::vector<Rect>& monitors,
                        const std::vector<Rect>& copied) = 0;
};

// The screen as the program grabs it (dxgi_win.h).
ScreenGrab& screen_grab();

// The monitors whose pixels one grab copied: those desktop duplication copied and those GDI did
// (all of them when GDI took the whole virtual screen).
std::vector<Rect> grabbed_monitors(const std::vector<Rect>& monitors, const GrabResult& dxgi, const GdiGrab& gdi);

// Zeroes, as in a new bitmap, every part of the frozen bitmap that lies on a monitor this grab
// did not copy (ungrabbed_parts, session_rules.h). Nothing is touched when every monitor came.
void clear_ungrabbed(DibBitmap& frozen, int32_t origin_x, int32_t origin_y, const std::vector<Rect>& monitors,
                     const std::vector<Rect>& grabbed);
