#pragma once
// The grab step of a capture (begin_capture, session_win.cpp, runs it between its start and
// its overlay): the three screen bitmaps, the last session's kept ones (spare_images_win.h) or
// new ones whose pages a scoped thread brings in; every monitor grabbed into the frozen one by
// desktop duplication, then GDI, behind the small ScreenGrab interface (the program's is
// screen_grab(); the Win32 tests hand in grabs that fail); whatever no engine reached cleared; a
// pin's image put over it; its dimmed copy; and the windows listed on a scoped thread meanwhile.
// It takes the marks "dxgi", "gdi" (when GDI copied any), "buffers", "dim" and "windows".
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "annot/annotation.h"
#include "capture/auto_select.h"
#include "capture/capture_win.h"
#include "capture/overlay_state_win.h"
#include "capture/session_rules.h"
#include "capture/timing.h"
#include "dxgi/dxgi_win.h"
#include "image/dib_bitmap_win.h"
#include "util/clock.h"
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

// What begin_capture knows before it grabs.
struct CaptureStart {
    double trigger_ms = 0;
    uint64_t seq = 0;
    HWND overlay_before = nullptr;  // never a target, whether cloaked or not
    HWND element_target = nullptr;  // the overlay that was asked for the first element answer
    HWND foreground = nullptr;
    int32_t ox = 0, oy = 0, width = 0, height = 0;
    std::vector<PhaseMark> marks;

    void mark(std::string_view label) { marks.push_back({label, clock_ms() - trigger_ms}); }
};

// What the grab step made.
struct Grabbed {
    OverlayImages images;
    std::vector<Rect> monitors;         // screen coordinates
    std::vector<WindowTarget> windows;  // screen coordinates
    PinEditPlacement placement;
    std::vector<Annotation> annotations;  // overlay coordinates
    bool screen = false;                  // some monitor's pixels are this capture's
};

// Grabs every monitor into the frozen bitmap while scoped threads list the windows and bring in
// the pages of new bitmaps; clears the monitors no engine copied (ungrabbed_parts,
// session_rules.h), so that a reused bitmap never shows an older screen; puts a pin's image over
// it; dims it. A capture that grabbed nothing, unless it is a pin edit, stops after the grab: it
// is not to be shown.
Grabbed grab_screen(CaptureStart& start, const std::optional<PinEditRequest>& request, ScreenGrab& grab);
