// Icons: loaded from the resources, drawn with their masks, and the
// program's count of those it holds.
#pragma once

namespace user {

int programIconCount();

}  // namespace user
