#include "sampling/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "format_digits.h"

namespace sampling {

namespace {

__extension__ typedef unsigned __int128 Uint128;

// The short path covers magnitudes below 2^43: their count of millionths fits 64 bits.
constexpr double kShortLimit = 0x1p43;

// "00" "01" ... "99": two digits per lookup.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// The magnitude (finite, below kShortLimit) in millionths, rounded exactly: the double is
// mantissa * 2^-shift, so magnitude * 10^6 = mantissa * 10^6 / 2^shift, which 128-bit integers
// hold exactly. Adding one half and dropping the fraction rounds half up; an exact tie (the
// dropped bits all zero after adding the half) is then moved to the even neighbour, which is
// how std::to_chars rounds too. A tie can only occur for an exactly representable value such as
// 0.0078125.
std::uint64_t RoundToMillionths(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074; // subnormal (and zero): mantissa * 2^-1074
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - biasedExponent; // at least 10 below kShortLimit
    }
    // mantissa * 10^6 < 2^73: when 2^(shift - 1) >= 2^73 the value is below half a millionth.
    if (shift >= 74) {
        return 0;
    }
    const Uint128 mask = (Uint128{1} << shift) - 1;
    const Uint128 rounded = Uint128{mantissa} * 1'000'000u + (Uint128{1} << (shift - 1));
    auto millionths = static_cast<std::uint64_t>(rounded >> shift);
    const bool tie = (rounded & mask) == 0;
    millionths &= ~static_cast<std::uint64_t>(tie); // a tie rounded up to odd goes back to even
    return millionths;
}

// Magnitudes from 2^43 up: std::to_chars (fixed, precision 6), exact as well. The largest
// finite double has 309 integer digits; add the point and six digits.
void AppendLong(std::string& out, double value) {
    char buffer[320];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::fixed, 6);
    if (ec != std::errc{}) {
        out += "nan"; // cannot happen with this buffer size; never write a partial number
        return;
    }
    out.push_back(value < 0 ? '-' : '+');
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

} // namespace

// The pattern "+##.000000":
//  - the magnitude is rounded to six decimal places exactly, on the binary value itself (never
//    through a multiplication in floating point): 9.9999995, stored just below the halfway
//    point, gives 9.999999; a value exactly halfway goes to the even digit: 0.0078125 gives
//    .007812;
//  - the sign is always written; zero, negative zero and every value that rounds to zero at six
//    places are written "+.000000", never "-.000000";
//  - an integer part of 0 writes no digit ("+.500000"); the pattern's two digit places do not
//    pad, and an integer part of three or more digits is written in full ("+123.400000");
//  - the point is always '.', whatever the locale.
char* detail::WriteGaussian(char* buffer, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < kShortLimit)) {
        return nullptr; // infinite, NaN or long
    }
    const std::uint64_t millionths = RoundToMillionths(magnitude);
    const std::uint64_t whole = millionths / 1'000'000;
    auto fraction = static_cast<std::uint32_t>(millionths - whole * 1'000'000);

    char* next = buffer;
    *next++ = value < 0 && millionths != 0 ? '-' : '+';
    if (whole < 100) {
        // Without branches: the tens digit stays only when whole >= 10, the ones digit only
        // when whole >= 1.
        next[0] = kDigitPairs[2 * whole];
        next += whole >= 10 ? 1 : 0;
        next[0] = kDigitPairs[2 * whole + 1];
        next += whole != 0 ? 1 : 0;
    } else {
        next = std::to_chars(next, buffer + kGaussianBufferSize, whole).ptr;
    }
    *next++ = '.';
    const std::uint32_t high = fraction / 10'000;
    fraction -= high * 10'000;
    const std::uint32_t middle = fraction / 100;
    const std::uint32_t low = fraction - middle * 100;
    std::memcpy(next, kDigitPairs + 2 * high, 2);
    std::memcpy(next + 2, kDigitPairs + 2 * middle, 2);
    std::memcpy(next + 4, kDigitPairs + 2 * low, 2);
    return next + 6;
}

char* detail::WriteInteger(char* buffer, std::int64_t value) {
    return std::to_chars(buffer, buffer + 20, value).ptr; // "-9223372036854775808" fits
}

// The generator never gives NaN or infinity; should one come, it is written "nan", "+inf" or
// "-inf" rather than anything that looks like a number.
void AppendGaussian(std::string& out, double value) {
    char buffer[detail::kGaussianBufferSize];
    if (const char* end = detail::WriteGaussian(buffer, value)) {
        out.append(buffer, static_cast<std::size_t>(end - buffer));
    } else if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "+inf";
    } else {
        AppendLong(out, value);
    }
}

std::string FormatGaussian(double value) {
    std::string text;
    AppendGaussian(text, value);
    return text;
}

void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[20];
    out.append(buffer, static_cast<std::size_t>(detail::WriteInteger(buffer, value) - buffer));
}

} // namespace sampling
