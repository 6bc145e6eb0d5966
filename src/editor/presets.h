#pragma once
// The tools' sizes in pixels: the presets that the size steps choose.
#include <cstdint>

#include "annot/tool.h"

// The tool's size in pixels before the DPI factor at step 0 small, 1 medium, 2 large (larger
// steps count as large). None has the shapes' sizes.
float preset_size(Tool tool, uint64_t step);
// max(1, round(scale x preset)).
float tool_width(float scale, Tool tool, uint64_t step);
