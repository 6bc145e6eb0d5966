// The first-run template, made from the table: its head, then each key's comment lines and
// key=default line (LF line ends).
#include <string>

#include "settings/setting_table.h"
#include "settings/settings.h"

namespace {

std::string make_template() {
    std::string t(SETTINGS_FILE_HEAD);
    for (const SettingSpec& spec : setting_table()) {
        t += spec.comment;
        t += spec.name;
        t += '=';
        t += spec.default_text;
        t += '\n';
    }
    return t;
}

// Made before SETTINGS_TEMPLATE, which views it: the table and the head are constants.
const std::string TEMPLATE_TEXT = make_template();

}  // namespace

const std::string_view SETTINGS_TEMPLATE = TEMPLATE_TEXT;
