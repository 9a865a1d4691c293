// libFuzzer target over the sampling core: TextToInt, PlanSamples, InRange's bounds and
// FormatGaussian, each checked against an independent statement of its rules.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "sampling/format.h"
#include "sampling/plan.h"
#include "sampling/random_source.h"
#include "sampling/request.h"
#include "sampling/text_to_int.h"

namespace {

__extension__ typedef __int128 Int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// TextToInt's rules stated another way: blanks, a sign, the digit run read by std::from_chars,
// saturation at the ends of the signed 64-bit range.
std::int64_t ReferenceTextToInt(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    if (end == i) {
        return 0;
    }
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, magnitude);
    FUZZ_CHECK(ptr == text.data() + end || ec == std::errc::result_out_of_range);
    const bool outOfRange = ec == std::errc::result_out_of_range;
    if (negative) {
        return outOfRange || magnitude >= std::uint64_t{1} << 63
                   ? kMin
                   : -static_cast<std::int64_t>(magnitude);
    }
    return outOfRange || magnitude > static_cast<std::uint64_t>(kMax)
               ? kMax
               : static_cast<std::int64_t>(magnitude);
}

void CheckTextToInt(std::string_view text) {
    const std::int64_t value = sampling::TextToInt(text);
    FUZZ_CHECK(value == ReferenceTextToInt(text));
    // A digit-only text that fits is its own value.
    if (!text.empty() && text.size() <= 18 &&
        text.find_first_not_of("0123456789") == std::string_view::npos) {
        std::int64_t parsed = 0;
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        FUZZ_CHECK(value == parsed);
    }
}

// The request validation, stated again in 128-bit arithmetic.
void CheckPlan(const sampling::SampleRequest& request) {
    using sampling::Advisory;
    using sampling::SamplePlan;
    const sampling::PlanOutcome outcome = sampling::PlanSamples(request);
    const std::int64_t count = sampling::TextToInt(request.countText);
    switch (request.kind) {
    case sampling::DistributionKind::None:
        FUZZ_CHECK(std::get<Advisory>(outcome) ==
                   (Advisory{"Please select the type of distribution to randomly sample.", false}));
        return;
    case sampling::DistributionKind::Uniform: {
        const std::int64_t low = sampling::TextToInt(request.lowText);
        const std::int64_t high = sampling::TextToInt(request.highText);
        if (request.lowText.empty()) {
            FUZZ_CHECK(std::get<Advisory>(outcome).message ==
                       "Enter lowest random number allowed.");
        } else if (request.highText.empty()) {
            FUZZ_CHECK(std::get<Advisory>(outcome).message ==
                       "Enter highest random number allowed.");
        } else if (low < 0) {
            FUZZ_CHECK(std::get<Advisory>(outcome).message == "Low value cannot be less than 0.");
        } else if (Int128{high} - Int128{low} < 2) {
            FUZZ_CHECK(std::get<Advisory>(outcome).message ==
                       "High value must be higher than low value by \xE2\x89\xA5 2.");
        } else {
            const auto& plan = std::get<SamplePlan>(outcome);
            FUZZ_CHECK(plan == (SamplePlan{sampling::SampleKind::Uniform, low, high, count}));
            return;
        }
        FUZZ_CHECK(std::get<Advisory>(outcome).beep);
        return;
    }
    case sampling::DistributionKind::Gaussian:
        FUZZ_CHECK(std::get<SamplePlan>(outcome) ==
                   (SamplePlan{sampling::SampleKind::Gaussian, 0, 0, count}));
        return;
    default:
        FUZZ_CHECK(std::holds_alternative<std::monostate>(outcome));
        return;
    }
}

// The bytes as a request: the first byte picks the kind (-1 to 3), the rest is split at '\n'
// into the low, high and count texts.
sampling::SampleRequest RequestFromBytes(std::string_view bytes) {
    sampling::SampleRequest request;
    if (bytes.empty()) {
        return request;
    }
    request.kind = sampling::DistributionKind{
        static_cast<std::int64_t>(static_cast<unsigned char>(bytes[0]) % 5) - 1};
    bytes.remove_prefix(1);
    std::string* fields[] = {&request.lowText, &request.highText, &request.countText};
    for (std::string* field : fields) {
        const std::size_t end = bytes.find('\n');
        *field = std::string(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return request;
}

void CheckInRange(std::int64_t a, std::int64_t b) {
    const std::int64_t low = a < b ? a : b;
    const std::int64_t high = a < b ? b : a;
    sampling::RandomSource source(static_cast<std::uint64_t>(a) ^ static_cast<std::uint64_t>(b));
    for (int i = 0; i < 4; ++i) {
        const std::int64_t value = source.InRange(low, high);
        FUZZ_CHECK(low <= value && value <= high);
    }
}

// FormatGaussian against printf's exact "%.6f" with the pattern's sign and integer-part rules.
void CheckFormat(double value) {
    const std::string text = sampling::FormatGaussian(value);
    std::string appended = "x";
    sampling::AppendGaussian(appended, value);
    FUZZ_CHECK(appended == "x" + text);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "nan");
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? "-inf" : "+inf"));
        return;
    }

    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(value));
    FUZZ_CHECK(length > 0 && static_cast<std::size_t>(length) < sizeof buffer);
    std::string_view digits(buffer, static_cast<std::size_t>(length));
    if (digits.substr(0, 2) == "0.") {
        digits.remove_prefix(1);
    }
    const char sign = value < 0 && digits != ".000000" ? '-' : '+';
    FUZZ_CHECK(text == sign + std::string(digits));

    if (std::fabs(value) < 1e15) {
        // The pattern: sign, integer digits without a leading zero, point, six digits.
        FUZZ_CHECK(text.size() >= 8 && text.size() <= 1 + 16 + 7);
        FUZZ_CHECK(text[0] == '+' || text[0] == '-');
        const std::size_t point = text.size() - 7;
        FUZZ_CHECK(text[point] == '.');
        FUZZ_CHECK(point == 1 || text[1] != '0');
        for (std::size_t i = 1; i < text.size(); ++i) {
            FUZZ_CHECK(i == point || IsDigit(text[i]));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTextToInt(bytes);
    CheckPlan(RequestFromBytes(bytes));
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        CheckFormat(value);
    }
    if (size >= 2 * sizeof(std::int64_t)) {
        std::int64_t a = 0;
        std::int64_t b = 0;
        std::memcpy(&a, data, sizeof a);
        std::memcpy(&b, data + sizeof a, sizeof b);
        CheckInRange(a, b);
    }
    return 0;
}
