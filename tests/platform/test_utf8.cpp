// The one reading of UTF-8 (platform/base/Utf8.h) that the saves, the labels and text fields, the
// renderer, the word game and the server's name rules share: one table of texts, each read every
// way the callers read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Utf8.h"

namespace {

using namespace sg;

struct Row {
    const char* what;
    std::string bytes;
    bool valid;
    std::u32string characters;  // as drawn: U+FFFD for each damaged byte
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"empty", "", true, U""},
        {"ASCII", "abc", true, U"abc"},
        {"Persian letters, one code point each", "خربزه", true, U"خربزه"},
        {"the madda alef is one code point", "آب", true, U"آب"},
        {"the ZWNJ is a character of its own", "می\u200Cشود", true, U"می\u200Cشود"},
        {"the lowest two-byte form", "\xC2\x80", true, U"\u0080"},
        {"the highest two-byte form", "\xDF\xBF", true, U"\u07FF"},
        {"the lowest three-byte form", "\xE0\xA0\x80", true, U"\u0800"},
        {"the highest three-byte form", "\xEF\xBF\xBF", true, U"\uFFFF"},
        {"the lowest four-byte form", "\xF0\x90\x80\x80", true, U"\U00010000"},
        {"an emoji", "\xF0\x9F\x98\x80", true, U"\U0001F600"},
        {"the last code point", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
        {"a byte that starts nothing, between letters",
         "a\xFF"
         "b",
         false, U"a\uFFFDb"},
        {"a lone continuation byte", "\x80", false, U"\uFFFD"},
        {"cut short at the end", "a\xD8", false, U"a\uFFFD"},
        {"cut short before a letter",
         "\xE2\x82"
         "a",
         false, U"\uFFFD\uFFFDa"},
        {"no continuation byte", "\xD9\x41", false, U"\uFFFDA"},
        {"overlong '/' in two bytes", "\xC0\xAF", false, U"\uFFFD\uFFFD"},
        {"overlong NUL", "\xC0\x80", false, U"\uFFFD\uFFFD"},
        {"overlong in two bytes from C1", "\xC1\x81", false, U"\uFFFD\uFFFD"},
        {"overlong in three bytes", "\xE0\x80\x80", false, U"\uFFFD\uFFFD\uFFFD"},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a lead byte past U+10FFFF", "\xF5\x80\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"the old five-byte form", "\xF8\x88\x80\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"damage after a good letter", "س\xFE", false, U"س\uFFFD"},
    };
    return rows;
}

TEST(Utf8, EveryTextReadsTheSameEveryWay) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.what);
        // Strictly: the whole text or nothing.
        EXPECT_EQ(utf8::IsValid(row.bytes), row.valid);
        std::u32string strict;
        const bool whole = utf8::ForEachCodePoint(row.bytes, [&](char32_t c) { strict.push_back(c); });
        EXPECT_EQ(whole, row.valid);
        if (row.valid) {
            EXPECT_EQ(strict, row.characters);
        }

        // Going on past damage: one character per damaged byte, nothing dropped.
        EXPECT_EQ(utf8::Decode(row.bytes), row.characters);
        EXPECT_EQ(utf8::Count(row.bytes), row.characters.size());
        const std::vector<std::string> split = utf8::Split(row.bytes);
        ASSERT_EQ(split.size(), row.characters.size());
        std::string joined;
        for (size_t i = 0; i < split.size(); ++i) {
            EXPECT_EQ(utf8::PrefixBytes(row.bytes, i), joined.size()) << i;
            joined += split[i];
            const utf8::Sequence first = utf8::First(split[i]);
            if (row.characters[i] == utf8::kReplacement && first.length == 0) {
                EXPECT_EQ(split[i].size(), 1u) << i;  // a damaged byte stands alone
            } else {
                EXPECT_EQ(first.codePoint, row.characters[i]) << i;
                EXPECT_EQ(first.length, split[i].size()) << i;
                EXPECT_EQ(utf8::Encode(std::u32string(1, row.characters[i])), split[i]) << i;
            }
        }
        EXPECT_EQ(joined, row.bytes);
        EXPECT_EQ(utf8::PrefixBytes(row.bytes, split.size() + 1), row.bytes.size());
        if (row.valid) {
            EXPECT_EQ(utf8::Encode(row.characters), row.bytes);
        }
    }
}

// What the renderer hands to the font: a code point that UTF-8 cannot hold goes out as U+FFFD.
TEST(Utf8, EncodingWritesReplacementForWhatUtf8CannotHold) {
    EXPECT_EQ(utf8::Encode(U"a\uFFFD"), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf8::Encode(std::u32string{char32_t{0xD800}}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::Encode(std::u32string{char32_t{0x110000}}), "\xEF\xBF\xBD");
}

// The reading works at compile time too.
static_assert(utf8::IsValid("سلام") && !utf8::IsValid("\xF5\x80\x80\x80") && utf8::Count("a\xFF") == 2);

}  // namespace
