/*
 * Checks how values become display text, both in their default form and through composite formats
 * such as "{0,5:N0}", with an argument index, an optional width and an optional specifier.
 * Malformed formats have to throw a FormatError instead of giving partial text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/binding/TextFormat.h"
#include "platform/core/Errors.h"

namespace {

using Ambergrid::UI::TextFormat;
using Ambergrid::UI::TextValue;

TEST(TextFormat, DefaultTextForms) {
    // An unset value becomes empty text and not an error; the same holds inside a format, as "3/"
    // shows further down.
    EXPECT_EQ(TextFormat::ToText(TextValue{}), "");
    EXPECT_EQ(TextFormat::ToText(0.1f), "0.1");
    EXPECT_EQ(TextFormat::ToText(1234567.0f), "1234567");
    EXPECT_EQ(TextFormat::ToText(-42), "-42");
    EXPECT_EQ(TextFormat::ToText(false), "False");
    EXPECT_EQ(TextFormat::ToText(std::string("x")), "x");
}

TEST(TextFormat, CompositeFormats) {
    struct Case {
        const char* format;
        TextValue value;
        const char* expected;
    };
    // Doubled braces are literal, so "{{{0}}}" is a brace, the value and a brace. A positive width
    // pads on the left and a negative one on the right. Bools and strings ignore a number format.
    // -0.4 rounds to 0 and loses its sign, and # drops the leading zero of 0.5.
    const Case cases[] = {
        {"{0}", 7, "7"},
        {"Level {0}", 12, "Level 12"},
        {"{{{0}}}", 1, "{1}"},
        {"{0,5}|{0,-4}|", 42, "   42|42  |"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", 1234.5f, "1,234.50"},
        {"{0:F1}", 2.26f, "2.3"},
        {"{0:F}", 3, "3.00"},
        {"{0:D4}", -42, "-0042"},
        {"{0:X}", 255, "FF"},
        {"{0:P0}", 0.5f, "50 %"},
        {"{0:0.0}", 3.14159f, "3.1"},
        {"{0:0.##}", 2.5f, "2.5"},
        {"{0:#.##}", 0.5f, ".5"},
        {"{0:#,##0 $}", 12345, "12,345 $"},
        {"{0:00}", 7, "07"},
        {"{0:0%}", 0.25f, "25%"},
        {"{0:0}", -0.4f, "0"},
        {"{0:N0}", true, "True"},
        {"x{0:0.0}", std::string("name"), "xname"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::Format(c.format, {&c.value, 1}), c.expected) << c.format;
    }
    const std::vector<TextValue> two{3, 10};
    EXPECT_EQ(TextFormat::Format("{0}/{1}", two), "3/10");
    const std::vector<TextValue> unset{3, TextValue{}};
    EXPECT_EQ(TextFormat::Format("{0}/{1}", unset), "3/");
}

TEST(TextFormat, MalformedFormatsFail) {
    const TextValue one = 1;
    // In order: an index without an argument, an unclosed brace, a stray closing brace, an index
    // and a width that are not numbers, and an unknown specifier.
    for (const char* format : {"{1}", "{0", "0}", "{x}", "{0,a}", "{0:Q}"}) {
        EXPECT_THROW(TextFormat::Format(format, {&one, 1}), engine::FormatError) << format;
    }
    const TextValue real = 1.5f;
    // D takes only integers, so a real number fails here although -42 worked above.
    EXPECT_THROW(TextFormat::Format("{0:D}", {&real, 1}), engine::FormatError);
}

}  // namespace
