#include "settings/setting_table.h"

#include <algorithm>
#include <array>

#include "settings/hotkey_plan.h"
#include "util/text.h"

#define TRANSLATE_PAGE "https://translate.google.com/?sl=auto&tl={to}&text={text}&op=translate"

const char* const DEFAULT_TRANSLATE_URL = TRANSLATE_PAGE;

// UTF-8, LF line ends: the template is written byte for byte on first run.
const std::string_view SETTINGS_FILE_HEAD =
    "; Ormick Oxel settings / 設定\n"
    "; Hotkey examples / 快捷鍵範例: F1, Ctrl+Shift+A, Alt+PrintScreen   (empty = disabled / 留空 = 停用)\n"
    "; After editing, choose \"Reload settings\" in the tray menu / 修改後在系統匣選「重新載入設定」\n";

namespace {

constexpr SettingRange HISTORY_RANGE{0, 500};
constexpr uint64_t HISTORY_OTHERWISE = 30;  // as the default
constexpr SettingRange FPS_RANGE{1, 60};
constexpr uint32_t FPS_OTHERWISE = 30;  // as the default
// How much of a hotkey text that gives no hotkey is kept to be named in a notice.
constexpr size_t UNREAD_HOTKEY_UNITS = 40;

// A hotkey key's final text: the field, and the list of texts that gave no hotkey (kept in the
// order the hotkeys are registered in).
void set_hotkey_text(Settings& s, HotkeyRole role, std::string_view text) {
    std::optional<HotkeySetting>& field = hotkey_setting(s, role);
    const std::string_view key = setting_name(hotkey_role_setting(role));
    field = parse_hotkey(text);
    std::erase_if(s.unread_hotkeys, [&](const UnreadHotkey& u) { return u.key == key; });
    if (field || text.empty()) return;
    // Kept short: it is only ever shown, and a runaway value must not ride along in every copy.
    const std::u16string units = utf8_to_utf16(text);
    std::string shown = utf16_to_utf8(truncate_utf16(units, UNREAD_HOTKEY_UNITS));
    if (units.size() > UNREAD_HOTKEY_UNITS) shown += "\xE2\x80\xA6";  // …
    s.unread_hotkeys.push_back({std::string(key), std::move(shown)});
    const auto rank = [](const UnreadHotkey& u) {
        return std::find_if(std::begin(HOTKEY_ROLES), std::end(HOTKEY_ROLES),
                            [&](HotkeyRole r) { return setting_name(hotkey_role_setting(r)) == u.key; }) -
               std::begin(HOTKEY_ROLES);
    };
    std::stable_sort(s.unread_hotkeys.begin(), s.unread_hotkeys.end(),
                     [&](const UnreadHotkey& a, const UnreadHotkey& b) { return rank(a) < rank(b); });
}

template <HotkeyRole ROLE>
void read_hotkey(Settings& s, std::string_view text) {
    set_hotkey_text(s, ROLE, text);
}

template <HotkeyRole ROLE>
std::string hotkey_text(const Settings& s) {
    const std::optional<HotkeySetting>& hotkey = hotkey_setting(s, ROLE);
    return hotkey ? hotkey->text : std::string();
}

using K = SettingKey;
using A = SettingApply;

// The loader's rule per key: `text` is the value after '=', trimmed, and for the keys that cut
// comments also cut before its first ';' and trimmed again. Hotkeys: text that yields no hotkey
// turns it off. A key given twice: the later line wins, except where a rule ignores a value.
constexpr SettingSpec TABLE[] = {
    {K::CaptureHotkey, "capture_hotkey", "F1", "", false, read_hotkey<HotkeyRole::Capture>,
     hotkey_text<HotkeyRole::Capture>, A::Hotkeys, std::nullopt},
    {K::PinHotkey, "pin_hotkey", "F3", "", false, read_hotkey<HotkeyRole::Pin>, hotkey_text<HotkeyRole::Pin>,
     A::Hotkeys, std::nullopt},
    {K::SaveDir, "save_dir", "",
     "; Default save folder (empty = Pictures) / 存檔資料夾（留空 = 圖片資料夾）\n", false,
     // An empty text is ignored: an earlier line's folder stays.
     [](Settings& s, std::string_view t) { if (!t.empty()) s.save_dir = std::string(t); },
     [](const Settings& s) { return s.save_dir.value_or(""); }, A::NextUse, std::nullopt},
    {K::CaptureEngine, "capture_engine", "dxgi",
     "; Capture engine / 抓圖方式: dxgi = fastest, keeps the GPU driver loaded (~35 MB RAM) / 最快，常駐多約 35 MB\n"
     ";                            gdi  = ~3 MB RAM, each capture ~60 ms slower / 省記憶體，每次截圖慢約 60 ms\n",
     false,
     [](Settings& s, std::string_view t) { s.capture_engine = iequals_ascii(t, "gdi") ? CaptureEngine::Gdi : CaptureEngine::Dxgi; },
     [](const Settings& s) { return std::string(s.capture_engine == CaptureEngine::Gdi ? "gdi" : "dxgi"); },
     A::CaptureEngine, std::nullopt},
    {K::CaptureDetect, "capture_detect", "element",
     "; What the cursor frames when capturing / 截圖時滑鼠停留自動框選: window = whole windows / 整個視窗,\n"
     ";   element = UI elements inside them / 視窗裡的 UI 元素   (Tab switches and is remembered / 截圖時按 Tab 切換，會記住)\n",
     true,
     [](Settings& s, std::string_view t) {
         const std::string v = ascii_lower(t);
         s.capture_detect = (v == "window" || v == "windows") ? CaptureDetect::Window : CaptureDetect::Element;
     },
     [](const Settings& s) { return std::string(capture_detect_text(s.capture_detect)); }, A::NextUse, std::nullopt},
    {K::CaptureCopyHotkey, "capture_copy_hotkey", "",
     "; Capture-and-copy hotkey (copies as soon as you pick a region) / 截圖並直接複製的快捷鍵\n", false,
     read_hotkey<HotkeyRole::CaptureCopy>, hotkey_text<HotkeyRole::CaptureCopy>, A::Hotkeys, std::nullopt},
    {K::History, "history", "30",
     "; Recent captures kept in %LOCALAPPDATA%\\Ormick Oxel\\History (0 = off) / 保留最近幾張截圖（0 = 不保留）\n",
     // Read before the comment is cut: "12 ; keep" is not a number.
     false,
     [](Settings& s, std::string_view t) {
         const auto n = parse_settings_number(t, UINT64_MAX);
         s.history = n ? std::min(*n, HISTORY_RANGE.max) : HISTORY_OTHERWISE;
     },
     [](const Settings& s) { return std::to_string(s.history); }, A::NextUse, HISTORY_RANGE},
    {K::RecordFormat, "record_format", "mp4",
     "; Screen recording / 錄影: mp4 or gif, frames per second (GIF at most 15), draw the mouse pointer (1/0)\n", true,
     [](Settings& s, std::string_view t) { s.record_format = iequals_ascii(t, "gif") ? RecordFormat::Gif : RecordFormat::Mp4; },
     [](const Settings& s) { return std::string(s.record_format == RecordFormat::Gif ? "gif" : "mp4"); },
     A::NextUse, std::nullopt},
    {K::RecordFps, "record_fps", "30", "", true,
     [](Settings& s, std::string_view t) {
         const auto n = parse_settings_number(t, UINT32_MAX);
         s.record_fps = n ? static_cast<uint32_t>(std::clamp<uint64_t>(*n, FPS_RANGE.min, FPS_RANGE.max)) : FPS_OTHERWISE;
     },
     [](const Settings& s) { return std::to_string(s.record_fps); }, A::NextUse, FPS_RANGE},
    {K::RecordCursor, "record_cursor", "1", "", true,
     // One character is false only as '0'; anything longer only as "false" (so empty is true).
     [](Settings& s, std::string_view t) { s.record_cursor = t.size() == 1 ? t[0] != '0' : !setting_is_false(t); },
     [](const Settings& s) { return std::string(s.record_cursor ? "1" : "0"); }, A::NextUse, std::nullopt},
    {K::TranslateTo, "translate_to", "",
     "; Translate (OCR window) / 翻譯: target language (empty = UI language) and the page to open\n", true,
     [](Settings& s, std::string_view t) { s.translate_to = t; }, [](const Settings& s) { return s.translate_to; },
     A::NextUse, std::nullopt},
    {K::TranslateUrl, "translate_url", TRANSLATE_PAGE, "", false,
     // Only a page that takes the text; otherwise the earlier value (or the default) stays.
     [](Settings& s, std::string_view t) { if (t.find("{text}") != std::string_view::npos) s.translate_url = t; },
     [](const Settings& s) { return s.translate_url; }, A::NextUse, std::nullopt},
    {K::OcrLang, "ocr_lang", "",
     "; Text recognition language, e.g. ko-KR (empty = all installed; chosen in the OCR window) / 文字辨識語言（留空 = 自動）\n",
     true, [](Settings& s, std::string_view t) { s.ocr_lang = t; }, [](const Settings& s) { return s.ocr_lang; },
     A::NextUse, std::nullopt},
};
// Each key's row, in SettingKey order.
constexpr std::array<const SettingSpec*, SETTING_COUNT> rows_by_key() {
    std::array<const SettingSpec*, SETTING_COUNT> by_key{};
    for (const SettingSpec& spec : TABLE) by_key[static_cast<size_t>(spec.key)] = &spec;
    return by_key;
}
constexpr std::array<const SettingSpec*, SETTING_COUNT> BY_KEY = rows_by_key();
static_assert(std::size(TABLE) == SETTING_COUNT &&
                  std::find(BY_KEY.begin(), BY_KEY.end(), nullptr) == BY_KEY.end(),
              "one row for each SettingKey");

}  // namespace

std::span<const SettingSpec> setting_table() { return TABLE; }

const SettingSpec& setting_spec(SettingKey key) { return *BY_KEY[static_cast<size_t>(key)]; }

std::string_view setting_name(SettingKey key) { return setting_spec(key).name; }

std::pair<std::string, std::string> setting_pair(SettingKey key, std::string value) {
    return {std::string(setting_name(key)), std::move(value)};
}

const SettingSpec* find_setting(std::string_view name) {
    for (const SettingSpec& spec : TABLE)
        if (iequals_ascii(spec.name, name)) return &spec;
    return nullptr;
}

std::string_view capture_detect_text(CaptureDetect detect) {
    return detect == CaptureDetect::Element ? "element" : "window";
}
