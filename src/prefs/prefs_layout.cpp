#include "prefs/prefs_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// A measured width as used here: a failed measurement counts as 0, and no text is wider than
// this, so the table's sums stay far inside 32 bits.
constexpr int32_t MAX_TEXT_WIDTH = 1 << 20;

int32_t width_of(int32_t measured) { return std::clamp(measured, 0, MAX_TEXT_WIDTH); }

int32_t round_to_i32(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(std::lround(v));
}

// The rhythm of the rows, in DIPs.
constexpr int32_t MARGIN = 24;         // left of a section title, right of every row
constexpr int32_t INDENT = 36;         // left of a row's label, check box or note
constexpr int32_t LABEL_GAP = 8;       // between a label and the label column's edge
constexpr int32_t LABEL_ROOM = 6;      // beyond a label's text
constexpr int32_t MIN_LABEL = 200;     // the label column at its narrowest
constexpr int32_t HOTKEY_WIDTH = 170;  // a hotkey box; its status starts 10 right of it
constexpr int32_t STATUS_AT = 180;
constexpr int32_t MIN_FOLDER = 252;    // the folder edit at its narrowest
constexpr int32_t BUTTON_GAP = 8;      // between Browse and the folder, and between Save and Cancel
constexpr int32_t BUTTON_ROOM = 28;    // beyond a button's text, or beside a check box's
constexpr int32_t MIN_BROWSE = 88, MIN_EDIT_FILE = 150, MIN_BUTTON = 104;
constexpr int32_t FOOTER_GAP = 24;     // at least, between "Edit settings file" and Save
constexpr int32_t DROP_DOWN = 200;     // a list's height with its drop-down open ...
constexpr int32_t LANGUAGE_DROP_DOWN = 300;  // ... and the longer list of languages
constexpr int32_t LIST_HEIGHT = 26;    // a list's height closed, as the edits'
constexpr int32_t BUTTON_TOP = 16, BUTTON_HEIGHT = 30;  // in the footer

bool has_label(PrefsRowKind kind) {
    using R = PrefsRowKind;
    return kind == R::Hotkey || kind == R::Choice || kind == R::Language || kind == R::Folder || kind == R::Number;
}

}  // namespace

PrefsMetrics compute_prefs_metrics(const PrefsTextWidth& text_width, std::span<const PrefsRow> rows) {
    using R = PrefsRowKind;
    const auto w = [&](UiText text) { return width_of(text_width(text)); };
    PrefsMetrics m;
    m.label = MIN_LABEL;
    for (const PrefsRow& row : rows)
        if (has_label(row.kind)) m.label = std::max(m.label, INDENT + w(row.text.text) + LABEL_ROOM + LABEL_GAP);
    m.browse = std::max(w(PREFS_BROWSE) + BUTTON_ROOM, MIN_BROWSE);
    m.edit_file = std::max(w(PREFS_EDIT_FILE) + BUTTON_ROOM, MIN_EDIT_FILE);
    m.button = std::max(std::max(w(TOOLBAR_SAVE), w(TOOLBAR_CANCEL)) + BUTTON_ROOM, MIN_BUTTON);
    // The width each row needs for its texts, and the footer for its buttons.
    int32_t width = MARGIN + m.edit_file + FOOTER_GAP + 2 * m.button + BUTTON_GAP + MARGIN;
    for (const PrefsRow& row : rows) {
        int32_t needs = 0;
        if (row.kind == R::Note) needs = INDENT + w(row.text.text) + MARGIN;
        if (row.kind == R::Check || row.kind == R::Autostart) needs = INDENT + BUTTON_ROOM + w(row.text.text) + MARGIN;
        if (row.kind == R::Folder) needs = m.label + MIN_FOLDER + BUTTON_GAP + m.browse + MARGIN;
        if (row.hint) needs = m.label + row.hint_at + w(row.hint->text) + MARGIN;
        width = std::max(width, needs);
    }
    m.width = std::clamp(width, PREFS_MIN_WIDTH, PREFS_MAX_WIDTH);
    return m;
}

std::vector<PrefsControlSpec> prefs_control_table(const PrefsMetrics& m, std::span<const PrefsRow> rows) {
    using K = PrefsControlKind;
    using R = PrefsRowKind;
    const int32_t L = m.label, W = m.width, right = m.width - MARGIN;
    std::vector<PrefsControlSpec> t;
    const auto add_static = [&](K kind, PrefsText text, Rect dips) {
        t.push_back({text.id, kind, text.text, dips, std::nullopt});
    };
    int32_t bottom = 0;
    for (const PrefsRow& row : rows) {
        const int32_t top = bottom + row.space_before;
        bottom = top + prefs_row_height(row.kind);
        if (has_label(row.kind)) add_static(K::Label, row.text, {INDENT, top, L - LABEL_GAP, bottom});
        switch (row.kind) {
            case R::Section: add_static(K::Header, row.text, {MARGIN, top, right, bottom}); break;
            case R::Note: add_static(K::Note, row.text, {INDENT, top, right, bottom}); break;
            case R::Check:
            case R::Autostart:
                t.push_back({row.text.id, K::Check, row.text.text, {INDENT, top, right, bottom}, row.key});
                break;
            case R::Hotkey: {
                const int slot = prefs_hotkey_slot(*row.key, rows);
                t.push_back({row.field, K::Hotkey, std::nullopt, {L, top, L + HOTKEY_WIDTH, bottom}, row.key});
                t.push_back({PREFS_ID_STATUS_FIRST + slot, K::Status, std::nullopt, {L + STATUS_AT, top, right, bottom},
                             std::nullopt});
                break;
            }
            case R::Choice:
            case R::Language: {
                const int32_t drop = row.kind == R::Language ? LANGUAGE_DROP_DOWN : DROP_DOWN;
                t.push_back({row.field, K::Combo, std::nullopt, {L, top + 1, L + row.field_width, top + 1 + drop}, row.key});
                break;
            }
            case R::Number:
                t.push_back({row.field, K::NumberEdit, std::nullopt, {L, top + 1, L + row.field_width, bottom - 1}, row.key});
                break;
            case R::Folder:
                t.push_back({row.field, K::FolderEdit, std::nullopt, {L, top + 1, right - m.browse - BUTTON_GAP, bottom - 1},
                             row.key});
                t.push_back({PREFS_ID_BROWSE, K::Button, PREFS_BROWSE, {right - m.browse, top, right, bottom}, std::nullopt});
                break;
        }
        if (row.hint) add_static(K::Hint, *row.hint, {L + row.hint_at, top, right, bottom});
    }
    const int32_t footer = bottom + PREFS_FOOTER_SPACE;
    const int32_t top = footer + BUTTON_TOP, low = top + BUTTON_HEIGHT;
    t.push_back({PREFS_ID_EDIT_FILE, K::Button, PREFS_EDIT_FILE, {MARGIN, top, MARGIN + m.edit_file, low}, std::nullopt});
    t.push_back({PREFS_ID_SAVE, K::DefaultButton, TOOLBAR_SAVE,
                 {W - MARGIN - BUTTON_GAP - 2 * m.button, top, W - MARGIN - BUTTON_GAP - m.button, low}, std::nullopt});
    t.push_back({PREFS_ID_CANCEL, K::Button, TOOLBAR_CANCEL, {right - m.button, top, right, low}, std::nullopt});
    return t;
}

Rect prefs_visible_dips(const PrefsControlSpec& control) {
    Rect r = control.dips;
    if (control.kind == PrefsControlKind::Combo) r.b = r.t + LIST_HEIGHT;
    return r;
}

std::optional<uint32_t> prefs_static_colour(PrefsControlKind kind) {
    const auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };
    switch (kind) {
        case PrefsControlKind::Header: return rgb(26, 26, 26);
        case PrefsControlKind::Status: return rgb(196, 43, 28);
        case PrefsControlKind::Hint:
        case PrefsControlKind::Note: return rgb(107, 107, 107);
        default: return std::nullopt;
    }
}

int32_t prefs_scale(int32_t dips, uint32_t dpi) {
    const float s = static_cast<float>(dpi) / 96.0f;
    return round_to_i32(static_cast<double>(static_cast<float>(dips) * s));
}

PixelPlace scale_placement(const Rect& dips, uint32_t dpi) {
    PixelPlace p;
    p.x = prefs_scale(dips.l, dpi);
    p.y = prefs_scale(dips.t, dpi);
    p.w = saturate_i32(int64_t{prefs_scale(dips.r, dpi)} - p.x);
    p.h = saturate_i32(int64_t{prefs_scale(dips.b, dpi)} - p.y);
    return p;
}

int32_t prefs_pixels(uint32_t dpi, int32_t dips) {
    return round_to_i32(static_cast<double>(dpi) * dips / 96.0);
}

PrefsFonts prefs_font_heights(uint32_t dpi) { return {prefs_pixels(dpi, 15), prefs_pixels(dpi, 14)}; }

PixelSize prefs_client_size(int32_t width_dips, uint32_t dpi) {
    return {prefs_pixels(dpi, width_dips), prefs_pixels(dpi, PREFS_CLIENT_HEIGHT)};
}

uint32_t prefs_fit_dpi(uint32_t monitor_dpi, int32_t width_dips, PixelSize work, PixelSize frame) {
    // round(d × n / 96) ≤ room holds for every d ≤ room × 96 / n.
    const auto fitting = [](int64_t room, int64_t dips) -> int64_t {
        return dips > 0 ? std::max<int64_t>(room, 0) * 96 / dips : INT64_MAX;
    };
    const int64_t by_height = fitting(int64_t{work.h} - frame.h, PREFS_CLIENT_HEIGHT);
    const int64_t by_width = fitting(int64_t{work.w} - frame.w, width_dips);
    const int64_t fit = std::min<int64_t>({int64_t{monitor_dpi}, by_height, by_width});
    return static_cast<uint32_t>(std::max<int64_t>(fit, std::min<uint32_t>(monitor_dpi, PREFS_MIN_LAYOUT_DPI)));
}

PixelPoint prefs_window_origin(const Rect& work, PixelSize outer) {
    int64_t x = int64_t{work.l} + (work.width64() - outer.w) / 2;
    int64_t y = int64_t{work.t} + (work.height64() - outer.h) / 2;
    x = std::max<int64_t>(x, work.l);
    y = std::max<int64_t>(y, work.t);
    return {saturate_i32(x), saturate_i32(y)};
}
