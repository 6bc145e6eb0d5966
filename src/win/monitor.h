#pragma once
// The monitor nearest a point, as windows that open on it need it.
#include <windows.h>

#include <cstdint>

#include "util/geometry.h"

struct MonitorPlace {
    // The work area (clear of a taskbar where the system's may be stale: see
    // clear_of_docked_bar); the primary screen's size when the system gives none.
    Rect work;
    uint32_t dpi = 96;   // the effective DPI; 96 when the system gives none
};

// The work area asks the shell about its taskbar; where only the DPI is wanted, ask for that.
MonitorPlace monitor_place_at(POINT point);

// The effective DPI of the monitor nearest the point; 96 when the system gives none.
uint32_t monitor_dpi_at(POINT point);
