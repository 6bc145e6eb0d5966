#include "settings/hotkey_plan.h"

#include <algorithm>

SettingKey hotkey_role_setting(HotkeyRole role) {
    switch (role) {
        case HotkeyRole::Capture: return SettingKey::CaptureHotkey;
        case HotkeyRole::Pin: return SettingKey::PinHotkey;
        case HotkeyRole::CaptureCopy: return SettingKey::CaptureCopyHotkey;
    }
    return SettingKey::CaptureHotkey;
}

std::string_view hotkey_role_key(HotkeyRole role) { return setting_name(hotkey_role_setting(role)); }

namespace {

template <class S>
auto& field_of(S& s, HotkeyRole role) {
    switch (role) {
        case HotkeyRole::Pin: return s.pin_hotkey;
        case HotkeyRole::CaptureCopy: return s.capture_copy_hotkey;
        case HotkeyRole::Capture: break;
    }
    return s.capture_hotkey;
}

}  // namespace

std::optional<HotkeySetting>& hotkey_setting(Settings& s, HotkeyRole role) { return field_of(s, role); }

const std::optional<HotkeySetting>& hotkey_setting(const Settings& s, HotkeyRole role) { return field_of(s, role); }

HotkeyPlan plan_hotkeys(const Settings& s) {
    HotkeyPlan plan;
    for (const HotkeyRole role : HOTKEY_ROLES) {
        const std::optional<HotkeySetting>& setting = hotkey_setting(s, role);
        if (!setting) continue;
        const HotkeySetting& hotkey = *setting;
        const auto earlier = std::find_if(plan.to_register.begin(), plan.to_register.end(),
                                          [&](const PlannedHotkey& p) { return p.hotkey.hotkey() == hotkey.hotkey(); });
        if (earlier != plan.to_register.end()) plan.clashes.push_back({earlier->role, role, hotkey.text});
        else plan.to_register.push_back({role, hotkey});
    }
    return plan;
}

namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
    return out.empty() ? "none" : out;
}

}  // namespace

std::string hotkey_report_log(const std::vector<std::string>& registered, const HotkeyReport& report) {
    std::string line = joined(registered) + "; in use: " + joined(report.in_use);
    if (!report.clashes.empty()) {
        std::vector<std::string> clashes;
        for (const HotkeyClash& c : report.clashes)
            clashes.push_back(std::string(hotkey_role_key(c.second)) + " = " + std::string(hotkey_role_key(c.first)) +
                              " (" + c.text + ")");
        line += "; same key: " + joined(clashes);
    }
    if (!report.unread.empty()) {
        std::vector<std::string> unread;
        for (const UnreadHotkey& u : report.unread) unread.push_back(u.key + "=" + u.text);
        line += "; not a key: " + joined(unread);
    }
    return line;
}
