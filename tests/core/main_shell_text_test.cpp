#include <gtest/gtest.h>

#include "main/shell_text.h"
#include "util/text.h"

TEST(BalloonText, CutsInUtf16UnitsWithAnEllipsis) {
    struct Case {
        std::string title, body;
        std::u16string shown_title, shown_body;
    };
    const std::string astral = "\xF0\x9F\x98\x80";  // two units
    const Case cases[] = {
        {std::string(80, 'T'), std::string(300, 'b'), std::u16string(62, u'T') + u"\u2026",
         std::u16string(254, u'b') + u"\u2026"},
        {std::string(63, 'T'), std::string(255, 'b'), std::u16string(63, u'T'), std::u16string(255, u'b')},
        {std::string(62, 'T') + astral, std::string(254, 'b') + astral, std::u16string(62, u'T') + u"\u2026",
         std::u16string(254, u'b') + u"\u2026"},  // no half pair
        {"\xE4\xB8\xAD", "x", u"\u4E2D", u"x"},
    };
    for (const Case& c : cases) {
        const BalloonText t = balloon_text(c.title, c.body);
        EXPECT_EQ(t.title, c.shown_title);
        EXPECT_EQ(t.body, c.shown_body);
    }
    EXPECT_EQ(tray_tip_text(std::string(200, 'x')).size(), 127u);
}

TEST(BalloonText, EmptyBodyStillShows) {
    EXPECT_EQ(balloon_text("Ormick Oxel", "").body, u" ");
    EXPECT_EQ(balloon_log_line(balloon_text("Recording saved", "C:\\a.mp4\nok")),
              "balloon: Recording saved | C:\\a.mp4\\nok");
}

TEST(HotkeyPlaceholders, CapThenPin) {
    EXPECT_EQ(fill_hotkey_placeholders_with("{cap} to capture, {pin} to pin; {cap}", "F1", "\xE2\x80\x94"),
              "F1 to capture, \xE2\x80\x94 to pin; F1");
    // A replacement is not scanned again for the other placeholder's name.
    EXPECT_EQ(fill_hotkey_placeholders_with("{cap}|{pin}", "{pin}", "X"), "X|X");
    EXPECT_EQ(hotkey_text_or_dash(std::nullopt), "\xE2\x80\x94");
    EXPECT_EQ(hotkey_text_or_dash(parse_hotkey("ctrl+a")), "Ctrl+A");
}

TEST(HotkeyInUse, JoinsFailedKeysInOrder) {
    const std::string text = hotkey_in_use_text({"F1", "Ctrl+Shift+A"});
    EXPECT_EQ(text.rfind("F1, Ctrl+Shift+A is used by another program", 0), 0u);
    EXPECT_EQ(text.find("{keys}"), std::string::npos);
}

TEST(HotkeyPlan, TheFirstOfTwoOnOneKeyIsRegistered) {
    Settings s = default_settings();
    s.pin_hotkey = parse_hotkey("F7");
    s.capture_copy_hotkey = parse_hotkey("f7");
    HotkeyPlan plan = plan_hotkeys(s);
    ASSERT_EQ(plan.to_register.size(), 2u);
    EXPECT_EQ(plan.to_register[1].role, HotkeyRole::Pin);
    EXPECT_EQ(plan.clashes, (std::vector<HotkeyClash>{{HotkeyRole::Pin, HotkeyRole::CaptureCopy, "F7"}}));
    s.capture_copy_hotkey = parse_hotkey("Shift+F7");  // another combination of the same key
    EXPECT_TRUE(plan_hotkeys(s).clashes.empty());
}

TEST(SettingsNotice, EveryProblemInOneBalloon) {
    const std::string in_use = hotkey_in_use_text({"F1"});
    const std::string same = "\"Capture\" and \"Pin clipboard image\" are both set to F3, so \"Pin clipboard image\" is off.";
    const HotkeyClash f1_pin{HotkeyRole::Capture, HotkeyRole::Pin, "F1"};
    const HotkeyClash f1_copy{HotkeyRole::Capture, HotkeyRole::CaptureCopy, "F1"};
    const HotkeyReport clash{{}, {{HotkeyRole::Capture, HotkeyRole::Pin, "F3"}}, {}};
    const std::string kumquat = "Shift+Win+Kumquat";
    struct Case {
        std::optional<std::string> read_error;
        HotkeyReport report;
        std::optional<std::string> title, body;
    };
    const Case cases[] = {
        {std::nullopt, {}, std::nullopt, std::nullopt},
        // Each problem in its full sentence while all of them fit.
        {std::nullopt, {{}, {}, {"F1"}}, ui_text(BALLOON_HOTKEY_IN_USE_TITLE), in_use},
        {std::nullopt, clash, ui_text(HOTKEY_PROBLEM_TITLE), same},
        {std::nullopt, {{{"pin_hotkey", "F99"}}, clash.clashes, {}}, ui_text(HOTKEY_PROBLEM_TITLE),
         "pin_hotkey=F99 in settings.ini is not a key combination, so that hotkey is off.\n" + same},
        {"C:\\s.ini: denied", {{}, {}, {"F1"}}, ui_text(SETTINGS_READ_FAILED), "C:\\s.ini: denied\n" + in_use},
        {"C:\\s.ini: denied", {}, ui_text(SETTINGS_READ_FAILED), "C:\\s.ini: denied"},
        // Else shorter ones, the full sentence of the key in use kept longest.
        {std::nullopt, {{{"capture_hotkey", kumquat}, {"pin_hotkey", kumquat}, {"capture_copy_hotkey", kumquat}}, {}, {}},
         ui_text(HOTKEY_PROBLEM_TITLE),
         "Not a key combination in settings.ini, so off: capture_hotkey=" + kumquat + ", pin_hotkey=" + kumquat +
             ", capture_copy_hotkey=" + kumquat + "."},
        {std::nullopt, {{{"capture_copy_hotkey", "F99"}}, {f1_pin}, {}}, ui_text(HOTKEY_PROBLEM_TITLE),
         "capture_copy_hotkey=F99 in settings.ini is not a key combination, so that hotkey is off.\n"
         "\"Capture\" and \"Pin clipboard image\" are both set to F1, so \"Pin clipboard image\" is off."},
        // All three on a key another program holds: none of them works, and none is said to.
        {std::nullopt, {{}, {f1_pin, f1_copy}, {"F1"}}, ui_text(HOTKEY_PROBLEM_TITLE),
         "\"Pin clipboard image\" is off: same key as \"Capture\".\n\"Capture and copy\" is off: same key as "
         "\"Capture\".\nUsed by another program: F1."},
        {std::nullopt, {{{"capture_copy_hotkey", "F99"}}, {f1_pin}, {"F1"}}, ui_text(HOTKEY_PROBLEM_TITLE),
         "Not a key combination in settings.ini, so off: capture_copy_hotkey=F99.\n\"Pin clipboard image\" is off: "
         "same key as \"Capture\".\nUsed by another program: F1."},
        // A long message of the file is cut at its end so that the hotkey line still fits.
        {std::string(400, 'e'), {{}, {}, {"F1"}}, ui_text(SETTINGS_READ_FAILED),
         std::string(225, 'e') + "\xE2\x80\xA6\nUsed by another program: F1."},
    };
    for (const Case& c : cases) {
        const std::optional<Notice> n = settings_notice(c.read_error, c.report);
        ASSERT_EQ(n.has_value(), c.title.has_value());
        if (!n) continue;
        EXPECT_EQ(n->title, *c.title);
        EXPECT_EQ(n->body, *c.body);
    }
}

// What keeps one hotkey from working.
enum class Trouble : uint8_t { None, Off, HeldElsewhere, SameAsCapture, SameAsPin, NotAKey };

TEST(SettingsNotice, WholeForEveryCombinationInEveryLanguage) {
    // The longest texts the loader lets through: canonical hotkeys of four modifiers and the
    // longest key names, a text that names no key (the loader keeps 40 units of it), and a
    // settings.ini deep in a long profile folder that another program holds open.
    const std::string keys[] = {"Ctrl+Alt+Shift+Win+PrintScreen", "Ctrl+Alt+Shift+Win+NumSubtract",
                                "Ctrl+Alt+Shift+Win+NumMultiply"};
    const std::string not_a_key = "Ctrl+Alt+Shift+Win+" + std::string(60, 'Q');
    const std::string names[] = {"capture_hotkey", "pin_hotkey", "capture_copy_hotkey"};
    const UiText labels[] = {MENU_CAPTURE, MENU_PIN_CLIPBOARD, MENU_CAPTURE_COPY};
    const std::string reason = "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird.";
    const std::string path = "C:\\Users\\" + std::string(200, 'u') + "\\AppData\\Roaming\\Ormick Oxel\\settings.ini";
    const std::optional<std::string> read_errors[] = {std::nullopt, path + ": " + reason};
    constexpr Trouble ALL[] = {Trouble::None,          Trouble::Off,       Trouble::HeldElsewhere,
                               Trouble::SameAsCapture, Trouble::SameAsPin, Trouble::NotAKey};
    for (int language = 0; language < UI_LANGUAGE_COUNT; ++language) {
        const UiStrings& t = ui_table(static_cast<UiLanguage>(language));
        for (const Trouble capture : ALL) for (const Trouble pin : ALL) for (const Trouble copy : ALL) {
            const Trouble trouble[] = {capture, pin, copy};
            // A hotkey can only share the key of one that is registered before it.
            const auto set = [&](int i) { return trouble[i] == Trouble::None || trouble[i] == Trouble::HeldElsewhere; };
            if (capture == Trouble::SameAsCapture || capture == Trouble::SameAsPin || pin == Trouble::SameAsPin) continue;
            if ((pin == Trouble::SameAsCapture || copy == Trouble::SameAsCapture) && !set(0)) continue;
            if (copy == Trouble::SameAsPin && !set(1)) continue;
            std::string file;
            for (int i = 0; i < 3; ++i) {
                const Trouble x = trouble[i];
                const std::string text = x == Trouble::Off                 ? ""
                                         : x == Trouble::NotAKey           ? not_a_key
                                         : x == Trouble::SameAsCapture     ? keys[0]
                                         : x == Trouble::SameAsPin         ? keys[1]
                                                                           : keys[i];
                file += names[i] + "=" + text + "\n";
            }
            const Settings settings = parse_settings_text(file);
            const HotkeyPlan plan = plan_hotkeys(settings);
            HotkeyReport report{settings.unread_hotkeys, plan.clashes, {}};
            for (const PlannedHotkey& p : plan.to_register)
                if (trouble[static_cast<int>(p.role)] == Trouble::HeldElsewhere) report.in_use.push_back(p.hotkey.text);
            for (const std::optional<std::string>& read_error : read_errors) {
                SCOPED_TRACE(std::string(t[LANG_CODE]) + " " + file + (read_error ? "unreadable" : ""));
                const std::optional<Notice> n = settings_notice(read_error, report, t);
                ASSERT_EQ(n.has_value(), read_error || !report.empty());
                if (!n) continue;
                // Whole: the balloon shows it as it was put together.
                EXPECT_LE(utf16_units(n->title), BALLOON_TITLE_UNITS);
                EXPECT_LE(utf16_units(n->body), BALLOON_BODY_UNITS);
                EXPECT_EQ(balloon_text(n->title, n->body).body, utf8_to_utf16(n->body));
                // The file's reason whole, after the end of its path.
                if (read_error) {
                    EXPECT_NE(n->body.find("\\Ormick Oxel\\settings.ini: " + reason), std::string::npos);
                }
                // Every hotkey that does not work is named, or the last sentence points to the
                // file; without a file error there is always room to name them all.
                const std::string_view more = t[HOTKEY_MORE_IN_SETTINGS];
                const bool pointed = n->body.size() >= more.size() &&
                                     n->body.compare(n->body.size() - more.size(), more.size(), more) == 0;
                EXPECT_TRUE(read_error || !pointed);
                if (pointed) continue;
                for (int i = 0; i < 3; ++i) {
                    const Trouble x = trouble[i];
                    if (x == Trouble::None || x == Trouble::Off) continue;
                    const std::string named = x == Trouble::NotAKey ? names[i]
                                              : x == Trouble::HeldElsewhere ? keys[i]
                                                                            : std::string(t[labels[i]]);
                    EXPECT_NE(n->body.find(named), std::string::npos) << named;
                }
            }
        }
    }
}
