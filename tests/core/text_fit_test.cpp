#include <gtest/gtest.h>

#include <string>

#include "util/text.h"
#include "util/text_fit.h"

namespace {

const std::string E = "\xE2\x80\xA6";  // the ellipsis

TEST(CutText, EndsAfterAWordOrBetweenCharacters) {
    const std::string astral = "\xF0\x9F\x98\x80";  // two units
    const std::string acute = "e\xCC\x81";           // e and a combining acute accent
    const std::string zwj = "\xE2\x80\x8D";
    struct Case {
        std::string text;
        size_t units;
        std::string cut;
    };
    const Case cases[] = {
        {"Access is denied.", 17, "Access is denied."},
        {"Access is denied.", 16, "Access is" + E},
        {"The process cannot access the file, because", 36, "The process cannot access the file" + E},
        {std::string(40, 'x'), 10, std::string(9, 'x') + E},
        {"ab" + astral + "cd", 4, "ab" + E},  // no half pair
        {"ab" + astral + "cd", 5, "ab" + astral + E},
        {"abcd" + acute + "f", 6, "abcd" + E},  // the accent stays with its letter
        {"ab" + astral + zwj + astral + "x", 7, "ab" + E},  // nor is a joined pair parted
        {"\xE8\xA8\xAD\xE5\xAE\x9A\xE6\xAA\x94\xE7\x84\xA1\xE6\xB3\x95\xE8\xAE\x80\xE5\x8F\x96", 4,
         "\xE8\xA8\xAD\xE5\xAE\x9A\xE6\xAA\x94" + E},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut_text(c.text, c.units), c.cut) << c.text << " / " << c.units;
        EXPECT_LE(utf16_units(cut_text(c.text, c.units)), c.units);
    }
}

TEST(ShortenPath, KeepsTheRootAndTheLastParts) {
    const std::string path = "C:\\Users\\A very long user name\\AppData\\Roaming\\Ormick Oxel\\settings.ini";
    struct Case {
        std::string path;
        size_t units;
        std::string shortened;
    };
    const Case cases[] = {
        {path, 200, path},
        {path, 48, "C:\\" + E + "\\AppData\\Roaming\\Ormick Oxel\\settings.ini"},
        {path, 30, "C:\\" + E + "\\Ormick Oxel\\settings.ini"},
        {path, 17, "C:\\" + E + "\\settings.ini"},
        {path, 16, E + "\\settings.ini"},
        {path, 8, E + "ngs.ini"},
        {"\\\\fileserver\\profiles$\\jane\\AppData\\Roaming\\Ormick Oxel\\settings.ini", 50,
         "\\\\fileserver\\" + E + "\\Roaming\\Ormick Oxel\\settings.ini"},
        {"D:/Shots/" + std::string(300, 's') + "/Ormick_20240102_030405.png", 40, "D:/" + E + "/Ormick_20240102_030405.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shorten_path(c.path, c.units), c.shortened) << c.units;
        EXPECT_LE(utf16_units(shorten_path(c.path, c.units)), c.units);
    }
}

TEST(ShortenMessage, ThePathGivesWayBeforeTheReason) {
    const std::string path = "C:\\Users\\" + std::string(200, 'u') + "\\AppData\\Roaming\\Ormick Oxel\\settings.ini";
    const std::string reason = "The process cannot access the file because it is being used by another process.";
    const std::string shortened = shorten_message(path + ": " + reason, 160);
    EXPECT_EQ(shortened, "C:\\" + E + "\\AppData\\Roaming\\Ormick Oxel\\settings.ini: " + reason);
    EXPECT_LE(utf16_units(shortened), whole_reason_units(path + ": " + reason));
    // Too little room even for that: the path keeps its floor, the reason's end goes.
    const std::string cut = shorten_message(path + ": " + reason, 100);
    EXPECT_EQ(cut, "C:\\" + E + "\\AppData\\Roaming\\Ormick Oxel\\settings.ini: The process cannot access the file because it is" + E);
    EXPECT_EQ(shorten_message("no path: " + reason, 30), "no path: The process cannot" + E);
    EXPECT_EQ(whole_reason_units("no path: x"), 10u);
}

TEST(FitNoticeBody, PathsGiveWayThenTheEnd) {
    std::string folder = "C:\\Users\\jane\\Videos";
    for (int i = 0; i < 12; ++i) folder += "\\Recordings of the week";
    const std::string ours = "The file is on the clipboard, ready to paste";
    const std::string reason = "The process cannot access the file because it is being used by another process.";
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    struct Case {
        std::string body;
        std::string fitted;
    };
    const Case cases[] = {
        {"short\nlines", "short\nlines"},
        // A path before our sentence: the sentence stays whole.
        {folder + "\\Ormick_20240102_030405.mp4\n" + ours,
         "C:\\" + E + "\\Recordings of the week\\Recordings of the week\\Recordings of the week\\Recordings of the week"
         "\\Recordings of the week\\Recordings of the week\\Recordings of the week\\Ormick_20240102_030405.mp4\n" + ours},
        // Our sentence before a file error: the path gives way, then the reason's end.
        {std::string(120, 'o') + "\n" + folder + ": " + reason,
         std::string(120, 'o') + "\nC:\\" + E + "\\Recordings of the week\\Recordings of the week: " + reason},
        {std::string(160, 'o') + "\n" + folder + ": " + reason,
         std::string(160, 'o') + "\nC:\\" + E + "\\Recordings of the week: The process cannot access the file because it is being used by" + E},
        // No path: cut at the end, after a word.
        {words, words.substr(0, 254) + E},
    };
    for (const Case& c : cases) {
        const std::string fitted = fit_notice_body(c.body);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_LE(utf16_units(fitted), BALLOON_BODY_UNITS);
    }
}

}  // namespace
