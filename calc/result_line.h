/* A line of text in a result box, as the box's painter draws it: TextOut at
   x = LOGPIXELSX / 4 and y = LOGPIXELSY / 4 + row * (tmHeight +
   tmExternalLeading), in its colour, with the length of its text. */
#pragma once

#include <cstdint>
#include <string>

// Text colours of the result lines, as COLORREF values (0x00BBGGRR).
constexpr uint32_t blueText = 0x00C6171C;  // RGB 28, 23, 198: the echo of the entry
constexpr uint32_t blackText = 0x00000000;
constexpr uint32_t tealText = 0x00808000;  // RGB 0, 128, 128

struct ResultLine {
    int row;
    uint32_t colour;
    std::string text;

    bool operator==(const ResultLine&) const = default;
};

// The C library's formatted printing into a string that always holds the
// whole text, however long the values make it.
[[gnu::format(printf, 1, 2)]] std::string FormatLine(const char* format, ...);
