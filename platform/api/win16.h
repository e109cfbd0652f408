// The Windows 3.1 programming interface as this platform provides it: the
// types, constants and functions of USER, GDI, KERNEL, the BWCC modal-box
// entry and the help engine that a small dialog program calls on.
//
// Handles are 16-bit values, as on Windows 3.1, carried in distinct pointer
// types so that the compiler keeps them apart. WPARAM is 16 bits; LPARAM is
// wide enough for a pointer, with LOWORD and HIWORD taken from its low 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types -----------------------------------------------------------

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
// Fixed at 32 bits because a host's own long may be 64; a wider LONG would push BITMAPINFOHEADER
// past the 40 bytes asserted for it.
typedef int32_t LONG;
// Unsigned and 16 bits wide, so a -1 passed as an argument arrives as 0xFFFF (65535). A receiver
// that gives -1 a meaning has to look for that value.
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;
typedef uintptr_t DWORD_PTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#define FALSE 0
#define TRUE 1
#define CALLBACK
#define WINAPI
#define FAR
#define NEAR
#define PASCAL
#define EXPORT

// Each use makes a struct type of its own and a pointer to it, so passing an HDC where an HWND is
// wanted does not compile. The pointer carries a number, not the address of such a struct, and
// must not be dereferenced.
#define DECLARE_HANDLE(name) \
    struct name##__ {        \
        int unused;          \
    };                       \
    typedef struct name##__* name

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HGLOBAL);
DECLARE_HANDLE(HLOCAL);
DECLARE_HANDLE(HCURSOR);
typedef HGLOBAL HGDIOBJ_GLOBAL;
// As a void pointer it accepts any of the typed handles without a cast, but C++ needs a cast the
// other way: the result of SelectObject or GetStockObject has to be cast to HFONT, HBRUSH and so
// on.
typedef void* HGDIOBJ;  // any GDI object handle
typedef HINSTANCE HMODULE;

// A handle's 16-bit value, and back. A dialog procedure returns a brush in
// its 32-bit result this way.
#define HANDLE_VALUE(h) ((WORD)(uintptr_t)(h))
// The cast to WORD keeps the low 16 bits, so a handle taken from a wider value comes out clean of
// whatever stood above it: 0x00050123 gives handle 0x0123.
#define MAKE_HANDLE(type, w) ((type)(uintptr_t)(WORD)(w))

// The cast to DWORD first drops the upper half of a 64-bit LPARAM, so both halves come from the
// same 32 bits: 0x12345678 gives LOWORD 0x5678 and HIWORD 0x1234.
#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
// Both halves are cut to 16 bits before they are joined; otherwise a negative low half would
// spread ones over the high half. MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
// Going through DWORD fills the upper half of a 64-bit LPARAM with zeros. Straight from the signed
// LONG, a high half of 0x8000 or more would be sign-extended into it.
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
// The result is a number dressed as a string pointer and points at no text. Code that takes such a
// name has to test it with IS_INTRESOURCE before reading characters from it.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
// True when nothing is set above the low 16 bits, so a null pointer passes too and reads as number
// 0.
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

// Red sits in the lowest byte: RGB(192, 128, 64) is 0x004080C0. Each part is cut to a byte, so 256
// wraps to 0 rather than spilling into the next colour.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// By the Windows convention right and bottom lie just outside the rectangle, so the width is right
// - left with no 1 added, and a rectangle with left equal to right is empty.
struct RECT {
    int left, top, right, bottom;
};
typedef RECT* LPRECT;
struct POINT {
    int x, y;
};
typedef POINT* LPPOINT;
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;
// BeginPaint fills this in and EndPaint needs the same structure back, so keep it unchanged
// between the two. Its hdc is good for that span and no longer.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct TEXTMETRIC {
    // The ascent plus the descent. Internal leading is already inside this height, while external
    // leading is extra space to add between lines.
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// Palettes and device-independent bitmaps, in their documented byte layouts.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
// The declared size covers one entry, so a block for n colours needs sizeof(LOGPALETTE) + (n - 1)
// * 4 bytes: 8 + 255 * 4 = 1028 for 256 colours.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow in the block
};
static_assert(sizeof(LOGPALETTE) == 8);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means that the rows are stored bottom row first. Each row is padded to a
    // multiple of 4 bytes: 13 pixels at 4 bits take 7 bytes and occupy 8.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero stands for the full table that the bit count allows, so at 4 bits per pixel it means 16
    // colours and not none. Work this out before stepping over the table to the pixels.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Eight 4-byte fields and two 2-byte ones come to 36, and biSize makes 40. The check stops the
// build if a type change or padding would keep the struct from matching a header stored in bitmap
// data.
static_assert(sizeof(BITMAPINFOHEADER) == 40);
// Blue comes first here but red comes first in PALETTEENTRY, so colours must be copied between the
// two field by field; a block copy would swap red and blue.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
// sizeof counts a single colour, so it does not give the offset of the pixels. With a 16-colour
// table they begin at 40 + 16 * 4 = 104 bytes.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // the colour table follows the header
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of the argument order in SetWindowPos
    // and MoveWindow. Use the names and not the position when filling this in.
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// A dialog procedure: nonzero when it handled the message; for the colour
// requests the brush handle it answers with.
typedef DWORD(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* FARPROC)();

// ---- Messages --------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
// The control's id is in wParam, and lParam holds its window handle in the low word and the
// notification code in the high word. BorRadio's clicked() builds it in this way; the 32-bit
// Windows layout puts the code in wParam instead.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MOUSEWHEEL 0x020A
#define WM_CANCELMODE 0x001F
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
// The control messages count up from here separately for each class, so their numbers collide:
// 0x0401 is BM_SETCHECK to a button, EM_SETSEL to an edit, LB_ADDSTRING to a list box and
// DM_SETDEFID to a dialog. Know the receiver's class before sending one.
#define WM_USER 0x0400

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_CTLCOLOR kinds, in HIWORD(lParam)
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
// BorRadio asks for its colours under this kind and not CTLCOLOR_BTN, so a dialog that colours its
// static text colours the radio captions with it.
#define CTLCOLOR_STATIC 6

// WM_NCHITTEST results
#define HTERROR (-2)
// Negative, so compare it as a signed LRESULT; cut to a WORD it becomes 65535 and no longer
// matches.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// WM_SYSCOMMAND
#define SC_SIZE 0xF000
// Windows uses the low four bits of the command itself, so mask them off before comparing: 0xF012
// & 0xFFF0 is 0xF010, a move.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

// Key states and mouse-message wParam bits
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key.
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_F12 0x7B

// ---- Window styles ---------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
// This is the top bit, so a popup's style held in a signed LONG is negative. Test styles with &
// and not by comparing their size.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// This is WS_BORDER and WS_DLGFRAME together, so a plain & is also nonzero for a window with just
// a border. To find a caption, check that (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Marks the first control of a group, which runs up to the next control that has it. Of siblings
// A, B, C, D with the bit on A and D, BorRadio's groupOthers() gives A and C for B. If no sibling
// has it, they all form one group.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// The same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP. On a child control these
// bits speak of grouping and tabbing, on a framed window of its caption buttons.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Button styles and messages
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
// The kinds are numbers and not flags: 0x09 contains the bits of BS_USERBUTTON and
// BS_DEFPUSHBUTTON. Mask with BS_TYPEMASK and compare for equality, so that 0x29, with BS_LEFTTEXT
// added, still gives 9.
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
/* The bits of a button's style that say its kind (BS_PUSHBUTTON ...). */
#define BS_TYPEMASK 0x0FL

#define BM_GETCHECK (WM_USER + 0)
// wParam is the new check state. BorRadio's clicked() sends this just to siblings whose
// WM_GETDLGCODE answer has DLGC_RADIOBUTTON, because other classes give the same number another
// meaning.
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

/* BM_GETSTATE's answer: the check state, then whether the button is drawn
   pushed in and whether it has the focus. */
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004
// The answer is a sum of bits: a BorRadio that is checked, pressed and focused returns 1 + 4 + 8 =
// 0x000D. Mask out the bit you want rather than comparing the whole value.
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5

// Static styles
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

// Edit styles and messages
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L

#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_LIMITTEXT (WM_USER + 21)

// Edit notifications, in HIWORD(lParam) of WM_COMMAND
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// A parent that looks at the control id alone would act on this code as well as on the others, so
// check the high word of lParam too.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// List box styles, messages and notifications
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_DIR (WM_USER + 14)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_OKAY 0
// Negative while 0 is a valid index, so test for it before using a result as a position, and keep
// the result signed: in a WORD it would read as item 65535.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// Scroll bars: which bar, and the WM_VSCROLL / WM_HSCROLL codes in wParam
// (LOWORD(lParam) the thumb position for the two thumb codes)
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// Dialog codes (WM_GETDLGCODE) and dialog messages
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
// BorRadio answers WM_GETDLGCODE with this and DLGC_BUTTON, 0x2040 together. Its group search
// relies on this bit, so a radio class that leaves it out would not be unchecked by its
// neighbours.
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Stands in the high word of the DM_GETDEFID answer when the low word holds a default button's id.
// Check it first, as an answer of 0 means there is no default button.
#define DC_HASDEFID 0x534B

#define IDOK 1
#define IDCANCEL 2

// Menus
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
// One of several MF_ values that are zero, with MF_ENABLED, MF_UNCHECKED and MF_BYCOMMAND. They
// cannot be tested with &; they hold when the opposing bits are clear.
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_MOUSESELECT 0x8000
// Marks the last item of a menu in a resource template. It shares its value with MF_HILITE and
// MF_CHANGE, so what the bit means depends on where the flags come from.
#define MF_END 0x0080

// SetWindowPos
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9

// Class words
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GWW_HINSTANCE (-6)
// The same index as GCW_HCURSOR: -12 is the control id to GetWindowWord and the cursor to
// GetClassWord, so the function chosen decides the meaning.
#define GWW_ID (-12)
#define GWL_STYLE (-16)

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

// System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
// BorRadio draws the caption of a disabled button in this colour instead of the text colour set in
// its device context.
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---- GDI constants ---------------------------------------------------------

#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
// Colour depth is BITSPIXEL times PLANES: a display with 1 bit per pixel on 4 planes has 16
// colours, although BITSPIXEL alone suggests 2.
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define SIZEPALETTE 104

#define TRANSPARENT 1
#define OPAQUE 2

// Needs a source, so it belongs with BitBlt; PATCOPY, DSTINVERT, BLACKNESS and WHITENESS use no
// source and suit PatBlt.
#define SRCCOPY 0x00CC0020L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

#define BI_RGB 0L
#define CBM_INIT 0x04L
#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit indexes into the selected palette in place of RGBQUADs, so it
// is half as long and the pixels start sooner.
#define DIB_PAL_COLORS 1
#define PATCOPY 0x00F00021L

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_PALETTE 15

// ---- KERNEL constants ------------------------------------------------------

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
// Strings are stored in blocks of 16, and the resource number is the block's: string 35 is entry 3
// of block 35 / 16 + 1 = 3. LoadString takes the string's own id.
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
// Take the address from LocalLock even for a fixed block: handles here hold 16 bits, too few for a
// host pointer.
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// ---- Clipboard formats -----------------------------------------------------

#define CF_TEXT 1

// ---- Help engine -----------------------------------------------------------

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_KEY 0x0101
#define HELP_SETWINPOS 0x0203

struct HELPWININFO {
    int16_t wStructSize;
    int16_t x;
    int16_t y;
    int16_t dx;
    int16_t dy;
    int16_t wMax;
    char rgchMember[2];
};
// Six 16-bit fields and two characters. A longer member name runs on past the declared array, so
// the block must be allocated larger than this size.
static_assert(sizeof(HELPWININFO) == 14);

// ---- Functions: KERNEL -----------------------------------------------------

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
int GetModuleFileName(HINSTANCE instance, LPSTR fileName, int size);

// The result says where the resource is and is not memory. It goes to LoadResource, whose handle
// goes to LockResource for the bytes; SizeofResource takes this HRSRC, while GlobalSize takes the
// loaded handle.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
void* LockResource(HGLOBAL resource);
BOOL UnlockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
// The size in bytes of a global memory block or a loaded resource; 0 for a
// handle that is neither.
DWORD GlobalSize(HGLOBAL memory);
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL memory);
BOOL LocalUnlock(HLOCAL memory);
HLOCAL LocalFree(HLOCAL memory);

// ---- Functions: USER -------------------------------------------------------

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR text, int max);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// Runs the receiver's procedure before returning, and that code may destroy windows. BorRadio's
// clicked() looks its own window up again after its sends for this reason.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point at a local variable that may be
// gone by then.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Returns 0 when it takes WM_QUIT, which is what ends a message loop.
BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last);
BOOL PeekMessage(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL ShowWindow(HWND window, int show);
BOOL DestroyWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDesktopWindow();
HWND GetActiveWindow();
HWND GetFocus();
HWND SetFocus(HWND window);
HWND GetCapture();
HWND SetCapture(HWND window);
void ReleaseCapture();
// In screen coordinates, whereas GetClientRect measures from the client area's own corner and so
// has left and top at 0.
void GetWindowRect(HWND window, LPRECT rect);
void GetClientRect(HWND window, LPRECT rect);
void ClientToScreen(HWND window, LPPOINT point);
void ScreenToClient(HWND window, LPPOINT point);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR text, int max);
int GetWindowTextLength(HWND window);
LONG GetWindowLong(HWND window, int index);
WORD GetWindowWord(HWND window, int index);
WORD GetClassWord(HWND window, int index);
WORD SetClassWord(HWND window, int index, WORD value);
int GetSystemMetrics(int index);
DWORD GetSysColor(int index);
void MessageBeep(UINT type);
int GetKeyState(int key);
UINT SetTimer(HWND window, UINT id, UINT interval, void* callback);
BOOL KillTimer(HWND window, UINT id);

// The clipboard holds CF_TEXT: Windows-1252 text ending in a zero, its
// lines ended by CR LF. SetClipboardData takes over the global memory block
// it is given; GetClipboardData's block stays the clipboard's.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Open the clipboard, empty it, set the data and close it, in that order. Once this succeeds the
// caller must neither free nor write to the block.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// A null rect means the whole client area. Pass FALSE for erase when the paint code fills the
// background itself, as BorRadio's does, to avoid a flicker.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void UpdateWindow(HWND window);
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
// Must follow every BeginPaint, even when nothing was drawn; BorShade's paint() calls it outside
// its test for a usable surface.
void EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// The standard scroll bars of a window (SB_VERT: WS_VSCROLL). An empty
// range (min equal to max) hides the bar.
void SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* min, int* max);
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND window, int bar);

HMENU GetSystemMenu(HWND window, BOOL revert);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// With MF_POPUP, idNewItem is the popup's HMENU and newItem its title.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, LPCSTR newItem);
int GetMenuItemCount(HMENU menu);
BOOL DestroyMenu(HMENU menu);

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

void SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL PtInRect(const RECT* rect, POINT point);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
// Draws nothing and instead adjusts the rectangle to the size the text needs, so pass a copy if
// the original is still wanted.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// ---- Functions: GDI --------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
#define PS_SOLID 0
#define PS_DOT 2
#define PS_NULL 5
HGDIOBJ GetStockObject(int object);
// Returns the object it replaces. Keep that and select it back before deleting your own object,
// which must not be in a device context at that moment.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
DWORD SetBrushOrg(HDC dc, int x, int y);
DWORD GetBrushOrg(HDC dc);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// Packs the width in the low word and the height in the high word, so take them apart with LOWORD
// and HIWORD.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
int GetDeviceCaps(HDC dc, int index);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
HDC CreateCompatibleDC(HDC dc);
// Pass the window's device context and not a fresh memory one, which starts with a monochrome
// bitmap and would yield another.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// For contexts made by CreateCompatibleDC; one from GetDC goes back through ReleaseDC.
BOOL DeleteDC(HDC dc);

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Selecting alone does not change the display's colours; call RealizePalette afterwards and before
// drawing.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);

// ---- BWCC ------------------------------------------------------------------

// The BWCC library's modal-box entry: DialogBox's arguments and result.
int BWCCDialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc);

// ---- Help engine -----------------------------------------------------------

// data carries a pointer for HELP_KEY and HELP_SETWINPOS, so it is as wide
// as a pointer here.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD_PTR data);

// ---- The program's entry point ---------------------------------------------

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
