// The soak's random user: a seeded stream of script lines for the runner,
// each one user action, with the text a paste is to find on the clipboard.
#pragma once

#include <cstdint>
#include <random>
#include <string>

struct SoakEvent {
    std::string line;       // one runner line
    std::string clipboard;  // set before the line runs; empty when not a paste
    bool paste = false;
};

class EventSource {
public:
    explicit EventSource(uint32_t seed) : random_(seed) {}
    SoakEvent next();

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string point();
    std::string randomText(int maxLength, bool lineBreaks);

    std::mt19937 random_;
};
