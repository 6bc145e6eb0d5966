#pragma once
// The keys of settings.ini, each defined once: its name, its default and template comment, the
// loader's rule for it, its value as the file holds it, and what puts a change into effect. The
// loader, the in-place update, the template, the settings window and main's applying all read
// this table; no other file spells a key, they name one by SettingKey. Platform-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "settings/settings.h"

// One per row of the table, not in the table's order (the template's): a new key goes last.
enum class SettingKey : uint8_t {
    CaptureHotkey,
    PinHotkey,
    SaveDir,
    CaptureEngine,
    CaptureDetect,
    CaptureCopyHotkey,
    History,
    RecordFormat,
    RecordFps,
    RecordCursor,
    TranslateTo,
    TranslateUrl,
    OcrLang,
    Count,  // not a key: how many there are
};
inline constexpr size_t SETTING_COUNT = static_cast<size_t>(SettingKey::Count);

// What puts a changed value into effect in the running program.
enum class SettingApply : uint8_t {
    NextUse,        // read through current_settings where it is used: the next use has it
    Hotkeys,        // the hotkeys registered again, with the tray's tooltip that names them
    CaptureEngine,  // passed down to the screen grabbing (choose_capture_engine)
};

// The bounds a number is kept within, by the loader and by the settings window's field.
struct SettingRange {
    uint64_t min = 0;
    uint64_t max = 0;
};

struct SettingSpec {
    SettingKey key;
    std::string_view name;          // as settings.ini spells it; matched without regard to ASCII case
    std::string_view default_text;  // the template's value, which a missing key reads as
    std::string_view comment;       // the template's lines above the key, each ending in LF
    bool cuts_comment;              // the rule reads the text before an inline ';' comment
    void (*read)(Settings& settings, std::string_view text);  // the loader's rule
    std::string (*text)(const Settings& settings);            // the value as settings.ini holds it
    SettingApply apply;
    std::optional<SettingRange> range;  // numbers only
};

// Every key, in the template's order.
std::span<const SettingSpec> setting_table();
const SettingSpec& setting_spec(SettingKey key);
std::string_view setting_name(SettingKey key);
// One pair for settings_store or update_settings_text: the key's name and the value.
std::pair<std::string, std::string> setting_pair(SettingKey key, std::string value);
// The key a file's line names (without regard to ASCII case); none for a key we do not know.
const SettingSpec* find_setting(std::string_view name);

// The template's first lines, above every key: the file's title and how to edit it.
extern const std::string_view SETTINGS_FILE_HEAD;
