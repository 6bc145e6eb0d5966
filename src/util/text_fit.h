#pragma once
// Texts made to fit a tray notice, counted in UTF-16 units as the notification area counts them.
// What gives way is outside input (a path, a system message): it is shortened visibly, with an
// ellipsis, so that the sentences around it stay whole. Platform-free.
#include <cstddef>
#include <string>
#include <string_view>

// What a tray notice holds: a title of 63 UTF-16 units, a body of 255.
inline constexpr size_t BALLOON_TITLE_UNITS = 63;
inline constexpr size_t BALLOON_BODY_UNITS = 255;

inline constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";  // U+2026, one unit

size_t utf16_units(std::string_view text);

// The text when it fits in `units`; else its start and an ellipsis, `units` in all. The cut
// follows a word where one ends near it, else falls between two characters: never inside a
// surrogate pair, before a combining mark or after a zero-width joiner.
std::string cut_text(std::string_view text, size_t units);

// The path when it fits; else its root ("C:\", "\\server\"), an ellipsis and as many of its last
// parts as fit ("C:\…\Ormick Oxel\settings.ini"); where not even the last part fits, an ellipsis
// and the path's end.
std::string shorten_path(std::string_view path, size_t units);

// The message when it fits. A message that starts with a path followed by ": " (the form of the
// program's file errors) has the path shortened first, down to a few dozen units, so that the
// reason after it stays whole; the reason's end is cut only when that is not enough. A line that
// is a path alone is shortened as a path; any other message is cut at its end.
std::string shorten_message(std::string_view message, size_t units);

// Units enough for shorten_message to keep the message's reason whole (all of a message that
// has no path).
size_t whole_reason_units(std::string_view message);

// A notice body within `units`: lines that start with a path give way first (as messages), as
// much as the body needs; a body still too long is cut at its end.
std::string fit_notice_body(std::string_view body, size_t units = BALLOON_BODY_UNITS);
