// The personal-data scan from recognised words to rectangles: the line text the rules read,
// the rectangles and their mapping back to the selection, and realistic lines that must be
// covered exactly where a person expects (and prose that must not be touched).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "redact/redact_scan.h"
#include "support/redact_layout.h"
#include "util/text.h"

namespace {

std::string line_text(const OcrLine& line) {
    std::string s = utf32_to_utf8(build_line_text(line).text);
    for (char& c : s)
        if (c == '\x01') c = '^';
    return s;
}

OcrWord word(const char* text, float x, float width, float height = 20) { return OcrWord{text, x, 16, width, height}; }

}  // namespace

TEST(RedactLineText, GapsFoldingAndLookAlikes) {
    struct Case {
        const char* what;
        OcrLine line;
        const char* text;
    };
    const Case cases[] = {
        {"normal gap: a space", {{word("call", 0, 40), word("me", 50, 20)}}, "call me"},
        {"gap over 1.5 m: a hard break", {{word("Name:", 0, 50), word("Jo", 80.5f, 20)}}, "Name:^Jo"},
        {"gap of exactly 1.5 m: a space", {{word("Name:", 0, 50), word("Jo", 80, 20)}}, "Name: Jo"},
        {"digits close together join", {{word("0912", 0, 40), word("345", 48, 30)}}, "0912345"},
        {"digits 0.45 m apart do not", {{word("0912", 0, 40), word("345", 49, 30)}}, "0912 345"},
        {"wide characters join", {{word("姓", 0, 20), word("名", 30, 20)}}, "姓名"},
        {"a full-width colon after a wide character", {{word("姓名", 0, 40), word("：", 40, 20), word("王", 64, 20)}}, "姓名:王"},
        {"a colon before a digit takes a space", {{word("電話：", 0, 60), word("0912", 64, 40)}}, "電話: 0912"},
        {"a bracket close by joins", {{word("(02)", 0, 40), word("2345", 45, 40)}}, "(02)2345"},
        {"a bracket further off does not", {{word("(02)", 0, 40), word("2345", 46, 40)}}, "(02) 2345"},
        {"full-width forms and the ideographic space", {{word("ＡＢＣ　１２", 0, 120)}}, "ABC 12"},
        {"look-alikes in a numeric word", {{word("O9l2-345|", 0, 90)}}, "0912-3451"},
        {"letters outnumbering digits stay", {{word("O9l2-3S|B", 0, 90)}}, "O9l2-3S|B"},
        {"no look-alikes with two digits", {{word("SO12", 0, 40)}}, "SO12"},
        {"no look-alikes when letters outnumber digits", {{word("Bold123", 0, 70)}}, "Bold123"},
        {"a NaN gap gives a space", {{word("a", 0, 10), word("b", NAN, 10)}}, "a b"},
    };
    for (const Case& c : cases) EXPECT_EQ(line_text(c.line), c.text) << c.what;
}

TEST(RedactLineText, ReferenceHeightIsTheUpperMedianAtLeastOne) {
    EXPECT_EQ(build_line_text({{word("a", 0, 10, 10), word("b", 20, 10, 30), word("c", 40, 10, 20)}}).reference_height, 20);
    EXPECT_EQ(build_line_text({{word("a", 0, 10, 10), word("b", 20, 10, 40), word("c", 40, 10, 20), word("d", 60, 10, 30)}})
                  .reference_height,
              30);
    EXPECT_EQ(build_line_text({{word("a", 0, 10, 0.2f)}}).reference_height, 1);
    EXPECT_EQ(build_line_text({{word("a", 0, 10, NAN), word("b", 20, 10, NAN)}}).reference_height, 1);
    // Each character remembers its word and place; the inserted space belongs to none.
    const LineText t = build_line_text({{word("ab", 0, 20), word("c", 30, 10)}});
    ASSERT_EQ(t.origin.size(), 4u);
    EXPECT_EQ(t.origin[1].word, 0);
    EXPECT_EQ(t.origin[1].index, 1);
    EXPECT_EQ(t.origin[1].count, 2);
    EXPECT_EQ(t.origin[2].word, -1);
    EXPECT_EQ(t.origin[3].word, 1);
}

TEST(RedactRects, WordSlicesPaddedByTheirHeight) {
    // The value "hunter2" is a whole word: its box grown by 5 left and right, 4 up and down.
    EXPECT_EQ(redact_collect(std::vector<OcrLine>{{{word("password:", 16, 90), word("hunter2", 116, 70)}}}),
              (std::vector<CoverRect>{{111, 12, 80, 28}}));
    // The value inside one word: its characters' share of the word's width.
    EXPECT_EQ(redact_collect(std::vector<OcrLine>{{{word("pwd:hunter2", 16, 110)}}}),
              (std::vector<CoverRect>{{51, 12, 80, 28}}));
    // A value over words of different heights: their union.
    EXPECT_EQ(redact_collect(std::vector<OcrLine>{{{word("phone:", 0, 60), OcrWord{"0912", 70, 10, 40, 30},
                                                    OcrWord{"345678", 120, 16, 60, 20}}}}),
              (std::vector<CoverRect>{{62.5f, 4, 125, 42}}));
    // Line after line, in the order found.
    const std::vector<OcrLine> lines = {{{word("a@b.io", 0, 60)}}, {{word("none", 0, 40)}},
                                        {{word("1.2.3.4", 0, 70), word("x", 80, 10), word("c@d.io", 100, 60)}}};
    const std::vector<CoverRect> all = redact_collect(lines);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].x, -5);
    EXPECT_EQ(all[1].x, -5);
    EXPECT_EQ(all[2].x, 95);
    RedactDetect detect(lines);
    for (const CoverRect& r : all) EXPECT_EQ(detect.next(), r);
    EXPECT_FALSE(detect.next());
    EXPECT_TRUE(redact_collect({}).empty());
}

TEST(RedactMap, MarginOffScaledAndClipped) {
    struct Case {
        const char* what;
        CoverRect in;
        float scale;
        std::optional<CoverRect> out;
    };
    const Case cases[] = {
        {"inside, doubled", {116, 56, 40, 20}, 2, CoverRect{50, 20, 20, 10}},
        {"inside, not doubled", {116, 56, 40, 20}, 1, CoverRect{100, 40, 40, 20}},
        {"over the top-left margin: clipped", {6, 10, 30, 20}, 1, CoverRect{0, 0, 20, 14}},
        {"over the bottom-right: clipped", {200, 100, 100, 50}, 1, CoverRect{184, 84, 16, 16}},
        {"entirely in the margin: dropped", {0, 0, 16, 16}, 1, std::nullopt},
        {"entirely beyond the right: dropped", {216, 20, 10, 10}, 1, std::nullopt},
        {"NaN position: from 0 to the edge", {NAN, 20, 10, 10}, 1, CoverRect{0, 4, 200, 10}},
        {"NaN size: to the edge", {20, 20, NAN, NAN}, 1, CoverRect{4, 4, 196, 96}},
        {"infinite size: to the edge", {20, 20, INFINITY, 10}, 1, CoverRect{4, 4, 196, 10}},
        {"infinite position: dropped", {INFINITY, 20, 10, 10}, 1, std::nullopt},
        {"zero scale: dropped", {116, 56, 40, 20}, 0, std::nullopt},
        {"NaN scale: dropped", {116, 56, 40, 20}, NAN, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(map_redact_rect(c.in, c.scale, 200, 100), c.out) << c.what;
    const CoverRect rects[] = {{0, 0, 16, 16}, {116, 56, 40, 20}};
    EXPECT_EQ(map_redact_rects(rects, 2, 200, 100), (std::vector<CoverRect>{{50, 20, 20, 10}}));
}

TEST(RedactLog, DoneLineCountsOrQuotesTheError) {
    EXPECT_EQ(redact_done_log_line({std::vector<CoverRect>(3)}), "redact done: Ok(3)");
    EXPECT_EQ(redact_done_log_line({make_error("bad \"x\"\nend")}), "redact done: Err(\"bad \\\"x\\\"\\nend\")");
}

namespace {

// Share of [l, r) covered by rectangles that overlap the band [t, b) vertically.
float covered_share(float l, float r, float t, float b, const std::vector<CoverRect>& rects) {
    std::vector<std::pair<float, float>> spans;
    for (const CoverRect& c : rects)
        if (c.y < b && c.y + c.height > t) spans.emplace_back(std::max(c.x, l), std::min(c.x + c.width, r));
    std::sort(spans.begin(), spans.end());
    float covered = 0, reach = l;
    for (auto [from, to] : spans) {
        from = std::max(from, reach);
        if (to > from) covered += to - from, reach = to;
    }
    return covered / (r - l);
}

struct Tally {
    int expected = 0, covered = 0, other_words = 0, touched = 0;
};

// A word with characters in brackets is an item: those characters must be covered whole.
// No other character may be covered by more than 60% (a neighbour's padding may graze it).
Tally check_lines(const char* what, const std::vector<const char*>& specs) {
    std::vector<LaidOutLine> laid;
    std::vector<OcrLine> lines;
    float y = 16;
    for (const char* spec : specs) {
        laid.push_back(lay_out_line(spec, y));
        lines.push_back(laid.back().line);
        y += 40;
    }
    const std::vector<CoverRect> rects = redact_collect(lines);
    Tally tally;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = 0; k < lines[i].words.size(); ++k) {
            const OcrWord& w = lines[i].words[k];
            const std::vector<bool>& expected = laid[i].expected[k];
            const float cw = w.width / static_cast<float>(expected.size());
            bool item = false, missed = false, touched = false;
            for (size_t c = 0; c < expected.size(); ++c) {
                const float l = w.x + static_cast<float>(c) * cw;
                const float share = covered_share(l, l + cw, w.y, w.y + w.height, rects);
                item |= expected[c];
                missed |= expected[c] && share < 0.999f;
                touched |= !expected[c] && share > 0.6f;
            }
            if (item) ++tally.expected, tally.covered += !missed;
            else ++tally.other_words;
            tally.touched += touched;
            if (missed) ADD_FAILURE() << what << ": \"" << w.text << "\" is not covered in: " << specs[i];
            if (touched) ADD_FAILURE() << what << ": \"" << w.text << "\" is covered too far in: " << specs[i];
        }
    return tally;
}

}  // namespace

TEST(RedactRealistic, CoveredWhereAPersonExpectsAndProseUntouched) {
    Tally all;
    auto add = [&](const Tally& t) {
        all.expected += t.expected, all.covered += t.covered, all.other_words += t.other_words;
        all.touched += t.touched;
    };
    add(check_lines("signature block", {
        "Jane Doe",
        "Senior Engineer, Acme Corp.",
        "Email: [jane.doe@acme-corp.com]",
        "Phone: [+1] [(415)] [555-0132]",
        "Mobile: [0912-345-678]",
        "Address: [12] [Main] [Street,] [Springfield,] [IL] [62701]",
        "www.acme-corp.com",
    }));
    add(check_lines("log lines", {
        "2024-05-14 10:32:07 INFO auth: login ok user=admin from [192.168.1.20] "
        "token=[eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl]",
        "2024-05-14 10:32:08 GET /api/v1/items?page=2&api_key=[Zx81Qa77Lm] HTTP/1.1 200 in 35 ms",
        "2024-05-14 10:32:09 WARN retry 3 of 5 for job 1842 (key [AKIAIOSFODNN7EXAMPLE])",
        "2024-05-14 10:32:10 client [10.0.0.7] session [Gh5Kq2Lx9Tz3Wm7Rb1Np4Vd]",
    }));
    add(check_lines("invoice", {
        "INVOICE INV-0042",
        "Date: 14.05.2024 Due: 13.06.2024",
        "Bill to: ACME Corp, Order 7781",
        "Card number: [4111] [1111] [1111] [1111]",
        "Exp: 09/27 CVV: [123]",
        "Total: $1,234.56 (incl. VAT 19%)",
        "IBAN: [DE89] [3704] [0044] [0532] [0130] [00]",
    }));
    add(check_lines("Chinese form", {
        "姓~名~：~[王]~[小]~[明]",
        "電~話~：~[0912-345-678]",
        "地~址~：~[台]~[北]~[市]~[信]~[義]~[區]~[松]~[仁]~[路]~[100]~[號]",
        "身~分~證~字~號~：~[A123456789]",
        "密~碼~：~[abc12345]^備~註",
        "住~址~：~[新]~[北]~[市]^手~機~：~[0912345678]",
        "備~註~：~無",
    }));
    const std::vector<const char*> prose = {
        "Thank you for your order! We will ship it within 3 to 5 business days.",
        "The meeting moved to Tuesday at 10:30 in room 204, see the notes from 2023.",
        "Our password policy asks for twelve characters and a number.",
        "Version 1.2.3 was released on 2019-03-12 with 14 fixes.",
        "Population grew from 1,234,567 to 2,345,678 in ten years.",
        "Please address questions about the token system to the help desk.",
        "The recipe needs 250 g of flour, 3 eggs and 0.5 l of milk.",
        "Page 17 of 240, printed on 14.05.2024 at 09:15.",
        "Die Sitzung beginnt um 9 Uhr im Raum 12, Telefonkonferenz ab 10:00.",
        "我~們~明~天~下~午~三~點~在~會~議~室~見~面~，~請~準~時~出~席~。",
    };
    const Tally untouched = check_lines("plain prose", prose);
    std::vector<OcrLine> prose_lines;
    for (const char* spec : prose) prose_lines.push_back(lay_out_line(spec, 16).line);
    EXPECT_TRUE(redact_collect(prose_lines).empty());
    EXPECT_EQ(all.covered, all.expected);
    EXPECT_EQ(all.touched + untouched.touched, 0);
    std::cout << "realistic lines: " << all.covered << " of " << all.expected << " items covered, " << all.touched
              << " of " << all.other_words << " other words covered; prose: " << untouched.touched << " of "
              << untouched.other_words << " words covered\n";
}
