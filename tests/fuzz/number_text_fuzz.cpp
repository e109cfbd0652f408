// Any text as a field's number: TextToDouble, TextToFloat and TextToLong
// against a reading of our own of the same prefix. The prefix is found by
// the grammar of calc/number_text.h and only that prefix is handed to the C
// library, so words it would read itself (nan, inf, 0x10) cannot leak in.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "calc/number_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest number at the start of text, after its blanks; empty when none.
std::string decimalPrefix(const char* text) {
    const char* p = text;
    while (isBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (isDigit(*p)) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return "";
    const char* end = p;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (isDigit(*p)) {
            while (isDigit(*p)) ++p;
            end = p;
        }
    }
    return std::string(start, end);
}

std::string integerPrefix(const char* text) {
    const char* p = text;
    while (isBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (isDigit(*p)) ++p;
    return p == digits ? "" : std::string(start, p);
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();  // a NUL inside ends the field, as in a C string

    std::string number = decimalPrefix(c);
    double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    double got = TextToDouble(c);
    if (!sameDouble(got, expected)) std::abort();

    float single = TextToFloat(c);
    if (std::fabs(expected) >= 0x1.ffffffp+127) {
        if (!std::isinf(single) || std::signbit(single) != std::signbit(expected)) std::abort();
    } else if (single != static_cast<float>(expected)) {
        std::abort();
    }

    std::string integer = integerPrefix(c);
    long expectedLong = integer.empty() ? 0 : std::strtol(integer.c_str(), nullptr, 10);
    if (TextToLong(c) != expectedLong) std::abort();
    return 0;
}
