#pragma once
// What the settings window's fields show and what Save writes, by their rows (prefs_rows.h):
// number fields, the "Translate into" list and the key=value pairs. Platform-free.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "prefs/prefs_hotkeys.h"
#include "prefs/prefs_rows.h"
#include "settings/setting_table.h"
#include "settings/settings.h"

// The number to store, as decimal text: the field's trimmed text as an unsigned 32-bit decimal
// with an optional leading '+', else `current`; then kept within [minimum, maximum].
std::string read_number_text(std::string_view field, uint64_t current, uint64_t minimum, uint64_t maximum);

struct TranslateList {
    std::vector<std::string> items;  // as the box shows them
    std::vector<std::string> codes;  // index-aligned; "" = the UI language
    size_t selected = 0;
};
// "Same as the interface", the ten languages as "name  (code)", and the current value as an
// item of its own when it is none of them (compared without regard to ASCII case, trimmed).
TranslateList translate_list(std::string_view same_as_ui, std::string_view translate_to);
// The code of a selection: a negative one counts as 0, one past the list gives "".
std::string translate_code_at(const std::vector<std::string>& codes, int64_t selection);

// What a control that holds a key shows, or reads at Save: an edit's text, a list's selection,
// a check box's state.
struct PrefsInput {
    std::string text;
    int64_t selection = -1;
    bool checked = false;
    friend bool operator==(const PrefsInput&, const PrefsInput&) = default;
};
// What a row's control shows for these settings. A hotkey box and the "Translate into" list get
// the key's text (their slot and translate_list take it from there).
PrefsInput prefs_shown(const PrefsRow& row, const Settings& settings);

// The window's fields as read at Save.
struct PrefsForm {
    HotkeySlots slots;
    std::vector<std::string> translate_codes;        // index-aligned with the "Translate into" items
    std::array<PrefsInput, SETTING_COUNT> inputs{};  // by SettingKey: the other fields
};
// The pairs of every key the rows hold, in PREFS_SAVE_ORDER. A number its field cannot give keeps
// the current settings' value; a list without a selection counts as its row's `otherwise` item.
SettingPairs build_save_pairs(const PrefsForm& form, const Settings& current);
