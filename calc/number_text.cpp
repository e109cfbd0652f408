#include "number_text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// isspace in the "C" locale: space, \t, \n, \v, \f and \r.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the number's optional exponent ends, or where it starts when the "e"
// is not followed by digits and so is not part of the number.
const char* ExponentEnd(const char* p, long* exponent) {
    *exponent = 0;
    if (*p != 'e' && *p != 'E') return p;
    const char* q = p + 1;
    bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    if (!IsDigit(*q)) return p;
    // Far beyond any double's exponent, the size no longer matters.
    constexpr long enough = 100000;
    for (; IsDigit(*q); ++q)
        if (*exponent < enough) *exponent = *exponent * 10 + (*q - '0');
    if (negative) *exponent = -*exponent;
    return q;
}

}  // namespace

/* Reads the checked prefix [start, end), plain decimal text with no sign,
   correctly rounded and in no locale; false when it is out of range. */
static bool ReadDecimal(const char* start, const char* end, double* value) {
#if defined(__wasi__)
    /* The browser build's C++ library reads no doubles with from_chars; its
       C library's strtod rounds correctly and knows only the "C" locale. */
    std::string text(start, end);
    errno = 0;
    *value = strtod(text.c_str(), nullptr);
    return errno != ERANGE;
#else
    return std::from_chars(start, end, *value).ec != std::errc::result_out_of_range;
#endif
}

double TextToDouble(const char* text) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;

    // The mantissa's decimal order: its value lies in [10^(order-1), 10^order),
    // which tells an overflow from an underflow when the value is out of range.
    const char* start = p;
    long order = 0;
    long digits = 0;
    bool significant = false;
    for (; IsDigit(*p); ++p, ++digits) {
        significant = significant || *p != '0';
        if (significant) ++order;
    }
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p, ++digits) {
            if (!significant && *p == '0') --order;
            significant = significant || *p != '0';
        }
    }
    if (digits == 0) return 0.0;
    long exponent;
    const char* end = ExponentEnd(p, &exponent);

    double value = 0.0;
    if (!ReadDecimal(start, end, &value)) value = order + exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

float TextToFloat(const char* text) {
    double value = TextToDouble(text);
    // Half a unit in the last place above the largest float, where IEEE
    // rounding turns to infinity; the cast itself is defined only below it.
    constexpr double floatOverflow = 0x1.ffffffp+127;
    if (std::fabs(value) >= floatOverflow)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

long TextToLong(const char* text) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // Built towards its sign, so that LONG_MIN itself can be reached.
    long value = 0;
    for (; IsDigit(*p); ++p) {
        int digit = *p - '0';
        if (negative) {
            if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
            value = value * 10 - digit;
        } else {
            if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}
