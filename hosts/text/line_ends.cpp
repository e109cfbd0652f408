/*
 * Converts line ends in one pass over the bytes, leaving a lone CR as it is.
 */
#include "text/line_ends.h"

namespace host {

std::string toDesktopLineEnds(std::string_view text) {
#ifdef _WIN32
    return std::string(text);
#else
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
#endif
}

std::string toPlatformLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF that already follows a CR gets no second one, so converting twice changes nothing.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace host
