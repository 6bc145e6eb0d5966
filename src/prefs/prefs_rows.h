#pragma once
// The settings window's rows, top to bottom: what each shows and which setting its control
// holds. The controls with their places and ids (prefs_layout.h), what the fields show and what
// Save writes (prefs_form.h) are all made from this list: a new row is one entry here, and
// nothing below it is renumbered by hand. Platform-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "settings/setting_table.h"
#include "strings/ui_text.h"

enum class PrefsRowKind : uint8_t {
    Section,    // a bold title
    Hotkey,     // label, hotkey box, the box's status
    Choice,     // label, drop-down list of fixed items, optional hint
    Language,   // label, the "Translate into" list
    Folder,     // label, folder edit, Browse
    Number,     // label, digits-only edit, optional hint
    Check,      // a check box across the row
    Autostart,  // the "Start with Windows" check box: the registry's, not the file's
    Note,       // grey text across the row
};

// An item of a drop-down list: what it shows and the value it stands for in settings.ini.
struct PrefsItem {
    std::optional<UiText> text;  // none: `shown` as it stands (a file format's name)
    std::string_view shown;
    std::string_view value;
};

struct PrefsRow {
    PrefsRowKind kind = PrefsRowKind::Note;
    UiText text{};                  // the title, the label, the check box's text or the note
    std::optional<SettingKey> key;  // the setting its control holds
    int32_t space_before = 8;       // DIPs above the row
    int32_t field_width = 0;        // DIPs: a list's or number's width
    std::optional<UiText> hint;     // grey text after the field ...
    int32_t hint_at = 0;            // ... this many DIPs right of the field's left
    std::span<const PrefsItem> items;  // a Choice's items
    size_t otherwise = 0;              // the item that a Choice without a selection counts as
    std::string_view on, off;          // a Check's values
};

// Heights in DIPs.
constexpr int32_t prefs_row_height(PrefsRowKind kind) {
    switch (kind) {
        case PrefsRowKind::Section: return 24;
        case PrefsRowKind::Note: return 22;
        case PrefsRowKind::Check:
        case PrefsRowKind::Autostart: return 26;
        case PrefsRowKind::Hotkey:
        case PrefsRowKind::Choice:
        case PrefsRowKind::Language:
        case PrefsRowKind::Folder:
        case PrefsRowKind::Number: break;
    }
    return 28;
}

constexpr PrefsRow prefs_section(UiText title, int32_t space_before = 20) {
    return {PrefsRowKind::Section, title, std::nullopt, space_before};
}
constexpr PrefsRow prefs_hotkey(UiText label, SettingKey key) { return {PrefsRowKind::Hotkey, label, key}; }
constexpr PrefsRow prefs_choice(UiText label, SettingKey key, std::span<const PrefsItem> items, size_t otherwise,
                                int32_t width, std::optional<UiText> hint = std::nullopt, int32_t hint_at = 0) {
    return {PrefsRowKind::Choice, label, key, 8, width, hint, hint_at, items, otherwise};
}
constexpr PrefsRow prefs_language(UiText label, SettingKey key, int32_t width) {
    return {PrefsRowKind::Language, label, key, 8, width};
}
constexpr PrefsRow prefs_folder(UiText label, SettingKey key) { return {PrefsRowKind::Folder, label, key}; }
constexpr PrefsRow prefs_number(UiText label, SettingKey key, UiText hint) {
    return {PrefsRowKind::Number, label, key, 8, 64, hint, 72};
}
constexpr PrefsRow prefs_check(UiText text, SettingKey key, std::string_view on, std::string_view off) {
    PrefsRow row{PrefsRowKind::Check, text, key};
    row.on = on;
    row.off = off;
    return row;
}
constexpr PrefsRow prefs_autostart(UiText text) { return {PrefsRowKind::Autostart, text}; }
constexpr PrefsRow prefs_note(UiText text) { return {PrefsRowKind::Note, text}; }

inline constexpr PrefsItem PREFS_DETECT_ITEMS[] = {
    {PREFS_DETECT_ELEMENTS, "", "element"},
    {PREFS_DETECT_WINDOWS, "", "window"},
};
inline constexpr PrefsItem PREFS_RECORD_FORMAT_ITEMS[] = {
    {std::nullopt, "MP4", "mp4"},
    {std::nullopt, "GIF", "gif"},
};

// Also the Tab order. The hotkey rows are the hotkey slots 0, 1, 2 in their order.
inline constexpr PrefsRow PREFS_ROWS[] = {
    prefs_section(PREFS_HOTKEYS, 18),
    prefs_hotkey(MENU_CAPTURE, SettingKey::CaptureHotkey),
    prefs_hotkey(MENU_CAPTURE_COPY, SettingKey::CaptureCopyHotkey),
    prefs_hotkey(MENU_PIN_CLIPBOARD, SettingKey::PinHotkey),
    prefs_note(PREFS_HOTKEY_HINT),
    prefs_section(PREFS_GENERAL, 18),
    prefs_autostart(MENU_START_WITH_WINDOWS),
    prefs_choice(PREFS_DETECT_AUTO, SettingKey::CaptureDetect, PREFS_DETECT_ITEMS, 1, 180, PREFS_DETECT_TAB_HINT, 190),
    prefs_folder(PREFS_SAVE_FOLDER, SettingKey::SaveDir),
    prefs_number(PREFS_HISTORY, SettingKey::History, PREFS_HISTORY_OFF_HINT),
    prefs_check(PREFS_LOW_MEMORY, SettingKey::CaptureEngine, "gdi", "dxgi"),
    prefs_section(TOOLBAR_RECORD),
    prefs_choice(PREFS_RECORD_FORMAT, SettingKey::RecordFormat, PREFS_RECORD_FORMAT_ITEMS, 0, 140),
    prefs_number(PREFS_RECORD_FPS, SettingKey::RecordFps, PREFS_RECORD_FPS_HINT),
    prefs_check(PREFS_RECORD_CURSOR, SettingKey::RecordCursor, "1", "0"),
    prefs_section(TRANSLATE),
    prefs_language(PREFS_TRANSLATE_INTO, SettingKey::TranslateTo, 200),
};

// The order Save writes its keys in, which is the order a key missing from the file is added in
// (as earlier versions added them, so that a saved file's new lines stay the same). Every key the
// rows hold, once.
inline constexpr SettingKey PREFS_SAVE_ORDER[] = {
    SettingKey::CaptureHotkey, SettingKey::CaptureCopyHotkey, SettingKey::PinHotkey, SettingKey::SaveDir,
    SettingKey::History,       SettingKey::CaptureEngine,     SettingKey::CaptureDetect, SettingKey::RecordFormat,
    SettingKey::RecordFps,     SettingKey::RecordCursor,      SettingKey::TranslateTo,
};

// The row that holds a key; none when the window leaves the key to the file.
constexpr const PrefsRow* prefs_row_of(SettingKey key, std::span<const PrefsRow> rows = PREFS_ROWS) {
    for (const PrefsRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

// The hotkey slot of a Hotkey row's key (its place among the Hotkey rows); -1 for other keys.
constexpr int prefs_hotkey_slot(SettingKey key, std::span<const PrefsRow> rows = PREFS_ROWS) {
    int slot = 0;
    for (const PrefsRow& row : rows) {
        if (row.kind != PrefsRowKind::Hotkey) continue;
        if (row.key == key) return slot;
        ++slot;
    }
    return -1;
}
