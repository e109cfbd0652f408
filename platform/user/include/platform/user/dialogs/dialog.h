// The dialog manager: boxes made from templates, their modal runs, the
// default handling of dialog messages and the keyboard interface.
#pragma once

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

bool isDialog(const Window& w);
Window* dialogOf(Window* control);  // the dialog a control sits in
// After every focus change: a push button with the focus is the default for
// the time; elsewhere in the box the template's default comes back.
void dialogFocusChanged(Window* newFocus);

void registerDialogClass();

}  // namespace user
