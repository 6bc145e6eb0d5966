#include <gtest/gtest.h>

#include <set>

#include "settings/setting_table.h"
#include "util/text.h"

// Each row: a name the file can hold and find again (whatever its case), its comment lines
// comments (a line without ';' would be read as a key), and a default that its rule reads and
// its value text writes back unchanged, so the template holds each value as a save would.
TEST(SettingTable, EveryRowReadsBackItsDefaultAndKeepsItsCommentsComments) {
    const Settings defaults = default_settings();
    std::set<std::string> names;
    for (const SettingSpec& spec : setting_table()) {
        SCOPED_TRACE(std::string(spec.name));
        EXPECT_TRUE(settings_key_is_valid(spec.name));
        EXPECT_EQ(ascii_lower(spec.name), spec.name);
        EXPECT_TRUE(names.insert(std::string(spec.name)).second);
        std::string upper(spec.name);
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(find_setting(upper), &spec);
        EXPECT_EQ(&setting_spec(spec.key), &spec);
        EXPECT_EQ(spec.text(defaults), spec.default_text);
        EXPECT_EQ(spec.default_text.find_first_of("\r\n"), std::string_view::npos);
        EXPECT_TRUE(spec.comment.empty() || spec.comment.back() == '\n');
        for (size_t at = 0; at < spec.comment.size();) {
            EXPECT_EQ(spec.comment[at], ';') << "line at " << at;
            const size_t end = spec.comment.find('\n', at);
            at = end == std::string_view::npos ? spec.comment.size() : end + 1;
        }
        // A number stays within its range whatever the file says.
        if (spec.range) {
            for (const char* given : {"0", "99999999999", "18446744073709551615"}) {
                const std::string line = std::string(spec.name) + "=" + given;
                const uint64_t n = parse_settings_number(spec.text(parse_settings_text(line)), UINT64_MAX).value_or(0);
                EXPECT_TRUE(n >= spec.range->min && n <= spec.range->max) << given;
            }
        }
    }
    EXPECT_EQ(find_setting("nothing"), nullptr);
}
