// The BWCC library's modal-box entry. It runs a box as DialogBox does.
#include "win16.h"

int BWCCDialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc) {
    return DialogBox(instance, templateName, parent, dialogProc);
}
