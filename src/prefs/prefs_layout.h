#pragma once
// The settings window's geometry, made from its rows (prefs_rows.h): the column widths measured
// from its texts, every control with its id (the rows give them) and its place in
// device-independent pixels (96 per inch), and the scaling to a monitor's DPI. Platform-free.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "prefs/prefs_rows.h"
#include "strings/ui_text.h"
#include "util/geometry.h"

// The footer (Edit settings file, Save, Cancel) below the last row, and the client height.
inline constexpr int32_t PREFS_FOOTER_SPACE = 22;
inline constexpr int32_t PREFS_FOOTER_HEIGHT = 62;
constexpr int32_t prefs_footer_top(std::span<const PrefsRow> rows) {
    int32_t bottom = 0;
    for (const PrefsRow& row : rows) bottom += row.space_before + prefs_row_height(row.kind);
    return bottom + PREFS_FOOTER_SPACE;
}
inline constexpr int32_t PREFS_FOOTER_TOP = prefs_footer_top(PREFS_ROWS);
inline constexpr int32_t PREFS_CLIENT_HEIGHT = PREFS_FOOTER_TOP + PREFS_FOOTER_HEIGHT;
inline constexpr int32_t PREFS_MIN_WIDTH = 600;
inline constexpr int32_t PREFS_MAX_WIDTH = 960;

// A text's width in pixels in the 14-pixel regular UI font at 96 DPI (a failed measurement may
// give anything, and counts as 0).
using PrefsTextWidth = std::function<int32_t(UiText)>;

// In DIPs: label column L, Browse BW, "Edit settings file" EW, Save/Cancel BTN, client width W.
struct PrefsMetrics {
    int32_t label = 0, browse = 0, edit_file = 0, button = 0, width = 0;
    friend bool operator==(const PrefsMetrics&, const PrefsMetrics&) = default;
};
// Wide enough for every row's texts, within PREFS_MIN_WIDTH and PREFS_MAX_WIDTH.
PrefsMetrics compute_prefs_metrics(const PrefsTextWidth& width, std::span<const PrefsRow> rows = PREFS_ROWS);

enum class PrefsControlKind : uint8_t {
    Header,         // bold section title
    Label,          // a row's label: one line, vertically centred
    Hint,           // grey text after a field: one line, vertically centred
    Note,           // grey text across a row, which may wrap
    Status,         // a hotkey's status, cut with an ellipsis
    Hotkey,         // the program's own hotkey entry control
    Check,          // automatic check box
    Combo,          // drop-down list
    FolderEdit,     // the save folder
    NumberEdit,     // digits only
    Button,
    DefaultButton,  // Save
};

struct PrefsControlSpec {
    int id = 0;
    PrefsControlKind kind = PrefsControlKind::Label;
    std::optional<UiText> text;  // none: empty, or filled in afterwards
    Rect dips;                   // left, top, right, bottom; a list's includes its open drop-down
    std::optional<SettingKey> key;  // the setting it holds
};
// Every control in creation order, which is also the Tab order: the rows', then the footer's.
std::vector<PrefsControlSpec> prefs_control_table(const PrefsMetrics& metrics,
                                                  std::span<const PrefsRow> rows = PREFS_ROWS);
// What of a control shows when it is closed: a list without its drop-down.
Rect prefs_visible_dips(const PrefsControlSpec& control);

// A static control's text colour as 0x00BBGGRR; none for the system's window-text colour.
std::optional<uint32_t> prefs_static_colour(PrefsControlKind kind);

// round(v × dpi / 96) with the factor in 32-bit float, ties away from zero, kept in 32 bits.
int32_t prefs_scale(int32_t dips, uint32_t dpi);

struct PixelPlace {
    int32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelPlace&, const PixelPlace&) = default;
};
// x = round(l·s), width = round(r·s) − x, likewise vertically.
PixelPlace scale_placement(const Rect& dips, uint32_t dpi);

// Font heights in pixels: round(dpi × 15 / 96) bold and round(dpi × 14 / 96) regular.
struct PrefsFonts {
    int32_t bold = 0, regular = 0;
    friend bool operator==(const PrefsFonts&, const PrefsFonts&) = default;
};
PrefsFonts prefs_font_heights(uint32_t dpi);
// round(dpi × dips / 96) without integer division (the hotkey box's padding and bar).
int32_t prefs_pixels(uint32_t dpi, int32_t dips);

struct PixelSize {
    int32_t w = 0, h = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
// The client area: W × PREFS_CLIENT_HEIGHT DIPs at the DPI.
PixelSize prefs_client_size(int32_t width_dips, uint32_t dpi);

// The DPI the window is laid out at: the monitor's, lowered just as far as the whole window (the
// W × PREFS_CLIENT_HEIGHT-DIP client area and the frame the system draws round it, `frame`
// pixels in all at the monitor's DPI) needs to fit the work area, so every control stays
// reachable on a short or narrow screen. Never below PREFS_MIN_LAYOUT_DPI, where the text would be too small to read.
inline constexpr uint32_t PREFS_MIN_LAYOUT_DPI = 48;
uint32_t prefs_fit_dpi(uint32_t monitor_dpi, int32_t width_dips, PixelSize work, PixelSize frame);

// The outer rectangle's top-left, centred in the work area (integer halving); the top and the
// left never outside the work area's.
struct PixelPoint {
    int32_t x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};
PixelPoint prefs_window_origin(const Rect& work, PixelSize outer);
