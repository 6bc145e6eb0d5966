// The settings window OrmickOxelPrefs: opening, its controls and their layout, background and
// colours, and its messages. One at a time: its state is the window's own record.
#include "prefs/prefs_window_win.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "prefs/prefs_form.h"
#include "prefs/prefs_layout.h"
#include "prefs/prefs_win.h"
#include "settings/hotkeys_win.h"
#include "settings/setting_table.h"
#include "settings/settings_win.h"
#include "strings/ui_strings.h"
#include "util/log.h"
#include "util/text.h"
#include "win/draw.h"
#include "win/handles.h"
#include "win/main_window.h"
#include "win/monitor.h"
#include "win/shell.h"

const WindowClass PREFS_WINDOW_CLASS = window_class<PrefsWindow>(0, IDC_ARROW, true);

namespace {

// The common controls' classes are registered once, at the first opening.
UiCell<bool> COMMON_CONTROLS_READY;

constexpr DWORD PREFS_STYLE = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD PREFS_EX_STYLE = WS_EX_CONTROLPARENT;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD ex_style;
};

ControlClass control_class(PrefsControlKind kind) {
    using K = PrefsControlKind;
    switch (kind) {
        case K::Header: return {L"STATIC", SS_NOPREFIX, 0};
        case K::Label:
        case K::Hint: return {L"STATIC", SS_NOPREFIX | SS_CENTERIMAGE, 0};
        case K::Note: return {L"STATIC", SS_NOPREFIX, 0};
        case K::Status: return {L"STATIC", SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS, 0};
        case K::Hotkey: return {HOTKEY_CONTROL_CLASS.name, WS_TABSTOP, 0};
        case K::Check: return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case K::Combo: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case K::FolderEdit: return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case K::NumberEdit: return {L"EDIT", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case K::Button: return {L"BUTTON", WS_TABSTOP, 0};
        case K::DefaultButton: return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    }
    return {L"STATIC", 0, 0};
}

// One child at 0,0 with no size (relayout_prefs places it), listed in the parent's record.
HWND create_child_control(HWND parent, const PrefsControlSpec& spec) {
    const ControlClass cls = control_class(spec.kind);
    const std::string text = spec.text ? ui_text(*spec.text) : "";
    const HWND child = CreateWindowExW(cls.ex_style, cls.name, to_wide(text).c_str(), WS_CHILD | WS_VISIBLE | cls.style,
                                       0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                                       GetModuleHandleW(nullptr), nullptr);
    if (!child) {
        debug_log("prefs: control " + std::to_string(spec.id) + " not created (error " + std::to_string(GetLastError()) +
                  ")");
        return nullptr;
    }
    if (PrefsWindow* record = PrefsWindow::from(parent)) record->controls.push_back({spec.dips, child, spec.kind});
    return child;
}

void set_items(HWND box, const std::vector<std::string>& items, size_t selected) {
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(to_wide(item).c_str()));
    SendMessageW(box, CB_SETCURSEL, selected, 0);
}

void set_check(HWND window, int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Digits enough for the largest number a field takes.
WPARAM digits(uint64_t n) { return std::to_string(n).size(); }

// What a row's control needs once, before it shows a value: list items, a text limit, a cue.
void prepare_field(HWND window, const PrefsRow& row) {
    const HWND control = GetDlgItem(window, prefs_field_id(*row.key));
    switch (row.kind) {
        case PrefsRowKind::Hotkey: ImmAssociateContext(control, nullptr); break;  // keys, not composed text
        case PrefsRowKind::Choice: {
            std::vector<std::string> items;
            for (const PrefsItem& item : row.items) items.push_back(item.text ? ui_text(*item.text) : std::string(item.shown));
            set_items(control, items, 0);
            break;
        }
        case PrefsRowKind::Number:
            SendMessageW(control, EM_LIMITTEXT, digits(setting_spec(*row.key).range->max), 0);
            break;
        case PrefsRowKind::Folder:
            SendMessageW(control, EM_SETCUEBANNER, TRUE,
                         reinterpret_cast<LPARAM>(to_wide(ui_text(PREFS_SAVE_FOLDER_DEFAULT)).c_str()));
            break;
        default: break;
    }
}

// A row's control shows the setting's value (a hotkey box: in the record too).
void show_field(HWND window, const PrefsRow& row, const Settings& settings) {
    const HWND control = GetDlgItem(window, prefs_field_id(*row.key));
    const PrefsInput shown = prefs_shown(row, settings);
    switch (row.kind) {
        case PrefsRowKind::Hotkey:
            if (PrefsWindow* record = PrefsWindow::from(window))
                record->slots.at(static_cast<size_t>(prefs_hotkey_slot(*row.key))) = parse_hotkey(shown.text);
            SetWindowTextW(control, to_wide(shown.text).c_str());  // its accessible name
            InvalidateRect(control, nullptr, FALSE);
            break;
        case PrefsRowKind::Choice: SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(shown.selection), 0); break;
        case PrefsRowKind::Language: {
            TranslateList translate = translate_list(ui_text(PREFS_TRANSLATE_SAME_AS_UI), shown.text);
            set_items(control, translate.items, translate.selected);
            if (PrefsWindow* record = PrefsWindow::from(window)) record->translate_codes = std::move(translate.codes);
            break;
        }
        case PrefsRowKind::Check: set_check(window, prefs_field_id(*row.key), shown.checked); break;
        default: SetWindowTextW(control, to_wide(shown.text).c_str()); break;
    }
}

// Fills the controls and the record from the current settings.
void fill_prefs_controls(HWND window) {
    const Settings s = current_settings();
    if (PrefsWindow* record = PrefsWindow::from(window)) record->live_modifiers = 0;
    set_check(window, PREFS_ID_AUTOSTART, autostart_enabled());
    for (const PrefsRow& row : PREFS_ROWS) {
        if (!row.key) continue;
        prepare_field(window, row);
        show_field(window, row, s);
    }
}

// The outer size less the client area, as the system draws the frame at the monitor's DPI.
PixelSize frame_size(uint32_t monitor_dpi) {
    RECT outer{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&outer, PREFS_STYLE, FALSE, PREFS_EX_STYLE, monitor_dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Lays the window out for the monitor it is on and puts it inside that monitor's work area: at
// `at` when given (a move to another monitor), centred otherwise. A work area too short or too
// narrow for the window at the monitor's DPI gets a smaller layout (prefs_fit_dpi).
void fit_window(PrefsWindow& record, const Rect& work, uint32_t monitor_dpi, std::optional<PixelPoint> at) {
    const HWND window = record.hwnd();
    const int32_t width_dips = static_cast<int32_t>(record.metrics.width);
    const PixelSize frame = frame_size(monitor_dpi);
    record.dpi = prefs_fit_dpi(monitor_dpi, width_dips, {work.width(), work.height()}, frame);
    relayout_prefs(window);
    const PixelSize client = prefs_client_size(width_dips, record.dpi);
    const PixelSize size{client.w + frame.w, client.h + frame.h};
    PixelPoint origin = prefs_window_origin(work, size);
    if (at) {
        origin.x = std::clamp<int64_t>(at->x, work.l, std::max<int64_t>(work.l, int64_t{work.r} - size.w));
        origin.y = std::clamp<int64_t>(at->y, work.t, std::max<int64_t>(work.t, int64_t{work.b} - size.h));
    }
    SetWindowPos(window, nullptr, origin.x, origin.y, size.w, size.h, SWP_NOZORDER | SWP_NOACTIVATE);
    debug_log("prefs window: dpi " + std::to_string(monitor_dpi) + ", laid out at " + std::to_string(record.dpi) +
              ", width " + std::to_string(width_dips) + " DIPs, client " + std::to_string(client.w) + "x" +
              std::to_string(client.h) + ", work area " + std::to_string(work.width()) + "x" +
              std::to_string(work.height()));
}

LRESULT static_colours(const PrefsWindow& record, HDC dc, HWND control) {
    const auto placed = std::find_if(record.controls.begin(), record.controls.end(),
                                     [&](const ControlPlacement& c) { return c.window == control; });
    const std::optional<uint32_t> own = placed != record.controls.end() ? prefs_static_colour(placed->kind) : std::nullopt;
    const COLORREF colour = own.value_or(GetSysColor(COLOR_WINDOWTEXT));
    SetTextColor(dc, colour);
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

// Moved to a monitor of another DPI: laid out again to fit that monitor's work area, near the
// place the system suggests.
void on_dpi_changed(PrefsWindow& record, WPARAM wparam, LPARAM lparam) {
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    RECT r{};
    if (suggested) r = *suggested;
    else GetWindowRect(record.hwnd(), &r);
    const MonitorPlace monitor = monitor_place_at(POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2});
    fit_window(record, monitor.work, LOWORD(wparam), PixelPoint{r.left, r.top});
}

// Coming back to the window puts the focus back where it was (a dialog's habit), rather than
// on the window itself, where keys would reach no control.
bool on_activate(PrefsWindow& record, WPARAM wparam) {
    const HWND window = record.hwnd();
    if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        record.last_focus = focus && IsChild(window, focus) ? focus : nullptr;
        return false;
    }
    const HWND last = record.last_focus;
    if (!last || !IsChild(window, last) || IsIconic(window)) return false;
    SetFocus(last);
    return true;
}

void on_command(PrefsWindow& record, int id, int notification) {
    if (notification != BN_CLICKED) return;
    switch (id) {
        case PREFS_ID_SAVE: record.save(); break;
        case PREFS_ID_CANCEL: DestroyWindow(record.hwnd()); break;
        case PREFS_ID_BROWSE: record.browse(); break;
        case PREFS_ID_EDIT_FILE: open_path(settings_path(), true); break;
        default: break;
    }
}

}  // namespace

HWND prefs_window() {
    for (HWND w = FindWindowExW(nullptr, nullptr, PrefsWindow::CLASS_NAME, nullptr); w;
         w = FindWindowExW(nullptr, w, PrefsWindow::CLASS_NAME, nullptr)) {
        if (const PrefsWindow* record = PrefsWindow::from(w); record && !record->closing) return w;
    }
    return nullptr;
}

void show_stored_settings(const SettingPairs& pairs) {
    const HWND window = prefs_window();
    if (!window) return;
    const Settings s = current_settings();
    bool hotkeys = false;
    for (const auto& pair : pairs) {
        const SettingSpec* spec = find_setting(pair.first);
        const PrefsRow* row = spec ? prefs_row_of(spec->key) : nullptr;
        if (!row) continue;
        show_field(window, *row, s);
        hotkeys = hotkeys || row->kind == PrefsRowKind::Hotkey;
    }
    if (hotkeys) validate_hotkey_fields(window);
}

bool prefs_window_dialog_message(MSG& message) { return dialog_message_of<PrefsWindow>(message); }

void show_prefs_window() {
    if (const HWND open = prefs_window()) {
        debug_log("prefs window: brought to the front");
        ShowWindow(open, SW_RESTORE);
        SetForegroundWindow(open);
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    const MonitorPlace monitor = monitor_place_at(cursor);
    const Rect work = monitor.work;
    const uint32_t dpi = std::max<uint32_t>(monitor.dpi, 96);
    if (!COMMON_CONTROLS_READY.get()) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
        COMMON_CONTROLS_READY.set(InitCommonControlsEx(&icc) != FALSE);
    }

    const PrefsMetrics metrics = compute_prefs_metrics([](UiText text) { return prefs_text_width(ui_text(text)); });
    auto record = std::make_unique<PrefsWindow>();
    record->dpi = dpi;
    record->metrics = {static_cast<uint32_t>(PREFS_FOOTER_TOP), static_cast<uint32_t>(metrics.width)};
    // Made on the target monitor, so that it starts at that monitor's DPI.
    const HWND window = PrefsWindow::create(std::move(record), PREFS_EX_STYLE, to_wide(ui_text(PREFS_TITLE)).c_str(),
                                            PREFS_STYLE, work.l, work.t, 100, 100);
    if (!window) {
        debug_log("prefs window not created (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    for (const PrefsControlSpec& spec : prefs_control_table(metrics)) create_child_control(window, spec);
    fill_prefs_controls(window);
    if (PrefsWindow* made = PrefsWindow::from(window)) fit_window(*made, work, dpi, std::nullopt);
    validate_hotkey_fields(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, PREFS_ID_SAVE));
}

int32_t prefs_text_width(std::string_view text) {
    const WindowDc screen(nullptr);
    if (!screen) return 0;
    return text_extent(screen.get(), ui_font(14, false), text).cx;
}

void relayout_prefs(HWND window) {
    const PrefsWindow* record = PrefsWindow::from(window);
    if (!record) return;
    const uint32_t dpi = record->dpi;
    // A copy: moving and re-fonting the children sends them messages.
    const std::vector<ControlPlacement> controls = record->controls;
    const PrefsFonts fonts = prefs_font_heights(dpi);
    const HFONT bold = ui_font(fonts.bold, true);
    const HFONT regular = ui_font(fonts.regular, false);
    for (const ControlPlacement& c : controls) {
        const PixelPlace p = scale_placement(c.dips, dpi);
        MoveWindow(c.window, p.x, p.y, p.w, p.h, FALSE);
        const bool title = c.kind == PrefsControlKind::Header;
        SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(title ? bold : regular), FALSE);
    }
    // The children too: they were moved without repainting.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void paint_prefs_background(HWND window, HDC dc) {
    const PrefsWindow* record = PrefsWindow::from(window);
    if (!record) return;
    RECT client{};
    GetClientRect(window, &client);
    const int32_t y = prefs_pixels(record->dpi, static_cast<int32_t>(record->metrics.footer_top));
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const auto fill = [&](LONG top, LONG bottom, COLORREF colour) {
        const RECT band{client.left, top, client.right, bottom};
        SetDCBrushColor(dc, colour);
        FillRect(dc, &band, brush);
    };
    fill(client.top, y, RGB(255, 255, 255));
    fill(y, client.bottom, RGB(243, 243, 243));
    fill(y, y + 1, RGB(224, 224, 224));
}

LRESULT PrefsWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND window = hwnd();
    switch (message) {
        case WM_ERASEBKGND:
            paint_prefs_background(window, reinterpret_cast<HDC>(wparam));
            return 1;
        case WM_PRINTCLIENT:
            paint_prefs_background(window, reinterpret_cast<HDC>(wparam));
            return 0;
        case WM_CTLCOLORSTATIC:
            return static_colours(*this, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_DPICHANGED:
            on_dpi_changed(*this, wparam, lparam);
            return 0;
        case WM_COMMAND:
            on_command(*this, LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_ACTIVATE:
            if (on_activate(*this, wparam)) return 0;
            return default_handle(message, wparam, lparam);
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            closing = true;
            last_focus = nullptr;
            // The keys in force again, unless Save has registered the new ones.
            if (!saved) (void)register_hotkeys(MAIN_HWND.get());
            debug_log("prefs window closed");
            return 0;
        default:
            return default_handle(message, wparam, lparam);
    }
}
