// Settings put into effect: "Reload settings" re-reads the file; settings_store's change
// applies only the keys it stored, as their rows in the table say. Both re-register the hotkeys
// and refresh the tray's tooltip when hotkeys may have changed, choose the capture engine, and
// show the changed keys in an open settings window (not a store from that window's own Save).
#include <optional>
#include <string>
#include <string_view>

#include "dxgi/dxgi_win.h"
#include "main/main_window_win.h"
#include "main/shell_text.h"
#include "main/tray_win.h"
#include "prefs/prefs_win.h"
#include "settings/hotkeys_win.h"
#include "settings/setting_table.h"
#include "settings/settings_win.h"
#include "strings/ui_strings.h"
#include "util/log.h"
#include "util/text.h"
#include "win/main_window.h"

namespace {

// The keys whose value the load changed, as the file now holds them.
SettingPairs changed_keys(const Settings& before, const Settings& after) {
    SettingPairs changed;
    for (const SettingSpec& spec : setting_table())
        if (std::string now = spec.text(after); now != spec.text(before)) changed.emplace_back(spec.name, std::move(now));
    return changed;
}

void apply_capture_engine() { choose_capture_engine(current_settings().capture_engine == CaptureEngine::Gdi); }

// The hotkeys registered again and the tooltip that names them; one notice says what keeps a
// hotkey from working, and that the file could not be read.
void apply_hotkeys(const std::optional<std::string>& read_error) {
    HWND main = MAIN_HWND.get();
    const HotkeyReport hotkeys = register_hotkeys(main);
    const std::string tip = tray_tooltip();
    NOTIFYICONDATAW data = tray_tip_data(main, tip);
    if (main) Shell_NotifyIconW(NIM_MODIFY, &data);
    debug_log("tray tip: " + replace_all(tip, "\n", "\\n"));
    if (const std::optional<Notice> notice = settings_notice(read_error, hotkeys)) tray_balloon(notice->title, notice->body);
}

}  // namespace

void reload_settings() {
    // An unreadable file keeps the settings in force; the hotkeys are still registered again.
    const Settings before = current_settings();
    const Status loaded = settings_load();
    if (!loaded) debug_log("settings not reloaded: " + loaded.error().message);
    apply_capture_engine();
    apply_hotkeys(loaded ? std::nullopt : std::optional<std::string>(loaded.error().message));
    // An open settings window shows what the file changed; its other fields keep what was typed.
    show_stored_settings(changed_keys(before, current_settings()));
}

void settings_changed(const SettingPairs& pairs, StoreKind kind) {
    bool engine = false, hotkeys = false;
    for (const auto& pair : pairs) {
        const SettingSpec* spec = find_setting(pair.first);
        if (!spec) continue;
        switch (spec->apply) {
            case SettingApply::NextUse: break;
            case SettingApply::CaptureEngine: engine = true; break;
            case SettingApply::Hotkeys: hotkeys = true; break;
        }
    }
    if (engine) apply_capture_engine();
    if (hotkeys) apply_hotkeys(std::nullopt);
    // The form's fields already hold what it stored, and its Save closes it next: filling them
    // again would only probe the hotkeys on the way out.
    if (kind != StoreKind::Form) show_stored_settings(pairs);
}

std::string fill_hotkey_placeholders(std::string_view text) {
    const Settings settings = current_settings();
    return fill_hotkey_placeholders_with(text, hotkey_text_or_dash(settings.capture_hotkey),
                                         hotkey_text_or_dash(settings.pin_hotkey));
}
