#include "win/monitor.h"

#include <shellapi.h>
#include <shellscalingapi.h>

#include "util/rect_ops.h"

namespace {

// Whether the taskbar on that edge of the monitor hides itself: the setting says so, and a bar
// that hides itself is registered on that edge. Wine answers ABM_GETSTATE with ABS_AUTOHIDE
// whatever its taskbar does, and registers none.
bool taskbar_hides_itself(ScreenEdge edge, const Rect& monitor) {
    APPBARDATA data{};
    data.cbSize = sizeof data;
    if (!(SHAppBarMessage(ABM_GETSTATE, &data) & ABS_AUTOHIDE)) return false;
    switch (edge) {
        case ScreenEdge::Left: data.uEdge = ABE_LEFT; break;
        case ScreenEdge::Top: data.uEdge = ABE_TOP; break;
        case ScreenEdge::Right: data.uEdge = ABE_RIGHT; break;
        case ScreenEdge::Bottom: data.uEdge = ABE_BOTTOM; break;
    }
    data.rc = RECT{monitor.l, monitor.t, monitor.r, monitor.b};
    return SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &data) != 0;
}

// Wine keeps a process's work area as it was when the process first asked, also after its
// taskbar appeared (until another program starts on its desktop); the taskbar's own place is
// current. Only a work area that is the whole monitor can be that stale one: nothing is looked
// up for any other.
Rect clear_of_taskbars(Rect work, const Rect& monitor) {
    if (work != monitor) return work;
    for (const wchar_t* bar_class : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
        HWND bar = nullptr;
        while ((bar = FindWindowExW(nullptr, bar, bar_class, nullptr)) != nullptr) {
            RECT r{};
            if (!IsWindowVisible(bar) || !GetWindowRect(bar, &r)) continue;
            const Rect rect{r.left, r.top, r.right, r.bottom};
            if (const std::optional<ScreenEdge> edge = docked_edge(monitor, rect))
                work = clear_of_docked_bar(work, monitor, rect, taskbar_hides_itself(*edge, monitor));
        }
    }
    return work;
}

uint32_t monitor_dpi(HMONITOR monitor) {
    UINT dpi_x = 0, dpi_y = 0;
    if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) && dpi_x != 0) return dpi_x;
    return 96;
}

}  // namespace

uint32_t monitor_dpi_at(POINT point) { return monitor_dpi(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

MonitorPlace monitor_place_at(POINT point) {
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    MonitorPlace place;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    place.work = GetMonitorInfoW(monitor, &info)
                     ? clear_of_taskbars({info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom},
                                         {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                                          info.rcMonitor.bottom})
                     : Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    place.dpi = monitor_dpi(monitor);
    return place;
}
