/* Lets a failed comparison of result lines show row, colour and text. */
#pragma once

#include <iomanip>
#include <ostream>

#include "calc/result_line.h"

inline void PrintTo(const ResultLine& line, std::ostream* os) {
    *os << "{row " << line.row << ", colour 0x" << std::hex << std::setw(8) << std::setfill('0') << line.colour
        << std::dec << ", \"" << line.text << "\"}";
}
