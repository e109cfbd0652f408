// What the test boxes' dialog procedures received, one line per message in
// the order of arrival, for comparing whole sequences.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "win16.h"

namespace ptest {

using Lines = std::vector<std::string>;

// A message as one line: its name and the parameters that say what it means
// ("WM_COMMAND 101 from 101", "WM_CTLCOLOR 6 from 110", "WM_ACTIVATE 0").
// Worked out when the message arrives, while the windows it names exist.
std::string describeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class MessageLog {
public:
    void record(const std::string& box, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // "box line" for every message of these kinds, oldest first.
    Lines lines(std::initializer_list<UINT> messages) const;
    int count(const std::string& box, UINT message) const;

private:
    struct Received {
        std::string box;
        UINT message;
        std::string line;
    };
    std::vector<Received> received_;
};

}  // namespace ptest
