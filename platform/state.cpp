#include "platform/state.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/help/engine.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource_registry.h"
#include "platform/user/windows/system.h"

namespace platform {

State::State()
    : handles(std::make_unique<kernel::HandleSpace>()),
      module(std::make_unique<kernel::ModuleState>()),
      resources(std::make_unique<kernel::ResourceRegistry>()),
      objects(std::make_unique<gdi::ObjectTable>()),
      dcs(std::make_unique<gdi::DcTable>()),
      help(std::make_unique<help::Engine>()) {}

State::State(host::Host& host, int width, int height) : State() {
    system = std::make_unique<user::System>(host, width, height);
}

// The System goes first: its windows give their handles back as it goes.
State::~State() { system.reset(); }

StateScope::StateScope() : state_(std::make_unique<State>()), previous_(makeCurrent(state_.get())) {}

StateScope::StateScope(host::Host& host, int width, int height)
    : state_(std::make_unique<State>(host, width, height)), previous_(makeCurrent(state_.get())) {}

// The State goes while it is still the current one: what it releases on its
// way out reaches the handle space through state().
StateScope::~StateScope() {
    state_.reset();
    makeCurrent(previous_);
}

}  // namespace platform
