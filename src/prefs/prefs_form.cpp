#include "prefs/prefs_form.h"

#include <algorithm>

#include "util/text.h"

namespace {

struct TranslateLanguage {
    const char* name;
    const char* code;
};
// The order of the box.
constexpr TranslateLanguage TRANSLATE_LANGUAGES[] = {
    {"\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87", "zh-TW"},  // 繁體中文
    {"\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87", "zh-CN"},  // 简体中文
    {"English", "en"},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "ja"},          // 日本語
    {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "ko"},          // 한국어
    {"Fran\xC3\xA7" "ais", "fr"},
    {"Deutsch", "de"},
    {"Espa\xC3\xB1ol", "es"},
    {"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "ru"},  // Русский
    {"Portugu\xC3\xAAs", "pt"},
};

}  // namespace

std::string read_number_text(std::string_view field, uint64_t current, uint64_t minimum, uint64_t maximum) {
    const uint64_t n = parse_settings_number(trim(field), UINT32_MAX).value_or(current);
    return std::to_string(std::clamp(n, minimum, std::max(minimum, maximum)));
}

TranslateList translate_list(std::string_view same_as_ui, std::string_view translate_to) {
    TranslateList list;
    list.items.emplace_back(same_as_ui);
    list.codes.emplace_back();
    for (const TranslateLanguage& language : TRANSLATE_LANGUAGES) {
        list.items.push_back(std::string(language.name) + "  (" + language.code + ")");
        list.codes.emplace_back(language.code);
    }
    const std::string_view wanted = trim(translate_to);
    const auto found = std::find_if(list.codes.begin(), list.codes.end(),
                                    [&](const std::string& code) { return iequals_ascii(code, wanted); });
    if (found != list.codes.end()) {
        list.selected = static_cast<size_t>(found - list.codes.begin());
    } else {
        list.items.emplace_back(wanted);
        list.codes.emplace_back(wanted);
        list.selected = list.codes.size() - 1;
    }
    return list;
}

std::string translate_code_at(const std::vector<std::string>& codes, int64_t selection) {
    const auto index = static_cast<uint64_t>(std::max<int64_t>(selection, 0));
    return index < codes.size() ? codes[index] : std::string();
}

namespace {

// The value a row's control gives at Save.
std::string saved_value(const PrefsRow& row, const PrefsForm& form, const Settings& current) {
    const SettingSpec& spec = setting_spec(*row.key);
    const PrefsInput& in = form.inputs[static_cast<size_t>(*row.key)];
    switch (row.kind) {
        case PrefsRowKind::Hotkey: {
            const std::optional<HotkeySetting>& slot = form.slots.at(static_cast<size_t>(prefs_hotkey_slot(*row.key)));
            return slot ? slot->text : std::string();
        }
        case PrefsRowKind::Choice: {
            const bool picked = in.selection >= 0 && static_cast<uint64_t>(in.selection) < row.items.size();
            return std::string(row.items[picked ? static_cast<size_t>(in.selection) : row.otherwise].value);
        }
        case PrefsRowKind::Language: return translate_code_at(form.translate_codes, in.selection);
        case PrefsRowKind::Folder: return std::string(trim(in.text));
        case PrefsRowKind::Number: {
            const uint64_t now = parse_settings_number(spec.text(current), UINT64_MAX).value_or(0);
            return read_number_text(in.text, now, spec.range->min, spec.range->max);
        }
        case PrefsRowKind::Check: return std::string(in.checked ? row.on : row.off);
        case PrefsRowKind::Section:
        case PrefsRowKind::Autostart:
        case PrefsRowKind::Note: break;  // hold no key
    }
    return {};
}

}  // namespace

PrefsInput prefs_shown(const PrefsRow& row, const Settings& settings) {
    PrefsInput shown;
    if (!row.key) return shown;
    const std::string value = setting_spec(*row.key).text(settings);
    switch (row.kind) {
        case PrefsRowKind::Choice: {
            const auto item = std::find_if(row.items.begin(), row.items.end(),
                                           [&](const PrefsItem& i) { return i.value == value; });
            shown.selection = static_cast<int64_t>(item != row.items.end() ? item - row.items.begin() : row.otherwise);
            break;
        }
        case PrefsRowKind::Check: shown.checked = value == row.on; break;
        default: shown.text = value; break;
    }
    return shown;
}

SettingPairs build_save_pairs(const PrefsForm& form, const Settings& current) {
    SettingPairs pairs;
    for (const SettingKey key : PREFS_SAVE_ORDER)
        if (const PrefsRow* row = prefs_row_of(key)) pairs.push_back(setting_pair(key, saved_value(*row, form, current)));
    return pairs;
}
