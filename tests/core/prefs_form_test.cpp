#include <gtest/gtest.h>

#include "prefs/prefs_form.h"

TEST(PrefsNumbers, UnparsableKeepsTheCurrentValueAndRangesClamp) {
    struct Case {
        const char* field;
        uint64_t current, minimum, maximum;
        const char* stored;
    };
    const Case cases[] = {
        {"abc", 30, 0, 500, "30"},        {"999", 30, 0, 500, "500"},    {"0", 30, 1, 60, "1"},
        {"75", 30, 1, 60, "60"},          {"0", 30, 0, 500, "0"},        {" +12 ", 30, 0, 500, "12"},
        {"", 17, 0, 500, "17"},           {"-5", 30, 0, 500, "30"},      {"4294967295", 30, 0, 500, "500"},
        {"4294967296", 30, 0, 500, "30"},  // past 32 bits: the current value
        {"12a", 25, 1, 60, "25"},         {"abc", 700, 0, 500, "500"},   {"15", 0, 1, 60, "15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_number_text(c.field, c.current, c.minimum, c.maximum), c.stored) << "\"" << c.field << "\"";
}

TEST(PrefsTranslate, LanguagesInOrderAndAnUnknownValueAdded) {
    const TranslateList base = translate_list("Same as the interface", "");
    const std::vector<std::string> codes = {"", "zh-TW", "zh-CN", "en", "ja", "ko", "fr", "de", "es", "ru", "pt"};
    EXPECT_EQ(base.codes, codes);
    EXPECT_EQ(base.items[0], "Same as the interface");
    EXPECT_EQ(base.items[6], "Fran\xC3\xA7" "ais  (fr)");
    EXPECT_EQ(base.items[1], "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87  (zh-TW)");
    EXPECT_EQ(base.selected, 0u);

    struct Case {
        const char* value;
        size_t selected;
        size_t count;
    };
    const Case cases[] = {{"ZH-tw", 1, 11}, {" de ", 7, 11}, {"pt", 10, 11}, {"it", 11, 12}, {"  ", 0, 11}};
    for (const Case& c : cases) {
        const TranslateList l = translate_list("same", c.value);
        EXPECT_EQ(l.selected, c.selected) << c.value;
        EXPECT_EQ(l.codes.size(), c.count) << c.value;
        EXPECT_EQ(l.items.size(), c.count) << c.value;
    }
    const TranslateList it = translate_list("same", " it ");
    EXPECT_EQ(it.items.back(), "it");
    EXPECT_EQ(it.codes.back(), "it");

    EXPECT_EQ(translate_code_at(it.codes, -1), "");
    EXPECT_EQ(translate_code_at(it.codes, 7), "de");
    EXPECT_EQ(translate_code_at(it.codes, 11), "it");  // saved unchanged
    EXPECT_EQ(translate_code_at(it.codes, 12), "");
}

TEST(PrefsSave, ElevenPairsInOrder) {
    Settings current = default_settings();
    current.history = 42;
    current.record_fps = 24;
    PrefsForm form;
    const auto in = [&](SettingKey key) -> PrefsInput& { return form.inputs[static_cast<size_t>(key)]; };
    form.slots = {parse_hotkey("Ctrl+Shift+K"), std::nullopt, parse_hotkey("F3")};
    form.translate_codes = {"", "zh-TW", "zh-CN"};
    in(SettingKey::SaveDir).text = "  D:\\Shots  ";
    in(SettingKey::History).text = "abc";
    in(SettingKey::RecordFps).text = "75";
    in(SettingKey::CaptureEngine).checked = true;
    in(SettingKey::RecordCursor).checked = false;
    in(SettingKey::CaptureDetect).selection = 0;
    in(SettingKey::RecordFormat).selection = 1;
    in(SettingKey::TranslateTo).selection = 2;
    const SettingPairs expected = {
        {"capture_hotkey", "Ctrl+Shift+K"}, {"capture_copy_hotkey", ""}, {"pin_hotkey", "F3"},
        {"save_dir", "D:\\Shots"},          {"history", "42"},           {"capture_engine", "gdi"},
        {"capture_detect", "element"},      {"record_format", "gif"},    {"record_fps", "60"},
        {"record_cursor", "0"},             {"translate_to", "zh-CN"},
    };
    EXPECT_EQ(build_save_pairs(form, current), expected);

    in(SettingKey::CaptureEngine).checked = false;
    in(SettingKey::RecordCursor).checked = true;
    in(SettingKey::CaptureDetect).selection = -1;  // nothing selected
    in(SettingKey::RecordFormat).selection = -1;
    in(SettingKey::TranslateTo).selection = -1;
    in(SettingKey::History).text = "0";
    in(SettingKey::RecordFps).text = "";
    const SettingPairs other = build_save_pairs(form, current);
    EXPECT_EQ(other[4].second, "0");
    EXPECT_EQ(other[5].second, "dxgi");
    EXPECT_EQ(other[6].second, "window");
    EXPECT_EQ(other[7].second, "mp4");
    EXPECT_EQ(other[8].second, "24");
    EXPECT_EQ(other[9].second, "1");
    EXPECT_EQ(other[10].second, "");
}

// What the fields show for any settings, saved without a change, reads back as those settings:
// every value a row writes (a check box's, a list item's) is one the loader takes as meant.
TEST(PrefsSave, WhatTheFieldsShowSavesBackUnchanged) {
    Settings varied = default_settings();
    varied.capture_hotkey = parse_hotkey("Ctrl+Shift+K");
    varied.pin_hotkey.reset();
    varied.capture_copy_hotkey = parse_hotkey("Alt+F2");
    varied.save_dir = "D:\\Shots";
    varied.capture_engine = CaptureEngine::Gdi;
    varied.capture_detect = CaptureDetect::Window;
    varied.history = 0;
    varied.record_format = RecordFormat::Gif;
    varied.record_fps = 15;
    varied.record_cursor = false;
    varied.translate_to = "it";
    for (const Settings& shown : {default_settings(), varied}) {
        PrefsForm form;
        for (const PrefsRow& row : PREFS_ROWS) {
            if (!row.key) continue;
            const PrefsInput in = prefs_shown(row, shown);
            if (row.kind == PrefsRowKind::Hotkey) {
                form.slots.at(static_cast<size_t>(prefs_hotkey_slot(*row.key))) = parse_hotkey(in.text);
            } else if (row.kind == PrefsRowKind::Language) {
                const TranslateList list = translate_list("same", in.text);
                form.translate_codes = list.codes;
                form.inputs[static_cast<size_t>(*row.key)].selection = static_cast<int64_t>(list.selected);
            } else {
                form.inputs[static_cast<size_t>(*row.key)] = in;
            }
        }
        Settings read;  // the empty record: what the window holds must come from the pairs
        apply_setting_pairs(read, build_save_pairs(form, shown));
        for (const SettingKey key : PREFS_SAVE_ORDER)
            EXPECT_EQ(setting_spec(key).text(read), setting_spec(key).text(shown)) << setting_name(key);
    }
}
