// The store and the analytics lines are written by hand into kept room (no allocation in play):
// what they write must read as the JSON library writes the same values.
#include "core/JsonText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Json.hpp"

namespace engine::test {
namespace {

// The reference the cases are held to: compact output (-1), non-ASCII characters left as UTF-8
// (false), and invalid bytes written as U+FFFD. With dump's default strict handler the broken
// strings below would throw instead.
std::string Library(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonText, StringsReadAsTheLibraryWritesThem) {
    const std::string cases[] = {
        "",
        "Level_1",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t and \x01\x1f\x7f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // two-, three- and four-byte characters
        "cut short caf\xc3",                          // a sequence cut off at the end
        "\xff\xfe stray bytes",
        "\xc0\xaf overlong, \xed\xa0\x80 surrogate, \xf4\x90\x80\x80 past U+10FFFF",
        "\xe2\x82 broken in the middle \xe2\x28\xa1",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string out;
        jsontext::AppendString(out, text);
        EXPECT_EQ(out, Library(Json(text)));
        // accept parses the text without throwing, so a mistake that both writers made in the same
        // way would still show here.
        EXPECT_TRUE(Json::accept(out));
    }
}

TEST(JsonText, NumbersReadAsTheLibraryWritesThem) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -3.0,
                            0.1,
                            0.5,
                            1000.5,
                            1e-4,
                            1.5e-5,
                            1e-5,
                            123.456,
                            1e14,
                            1e15,
                            1e16,
                            1e20,
                            -2.5e21,
                            1e-300,
                            1735000000,
                            1735000000.123456,
                            static_cast<double>(0.1f),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
    for (double v : cases) {
        SCOPED_TRACE(v);
        std::string out;
        jsontext::AppendNumber(out, v);
        EXPECT_EQ(out, Library(Json(v)));
        // Equality cannot tell -0.0 from 0.0, so the sign rests on the text comparison above; this
        // line shows that the digits written give back the same double.
        EXPECT_EQ(Json::parse(out).get<double>(), v);
    }
    // JSON has no form for NaN or infinity, so they become null. They stay out of the table above
    // because null does not read back as a double.
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        jsontext::AppendNumber(out, v);
        EXPECT_EQ(out, "null");
    }
}

TEST(JsonText, IntegersAndRoomKept) {
    std::string out;
    out.reserve(64);
    // Taken after reserve, which may itself move the buffer. The 13 characters written below fit
    // in 64, so an unchanged address shows that no append reallocated.
    const auto* room = out.data();
    jsontext::AppendInt(out, -2147483648LL);
    out += ',';
    jsontext::AppendInt(out, 0);
    EXPECT_EQ(out, "-2147483648,0");
    EXPECT_EQ(out.data(), room) << "written into the room the string had";
}

}  // namespace
}  // namespace engine::test
