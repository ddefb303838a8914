/*
 * Checks base64 in both directions on known pairs, and that decoding refuses malformed text with
 * nullopt.
 */
#include "platform/terminal/base64.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string bytes, text;
    };
    // The lengths run through every padding case. The last entry gives its length, 4, because a
    // zero byte inside would otherwise end the string early.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {std::string("\xff\xfe\x00\x3e", 4), "//4APg=="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
}

// Covers incomplete groups, misplaced padding, a character outside the alphabet and a trailing
// newline.
TEST(Base64, RejectsWhatIsNotBase64) {
    for (const char* text : {"Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm=v", "Zm9-", "Zm9v\n"})
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace platform::terminal
