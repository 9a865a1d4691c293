// The fuzzer's bytes, the actions they stand for and the scripts' text must say the same thing:
// a corpus written as text runs exactly the actions it reads as, and a crash input decoded to a
// script replays as the crash did.
#include "form_actions.h"

#include <gtest/gtest.h>

#include <random>

namespace form_actions {
namespace {

std::vector<Action> DecodeAll(const std::vector<std::uint8_t>& bytes) {
    return Decode(bytes.data(), bytes.size(), 1000);
}

TEST(FormActions, BytesReadAsTheFuzzerReadsThem) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    const Row rows[] = {
        {{0, 0, '5'}, "type '5' into low"},
        {{23, 4, 0x00}, "type '0' into high"}, // 23 % 20 is 3; NUL reads as '0'
        {{1, 2, 0xC0, 0x06, 0x66}, "type U+0666 into count"},
        {{2, 1, 0xC0, 0x00, 0x41}, "type U+00E9 into high"}, // below 0x80: a stand-in
        {{3, 0, 0xF0, 0x00, 0xF6, 0x00}, "type U+1F600 into low"},
        {{4, 5, 17}, "key right in count"}, // 17 % 11
        {{6, 0, 3, 2, 'a', 0}, "paste \"a\\x00\" into low by menu"},
        {{7, 120}, "count 18"},
        {{8, 25, 41}, "bounds 5 6"},
        {{9, 1, 9}, "edit select-all on high"},
        {{31, 17}, "click Canvas3"},
        {{15, 2, 7, 200}, "about-press 7 50"},
        {{15, 3, '\''}, "about-key U+0027"},
        {{38, 1}, "choose gaussian"},
        {{19, 9}, "clear"},
        {{19, 8, 1}, "quit ctrl+q"},
    };
    for (const Row& row : rows) {
        const std::vector<Action> actions = DecodeAll(row.bytes);
        ASSERT_EQ(actions.size(), 1u) << row.text;
        EXPECT_EQ(ToText(actions[0]), row.text);
    }
}

// Any bytes: what they decode to encodes to bytes that decode the same, and each action's
// text parses back to the action.
TEST(FormActions, AnyInputSurvivesTheRoundTrips) {
    std::mt19937 random(7);
    for (int input = 0; input < 2000; ++input) {
        std::vector<std::uint8_t> bytes(random() % 200);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        const std::vector<Action> actions = DecodeAll(bytes);
        EXPECT_EQ(DecodeAll(Encode(actions)), actions);
        for (const Action& action : actions) {
            std::string error;
            const std::optional<Action> parsed = ParseLine(ToText(action), &error);
            ASSERT_TRUE(parsed) << ToText(action) << ": " << error;
            EXPECT_EQ(*parsed, action) << ToText(action);
        }
    }
}

TEST(FormActions, InputsEndAtTheLimitAndAfterQuitting) {
    const std::vector<std::uint8_t> bytes{12, 12, 12, 19, 0, 0, 12, 12};
    EXPECT_EQ(Decode(bytes.data(), bytes.size(), 2).size(), 2u);
    EXPECT_EQ(DecodeAll(bytes).size(), 4u);
}

TEST(FormActions, ScriptsNameTheLineThatIsWrong) {
    std::string error;
    EXPECT_TRUE(ParseScript("# comment\n\ncalculate\r\n  clear  \n", &error));
    const struct {
        std::string_view script, error;
    } rows[] = {
        {"calculate\ncount 51\n", "line 2: count N, N from 0 to 50"},
        {"bounds 3 43\n", "line 1: bounds LOW HIGH, LOW from 0 to 19, HIGH from LOW to LOW + 39"},
        {"type 'ab' into low\n", "line 1: type 'C'|U+XXXX into low|high|count"},
        {"type U+D800 into low\n", "line 1: type 'C'|U+XXXX into low|high|count"},
        {"paste \"123456789012345678901234\" into low\n",
         "line 1: paste \"TEXT\" into low|high|count [by menu] (at most 23 bytes)"},
        {"click NoSuchControl\n",
         "line 1: click CONTROL, a control of the main window by its name"},
        {"calculate now\n", "line 1: 'calculate' takes nothing more"},
        {"paste \"open\n", "line 1: an unclosed quote or an empty line"},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(ParseScript(row.script, &error)) << row.script;
        EXPECT_EQ(error, row.error) << row.script;
    }
}

} // namespace
} // namespace form_actions
