#include "capture/screen_grab_win.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "capture/auto_select_win.h"
#include "capture/dim.h"
#include "capture/spare_images_win.h"
#include "dxgi/prewarm_timer_win.h"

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

// The monitors whose pixels one grab copied: those desktop duplication copied and those GDI did
// (all of them when GDI took the whole virtual screen).
std::vector<Rect> grabbed_monitors(const std::vector<Rect>& monitors, const GrabResult& dxgi, const GdiGrab& gdi) {
    if (gdi.whole) return monitors;
    std::vector<Rect> grabbed = dxgi.copied;
    grabbed.insert(grabbed.end(), gdi.monitors.begin(), gdi.monitors.end());
    return grabbed;
}

// Zeroes, as in a new bitmap, every part of the frozen bitmap on a monitor this grab did not copy.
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

// Runs the task on a scoped thread, or on the caller's thread when no thread can be started.
template <class F>
class ScopedTask {
public:
    explicit ScopedTask(F task) : task_(std::move(task)) {
        try {
            thread_ = std::jthread([this] { task_(); });
        } catch (const std::system_error&) {
            task_();
        }
    }
    ScopedTask(const ScopedTask&) = delete;
    ScopedTask& operator=(const ScopedTask&) = delete;
    ~ScopedTask() { join(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    F task_;
    std::jthread thread_;  // after task_: joined before the task goes
};

// The three screen bitmaps: the last session's when they are still kept and of this size, else
// new ones. All are made here: a new thread's first GDI call opens its own display connection,
// which under Wine waits behind the grab.
struct ScreenBitmaps {
    bool reused = false;
};
ScreenBitmaps make_screen_bitmaps(OverlayImages& images, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return {};
    if (std::optional<SpareImages> spare = take_spare_images(width, height)) {
        images.frozen = std::move(spare->frozen);
        images.dimmed = std::move(spare->dimmed);
        images.back_buffer = std::move(spare->back_buffer);
        return {true};
    }
    images.frozen = DibBitmap::create(width, height);
    images.dimmed = DibBitmap::create(width, height);
    images.back_buffer = DibBitmap::create(width, height);
    return {false};
}

}  // namespace

ScreenGrab& screen_grab() {
    static DesktopGrab grab;
    return grab;
}

Grabbed grab_screen(CaptureStart& start, const std::optional<PinEditRequest>& request, ScreenGrab& grab) {
    const int32_t width = start.width, height = start.height;
    Grabbed out;
    ScopedTask enum_task([&out, overlay = start.overlay_before] { out.windows = enumerate_windows(overlay); });
    const ScreenBitmaps made = make_screen_bitmaps(out.images, width, height);
    std::optional<DibBitmap>& dimmed = out.images.dimmed;
    std::optional<DibBitmap>& back_buffer = out.images.back_buffer;
    // Fresh pages cost a fault each on first touch (under Wine about as much as the grab for
    // 16 MB): they are touched here, while the grab runs, rather than in the dimming and the
    // first paint. Reused pages are there already.
    std::optional<ScopedTask<std::function<void()>>> buffer_task;
    if (!made.reused)
        buffer_task.emplace([&dimmed, &back_buffer] {
            if (dimmed) std::fill(dimmed->pixels().begin(), dimmed->pixels().end(), 0u);
            if (back_buffer) std::fill(back_buffer->pixels().begin(), back_buffer->pixels().end(), 0u);
        });

    std::optional<DibBitmap>& frozen = out.images.frozen;
    out.monitors = grab.monitors();
    // A reused bitmap keeps the last screen where no monitor is.
    const Rect screen{start.ox, start.oy, start.ox + width, start.oy + height};
    if (frozen && made.reused && !monitors_cover(out.monitors, screen))
        std::fill(frozen->pixels().begin(), frozen->pixels().end(), 0u);

    GdiFlush();
    GrabResult dxgi;
    if (frozen) dxgi = grab.dxgi(*frozen, start.ox, start.oy, out.monitors);
    if (dxgi.incomplete) restart_prewarm_timer();
    start.mark(MARK_DXGI);
    GdiGrab gdi;
    if (frozen) gdi = grab.gdi(*frozen, start.ox, start.oy, out.monitors, dxgi.copied);
    if (gdi.any()) start.mark(MARK_GDI);
    out.screen = !dxgi.copied.empty() || gdi.any();
    // A refused grab (a secure desktop, lost desktop duplication, a failing BitBlt) leaves a
    // reused bitmap holding the last capture's pixels there, or a half-read frame.
    if (frozen) clear_ungrabbed(*frozen, start.ox, start.oy, out.monitors, grabbed_monitors(out.monitors, dxgi, gdi));
    // A pin edit needs only the pin's image; a capture without any screen is not shown.
    if (!out.screen && !request) {
        if (buffer_task) buffer_task->join();
        enum_task.join();
        return out;
    }

    if (request) {
        const int32_t iw = request->image ? request->image->width : 0;
        const int32_t ih = request->image ? request->image->height : 0;
        out.placement = pin_edit_placement(request->x, request->y, iw, ih, start.ox, start.oy, width, height);
        if (frozen && request->image)
            BitBlt(frozen->hdc(), out.placement.offset_x, out.placement.offset_y, iw, ih, request->image->hdc(), 0, 0,
                   SRCCOPY);
        out.annotations = moved_annotations(request->annotations, out.placement.offset_x, out.placement.offset_y);
    }

    if (buffer_task) buffer_task->join();
    start.mark(MARK_BUFFERS);
    GdiFlush();

    if (frozen && dimmed && dimmed->pixel_count() == frozen->pixel_count())
        dim_screen(frozen->pixels(), dimmed->pixels());
    start.mark(MARK_DIM);

    out.images.highlight = DibBitmap::create(1, 1);
    if (out.images.highlight) out.images.highlight->bits[0] = 0x002B7FFF;

    enum_task.join();
    start.mark(MARK_WINDOWS);
    return out;
}
