#pragma once
// The editor settings a capture session carries into the next one.
#include <array>
#include <cstddef>
#include <cstdint>

#include "annot/tool.h"

// Per tool, indexed by its value: the small (0), medium (1) or large (2) preset.
using SizeSteps = std::array<uint64_t, TOOL_COUNT>;
// Every tool at medium, however many tools there are.
inline constexpr SizeSteps MEDIUM_STEPS = [] {
    SizeSteps steps{};
    steps.fill(1);
    return steps;
}();

struct ToolSettings {
    SizeSteps size_steps = MEDIUM_STEPS;
    uint32_t colour = 0xFFFF3B30;  // ARGB
    bool fill = false;
    bool highlighter_box = false;
    bool mosaic_box = true;
    bool mosaic_blur = false;
    bool text_outline = true;
    friend bool operator==(const ToolSettings&, const ToolSettings&) = default;
};
