#include "win/monitor.h"

#include <shellscalingapi.h>

#include "util/rect_ops.h"

namespace {

// Wine keeps a process's work area as it was when the process first asked, also after its
// taskbar appeared (until another program starts on its desktop); the taskbar's own place is
// current. Where the work area is right, a taskbar lies outside it and changes nothing.
Rect clear_of_taskbars(Rect work, const Rect& monitor) {
    for (const wchar_t* bar_class : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
        HWND bar = nullptr;
        while ((bar = FindWindowExW(nullptr, bar, bar_class, nullptr)) != nullptr) {
            RECT r{};
            if (IsWindowVisible(bar) && GetWindowRect(bar, &r))
                work = clear_of_docked_bar(work, monitor, {r.left, r.top, r.right, r.bottom});
        }
    }
    return work;
}

}  // namespace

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
    UINT dpi_x = 0, dpi_y = 0;
    if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) && dpi_x != 0) place.dpi = dpi_x;
    return place;
}
