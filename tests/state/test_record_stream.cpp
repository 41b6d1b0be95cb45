/*
 * Checks the byte format of a saved text record from both sides. A record is a fixed 22-byte
 * header, a length in seven-bit groups, the text's bytes and an end marker of 0x0B. The tests
 * first compare EncodeRecord with literal bytes, then feed its output to DecodeRecord, and finally
 * damage valid records to see that decoding returns nullopt. The literal comparisons matter
 * because a round trip alone would still pass if both functions changed in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/RecordStream.h"

namespace {

// Taking ints allows values such as 0xFF, which would be a narrowing error in a list of char where
// char is signed. Appending one at a time keeps zero bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

const std::string kHeader = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

TEST(RecordStreamTest, EncodesTheExactBytesExistingSavesHold) {
    EXPECT_EQ(EncodeRecord("100"), kHeader + Bytes({0x03, 0x31, 0x30, 0x30, 0x0B}));
    EXPECT_EQ(EncodeRecord("100").size(), 27u);
    EXPECT_EQ(EncodeRecord(""), kHeader + Bytes({0x00, 0x0B}));
    EXPECT_EQ(EncodeRecord("").size(), 24u);

    // 200 needs two length bytes: its low seven bits are 72, which with the continuation bit 0x80
    // gives 0xC8, and 200 >> 7 leaves 0x01.
    const std::string text200(200, 'a');
    EXPECT_EQ(EncodeRecord(text200), kHeader + Bytes({0xC8, 0x01}) + text200 + Bytes({0x0B}));

    // The length counts UTF-8 bytes, not letters: four Persian letters are eight bytes.
    const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    EXPECT_EQ(EncodeRecord(salam), kHeader + Bytes({0x08}) + salam + Bytes({0x0B}));
}

TEST(RecordStreamTest, LengthUsesSevenBitGroupsAtEveryWidth) {
    struct Case {
        size_t length;
        std::string lengthBytes;
    };
    // The lengths sit on both sides of the points where another byte is needed: 127 fits in one,
    // 128 takes two, 16384 takes three and 2097152 takes four.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string stream = EncodeRecord(text);
        EXPECT_EQ(stream.substr(kHeader.size(), c.lengthBytes.size()), c.lengthBytes);
        EXPECT_EQ(DecodeRecord(stream), text);
    }
}

// One text contains a NUL and an 0x0B, the same value as the end marker, so the decoder has to go
// by the length and cannot search for the end.
TEST(RecordStreamTest, DecodesAnyTextBackUnchanged) {
    const std::string texts[] = {"",
                                 "100",
                                 "1,0,0,0,0,",
                                 std::string("nul\0and\x0B end", 13),
                                 "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
                                 "\xF0\x9F\x9A\x80 four bytes"};
    for (const auto& t : texts) EXPECT_EQ(DecodeRecord(EncodeRecord(t)), t);
}

TEST(RecordStreamTest, RejectsEveryMalformedStream) {
    const std::string valid = EncodeRecord("100");
    struct Case {
        const char* label;
        std::string bytes;
    };
    // "Padded length" encodes 3 as 0x83 0x00, so only the shortest form is valid. The huge length
    // is exactly INT32_MAX with two bytes left, so it must be checked against the remaining data.
    // The bad UTF-8 cases go through EncodeRecord, which leaves the rejection to the decoder.
    // Their split literals stop the hex escape from swallowing the digits that follow.
    std::vector<Case> cases = {
        {"empty", ""},
        {"header only", kHeader},
        {"trailing byte", valid + "x"},
        {"trailing end marker", valid + Bytes({0x0B})},
        {"end marker missing", valid.substr(0, valid.size() - 1) + "0"},
        {"length longer than the text", kHeader + Bytes({0x04, 0x31, 0x30, 0x30, 0x0B})},
        {"length shorter than the text", kHeader + Bytes({0x02, 0x31, 0x30, 0x30, 0x0B})},
        {"padded length", kHeader + Bytes({0x83, 0x00, 0x31, 0x30, 0x30, 0x0B})},
        {"six length bytes", kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x0B})},
        {"length above INT32_MAX", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x0B})},
        {"huge length, little data", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x31, 0x0B})},
        {"length runs off the end", kHeader + Bytes({0x80})},
        {"plain text", "100"},
        // A byte flipped inside the text: "2400" with its first byte's bits inverted.
        {"a stray lead byte", EncodeRecord("\xCD"
                                           "400")},
        {"a lone continuation byte", EncodeRecord("\x80"
                                                  "12")},
        {"a letter cut short", EncodeRecord("\xD8")},
        {"an overlong form", EncodeRecord("\xC0\xB1")},
        {"a surrogate", EncodeRecord("\xED\xA0\x80")},
        {"past U+10FFFF", EncodeRecord("\xF4\x90\x80\x80")},
    };
    // Every proper prefix of the 27-byte record is tried, from 0 to 26 bytes.
    for (size_t cut = 0; cut < valid.size(); ++cut) cases.push_back({"truncated", valid.substr(0, cut)});
    for (size_t i = 0; i < kHeader.size(); ++i) {
        std::string wrong = valid;
        // Flipping one bit in each header byte in turn shows that the decoder checks all 22 of
        // them.
        wrong[i] = static_cast<char>(wrong[i] ^ 0x10);
        cases.push_back({"wrong header byte", wrong});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + ", " + std::to_string(c.bytes.size()) + " bytes");
        EXPECT_EQ(DecodeRecord(c.bytes), std::nullopt);
    }
}

}  // namespace
