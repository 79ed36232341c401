// Reading JSON from files: depth refused before it costs stack, every error placed by line and
// column, and a number too large for a double left out on its own.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/JsonText.h"

namespace engine {
namespace {

TEST(JsonText, ErrorsNameTheirLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;  // the start of the message
    };
    const Case cases[] = {
        {"", "line 1, column 1: syntax error"},
        {"{\n  \"a\": 1,\n  \"b\": tru }", "line 3, column 11: syntax error"},
        {"{\"a\": 1,}", "line 1, column 9: syntax error"},
        {"[1, 2", "line 1, column 6: syntax error"},
        // Columns count bytes, as the parser does.
        {"{\"a\": \"\xC3\xA9\xC3\xA9\" x}", "line 1, column 14: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonText parsed = JsonText::Parse(c.text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.value.is_discarded());
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
}

TEST(JsonText, NestingPastTheLimitIsRefusedWhereItGoesTooDeep) {
    for (const int depth : {JsonText::MAX_DEPTH + 1, 10'000, 1'000'000}) {
        SCOPED_TRACE(depth);
        const std::string text = "{\"a\":\n" + std::string(static_cast<size_t>(depth) - 1, '[') +
                                 std::string(static_cast<size_t>(depth) - 1, ']') + "}";
        const JsonText parsed = JsonText::Parse(text);
        EXPECT_EQ(parsed.error, "line 2, column 64: nested deeper than 64 levels");
        EXPECT_TRUE(parsed.value.is_discarded());
    }
    const std::string deepest =
        std::string(JsonText::MAX_DEPTH, '[') + std::string(JsonText::MAX_DEPTH, ']');
    EXPECT_TRUE(JsonText::Parse(deepest).ok());
    // Brackets inside strings and comments are not nesting.
    EXPECT_TRUE(JsonText::Parse("[\"" + std::string(500, '[') + "\"]").ok());
    EXPECT_TRUE(JsonText::Parse("// " + std::string(500, '{') + "\n[1]", true).ok());
}

TEST(JsonText, ANumberTooLargeForADoubleIsLeftOutAloneWithItsKeyNamed) {
    const JsonText parsed =
        JsonText::Parse("{\"keep\": 1,\n \"huge\": 1e400, \"small\": -2e999999, \"list\": [3, 4]}");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value["keep"], 1);
    EXPECT_TRUE(parsed.value["huge"].is_null());
    EXPECT_TRUE(parsed.value["small"].is_null());
    EXPECT_EQ(parsed.value["list"], nlohmann::json::array({3, 4}));
    ASSERT_EQ(parsed.notes.size(), 2u);
    EXPECT_EQ(parsed.notes[0],
              "line 2, column 10: \"huge\" = 1e400 is too large a number; the value is left out");
    EXPECT_NE(parsed.notes[1].find("\"small\" = -2e999999"), std::string::npos);

    // A later error still points where it is in the file as written.
    const JsonText broken = JsonText::Parse("{\"a\": 1e400, \"b\": x}");
    EXPECT_EQ(broken.error.rfind("line 1, column 19:", 0), 0u) << broken.error;
    // Large numbers a double holds are numbers.
    EXPECT_EQ(JsonText::Parse("[1e308, 18446744073709551616]").value[0], 1e308);
}

TEST(JsonText, AnExcerptIsOneShortLine) {
    EXPECT_EQ(JsonText::Excerpt(nlohmann::json::array({1, 2})), "[1,2]");
    const std::string cut = JsonText::Excerpt(nlohmann::json(std::string(500, 'x')), 10);
    EXPECT_EQ(cut, "\"xxxxxxxxx...");
}

}  // namespace
}  // namespace engine
