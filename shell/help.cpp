/* Help: the help file's path beside the program, keyword help, and the
   placing of the help window. */
#include <cstring>

#include "demo1.h"

void MakeHelpPathName(char* szFileName) {
    /* The path again in full, to tell whether the 143 characters taken below
       cut it inside a folder's name: then the folder left in szFileName is
       an outer one, and a help file found there would not be this program's.
       The buffer holds the 143 characters and a whole name after them, so a
       path longer than it still shows a separator past the cut. */
    char szFullName[144 + 256];
    int nFullLen = GetModuleFileName(hInst, szFullName, sizeof szFullName);
    int nFileNameLen = GetModuleFileName(hInst, szFileName, 144);
    bool cutInFolder = nFullLen > nFileNameLen && strpbrk(szFullName + nFileNameLen, "\\:/") != NULL;
    char* pcFileName = szFileName + nFileNameLen;
    bool found = false;
    while (pcFileName > szFileName) {
        if (*pcFileName == '\\' || *pcFileName == ':' || *pcFileName == '/') {
            *(pcFileName + 1) = '\0';
            found = true;
            break;
        }
        nFileNameLen--;
        pcFileName--;
    }
    /* With no directory in the path the help file is looked for by its
       name alone; the path's own characters would not leave room for it. */
    if (!found) {
        szFileName[0] = '\0';
        nFileNameLen = 0;
    }
    if (nFileNameLen + 13 < 144 && !cutInFolder) strcat(szFileName, "TOLVANE.HLP");
    else
        strcat(szFileName, "?");
}

void DoHelp(HWND hwnd, const char* keyword) {
    char path[145];
    MakeHelpPathName(path);
    WinHelp(hwnd, path, HELP_KEY, reinterpret_cast<DWORD_PTR>(keyword));
}

void SetHelpSize(HWND hwnd) {
    static HELPWININFO helpinfo;
    char path[145];
    memset(&helpinfo, 0, sizeof helpinfo);
    helpinfo.wStructSize = 14;
    helpinfo.x = 10;
    helpinfo.y = 10;
    helpinfo.dx = 652;
    helpinfo.dy = 1004;
    MakeHelpPathName(path);
    WinHelp(hwnd, path, HELP_SETWINPOS, reinterpret_cast<DWORD_PTR>(&helpinfo));
}
