/*
 * Looks a name up in a fixed table of style constants and dialog ids and gives its 32-bit value. A
 * macro fills the table, taking key and value from the same identifier, so adding a constant needs
 * one line. The values come from win16.h and, for combo boxes and scroll bars, from rc/symbols.h.
 */
#include "rc/symbols.h"

#include <map>

#include "win16.h"

namespace rc {
namespace {

// The # operator keeps the identifier as spelled while the cast uses its value, so
// SYMBOL(CBS_SORT) becomes { "CBS_SORT", uint32_t(0x0100) }. The cast also lets constants of other
// integer types into the braces without a narrowing error.
#define SYMBOL(name) \
    { #name, uint32_t(name) }

// Built on the first call and kept from then on, so a lookup does not depend on the order in which
// static objects are initialized.
const std::map<std::string, uint32_t>& symbols() {
    static const std::map<std::string, uint32_t> table{
        SYMBOL(WS_OVERLAPPED),
        SYMBOL(WS_POPUP),
        SYMBOL(WS_CHILD),
        SYMBOL(WS_MINIMIZE),
        SYMBOL(WS_VISIBLE),
        SYMBOL(WS_DISABLED),
        SYMBOL(WS_CLIPSIBLINGS),
        SYMBOL(WS_CLIPCHILDREN),
        SYMBOL(WS_MAXIMIZE),
        SYMBOL(WS_CAPTION),
        SYMBOL(WS_BORDER),
        SYMBOL(WS_DLGFRAME),
        SYMBOL(WS_VSCROLL),
        SYMBOL(WS_HSCROLL),
        SYMBOL(WS_SYSMENU),
        SYMBOL(WS_THICKFRAME),
        SYMBOL(WS_GROUP),
        SYMBOL(WS_TABSTOP),
        SYMBOL(WS_MINIMIZEBOX),
        SYMBOL(WS_MAXIMIZEBOX),
        SYMBOL(WS_POPUPWINDOW),
        SYMBOL(DS_ABSALIGN),
        SYMBOL(DS_SYSMODAL),
        SYMBOL(DS_LOCALEDIT),
        SYMBOL(DS_SETFONT),
        SYMBOL(DS_MODALFRAME),
        SYMBOL(DS_NOIDLEMSG),
        SYMBOL(BS_PUSHBUTTON),
        SYMBOL(BS_DEFPUSHBUTTON),
        SYMBOL(BS_CHECKBOX),
        SYMBOL(BS_AUTOCHECKBOX),
        SYMBOL(BS_RADIOBUTTON),
        SYMBOL(BS_3STATE),
        SYMBOL(BS_AUTO3STATE),
        SYMBOL(BS_GROUPBOX),
        SYMBOL(BS_USERBUTTON),
        SYMBOL(BS_AUTORADIOBUTTON),
        SYMBOL(BS_OWNERDRAW),
        SYMBOL(BS_LEFTTEXT),
        SYMBOL(SS_LEFT),
        SYMBOL(SS_CENTER),
        SYMBOL(SS_RIGHT),
        SYMBOL(SS_ICON),
        SYMBOL(SS_BLACKRECT),
        SYMBOL(SS_GRAYRECT),
        SYMBOL(SS_WHITERECT),
        SYMBOL(SS_BLACKFRAME),
        SYMBOL(SS_GRAYFRAME),
        SYMBOL(SS_WHITEFRAME),
        SYMBOL(SS_SIMPLE),
        SYMBOL(SS_LEFTNOWORDWRAP),
        SYMBOL(SS_NOPREFIX),
        SYMBOL(ES_LEFT),
        SYMBOL(ES_CENTER),
        SYMBOL(ES_RIGHT),
        SYMBOL(ES_MULTILINE),
        SYMBOL(ES_UPPERCASE),
        SYMBOL(ES_LOWERCASE),
        SYMBOL(ES_PASSWORD),
        SYMBOL(ES_AUTOVSCROLL),
        SYMBOL(ES_AUTOHSCROLL),
        SYMBOL(ES_NOHIDESEL),
        SYMBOL(ES_READONLY),
        SYMBOL(LBS_NOTIFY),
        SYMBOL(LBS_SORT),
        SYMBOL(LBS_NOREDRAW),
        SYMBOL(LBS_NOINTEGRALHEIGHT),
        SYMBOL(LBS_STANDARD),
        SYMBOL(CBS_SIMPLE),
        SYMBOL(CBS_DROPDOWN),
        SYMBOL(CBS_DROPDOWNLIST),
        SYMBOL(CBS_AUTOHSCROLL),
        SYMBOL(CBS_SORT),
        SYMBOL(CBS_HASSTRINGS),
        SYMBOL(SBS_HORZ),
        SYMBOL(SBS_VERT),
        SYMBOL(IDOK),
        SYMBOL(IDCANCEL),
    };
    return table;
}

#undef SYMBOL

}  // namespace

// The match is exact and case-sensitive. Callers must test the optional, not the number:
// "SBS_HORZ" gives a present 0, an unknown name gives nullopt.
std::optional<uint32_t> builtInSymbol(const std::string& name) {
    auto it = symbols().find(name);
    if (it == symbols().end()) return std::nullopt;
    return it->second;
}

}  // namespace rc
