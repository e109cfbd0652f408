// Everything the platform holds while a program runs, in one object: USER's
// System, GDI's objects and DCs, KERNEL's handles, module and resources, and
// the help engine. platform::run makes one for each run and its destructor
// lets all of it go, so nothing is left for the next run. Each layer reaches
// its part through its own accessor (user::sys(), gdi::objects(),
// kernel::handles(), ...), which go through state(). It is declared among
// KERNEL's headers, naming the upper layers' parts without their headers, so
// that every layer can reach it; it is made, with StateScope, by the run
// above them all (platform/state.cpp).
#pragma once

#include <memory>

namespace host {
class Host;
}
namespace kernel {
class HandleSpace;
struct ModuleState;
struct ResourceRegistry;
}  // namespace kernel
namespace gdi {
class ObjectTable;
struct DcTable;
}  // namespace gdi
namespace help {
struct Engine;
}
namespace user {
class System;
}

namespace platform {

class State {
public:
    // KERNEL, GDI and the help engine without USER's System: for code that
    // draws or reads resources with no screen and no host.
    State();
    // All of it, USER included, on a screen of that size shown by the host.
    State(host::Host& host, int width, int height);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Declared in the order they are made; they go in the reverse order, so
    // the handle space outlives everything that gives handles back to it.
    std::unique_ptr<kernel::HandleSpace> handles;
    std::unique_ptr<kernel::ModuleState> module;
    std::unique_ptr<kernel::ResourceRegistry> resources;
    std::unique_ptr<gdi::ObjectTable> objects;
    std::unique_ptr<gdi::DcTable> dcs;
    std::unique_ptr<help::Engine> help;
    std::unique_ptr<user::System> system;  // null without a host
};

// The one State; there must be one (a run, or a StateScope). KERNEL keeps
// which one it is; the State itself is made by the run, above every layer.
State& state();
bool hasState();
// Makes next the State and gives back the one it was: StateScope's alone.
State* makeCurrent(State* next);

// Makes the State for as long as it lives; the one it hides, if any, is the
// State again when it ends.
class StateScope {
public:
    StateScope();
    StateScope(host::Host& host, int width, int height);
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

    State& get() { return *state_; }

private:
    std::unique_ptr<State> state_;
    State* previous_;
};

}  // namespace platform
