// The personal-data rules over a line's scan text: what each rule family covers and what it
// must leave alone. "\x01" stands for a hard break between far-apart words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "redact/redact_labels.h"
#include "redact/redact_line.h"
#include "redact/redact_rules.h"
#include "redact/redact_scan.h"
#include "util/text.h"

namespace {

// The covered pieces of the text, in order, joined by " | ".
std::string covered(const std::string& line) {
    const std::u32string text = utf8_to_utf32(line);
    std::string out;
    for (const TextRange& r : merge_ranges(find_personal_data(text))) {
        if (!out.empty()) out += " | ";
        out += utf32_to_utf8(std::u32string_view(text).substr(r.start, r.end - r.start));
    }
    return out;
}

struct Case {
    std::string line;
    std::string expected;  // "" when nothing may be covered
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(covered(c.line), c.expected) << c.line;
}

}  // namespace

TEST(RedactLabels, SecretValuesStopAtASpaceOrAmpersand) {
    check({
        {"password: hunter2 and more", "hunter2"},
        {"Password = s3cr3t!", "s3cr3t!"},
        {"PIN:4711 please", "4711"},
        {"api key : AbC-123&next=1", "AbC-123"},
        {"Access Token: abc.def ghi", "abc.def"},
        {"client secret=xyz\x01tail", "xyz"},
        {"密碼:abc123 下一個", "abc123"},
        {"验证码 : 8866", "8866"},
        {"Mot de passe: Soleil42 demain", "Soleil42"},
        {"пароль: qwerty1 ok", "qwerty1"},
        {"비밀번호: pass1234", "pass1234"},
        {"パスワード:hoge9", "hoge9"},
        {"password:", ""},
        {"password: \x01value", ""},
        {"password is long", ""},
        {"mypassword: x", ""},
        {"my_pin: 1", ""},
        {"pinned: yes", ""},
        {"2pin: 5", ""},
        {"épassword: x", ""},
        {"中密码:abc", "abc"},
        {"token:" + std::string(100, 'q'), std::string(80, 'q')},
    });
}

TEST(RedactLabels, PersonalValuesRunToTheBreakSpacesIncluded) {
    check({
        {"Address: 12 Main Street, Springfield", "12 Main Street, Springfield"},
        {"address:  221B Baker St  \x01 Phone", "221B Baker St"},
        {"address= 12 Main Street", ""},
        {"Full Name : Jane Q. Doe", "Jane Q. Doe"},
        {"IBAN: DE89 3704 0044 0532 0130 00", "DE89 3704 0044 0532 0130 00"},
        {"姓名:王小明", "王小明"},
        {"地址:台北市信義區松仁路100號", "台北市信義區松仁路100號"},
        {"Téléphone: 01 23 45 67 89", "01 23 45 67 89"},
        {"Дата рождения: 01.02.1990", "01.02.1990"},
        {"주소: 서울시 강남구", "서울시 강남구"},
        {"mailing address: 1 Rue X", "1 Rue X"},
        {"emailaddress: x", ""},
        {"address book", ""},
    });
}

TEST(RedactLabels, UrlKeysOnlyAfterAQueryMark) {
    check({
        {"https://x.io/cb?code=Zq81x&state=ok", "Zq81x"},
        {"https://x.io/a?x=1&access_token=abc.def&y=2", "abc.def"},
        {"https://x.io/#id_token=eyX", "eyX"},
        {"https://x.io/a?monkey=banana", ""},
        {"https://x.io/a?xkey=1", ""},
        {"https://x.io/key=1", ""},
        {"https://x.io/a?sig=", ""},
    });
}

TEST(RedactEmails, AddressesWithRealDomains) {
    check({
        {"mail jane.doe+news@example.co.uk now", "jane.doe+news@example.co.uk"},
        {"jane @ example.com", "jane @ example.com"},
        {"jane@ example.org.", "jane@ example.org"},
        {"a@b.c", ""},
        {"a@b.c1", ""},
        {"@example.com", ""},
        {"jane@localhost", ""},
        {"jane  @example.com", ""},
        {"x@y.io-", "x@y.io"},
    });
}

TEST(RedactDigitRuns, PhoneAccountAndCardNumbersButNoDatesTimesOrPrices) {
    check({
        {"Tel +1 415-555-0132", "+1 415-555-0132"},
        {"(02) 2345-6789", "(02) 2345-6789"},
        {"+886 2 2345 6789 ext", "+886 2 2345 6789"},
        {"card 4111 1111 1111 1111", "4111 1111 1111 1111"},
        {"0912345678", "0912345678"},
        {"on 20240514 we", ""},
        {"on 19991231", ""},
        {"id 21001301", "21001301"},
        {"555-0132", ""},
        {"1234567", ""},
        {"$12345678", ""},
        {"1.23456789", ""},
        {"1/23456789", ""},
        {"12345678.9", ""},
        {"12345678/2", ""},
        {"x12345678", ""},
        {"12345678x", ""},
        {"_12345678", ""},
        {"1 2 3 4 5 6 7 8", ""},
        {"12 34 56 78", ""},
        {"123 456 789 012 345 678 901", ""},
        {"12345678901234567890", ""},
        {"0912345678 10:30", "0912345678"},
        {"2024 05 14 10:30", ""},
        {"2024-05-14", ""},
        {"call 10:30", ""},
        {"(+)", ""},
    });
}

TEST(RedactIpv4, FourGroupsOfAtMost255) {
    check({
        {"from 192.168.1.20 port", "192.168.1.20"},
        {"10.0.0.255", "10.0.0.255"},
        {"10.0.0.256", ""},
        {"1.2.3.4.5", ""},
        {"v1.2.3.4", ""},
        {"1.2.3", ""},
        {"1234.1.1.1", ""},
        {"1.2.3.4567", ""},
        {"1.2.3.4.", "1.2.3.4"},
    });
}

TEST(RedactIdentity, ALetterAndNineDigits) {
    check({
        {"ID A123456789", "A123456789"},
        {"b234567890 ok", "b234567890"},
        {"F8 12345678", "F8 12345678"},
        {"Al 23456789", "Al 23456789"},
        {"A|23456789 x", "A|23456789"},
        {"A323456789", ""},
        {"A12345678", ""},
        {"XA123456789", ""},
        {"A1234567890", ""},
        {"A123456789_", ""},
        {"A1   23456789", ""},
    });
}

TEST(RedactTokens, LongMixedRunsAndKnownPrefixes) {
    check({
        {"key Ab3dE5fG7hJ9kL1mN3pQ5rS", "Ab3dE5fG7hJ9kL1mN3pQ5rS"},
        {"abcdefghijklmnopqrstuvwx", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", ""},
        {"Ab3dE5fG7hJ9kL1mN3p", ""},
        {"Aaaaaaaaaaaaaaaaaaaaaaa12", ""},
        {"sk-aaaaaaaaaaaaaaaaa", "sk-aaaaaaaaaaaaaaaaa"},
        {"sk-aaaaaaaaaaaaaaaa", ""},
        {"ghp_aaaaaaaaaaaaaaaaaaaa", "ghp_aaaaaaaaaaaaaaaaaaaa"},
        {"AKIAIOSFODNN7EXAMPLE", "AKIAIOSFODNN7EXAMPLE"},
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"},
        {"sk-aaaaaaaaaaaaaaaaa | b7c9 x", "sk-aaaaaaaaaaaaaaaaa | b7c9"},
        {"sk-aaaaaaaaaaaaaaaaa    b7c9", "sk-aaaaaaaaaaaaaaaaa"},
        {"sk-aaaaaaaaaaaaaaaaa bbbb", "sk-aaaaaaaaaaaaaaaaa"},
        {"sk-aaaaaaaaaaaaaaaaa b7c", "sk-aaaaaaaaaaaaaaaaa"},
        {"github_pat_11ABCDEFG0aaaaaaaaaa", "github_pat_11ABCDEFG0aaaaaaaaaa"},
    });
}

TEST(RedactMerge, OverlappingMatchesBecomeOneRange) {
    check({
        {"Phone: 0912-345-678", "0912-345-678"},
        {"card number: 4111 1111 1111 1111", "4111 1111 1111 1111"},
        {"token=sk-aaaaaaaaaaaaaaaaa&x", "sk-aaaaaaaaaaaaaaaaa"},
        {"mail a@b.io 192.168.0.1", "a@b.io | 192.168.0.1"},
    });
    EXPECT_EQ(merge_ranges({{5, 9}, {0, 3}, {3, 4}, {8, 12}, {20, 21}}),
              (std::vector<TextRange>{{0, 4}, {5, 12}, {20, 21}}));
}

TEST(RedactLabels, TablesHoldEveryLabelOnce) {
    EXPECT_EQ(SECRET_LABELS.labels.size(), 48u);
    EXPECT_EQ(PERSONAL_LABELS.labels.size(), 83u);
    EXPECT_EQ(URL_KEYS.labels.size(), 19u);
    for (const LabelTable* table : {&SECRET_LABELS, &PERSONAL_LABELS, &URL_KEYS})
        for (size_t i = 0; i < table->labels.size(); ++i)
            for (size_t j = i + 1; j < table->labels.size(); ++j) EXPECT_NE(table->labels[i], table->labels[j]);
}
