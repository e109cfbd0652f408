// The window classes of the controls that USER provides.
#pragma once

namespace user {

void registerButtonClass();
void registerStaticClass();
void registerListBoxClass();
void registerEditClass();
void registerDesktopClass();

}  // namespace user
