#pragma once
// Rectangle arithmetic for layouts and repaint areas.
#include <cstdint>
#include <optional>
#include <vector>

#include "util/geometry.h"

// The smallest rectangle holding both; an empty one counts as absent.
Rect unite(const Rect& a, const Rect& b);
// Grown by d on every side (shrunk for a negative d), saturating at the 32-bit range.
Rect grow(const Rect& r, int32_t d);
// a without b, as up to four disjoint rectangles.
std::vector<Rect> subtract(const Rect& a, const Rect& b);
// The points in exactly one of the two, as disjoint rectangles.
std::vector<Rect> symmetric_difference(const Rect& a, const Rect& b);

enum class ScreenEdge : uint8_t { Left, Top, Right, Bottom };
// The edge of `monitor` along whose whole length `bar` lies (a taskbar, clipped to the monitor);
// none for a bar along no whole edge, off the monitor or over all of it.
std::optional<ScreenEdge> docked_edge(const Rect& monitor, const Rect& bar);
// Where the system may report a stale work area (Wine keeps a process's as it was when the
// process first asked: the whole monitor, though a taskbar showed later): `work` cut at the
// inner edge of a bar docked along an edge of `monitor`. Only a work area that is the whole
// monitor can be that stale one; one the system has cut is current and stays. A bar that hides
// itself (`bar_hides`) reserves nothing though 2 px of it show (all of it while it pops up), and
// cuts nothing. As it is, too, beside a bar along no whole edge.
Rect clear_of_docked_bar(const Rect& work, const Rect& monitor, const Rect& bar, bool bar_hides);
