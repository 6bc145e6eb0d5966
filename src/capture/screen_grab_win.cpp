#include "capture/screen_grab_win.h"

#include <algorithm>

#include "capture/session_rules.h"

namespace {

class DesktopGrab final : public ScreenGrab {
public:
    std::vector<Rect> monitors() override { return monitor_rects(); }
    GrabResult dxgi(DibBitmap& frozen, int32_t origin_x, int32_t origin_y,
                    const std::vector<Rect>& monitors) override {
        return dxgi_grab(frozen.bits, frozen.pixel_count(), frozen.width, frozen.height, origin_x, origin_y,
                         monitors);
    }
    GdiGrab gdi(DibBitmap& frozen, int32_t origin_x, int32_t origin_y, const std::vector<Rect>& monitors,
                const std::vector<Rect>& copied) override {
        return gdi_grab_missing(frozen, origin_x, origin_y, monitors, copied);
    }
};

}  // namespace

ScreenGrab& screen_grab() {
    static DesktopGrab grab;
    return grab;
}

std::vector<Rect> grabbed_monitors(const std::vector<Rect>& monitors, const GrabResult& dxgi, const GdiGrab& gdi) {
    if (gdi.whole) return monitors;
    std::vector<Rect> grabbed = dxgi.copied;
    grabbed.insert(grabbed.end(), gdi.monitors.begin(), gdi.monitors.end());
    return grabbed;
}

void clear_ungrabbed(DibBitmap& frozen, int32_t origin_x, int32_t origin_y, const std::vector<Rect>& monitors,
                     const std::vector<Rect>& grabbed) {
    if (!frozen.bits) return;
    const std::vector<Rect> parts = ungrabbed_parts(monitors, grabbed, origin_x, origin_y, frozen.width, frozen.height);
    if (parts.empty()) return;
    GdiFlush();
    const size_t stride = static_cast<size_t>(frozen.width);
    for (const Rect& p : parts)
        for (int32_t y = p.t; y < p.b; ++y) {
            uint32_t* row = frozen.bits + static_cast<size_t>(y) * stride;
            std::fill(row + p.l, row + p.r, 0u);
        }
}
