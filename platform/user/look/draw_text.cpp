// DrawText: text laid out in a rectangle, with line breaks, alignment and
// mnemonic underlines.
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/system.h"

using namespace user;

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    if (!dc || !text || !rect) return 0;
    size_t n = count < 0 ? std::strlen(text) : size_t(count);
    const gdi::FontFace& font = gdi::faceOf(*dc);
    int width = rect->right - rect->left;
    // The system's layout keeps its capacity from text to text; a DC drawn
    // into with no system running lays out on its own.
    TextLayout own;
    TextLayout& layout = hasSystem() ? sys().textLayout : own;
    breakLines(font, std::string_view(text, n), width, format, layout);
    int height = int(layout.lines.size()) * font.height;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : layout.lines) widest = std::max(widest, gdi::textWidth(font, layout.line(l)));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - font.height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - font.height;
    gdi::Painter p(*dc);
    if (!(format & DT_NOCLIP)) p.clipTo({rect->left, rect->top, rect->right, rect->bottom});
    const gdi::Pixel bg = gdi::toPixel(dc->bkColor);
    for (const TextLine& l : layout.lines) {
        std::string_view line = layout.line(l);
        int w = gdi::textWidth(font, line);
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        p.text(x, y, font, line, l.underline, dc->textColor, dc->bkMode == OPAQUE ? &bg : nullptr);
        y += font.height;
    }
    return height;
}
