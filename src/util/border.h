#pragma once
// A frame inside a rectangle as its four bands: the border fill_rect_color paints, and the region
// frame's ring where it shows in grabs (which stitching leaves out).
#include <vector>

#include "util/geometry.h"

// The four bands of a border of thickness a inside r: top, bottom, left, right; empty bands
// are left out.
std::vector<Rect> border_bands(const Rect& r, int32_t a);
