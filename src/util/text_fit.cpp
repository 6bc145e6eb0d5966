#include "util/text_fit.h"

#include <algorithm>
#include <vector>

#include "util/text.h"

namespace {

// A path keeps at least this much when the reason after it needs the room: its root, an
// ellipsis and most often its last two or three parts.
constexpr size_t PATH_FLOOR = 48;
// A line that starts with a path gives way to the rest of a notice down to this.
constexpr size_t PATH_LINE_FLOOR = 96;
// How far back from the cut a word's end is looked for.
constexpr size_t WORD_REACH = 24;

constexpr char16_t ELLIPSIS_UNIT = u'\u2026';

bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Marks that belong to the character before them.
bool joins_previous(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           c == 0x200D || c == 0x3099 || c == 0x309A;
}

// A cut here (before text[i]) keeps every character whole.
bool is_character_boundary(std::u16string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return true;
    return !is_low_surrogate(text[i]) && !joins_previous(text[i]) && text[i - 1] != 0x200D;
}

// A non-breaking space keeps its neighbours together, so it is no word end.
bool is_word_gap(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Left out before the ellipsis: "a, b…" reads better as "a, b…" than "a,…".
bool dangles(char16_t c) {
    return is_word_gap(c) || c == u'\u00A0' || c == u',' || c == u';' || c == u':' || c == u'(' || c == u'-' ||
           c == u'\u2013' || c == u'\u3001' || c == u'\uFF0C' || c == u'\uFF1A' || c == u'\uFF1B' || c == u'\uFF08';
}

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

bool starts_with_path16(std::u16string_view t) {
    const bool drive = t.size() >= 3 && ((t[0] >= u'A' && t[0] <= u'Z') || (t[0] >= u'a' && t[0] <= u'z')) &&
                       t[1] == u':' && is_separator(t[2]);
    return drive || (t.size() >= 2 && is_separator(t[0]) && is_separator(t[1]));
}

std::u16string cut16(std::u16string_view text, size_t units) {
    if (text.size() <= units) return std::u16string(text);
    if (units == 0) return {};
    size_t cut = units - 1;
    while (!is_character_boundary(text, cut)) --cut;
    const size_t reach = std::min(WORD_REACH, cut / 2);
    for (size_t gap = cut; gap > 0 && cut - gap <= reach; --gap) {
        if (is_word_gap(text[gap])) {
            cut = gap;
            break;
        }
    }
    while (cut > 0 && dangles(text[cut - 1])) --cut;
    std::u16string out(text.substr(0, cut));
    out.push_back(ELLIPSIS_UNIT);
    return out;
}

std::u16string shorten_path16(std::u16string_view path, size_t units) {
    if (path.size() <= units) return std::u16string(path);
    if (units == 0) return {};
    // The root ends with the first separator after a name: "C:\", "\\server\".
    size_t root = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (is_separator(path[i]) && !is_separator(path[i - 1])) {
            root = i + 1;
            break;
        }
    }
    const auto joined = [&](std::u16string_view head, size_t from) {
        std::u16string out(head);
        out.push_back(ELLIPSIS_UNIT);
        out.append(path.substr(from));
        return out;
    };
    // The longest run of last parts that fits, first beside the root, then alone.
    for (const size_t head : {root, size_t{0}}) {
        for (size_t i = std::max<size_t>(root, 1); i < path.size(); ++i) {
            if (is_separator(path[i]) && head + 1 + (path.size() - i) <= units) return joined(path.substr(0, head), i);
        }
    }
    size_t from = path.size() - (units - 1);
    while (from < path.size() && !is_character_boundary(path, from)) ++from;
    return joined({}, from);
}

std::u16string shorten_message16(std::u16string_view message, size_t units) {
    if (message.size() <= units) return std::u16string(message);
    if (!starts_with_path16(message)) return cut16(message, units);
    // No path holds ": " (a colon is only allowed after the drive letter).
    const size_t colon = message.find(u": ");
    if (colon == std::u16string_view::npos) return shorten_path16(message, units);
    const std::u16string_view path = message.substr(0, colon), reason = message.substr(colon);
    const size_t floor = std::min({path.size(), PATH_FLOOR, units / 2});
    const size_t room = reason.size() < units ? units - reason.size() : 0;
    std::u16string out = shorten_path16(path, std::clamp(room, floor, path.size()));
    out += cut16(reason, units - out.size());
    return out;
}

}  // namespace

size_t utf16_units(std::string_view text) { return utf8_to_utf16(text).size(); }

std::string cut_text(std::string_view text, size_t units) {
    const std::u16string u = utf8_to_utf16(text);
    return u.size() <= units ? std::string(text) : utf16_to_utf8(cut16(u, units));
}

std::string shorten_path(std::string_view path, size_t units) {
    const std::u16string u = utf8_to_utf16(path);
    return u.size() <= units ? std::string(path) : utf16_to_utf8(shorten_path16(u, units));
}

std::string shorten_message(std::string_view message, size_t units) {
    const std::u16string u = utf8_to_utf16(message);
    return u.size() <= units ? std::string(message) : utf16_to_utf8(shorten_message16(u, units));
}

size_t whole_reason_units(std::string_view message) {
    const std::u16string u = utf8_to_utf16(message);
    if (!starts_with_path16(u)) return u.size();
    const size_t colon = u.find(u": ");
    if (colon == std::u16string::npos) return std::min(u.size(), PATH_FLOOR);
    return std::min(colon, PATH_FLOOR) + (u.size() - colon);
}

std::string fit_notice_body(std::string_view body, size_t units) {
    const std::u16string whole = utf8_to_utf16(body);
    if (whole.size() <= units) return std::string(body);
    std::vector<std::u16string> lines;
    for (size_t start = 0;;) {
        const size_t end = whole.find(u'\n', start);
        lines.emplace_back(whole.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    std::vector<size_t> paths;
    for (size_t i = 0; i < lines.size(); ++i)
        if (starts_with_path16(lines[i])) paths.push_back(i);
    std::stable_sort(paths.begin(), paths.end(),
                     [&](size_t a, size_t b) { return lines[a].size() > lines[b].size(); });
    size_t total = whole.size();
    for (const size_t i : paths) {
        if (total <= units) break;
        const size_t excess = total - units, size = lines[i].size();
        const size_t target = std::max(size > excess ? size - excess : 0, std::min(size, PATH_LINE_FLOOR));
        lines[i] = shorten_message16(lines[i], target);
        total -= size - lines[i].size();
    }
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back(u'\n');
        out += lines[i];
    }
    return utf16_to_utf8(cut16(out, units));
}
