#pragma once
// The settings window's rows, top to bottom: what each shows, which setting its control holds
// and the ids of its controls. The controls with their places (prefs_layout.h), what the fields
// show and what Save writes (prefs_form.h) are all made from this list: a new row is one entry
// here, and nothing below it moves to another id. Platform-free.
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

// Control ids are what UI Automation shows as a control's AutomationId, and what scripts find
// the window's controls by: each is given once, here or in its row, and kept; none is counted
// along the rows. Save and Cancel are the ids the dialog manager sends for Enter and Esc; a
// hotkey box is 100 + its slot and its status 110 + its slot (the box finds its slot by its id).
inline constexpr int PREFS_ID_SAVE = 1;
inline constexpr int PREFS_ID_CANCEL = 2;
inline constexpr int PREFS_ID_HOTKEY_FIRST = 100;  // + slot
inline constexpr int PREFS_ID_STATUS_FIRST = 110;  // + slot
inline constexpr int PREFS_ID_AUTOSTART = 120;
inline constexpr int PREFS_ID_BROWSE = 122;        // the folder row's
inline constexpr int PREFS_ID_EDIT_FILE = 150;

// A text a row shows, with the id of the control that shows it.
struct PrefsText {
    UiText text{};
    int id = 0;
};
// A setting a row's control holds, with that control's id.
struct PrefsField {
    SettingKey key{};
    int id = 0;
};

struct PrefsRow {
    PrefsRowKind kind = PrefsRowKind::Note;
    PrefsText text;                 // the title, the label, the check box or the note
    std::optional<SettingKey> key;  // the setting its control holds ...
    int field = 0;                  // ... and that control's id (a check box's is its text's)
    int32_t space_before = 8;       // DIPs above the row
    int32_t field_width = 0;        // DIPs: a list's or number's width
    std::optional<PrefsText> hint;  // grey text after the field ...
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

constexpr PrefsRow prefs_section(PrefsText title, int32_t space_before = 20) {
    return {PrefsRowKind::Section, title, std::nullopt, 0, space_before};
}
constexpr PrefsRow prefs_hotkey(PrefsText label, PrefsField box) {
    return {PrefsRowKind::Hotkey, label, box.key, box.id};
}
constexpr PrefsRow prefs_choice(PrefsText label, PrefsField list, std::span<const PrefsItem> items, size_t otherwise,
                                int32_t width, std::optional<PrefsText> hint = std::nullopt, int32_t hint_at = 0) {
    return {PrefsRowKind::Choice, label, list.key, list.id, 8, width, hint, hint_at, items, otherwise};
}
constexpr PrefsRow prefs_language(PrefsText label, PrefsField list, int32_t width) {
    return {PrefsRowKind::Language, label, list.key, list.id, 8, width};
}
constexpr PrefsRow prefs_folder(PrefsText label, PrefsField edit) {
    return {PrefsRowKind::Folder, label, edit.key, edit.id};
}
constexpr PrefsRow prefs_number(PrefsText label, PrefsField edit, PrefsText hint) {
    return {PrefsRowKind::Number, label, edit.key, edit.id, 8, 64, hint, 72};
}
constexpr PrefsRow prefs_check(PrefsText box, SettingKey key, std::string_view on, std::string_view off) {
    PrefsRow row{PrefsRowKind::Check, box, key, box.id};
    row.on = on;
    row.off = off;
    return row;
}
constexpr PrefsRow prefs_autostart(PrefsText box) { return {PrefsRowKind::Autostart, box}; }
constexpr PrefsRow prefs_note(PrefsText text) { return {PrefsRowKind::Note, text}; }

inline constexpr PrefsItem PREFS_DETECT_ITEMS[] = {
    {PREFS_DETECT_ELEMENTS, "", "element"},
    {PREFS_DETECT_WINDOWS, "", "window"},
};
inline constexpr PrefsItem PREFS_RECORD_FORMAT_ITEMS[] = {
    {std::nullopt, "MP4", "mp4"},
    {std::nullopt, "GIF", "gif"},
};

// Also the Tab order. The hotkey rows are the hotkey slots 0, 1, 2 in their order. A new row
// takes ids no other control has (a static_assert below checks).
inline constexpr PrefsRow PREFS_ROWS[] = {
    prefs_section({PREFS_HOTKEYS, 300}, 18),
    prefs_hotkey({MENU_CAPTURE, 340}, {SettingKey::CaptureHotkey, 100}),
    prefs_hotkey({MENU_CAPTURE_COPY, 341}, {SettingKey::CaptureCopyHotkey, 101}),
    prefs_hotkey({MENU_PIN_CLIPBOARD, 342}, {SettingKey::PinHotkey, 102}),
    prefs_note({PREFS_HOTKEY_HINT, 320}),
    prefs_section({PREFS_GENERAL, 301}, 18),
    prefs_autostart({MENU_START_WITH_WINDOWS, PREFS_ID_AUTOSTART}),
    prefs_choice({PREFS_DETECT_AUTO, 343}, {SettingKey::CaptureDetect, 125}, PREFS_DETECT_ITEMS, 1, 180,
                 PrefsText{PREFS_DETECT_TAB_HINT, 323}, 190),
    prefs_folder({PREFS_SAVE_FOLDER, 344}, {SettingKey::SaveDir, 121}),
    prefs_number({PREFS_HISTORY, 345}, {SettingKey::History, 123}, {PREFS_HISTORY_OFF_HINT, 321}),
    prefs_check({PREFS_LOW_MEMORY, 124}, SettingKey::CaptureEngine, "gdi", "dxgi"),
    prefs_section({TOOLBAR_RECORD, 302}),
    prefs_choice({PREFS_RECORD_FORMAT, 346}, {SettingKey::RecordFormat, 130}, PREFS_RECORD_FORMAT_ITEMS, 0, 140),
    prefs_number({PREFS_RECORD_FPS, 347}, {SettingKey::RecordFps, 131}, {PREFS_RECORD_FPS_HINT, 322}),
    prefs_check({PREFS_RECORD_CURSOR, 132}, SettingKey::RecordCursor, "1", "0"),
    prefs_section({TRANSLATE, 303}),
    prefs_language({PREFS_TRANSLATE_INTO, 348}, {SettingKey::TranslateTo, 140}, 200),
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

// The id of the control that holds a key; 0 when no row holds it.
constexpr int prefs_field_id(SettingKey key, std::span<const PrefsRow> rows = PREFS_ROWS) {
    const PrefsRow* row = prefs_row_of(key, rows);
    return row ? row->field : 0;
}

// Calls `id` with the id of every control the rows and the footer make, once per control.
template <typename Id>
constexpr void prefs_each_id(std::span<const PrefsRow> rows, Id id) {
    int slot = 0;
    for (const PrefsRow& row : rows) {
        id(row.text.id);  // a check box's is also its field's
        if (row.key && row.kind != PrefsRowKind::Check) id(row.field);
        if (row.kind == PrefsRowKind::Hotkey) id(PREFS_ID_STATUS_FIRST + slot++);
        if (row.kind == PrefsRowKind::Folder) id(PREFS_ID_BROWSE);
        if (row.hint) id(row.hint->id);
    }
    id(PREFS_ID_EDIT_FILE);
    id(PREFS_ID_SAVE);
    id(PREFS_ID_CANCEL);
}

// Every control has an id of its own, above 0; a hotkey box's is 100 + its slot.
constexpr bool prefs_ids_are_sound(std::span<const PrefsRow> rows) {
    bool sound = true;
    int index = 0;
    prefs_each_id(rows, [&](int a) {
        int other = 0;
        prefs_each_id(rows, [&](int b) { sound = sound && (other++ >= index || a != b); });
        sound = sound && a > 0 && a <= 0xFFFF;  // WM_COMMAND carries 16 bits
        ++index;
    });
    for (const PrefsRow& row : rows)
        if (row.kind == PrefsRowKind::Hotkey)
            sound = sound && row.field == PREFS_ID_HOTKEY_FIRST + prefs_hotkey_slot(*row.key, rows);
    return sound;
}
static_assert(prefs_ids_are_sound(PREFS_ROWS),
              "each control of the settings window needs an id of its own (a hotkey box: 100 + its slot)");
