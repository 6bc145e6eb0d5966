#pragma once
// The annotation tools: `Tool` (also the kind of an `Annotation`) and what kind of tool each is.
// Each question below is an exhaustive switch, so a new tool does not build (-Werror=switch)
// until each has its answer; docs/architecture.md lists the other places a new tool goes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "util/enum_checks.h"

enum class Tool : uint8_t { Rectangle = 0, Ellipse = 1, Arrow = 2, Line = 3, Pen = 4, Highlighter = 5,
                            Mosaic = 6, Text = 7, Number = 8, Spotlight = 9, Eraser = 10, None = 11 };

// The tools, None excluded, are 0 to TOOL_COUNT - 1 (checked below): what is kept per tool (the
// size steps) is an array indexed by the tool's value.
inline constexpr size_t TOOL_COUNT = static_cast<size_t>(Tool::None);

// Every tool, None excluded, in value order.
inline constexpr std::array<Tool, TOOL_COUNT> ALL_TOOLS = [] {
    std::array<Tool, TOOL_COUNT> tools{};
    for (size_t i = 0; i < TOOL_COUNT; ++i) tools[i] = static_cast<Tool>(i);
    return tools;
}();

// A tool that makes annotations of its own kind: all but the Eraser (and None).
constexpr bool draws_annotation(Tool tool) {
    switch (tool) {
    case Tool::Rectangle:
    case Tool::Ellipse:
    case Tool::Arrow:
    case Tool::Line:
    case Tool::Pen:
    case Tool::Highlighter:
    case Tool::Mosaic:
    case Tool::Text:
    case Tool::Number:
    case Tool::Spotlight: return true;
    case Tool::Eraser:
    case Tool::None: return false;
    }
    return false;
}

// A tool whose size is chosen (small, medium, large: 1-3, the wheel, the option row, which shows
// for it with the colours). The Spotlight's and the Eraser's size means nothing.
constexpr bool has_size_steps(Tool tool) {
    switch (tool) {
    case Tool::Rectangle:
    case Tool::Ellipse:
    case Tool::Arrow:
    case Tool::Line:
    case Tool::Pen:
    case Tool::Highlighter:
    case Tool::Mosaic:
    case Tool::Text:
    case Tool::Number: return true;
    case Tool::Spotlight:
    case Tool::Eraser:
    case Tool::None: return false;
    }
    return false;
}

// The letter that chooses the tool in the overlay (its virtual-key code) and that its tooltip
// shows; none for None.
constexpr std::optional<char> tool_key(Tool tool) {
    switch (tool) {
    case Tool::Rectangle: return 'R';
    case Tool::Ellipse: return 'E';
    case Tool::Arrow: return 'A';
    case Tool::Line: return 'L';
    case Tool::Pen: return 'B';
    case Tool::Highlighter: return 'H';
    case Tool::Mosaic: return 'M';
    case Tool::Text: return 'T';
    case Tool::Number: return 'N';
    case Tool::Spotlight: return 'F';
    case Tool::Eraser: return 'X';
    case Tool::None: return std::nullopt;
    }
    return std::nullopt;
}

namespace tool_checks {
// Every tool has a letter of its own, A to Z.
consteval bool letters_distinct() {
    for (size_t i = 0; i < TOOL_COUNT; ++i) {
        const std::optional<char> key = tool_key(ALL_TOOLS[i]);
        if (!key || *key < 'A' || *key > 'Z') return false;
        for (size_t j = 0; j < i; ++j)
            if (tool_key(ALL_TOOLS[j]) == key) return false;
    }
    return true;
}
}  // namespace tool_checks

// A value is a tool exactly when tool_key's switch names it with a letter.
static_assert(values_run_to(Tool::None, [](Tool t) { return t == Tool::None || tool_key(t).has_value(); }),
              "Tool's values must run from 0 to None without a gap, None last (TOOL_COUNT rests on it)");
static_assert(tool_checks::letters_distinct(), "every tool needs a letter A-Z of its own in tool_key");
