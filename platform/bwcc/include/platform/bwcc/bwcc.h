// The BWCC custom controls: BorRadio (automatic radio buttons drawn as
// diamonds), BorShade (recessed group panels and divider dips) and BorStatic
// (labels on the grey). Each class lives in a file of its own.
#pragma once

namespace bwcc {

void registerRadioClass();
void registerShadeClass();
void registerStaticClass();

// Registers the three classes under the names the templates give them.
inline void registerClasses() {
    registerRadioClass();
    registerShadeClass();
    registerStaticClass();
}

}  // namespace bwcc
