#include "main/shell_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "strings/ui_strings.h"
#include "util/text.h"

std::string hotkey_text_or_dash(const std::optional<HotkeySetting>& hotkey) {
    return hotkey ? hotkey->text : std::string(NO_HOTKEY_TEXT);
}

std::string fill_hotkey_placeholders_with(std::string_view text, std::string_view cap, std::string_view pin) {
    return replace_all(replace_all(text, "{cap}", cap), "{pin}", pin);
}

namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
    return out;
}

std::string joined_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// The UTF-16 units of the lines joined with line breaks.
size_t lines_units(const std::vector<std::string>& lines) {
    size_t units = lines.empty() ? 0 : lines.size() - 1;
    for (const std::string& line : lines) units += utf16_units(line);
    return units;
}

const char* role_name(const UiStrings& t, HotkeyRole role) {
    switch (role) {
        case HotkeyRole::Capture: return t[MENU_CAPTURE];
        case HotkeyRole::Pin: return t[MENU_PIN_CLIPBOARD];
        case HotkeyRole::CaptureCopy: return t[MENU_CAPTURE_COPY];
    }
    return "";
}

// How much the notice says about a hotkey that cannot work.
enum class Wording : uint8_t {
    Full,   // a sentence per problem, saying what to do
    Short,  // a short sentence per kind of problem (per pair of ours on one key)
    Names,  // as Short, with settings.ini's lines named by their key only
};
// The wordings tried, from the most to the least said: for the texts that name no key and the
// pairs on one key, and for the keys another program holds, whose full sentence is kept longest.
struct Detail {
    Wording ours;
    Wording in_use;
};
constexpr Detail DETAILS[] = {
    {Wording::Full, Wording::Full},   {Wording::Short, Wording::Full}, {Wording::Names, Wording::Full},
    {Wording::Short, Wording::Short}, {Wording::Names, Wording::Short},
};

std::vector<std::string> hotkey_lines(const UiStrings& t, const HotkeyReport& r, Detail detail) {
    std::vector<std::string> lines;
    if (detail.ours == Wording::Full) {
        for (const UnreadHotkey& u : r.unread)
            lines.push_back(replace_all(replace_all(t[HOTKEY_NOT_A_KEY], "{name}", u.key), "{keys}", u.text));
    } else if (!r.unread.empty()) {
        std::vector<std::string> named;
        for (const UnreadHotkey& u : r.unread) named.push_back(detail.ours == Wording::Short ? u.key + "=" + u.text : u.key);
        lines.push_back(replace_all(t[HOTKEY_NOT_A_KEY_SHORT], "{keys}", joined(named)));
    }
    // No sentence says that the first of a pair works: another program may hold its key.
    for (const HotkeyClash& c : r.clashes) {
        // The key text last, so that nothing in it is taken for a placeholder.
        const UiText text = detail.ours == Wording::Full ? HOTKEY_SAME_KEY : HOTKEY_SAME_KEY_SHORT;
        std::string line = replace_all(t[text], "{name}", role_name(t, c.first));
        line = replace_all(line, "{other}", role_name(t, c.second));
        lines.push_back(replace_all(line, "{keys}", c.text));
    }
    if (!r.in_use.empty()) {
        const UiText text = detail.in_use == Wording::Full ? BALLOON_HOTKEY_IN_USE_TEXT : HOTKEY_IN_USE_SHORT;
        lines.push_back(replace_all(t[text], "{keys}", joined(r.in_use)));
    }
    return lines;
}

// Beside the hotkeys' lines, the message of a file that could not be read keeps its reason whole
// (its path shortened first), unless the reason is longer than this: the file is what such a
// notice is about.
constexpr size_t READ_ERROR_FLOOR = 160;

}  // namespace

std::string hotkey_in_use_text(const std::vector<std::string>& failed, const UiStrings& texts) {
    return replace_all(texts[BALLOON_HOTKEY_IN_USE_TEXT], "{keys}", joined(failed));
}

std::optional<Notice> settings_notice(const std::optional<std::string>& read_error, const HotkeyReport& report,
                                      const UiStrings& t) {
    if (!read_error && report.empty()) return std::nullopt;
    const bool only_in_use = report.unread.empty() && report.clashes.empty();
    const std::string title = t[read_error ? SETTINGS_READ_FAILED
                                           : only_in_use ? BALLOON_HOTKEY_IN_USE_TITLE : HOTKEY_PROBLEM_TITLE];
    const size_t read_floor = read_error ? std::min(whole_reason_units(*read_error), READ_ERROR_FLOOR) : 0;
    // The file's message in what the lines leave of the balloon, above them.
    const auto notice = [&](const std::vector<std::string>& lines) {
        if (!read_error) return Notice{title, joined_lines(lines)};
        const size_t beside = lines.empty() ? 0 : lines_units(lines) + 1;
        std::string body = shorten_message(*read_error, BALLOON_BODY_UNITS - beside);
        if (!lines.empty()) body += "\n" + joined_lines(lines);
        return Notice{title, std::move(body)};
    };
    const size_t separator = read_error ? 1 : 0;
    for (const Detail detail : DETAILS) {
        const std::vector<std::string> lines = hotkey_lines(t, report, detail);
        if (lines.empty() || read_floor + separator + lines_units(lines) <= BALLOON_BODY_UNITS) return notice(lines);
    }
    // Not even the shortest sentences all fit: those that do, then one that points to the file.
    const std::string more = t[HOTKEY_MORE_IN_SETTINGS];
    std::vector<std::string> kept;
    size_t used = read_floor + separator + utf16_units(more);
    for (const std::string& line : hotkey_lines(t, report, DETAILS[std::size(DETAILS) - 1])) {
        const size_t units = utf16_units(line) + 1;
        if (used + units > BALLOON_BODY_UNITS) continue;
        kept.push_back(line);
        used += units;
    }
    kept.push_back(more);
    return notice(kept);
}

BalloonText balloon_text(std::string_view title, std::string_view body) {
    BalloonText t{utf8_to_utf16(cut_text(title, BALLOON_TITLE_UNITS)),
                  utf8_to_utf16(fit_notice_body(body, BALLOON_BODY_UNITS))};
    if (t.body.empty()) t.body.push_back(u' ');
    return t;
}

std::u16string tray_tip_text(std::string_view tip) { return truncate_utf16(utf8_to_utf16(tip), TRAY_TIP_UNITS); }

std::string balloon_log_line(const BalloonText& text) {
    return "balloon: " + replace_all(utf16_to_utf8(text.title), "\n", "\\n") + " | " +
           replace_all(utf16_to_utf8(text.body), "\n", "\\n");
}
