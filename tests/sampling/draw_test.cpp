/*
 * Draws many sample lines from seeded random sources and checks their text. Two local matchers
 * decide whether a line is a plain integer or a signed number with six decimals, without help from
 * the formatting code. DrawSample is tested on its own, then AppendSampleLine is tested for its
 * line breaks and compared with DrawSample. That comparison needs two sources with the same seed,
 * one for each function.
 */
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "sampling/draw.h"
#include "sampling/text_to_int.h"

namespace {

using sampling::SampleKind;
using sampling::SamplePlan;

// A Gaussian line's text: a sign, optional integer digits, a point and exactly six digits.
bool MatchesGaussianPattern(std::string_view text) {
    // The shortest valid text has 8 characters: a sign, the point and six digits, as in +.500000.
    if (text.size() < 8 || (text[0] != '+' && text[0] != '-')) {
        return false;
    }
    const std::size_t point = text.find('.');
    // The point and six digits make 7: +12.345678 has 10 characters with its point at 3.
    if (point == std::string_view::npos || text.size() - point != 7) {
        return false;
    }
    // With any integer digits the first may not be 0, so +0.500000 fails while +.500000 and
    // +10.000000 pass.
    if (point > 1 && text[1] == '0') {
        return false; // no leading zero
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Only the first point is skipped, so a second one fails as a non-digit.
        if (i != point && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

bool IsDecimalInteger(std::string_view text) {
    // "0" alone passes, "07" does not; a minus sign fails in the loop below.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

TEST(DrawSample, UniformLinesAreIntegersInRange) {
    sampling::RandomSource source(7);
    const SamplePlan plan{SampleKind::Uniform, 5, 7, 1};
    std::set<std::int64_t> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string text = sampling::DrawSample(plan, source);
        ASSERT_TRUE(IsDecimalInteger(text)) << text;
        const std::int64_t value = sampling::TextToInt(text);
        ASSERT_GE(value, 5);
        ASSERT_LE(value, 7);
        seen.insert(value);
    }
    // All of 5, 6 and 7 must turn up, which shows that both bounds are included.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(DrawSample, GaussianLinesMatchThePattern) {
    sampling::RandomSource source(7);
    const SamplePlan plan{SampleKind::Gaussian, 0, 0, 1};
    for (int i = 0; i < 1000; ++i) {
        const std::string text = sampling::DrawSample(plan, source);
        ASSERT_TRUE(MatchesGaussianPattern(text)) << text;
    }
}

TEST(AppendSampleLine, AppendsTheLineAndItsBreak) {
    for (const SamplePlan& plan :
         {SamplePlan{SampleKind::Uniform, 0, 2, 3}, SamplePlan{SampleKind::Gaussian, 0, 0, 3}}) {
        sampling::RandomSource source(11);
        std::string out;
        for (int i = 0; i < 3; ++i) {
            sampling::AppendSampleLine(plan, source, out);
        }
        // Three lines, each ended by CR LF, nothing before the first.
        std::string_view rest = out;
        for (int i = 0; i < 3; ++i) {
            const std::size_t end = rest.find(sampling::kLineBreak);
            ASSERT_NE(end, std::string_view::npos) << out;
            const std::string_view line = rest.substr(0, end);
            EXPECT_TRUE(plan.kind == SampleKind::Uniform ? IsDecimalInteger(line)
                                                         : MatchesGaussianPattern(line))
                << line;
            // The search above stops only at a whole line break, so a lone CR or LF would remain
            // in the line.
            EXPECT_EQ(line.find('\r'), std::string_view::npos);
            EXPECT_EQ(line.find('\n'), std::string_view::npos);
            rest.remove_prefix(end + sampling::kLineBreak.size());
        }
        EXPECT_TRUE(rest.empty()) << out;
        // Spells the break out, so a changed kLineBreak fails here although the loop above would
        // follow it.
        EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    }
}

TEST(AppendSampleLine, KeepsEarlierTextAndMatchesDrawSample) {
    const SamplePlan plan{SampleKind::Gaussian, 0, 0, 1};
    sampling::RandomSource a(5);
    sampling::RandomSource b(5);
    std::string out = "earlier\r\n";
    sampling::AppendSampleLine(plan, a, out);
    EXPECT_EQ(out, "earlier\r\n" + sampling::DrawSample(plan, b) + "\r\n");
}

} // namespace
