// The dialog manager: boxes made from templates, their modal runs, the
// default handling of dialog messages and the keyboard interface.
#pragma once

#include <functional>

#include "platform/user/windows/system.h"

namespace user {

// Makes a dialog from the template and sends WM_INITDIALOG; 0 on failure.
WORD createDialog(HINSTANCE instance, LPCSTR templateName, WORD owner, DLGPROC proc, LPARAM param);
// The same from a template in memory, such as the platform's own boxes;
// name is what the box reports as its template's name.
struct DialogTemplate;
WORD createDialogFrom(const DialogTemplate& t, const std::string& name, HINSTANCE instance, WORD owner, DLGPROC proc,
                      LPARAM param);
// Runs the dialog modally over its owner until EndDialog or a quit request.
int runModal(WORD dialog, WORD owner);
// Runs the dialog over its owner, disabled meanwhile, without a loop of its
// own: whichever message loop runs serves it, its dialog keys included, so
// that modal loops opened meanwhile do not nest inside it and it may end
// before or after them. Once it has ended (or has been destroyed, with the
// result 0) it is destroyed, and then done is called with its result. A
// program in Windows 3.1 with a box of its own, such as the help engine,
// runs its boxes so.
void runBeside(WORD dialog, WORD owner, std::function<void(int result)> done);

bool isDialog(const Window& w);
Window* dialogOf(Window* control);  // the dialog a control sits in
// After every focus change: a push button with the focus is the default for
// the time; elsewhere in the box the template's default comes back.
void dialogFocusChanged(Window* newFocus);

void registerDialogClass();

}  // namespace user
