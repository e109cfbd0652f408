// Line ends between the platform, whose text ends its lines in CR LF, and
// the desktop around it: LF on Linux and the web, CR LF on Windows.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The platform's text with the desktop's line ends: each CR LF becomes LF,
// except on Windows, where the text is kept as it is.
std::string toDesktopLineEnds(std::string_view text);

// The desktop's text with the platform's line ends: each LF without a CR
// before it becomes CR LF.
std::string toPlatformLineEnds(std::string_view text);

}  // namespace host
