// Icons: loaded from the resources, drawn with their masks, and the
// program's count of those it holds.
#pragma once

#include "platform/gdi/dib.h"
#include "win16.h"

namespace user {

const gdi::IconImage* findIcon(WORD handle);  // null when the handle is no icon

int programIconCount();

}  // namespace user
