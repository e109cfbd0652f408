// The Windows 3.1 look in one place: window frames, bevels, push-button
// faces, the scroll bar's parts and the caption boxes, menu check marks,
// and BWCC's radio diamonds and shades. Each draws through a painter in its
// coordinates; the controls and the frame decide where, this file how.
#pragma once

#include "platform/gdi/painter.h"
#include "platform/geometry.h"

namespace user {

// A frame border thickness pixels deep around whole (a top-level window's
// rectangle in its own coordinates): fill between two black outlines, with
// the notches that mark where the corner sizing zones end when sizing is
// given (zone: the corner zone's length along each edge).
void drawThickBorder(gdi::Painter& p, const geom::Rect& whole, int thickness, COLORREF fill, int zone);
// A one-pixel black outline.
void drawThinBorder(gdi::Painter& p, const geom::Rect& whole);

// A push-button face in r: black rounded frame (thicker when it is the
// default), white highlight and grey shadow, or the pressed look.
void drawButtonFace(gdi::Painter& p, const geom::Rect& r, bool isDefault, bool pressed);
// The parts of r that drawButtonFace leaves as they were, which the button
// fills with its background: the four corner pixels, or all of r when it is
// too small for a face. Returns how many of gaps it set.
int buttonFaceGaps(const geom::Rect& r, geom::Rect (&gaps)[4]);
// The dotted focus frame of a push button in r whose caption's text cells
// cover text: a pixel clear of the text all round, below the cells too
// where the face has room for it (descenders and the mnemonic's underline
// reach the cells' last row); on the face inside the bevel, cut off there
// when the button is too small for it.
geom::Rect buttonFocusFrame(const geom::Rect& r, const geom::Rect& text);
// How much wider and taller than its caption's text a push button must be
// for that frame to stand whole on its face with a pixel of face all round
// it; a caption centred in a button this size or larger has it.
constexpr int buttonCaptionRoomX = 14, buttonCaptionRoomY = 13;

// The caption's system-menu box (inverted while its menu is open), its
// minimise box, and its maximise box: an arrow up, or on a maximised window
// the restore box, an arrow up over an arrow down.
void drawSysMenuBox(gdi::Painter& p, const geom::Rect& box, bool menuOpen);
void drawMinimizeBox(gdi::Painter& p, const geom::Rect& box, bool pressed);
void drawMaximizeBox(gdi::Painter& p, const geom::Rect& box, bool pressed, bool maximized);

// A vertical scroll bar's parts, from bar's left line to its right edge:
// the arrows above trackTop and below trackBottom, the track, and the thumb
// with its face thumbFace rows from thumbTop when thumb is set. pressed is
// the SB_* code of the part held down, or -1.
struct ScrollBarLook {
    geom::Rect bar;
    int trackTop, trackBottom;
    bool thumb;
    int thumbTop, thumbFace;
    int pressed;
};
void drawVerticalBar(gdi::Painter& p, const ScrollBarLook& look);

// A menu item's check mark, its corner at (x, y).
void drawCheckMark(gdi::Painter& p, int x, int y, COLORREF color);

// BWCC's radio diamond, radius pixels from its middle, its top tip at
// (left + radius, top): raised or sunken, with a black dot when checked.
void drawDiamond(gdi::Painter& p, int left, int top, int radius, bool sunken, bool dot);
// BWCC's shades: a recessed panel (filled with the face colour when fill is
// set), and a divider dip down or across the middle of r.
void drawShadePanel(gdi::Painter& p, const geom::Rect& r, bool fill);
void drawDip(gdi::Painter& p, const geom::Rect& r, bool vertical);

}  // namespace user
