#include "toolbar/toolbar_items.h"

#include "strings/ui_strings.h"
#include "util/enum_checks.h"

namespace {

using enum ToolbarItem;

constexpr std::array<ToolbarItem, 26> NORMAL_ORDER = {
    Rectangle, Ellipse, Arrow, Line, Pen, Highlighter, Mosaic, Text, Number, Spotlight, Eraser, Separator, Undo,
    Redo, Separator, RecognizeText, Qr, Redact, ScrollCapture, Record, Separator, LivePin, Pin, Save, Cancel, Copy};

constexpr std::array<ToolbarItem, 22> PIN_EDIT_ORDER = {
    Rectangle, Ellipse, Arrow, Line, Pen, Highlighter, Mosaic, Text, Number, Spotlight, Eraser, Separator, Undo,
    Redo, Separator, RecognizeText, Qr, Redact, Save, Copy, Cancel, Done};

struct ItemText {
    ToolbarItem id;
    UiText text;
    const char* hint;  // null for a tool: its letter
};

// Keyed by item id, every item but the separator; Copy's hint is decided by the mode.
constexpr std::array<ItemText, static_cast<size_t>(Separator)> ITEM_TEXTS = {{
    {Rectangle, TOOL_RECTANGLE, nullptr},
    {Ellipse, TOOL_ELLIPSE, nullptr},
    {Arrow, TOOL_ARROW, nullptr},
    {Line, TOOL_LINE, nullptr},
    {Pen, TOOL_PEN, nullptr},
    {Highlighter, TOOL_HIGHLIGHTER, nullptr},
    {Mosaic, TOOL_MOSAIC, nullptr},
    {Text, TOOL_TEXT, nullptr},
    {Number, TOOL_NUMBER, nullptr},
    {Spotlight, TOOL_SPOTLIGHT, nullptr},
    {Eraser, TOOL_ERASER, nullptr},
    {Undo, TOOL_UNDO, "  Ctrl+Z"},
    {Redo, TOOL_REDO, "  Ctrl+Y"},
    {RecognizeText, TOOLBAR_RECOGNIZE_TEXT, "  O"},
    {Qr, TOOLBAR_QR, "  Q"},
    {Redact, TOOLBAR_REDACT, "  D"},
    {ScrollCapture, TOOLBAR_SCROLL_CAPTURE, "  S"},
    {Record, TOOLBAR_RECORD, "  V"},
    {LivePin, TOOLBAR_LIVE_PIN, "  Shift+P"},
    {Pin, TOOLBAR_PIN, "  P"},
    {Save, TOOLBAR_SAVE, "  Ctrl+S"},
    {Copy, TOOLBAR_COPY, "  Enter"},
    {Cancel, TOOLBAR_CANCEL, "  Esc"},
    {Done, TOOL_DONE, "  Enter"},
}};

// Fails to compile unless FirstMisplaced is the separator (the table's end); the error names it.
template <ToolbarItem FirstMisplaced>
consteval bool item_texts_in_place() {
    static_assert(FirstMisplaced == Separator,
                  "the tooltip entry of FirstMisplaced is missing from ITEM_TEXTS or not at its id's position");
    return true;
}
static_assert(item_texts_in_place<static_cast<ToolbarItem>(first_misplaced_entry(ITEM_TEXTS))>());

// Every item: an exhaustive switch, so that a new item must be named here.
constexpr bool is_item(ToolbarItem item) {
    switch (item) {
    case Rectangle: case Ellipse: case Arrow: case Line: case Pen: case Highlighter: case Mosaic:
    case Text: case Number: case Spotlight: case Eraser: case Undo: case Redo: case RecognizeText:
    case Qr: case Redact: case ScrollCapture: case Record: case LivePin: case Pin: case Save: case Copy:
    case Cancel: case Done: case Separator: return true;
    }
    return false;
}
static_assert(values_run_to(Separator, is_item),
              "ToolbarItem's values must run from 0 to Separator without a gap, Separator last");

// The button of each tool: a new tool does not build until it has one.
constexpr std::optional<ToolbarItem> tool_button(Tool tool) {
    switch (tool) {
    case Tool::Rectangle: return Rectangle;
    case Tool::Ellipse: return Ellipse;
    case Tool::Arrow: return Arrow;
    case Tool::Line: return Line;
    case Tool::Pen: return Pen;
    case Tool::Highlighter: return Highlighter;
    case Tool::Mosaic: return Mosaic;
    case Tool::Text: return Text;
    case Tool::Number: return Number;
    case Tool::Spotlight: return Spotlight;
    case Tool::Eraser: return Eraser;
    case Tool::None: return std::nullopt;
    }
    return std::nullopt;
}

constexpr bool contains(std::span<const ToolbarItem> items, ToolbarItem item) {
    for (ToolbarItem i : items)
        if (i == item) return true;
    return false;
}

// Each tool's button is its own, has a tooltip text, and shows in both sequences.
consteval bool every_tool_on_both_toolbars() {
    for (size_t i = 0; i < TOOL_COUNT; ++i) {
        const std::optional<ToolbarItem> b = tool_button(ALL_TOOLS[i]);
        if (!b || *b == Separator || ITEM_TEXTS[static_cast<size_t>(*b)].hint != nullptr) return false;
        if (!contains(NORMAL_ORDER, *b) || !contains(PIN_EDIT_ORDER, *b)) return false;
        for (size_t j = 0; j < i; ++j)
            if (tool_button(ALL_TOOLS[j]) == b) return false;
    }
    // An item without a hint is a tool's button.
    for (const ItemText& t : ITEM_TEXTS) {
        bool found = t.hint != nullptr;
        for (Tool tool : ALL_TOOLS) found = found || tool_button(tool) == t.id;
        if (!found) return false;
    }
    return true;
}
static_assert(every_tool_on_both_toolbars(),
              "every tool needs a button of its own (tool_button), with a text and no hint in ITEM_TEXTS, in "
              "NORMAL_ORDER and PIN_EDIT_ORDER");

constexpr std::array<StyleSwitch, 1> FILL_ONLY = {StyleSwitch::Fill};
constexpr std::array<StyleSwitch, 1> BOX_ONLY = {StyleSwitch::Box};
constexpr std::array<StyleSwitch, 2> BOX_BLUR = {StyleSwitch::Box, StyleSwitch::Blur};
constexpr std::array<StyleSwitch, 1> OUTLINE_ONLY = {StyleSwitch::Outline};

constexpr std::span<const StyleSwitch> style_switches(Tool tool) {
    switch (tool) {
    case Tool::Rectangle:
    case Tool::Ellipse: return FILL_ONLY;
    case Tool::Highlighter: return BOX_ONLY;
    case Tool::Mosaic: return BOX_BLUR;
    case Tool::Text: return OUTLINE_ONLY;
    case Tool::Arrow:
    case Tool::Line:
    case Tool::Pen:
    case Tool::Number:
    case Tool::Spotlight:
    case Tool::Eraser:
    case Tool::None: break;
    }
    return {};
}

// A new annotation takes the fill only for a Rectangle or an Ellipse, and the box style only for
// a Highlighter or a Mosaic, each with a flag of its own (new_annotation): a switch offered to
// another tool would do nothing.
consteval bool switches_only_where_annotations_take_them() {
    for (Tool tool : ALL_TOOLS) {
        for (StyleSwitch s : style_switches(tool)) {
            if (s == StyleSwitch::Fill && tool != Tool::Rectangle && tool != Tool::Ellipse) return false;
            if (s == StyleSwitch::Box && tool != Tool::Highlighter && tool != Tool::Mosaic) return false;
        }
    }
    return true;
}
static_assert(switches_only_where_annotations_take_them(),
              "Fill is for the Rectangle and the Ellipse, Box for the Highlighter and the Mosaic (new_annotation)");

}  // namespace

std::span<const ToolbarItem> toolbar_tool_order(bool pin_edit) {
    if (pin_edit) return PIN_EDIT_ORDER;
    return NORMAL_ORDER;
}

ToolbarItem primary_item(bool pin_edit) { return pin_edit ? Done : Copy; }

std::optional<Tool> item_tool(ToolbarItem item) {
    for (Tool tool : ALL_TOOLS)
        if (tool_button(tool) == item) return tool;
    return std::nullopt;
}

std::string item_tooltip(ToolbarItem item, bool pin_edit) {
    const auto id = static_cast<uint8_t>(item);
    if (id >= ITEM_TEXTS.size()) return {};
    const ItemText& t = ITEM_TEXTS[id];
    std::string text = ui_text(t.text);
    if (const std::optional<Tool> tool = item_tool(item)) {
        text += "  ";
        text += tool_key(*tool).value_or('?');
    } else {
        text += (item == Copy && pin_edit) ? "  Ctrl+C" : t.hint;
    }
    return text;
}

std::span<const StyleSwitch> tool_style_switches(Tool tool) { return style_switches(tool); }

UiText style_switch_label(StyleSwitch s) {
    switch (s) {
    case StyleSwitch::Fill: return STYLE_FILL;
    case StyleSwitch::Box: return STYLE_BOX;
    case StyleSwitch::Blur: return STYLE_BLUR;
    case StyleSwitch::Outline: break;
    }
    return STYLE_OUTLINE;
}

std::optional<Tool> option_tool(bool text_box_open, Tool tool, std::optional<Tool> selected_kind) {
    if (text_box_open) return Tool::Text;
    const std::optional<Tool> shown = tool != Tool::None ? std::optional<Tool>(tool) : selected_kind;
    if (shown && has_size_steps(*shown)) return shown;
    return std::nullopt;
}
