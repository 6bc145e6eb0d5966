#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "prefs/prefs_hotkeys.h"
#include "prefs/prefs_layout.h"

namespace {

// Texts measured as given, every other text as nothing.
PrefsTextWidth widths(std::map<UiText, int32_t> given) {
    return [given](UiText text) {
        const auto found = given.find(text);
        return found == given.end() ? 0 : found->second;
    };
}

bool overlap(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }

std::string name_of(const PrefsControlSpec& c) { return std::to_string(c.id); }

// Layouts of narrow and wide texts, as different languages give.
std::vector<PrefsMetrics> some_layouts() {
    return {
        compute_prefs_metrics(widths({})),
        compute_prefs_metrics(widths({{PREFS_TRANSLATE_INTO, 180}, {PREFS_BROWSE, 70}, {TOOLBAR_CANCEL, 100}})),
        compute_prefs_metrics(widths({{PREFS_HISTORY, 300}, {PREFS_DETECT_TAB_HINT, 400}, {PREFS_EDIT_FILE, 300}})),
        compute_prefs_metrics(widths({{PREFS_HOTKEY_HINT, 2000}, {PREFS_LOW_MEMORY, 900}})),
    };
}

}  // namespace

TEST(PrefsMetrics, MinimumsWidestTextAndClamp) {
    struct Case {
        const char* what;
        PrefsTextWidth widths;
        PrefsMetrics metrics;
    };
    const auto failed = [](UiText text) {
        // A measurement that failed counts as nothing.
        return text == PREFS_BROWSE ? INT32_MIN : -5;
    };
    const Case cases[] = {
        {"all minimums", widths({}), {200, 88, 150, 104, 600}},
        // The widest of the labels decides.
        {"label and browse", widths({{PREFS_TRANSLATE_INTO, 180}, {MENU_CAPTURE, 120}, {PREFS_BROWSE, 70}}),
         {230, 98, 150, 104, 612}},
        {"footer buttons", widths({{TOOLBAR_SAVE, 90}, {TOOLBAR_CANCEL, 100}, {PREFS_EDIT_FILE, 300}}),
         {200, 88, 328, 128, 664}},
        {"wide hint cut to 960", widths({{PREFS_HOTKEY_HINT, 2000}}), {200, 88, 150, 104, 960}},
        {"check box text", widths({{PREFS_LOW_MEMORY, 600}}), {200, 88, 150, 104, 688}},
        {"failed measurements", failed, {200, 88, 150, 104, 600}},
        {"absurd widths stay in range", widths({{PREFS_DETECT_AUTO, INT32_MAX}, {TOOLBAR_CANCEL, INT32_MAX}}),
         {(1 << 20) + 50, 88, 150, (1 << 20) + 28, 960}},
    };
    for (const Case& c : cases) EXPECT_EQ(compute_prefs_metrics(c.widths), c.metrics) << c.what;
}

// Each setting the window holds has one row and one control, found by its key; the keys the
// window leaves to the file are named here, so that a new key is given a row or named.
TEST(PrefsRows, EverySettingHasARowButThoseTheFileKeeps) {
    const std::set<SettingKey> file_only = {SettingKey::TranslateUrl, SettingKey::OcrLang};
    std::multiset<SettingKey> held;
    for (const PrefsRow& row : PREFS_ROWS)
        if (row.key) held.insert(*row.key);
    for (const SettingSpec& spec : setting_table()) {
        EXPECT_EQ(held.count(spec.key), file_only.count(spec.key) ? 0u : 1u) << spec.name;
        EXPECT_EQ(prefs_row_of(spec.key) != nullptr, !file_only.count(spec.key)) << spec.name;
    }
    // A number field takes its key's range: Save keeps the number within it, the field's text
    // limit is its digits.
    for (const PrefsRow& row : PREFS_ROWS) {
        if (row.kind == PrefsRowKind::Number) {
            EXPECT_TRUE(setting_spec(*row.key).range) << setting_name(*row.key);
        }
    }
    // Save writes every key the rows hold, once.
    std::vector<SettingKey> saved(std::begin(PREFS_SAVE_ORDER), std::end(PREFS_SAVE_ORDER));
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, std::vector<SettingKey>(held.begin(), held.end()));

    for (const PrefsMetrics& m : some_layouts()) {
        std::multiset<SettingKey> controls;
        for (const PrefsControlSpec& c : prefs_control_table(m)) {
            if (!c.key) continue;
            controls.insert(*c.key);
            EXPECT_EQ(c.id, prefs_field_id(*c.key)) << setting_name(*c.key);
        }
        EXPECT_EQ(controls, held);
    }
}

// The hotkey rows are the slots whose boxes the hotkey rules name, each holding a hotkey key.
TEST(PrefsRows, HotkeyRowsAreTheSlots) {
    int slot = 0;
    for (const PrefsRow& row : PREFS_ROWS) {
        if (row.kind != PrefsRowKind::Hotkey) continue;
        ASSERT_LT(slot, HOTKEY_SLOT_COUNT);
        EXPECT_EQ(row.text.text, hotkey_slot_name(slot)) << slot;
        EXPECT_EQ(setting_spec(*row.key).apply, SettingApply::Hotkeys) << slot;
        EXPECT_EQ(prefs_hotkey_slot(*row.key), slot);
        ++slot;
    }
    EXPECT_EQ(slot, HOTKEY_SLOT_COUNT);
}

// Whatever the texts: no two controls overlap (a list as it shows closed), each lies inside the
// client area, and ids are unique.
TEST(PrefsTable, ControlsNeitherOverlapNorLeaveTheClientArea) {
    for (const PrefsMetrics& m : some_layouts()) {
        SCOPED_TRACE(m.width);
        const std::vector<PrefsControlSpec> table = prefs_control_table(m);
        std::set<int> ids;
        for (size_t i = 0; i < table.size(); ++i) {
            const Rect a = prefs_visible_dips(table[i]);
            EXPECT_TRUE(ids.insert(table[i].id).second) << "id twice: " << name_of(table[i]);
            EXPECT_TRUE(a.l >= 0 && a.t >= 0 && a.r <= m.width && a.b <= PREFS_CLIENT_HEIGHT && a.l < a.r && a.t < a.b)
                << name_of(table[i]) << " at " << a.l << "," << a.t << "," << a.r << "," << a.b;
            for (size_t j = i + 1; j < table.size(); ++j)
                EXPECT_FALSE(overlap(a, prefs_visible_dips(table[j]))) << name_of(table[i]) << " and " << name_of(table[j]);
        }
        // The footer's buttons below every row.
        for (const PrefsControlSpec& c : table) {
            const bool footer = c.id == PREFS_ID_SAVE || c.id == PREFS_ID_CANCEL || c.id == PREFS_ID_EDIT_FILE;
            EXPECT_EQ(prefs_visible_dips(c).b <= PREFS_FOOTER_TOP, !footer) << name_of(c);
        }
    }
}

// Creation order, which is the Tab order, goes as the eye reads: each control either starts
// below the last one or stands to its right in the same row.
TEST(PrefsTable, TabOrderFollowsTheLayout) {
    for (const PrefsMetrics& m : some_layouts()) {
        const std::vector<PrefsControlSpec> table = prefs_control_table(m);
        for (size_t i = 1; i < table.size(); ++i) {
            const Rect a = prefs_visible_dips(table[i - 1]), b = prefs_visible_dips(table[i]);
            const bool below = b.t >= a.b;
            const bool right_of = b.t < a.b && a.t < b.b && b.l >= a.r;
            EXPECT_TRUE(below || right_of) << name_of(table[i]) << " after " << name_of(table[i - 1]);
        }
    }
}

// A new row moves what is below it down by its own height and space, and changes no id.
TEST(PrefsTable, ARowAddedMovesWhatIsBelowAndRenumbersNothing) {
    const PrefsMetrics m = compute_prefs_metrics(widths({}));
    std::vector<PrefsRow> rows(std::begin(PREFS_ROWS), std::end(PREFS_ROWS));
    const auto at = std::find_if(rows.begin(), rows.end(), [](const PrefsRow& r) { return r.kind == PrefsRowKind::Folder; });
    ASSERT_NE(at, rows.end());
    const PrefsRow added = prefs_check({PREFS_TRANSLATE_SAME_AS_UI, 133}, SettingKey::OcrLang, "1", "0");
    rows.insert(at, added);
    EXPECT_TRUE(prefs_ids_are_sound(rows));
    const std::vector<PrefsControlSpec> before = prefs_control_table(m);
    const std::vector<PrefsControlSpec> after = prefs_control_table(m, rows);
    ASSERT_EQ(after.size(), before.size() + 1);
    const int32_t shift = added.space_before + prefs_row_height(added.kind);
    EXPECT_EQ(prefs_footer_top(rows), PREFS_FOOTER_TOP + shift);
    const auto moved = std::find_if(after.begin(), after.end(), [](const PrefsControlSpec& c) { return c.key == SettingKey::OcrLang; });
    ASSERT_NE(moved, after.end());
    EXPECT_EQ(moved->id, prefs_field_id(SettingKey::OcrLang, rows));
    const size_t first_below = static_cast<size_t>(moved - after.begin());
    for (size_t i = 0; i < before.size(); ++i) {
        const PrefsControlSpec& was = before[i];
        const PrefsControlSpec& now = after[i < first_below ? i : i + 1];
        EXPECT_EQ(now.id, was.id);
        const int32_t dy = i < first_below ? 0 : shift;
        EXPECT_EQ(now.dips.t, was.dips.t + dy) << was.id;
        EXPECT_EQ(now.dips.b, was.dips.b + dy) << was.id;
        EXPECT_EQ(now.dips.l, was.dips.l) << was.id;
    }
}

TEST(PrefsTable, StaticColoursByKind) {
    using K = PrefsControlKind;
    const uint32_t dark = 26 | 26 << 8 | 26 << 16, red = 196 | 43 << 8 | 28 << 16, grey = 107 | 107 << 8 | 107 << 16;
    const std::pair<K, std::optional<uint32_t>> cases[] = {
        {K::Header, dark}, {K::Status, red}, {K::Hint, grey}, {K::Note, grey}, {K::Label, {}}, {K::Check, {}},
    };
    for (const auto& [kind, colour] : cases) EXPECT_EQ(prefs_static_colour(kind), colour) << static_cast<int>(kind);
}

TEST(PrefsScale, RoundsHalvesAwayFromZeroAt96And144) {
    EXPECT_EQ(prefs_font_heights(96), (PrefsFonts{15, 14}));
    EXPECT_EQ(prefs_font_heights(144), (PrefsFonts{23, 21}));  // 22.5 becomes 23
    EXPECT_EQ(prefs_font_heights(120), (PrefsFonts{19, 18}));  // 18.75 and 17.5
    EXPECT_EQ(prefs_pixels(144, 9), 14);                        // 13.5
    EXPECT_EQ(prefs_pixels(144, 2), 3);

    struct Case {
        Rect dips;
        uint32_t dpi;
        PixelPlace px;
    };
    const Case cases[] = {
        {{36, 50, 222, 78}, 96, {36, 50, 186, 28}},
        {{36, 50, 222, 78}, 144, {54, 75, 279, 42}},
        {{24, 18, 675, 42}, 144, {36, 27, 977, 36}},   // 1012.5 rounds up: the width follows the edges
        {{1, 1, 3, 3}, 144, {2, 2, 3, 3}},              // 1.5 → 2, 4.5 → 5
        {{-3, 0, -1, 1}, 144, {-5, 0, 3, 2}},          // −4.5 → −5, −1.5 → −2
        {{10, 10, 20, 20}, 72, {8, 8, 7, 7}},          // after WM_DPICHANGED a DPI below 96 counts
    };
    for (const Case& c : cases) EXPECT_EQ(scale_placement(c.dips, c.dpi), c.px) << c.dips.l << "@" << c.dpi;
    EXPECT_EQ(prefs_scale(INT32_MAX, 65535), INT32_MAX);

    // The client area, W by the rows' height: at 144 DPI 713 gives 1069.5, which rounds up, and so
    // does the height's half when it is odd.
    const int32_t h = PREFS_CLIENT_HEIGHT;
    EXPECT_EQ(prefs_client_size(600, 96), (PixelSize{600, h}));
    EXPECT_EQ(prefs_client_size(713, 144), (PixelSize{1070, (3 * h + 1) / 2}));
}

TEST(PrefsPlace, CentredWithTheTopInsideTheWorkArea) {
    struct Case {
        const char* what;
        Rect work;
        PixelSize outer;
        PixelPoint at;
    };
    const Case cases[] = {
        {"centred", {0, 0, 1920, 1040}, {616, 751}, {652, 144}},
        {"odd remainder halves down", {0, 0, 1921, 1041}, {600, 700}, {660, 170}},
        {"second monitor", {1920, 0, 3840, 1080}, {616, 751}, {2572, 164}},
        {"taller than the work area: top kept", {0, 40, 800, 600}, {700, 1100}, {50, 40}},
        {"wider: the left kept too", {0, 0, 600, 1000}, {1000, 500}, {0, 250}},
        {"monitor left of the primary", {-1280, 0, 0, 1024}, {600, 724}, {-940, 150}},
    };
    for (const Case& c : cases) EXPECT_EQ(prefs_window_origin(c.work, c.outer), c.at) << c.what;
}

TEST(PrefsPlace, TheWholeWindowFitsTheWorkArea) {
    // Frames as the system draws them: a caption and borders at the monitor's DPI.
    struct Case {
        const char* what;
        uint32_t dpi;
        int32_t width;
        PixelSize work, frame;
    };
    const Case cases[] = {
        {"1080 at 150 % over a 72-pixel taskbar", 144, 700, {1920, 1008}, {14, 45}},
        {"1080 at 150 % without a taskbar", 144, 700, {1920, 1080}, {14, 45}},
        {"1440 at 150 %: room to spare", 144, 700, {2560, 1392}, {14, 45}},
        {"1366 x 768 at 125 %", 120, 700, {1366, 718}, {12, 38}},
        {"1600 x 900 at 125 %", 120, 700, {1600, 850}, {12, 38}},
        {"portrait 1080 wide at 150 %, widest layout", 144, 960, {1080, 1848}, {14, 45}},
        {"1920 x 1040 at 100 %", 96, 616, {1920, 1040}, {16, 39}},
        {"absurdly small: the floor", 96, 616, {200, 150}, {16, 39}},
        {"a work area smaller than the frame", 96, 616, {10, 10}, {16, 39}},
    };
    // The client area at a DPI with the frame round it inside the work area.
    const auto fits = [](const Case& c, uint32_t dpi) {
        const PixelSize client = prefs_client_size(c.width, dpi);
        return client.w + c.frame.w <= c.work.w && client.h + c.frame.h <= c.work.h;
    };
    bool kept = false, lowered = false, floor = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The largest DPI up to the monitor's at which the whole window fits; the floor when none does.
        uint32_t largest = c.dpi;
        while (largest > PREFS_MIN_LAYOUT_DPI && !fits(c, largest)) --largest;
        EXPECT_EQ(prefs_fit_dpi(c.dpi, c.width, c.work, c.frame), largest);
        kept = kept || largest == c.dpi;
        lowered = lowered || (largest < c.dpi && fits(c, largest));
        floor = floor || !fits(c, largest);
    }
    EXPECT_TRUE(kept && lowered && floor) << "the cases meet a window that fits, one made smaller and the floor";
}
