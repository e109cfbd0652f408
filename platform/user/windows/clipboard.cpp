// The clipboard calls: text only (CF_TEXT), handed to the host when the
// clipboard closes and read from it when asked for.
#include <cstring>

#include "platform/user/windows/system.h"

using namespace user;

namespace {

Clipboard& board() { return sys().clipboard; }

// A block of global memory holding text and its terminating zero.
HGLOBAL textBlock(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GHND, DWORD(text.size() + 1));
    if (char* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, text.data(), text.size());
        GlobalUnlock(block);
    }
    return block;
}

}  // namespace

BOOL OpenClipboard(HWND) {
    if (board().open) return FALSE;
    board().open = true;
    board().changed = false;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = board();
    if (!c.open) return FALSE;
    if (c.changed) sys().host.setClipboardText(c.text);
    for (HGLOBAL block : c.blocks) GlobalFree(block);
    c.blocks.clear();
    c.text.clear();
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = board();
    if (!c.open) return FALSE;
    c.text.clear();
    c.changed = true;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
    Clipboard& c = board();
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!c.open || format != CF_TEXT || !bytes) return nullptr;
    // The text ends at its zero, or at the block's end when it has none.
    c.text.assign(bytes, strnlen(bytes, GlobalSize(data)));
    GlobalUnlock(data);
    c.changed = true;
    c.blocks.push_back(data);
    return data;
}

HGLOBAL GetClipboardData(UINT format) {
    Clipboard& c = board();
    if (!c.open || format != CF_TEXT) return nullptr;
    std::string text = c.changed ? c.text : sys().host.clipboardText();
    if (text.empty()) return nullptr;
    HGLOBAL block = textBlock(text);
    if (block) c.blocks.push_back(block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT) return FALSE;
    const Clipboard& c = board();
    return !(c.open && c.changed ? c.text : sys().host.clipboardText()).empty();
}
