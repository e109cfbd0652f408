// Which State the layers reach. The pointer lives in the lowest layer, so
// every layer finds the run's State without linking the run that makes it.
#include <utility>

#include "platform/state.h"

namespace platform {
namespace {

State* current = nullptr;

}  // namespace

State& state() { return *current; }
bool hasState() { return current != nullptr; }
State* makeCurrent(State* next) { return std::exchange(current, next); }

}  // namespace platform
