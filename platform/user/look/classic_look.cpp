#include "platform/user/look/classic_look.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/objects.h"
#include "platform/user/look/draw.h"

namespace user {
namespace {

// Shared by buttonFaceGaps and drawButtonFace, so both agree on when no face is drawn. The limit
// must stay the same for the two.
bool tooSmallForFace(const geom::Rect& r) { return r.width() < 4 || r.height() < 4; }

// A raised bevel filled with the face colour, two pixels of shadow at the
// bottom and right; pressed, the face with a line of shadow at the top and left.
void drawRaised(gdi::Painter& p, const geom::Rect& r) {
    const gdi::Pixel light = sysPixel(COLOR_BTNHIGHLIGHT), shadow = sysPixel(COLOR_BTNSHADOW);
    // The face goes down first and the shadow last, as the lines overlap. For {0,0,10,10} the
    // highlight covers x 0 to 8 on row 0 and y 0 to 8 in column 0; shadow takes row 9 and column 9
    // whole, then row 8 and column 8 from 1 on. That gives the shadow its diagonal step at the two
    // shared corners.
    p.fill(r, sysPixel(COLOR_BTNFACE));
    p.fill({r.left, r.top, r.right - 1, r.top + 1}, light);
    p.fill({r.left, r.top, r.left + 1, r.bottom - 1}, light);
    p.fill({r.left, r.bottom - 1, r.right, r.bottom}, shadow);
    p.fill({r.left + 1, r.bottom - 2, r.right, r.bottom - 1}, shadow);
    p.fill({r.right - 1, r.top, r.right, r.bottom}, shadow);
    p.fill({r.right - 2, r.top + 1, r.right - 1, r.bottom}, shadow);
}

void drawPressed(gdi::Painter& p, const geom::Rect& r) {
    const gdi::Pixel shadow = sysPixel(COLOR_BTNSHADOW);
    p.fill(r, sysPixel(COLOR_BTNFACE));
    p.fill({r.left, r.top, r.right, r.top + 1}, shadow);
    p.fill({r.left, r.top, r.left + 1, r.bottom}, shadow);
}

void drawBevel(gdi::Painter& p, const geom::Rect& r, bool pressed) {
    if (pressed) drawPressed(p, r);
    else
        drawRaised(p, r);
}

}  // namespace

// The corner marks are measured from 0,0 and not from whole.left and whole.top, so whole has to
// start at the painter's origin. The fill covers the interior as well, so anything inside the
// border must be drawn afterwards.
void drawThickBorder(gdi::Painter& p, const geom::Rect& whole, int thickness, COLORREF fill, int zone) {
    const gdi::Pixel black = sysPixel(COLOR_WINDOWFRAME);
    p.fill(whole, gdi::toPixel(fill));
    p.frame(whole, black);
    // The second frame is the innermost line of the border: with thickness 4 and a width of 100 it
    // stands at x 3 and 96, leaving two pixels of fill between the lines.
    p.frame(whole.inflate(-(thickness - 1), -(thickness - 1)), black);
    if (zone <= 0) return;
    const int w = whole.width(), h = whole.height();
    // Marks that set off the corners, mirrored so both ends are equally long: with w 100 and zone
    // 20 they stand at x 20 and 79, each with 20 pixels outside it. A zone of 0 or less draws
    // none.
    for (int x : {zone, w - zone - 1}) {
        p.fill({x, 0, x + 1, thickness}, black);
        p.fill({x, h - thickness, x + 1, h}, black);
    }
    for (int y : {zone, h - zone - 1}) {
        p.fill({0, y, thickness, y + 1}, black);
        p.fill({w - thickness, y, w, y + 1}, black);
    }
}

void drawThinBorder(gdi::Painter& p, const geom::Rect& whole) { p.frame(whole, sysPixel(COLOR_WINDOWFRAME)); }

// Reports the pixels drawButtonFace leaves untouched, for the caller to fill with its background:
// the four corners, or the whole rectangle when it is too small for a face. The result is the
// number of entries set; the others keep their old contents.
int buttonFaceGaps(const geom::Rect& r, geom::Rect (&gaps)[4]) {
    if (tooSmallForFace(r)) {
        gaps[0] = r;
        return 1;
    }
    gaps[0] = {r.left, r.top, r.left + 1, r.top + 1};
    gaps[1] = {r.right - 1, r.top, r.right, r.top + 1};
    gaps[2] = {r.left, r.bottom - 1, r.left + 1, r.bottom};
    gaps[3] = {r.right - 1, r.bottom - 1, r.right, r.bottom};
    return 4;
}

void drawButtonFace(gdi::Painter& p, const geom::Rect& r, bool isDefault, bool pressed) {
    if (tooSmallForFace(r)) return;
    const gdi::Pixel black = sysPixel(COLOR_WINDOWFRAME);
    // Frame with its corner pixels left out, for the rounded look.
    p.fill({r.left + 1, r.top, r.right - 1, r.top + 1}, black);
    p.fill({r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, black);
    p.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, black);
    p.fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, black);
    // The bevel takes what the frames leave. A default button has a second, full frame inside the
    // first, so a 20-pixel-wide face has a bevel 18 wide normally and 16 wide as the default.
    geom::Rect in = r.inflate(-1, -1);
    if (isDefault) {
        p.frame(in, black);
        in = in.inflate(-1, -1);
    }
    drawBevel(p, in, pressed);
}

geom::Rect buttonFocusFrame(const geom::Rect& r, const geom::Rect& text) {
    // The row below the text's cells only where the face has it to spare
    // above the bevel; else the frame keeps to the cells rather than the bevel.
    const int bottom = std::max(text.bottom + 1, std::min(text.bottom + 2, r.bottom - 5));
    // Inside the default button's black frame and bevel, four pixels deep.
    return geom::intersect({text.left - 2, text.top - 1, text.right + 2, bottom}, r.inflate(-4, -4));
}

void drawSysMenuBox(gdi::Painter& p, const geom::Rect& box, bool menuOpen) {
    p.fill(box, sysPixel(COLOR_BTNFACE));
    const int cx = box.left + box.width() / 2, cy = box.top + box.height() / 2;
    // A bar 12 wide and 3 high. In an 18 by 18 box at 0,0 the centre is 9,9 and the bar
    // {3,7,15,10}. The shadow is drawn first, one pixel down and right, so the bar covers all but
    // its edge; the highlight is the single line of 10 pixels inside.
    const geom::Rect bar{cx - 6, cy - 2, cx + 6, cy + 1};
    p.fill(bar.offset(1, 1), sysPixel(COLOR_BTNSHADOW));
    p.fill(bar, sysPixel(COLOR_WINDOWFRAME));
    p.fill(bar.inflate(-1, -1), sysPixel(COLOR_BTNHIGHLIGHT));
    // Inverting comes last so that it turns the bar over together with the face.
    if (menuOpen) p.invert(box);
}

void drawMinimizeBox(gdi::Painter& p, const geom::Rect& box, bool pressed) {
    drawBevel(p, box, pressed);
    const int shift = pressed ? 1 : 0;
    // A triangle pointing down, its rows 7, 5, 3 and 1 pixels wide. The pixel taken off the centre
    // makes up for the bevel, which has one light line at the left but two of shadow at the right.
    const int cx = box.left + box.width() / 2 - 1 + shift, top = box.top + 7 + shift;
    for (int row = 0; row < 4; ++row)
        p.fill({cx - 3 + row, top + row, cx + 4 - row, top + row + 1}, sysPixel(COLOR_BTNTEXT));
}

void drawMaximizeBox(gdi::Painter& p, const geom::Rect& box, bool pressed, bool maximized) {
    drawBevel(p, box, pressed);
    const int shift = pressed ? 1 : 0;
    const int cx = box.left + box.width() / 2 - 1 + shift;
    auto arrow = [&](int top, bool up) {
        for (int row = 0; row < 4; ++row) {
            // Half the row's width, without the middle pixel: 0, 1, 2, 3 pointing up and 3, 2, 1,
            // 0 pointing down.
            const int half = up ? row : 3 - row;
            p.fill({cx - half, top + row, cx + half + 1, top + row + 1}, sysPixel(COLOR_BTNTEXT));
        }
    };
    if (maximized) {
        // The two arrows fill rows 3 to 6 and 9 to 12 of the box, back to back with two rows of
        // face between them.
        arrow(box.top + 3 + shift, true);
        arrow(box.top + 9 + shift, false);
    } else {
        arrow(box.top + 6 + shift, true);
    }
}

namespace {

// An arrow button's face with its glyph: a head four rows deep on a stem.
void drawArrow(gdi::Painter& p, const geom::Rect& face, bool up, bool pressed) {
    drawBevel(p, face, pressed);
    constexpr int rows = 7, headRows = 4;
    const int shift = pressed ? 1 : 0;
    const int cx = face.left + (face.width() - 1) / 2 + shift;
    const int top = face.top + (face.height() - rows) / 2 + shift;
    for (int row = 0; row < rows; ++row) {
        // Rows are counted from the tip, so one rule serves both directions. The half widths 0, 1,
        // 2, 3, 1, 1, 1 give a head 1, 3, 5 and 7 pixels wide and a stem of 3; pointing down, the
        // same rows come in reverse.
        const int fromPoint = up ? row : rows - 1 - row;
        const int half = fromPoint < headRows ? fromPoint : 1;
        p.fill({cx - half, top + row, cx + half + 1, top + row + 1}, sysPixel(COLOR_BTNTEXT));
    }
}

}  // namespace

void drawVerticalBar(gdi::Painter& p, const ScrollBarLook& l) {
    const geom::Rect& bar = l.bar;
    const gdi::Pixel black = sysPixel(COLOR_WINDOWFRAME);
    auto line = [&](int y) { p.fill({bar.left, y, bar.right, y + 1}, black); };
    p.fill({bar.left, bar.top, bar.left + 1, bar.bottom}, black);
    // The arrow faces end where the black lines at trackTop - 1 and trackBottom begin, so the
    // track itself is trackTop up to but not including trackBottom. With nothing held, l.pressed
    // must match none of the scroll codes compared here.
    drawArrow(p, {bar.left + 1, bar.top, bar.right, l.trackTop - 1}, true, l.pressed == SB_LINEUP);
    line(l.trackTop - 1);
    line(l.trackBottom);
    drawArrow(p, {bar.left + 1, l.trackBottom + 1, bar.right, bar.bottom}, false, l.pressed == SB_LINEDOWN);
    const geom::Rect track{bar.left + 1, l.trackTop, bar.right, l.trackBottom};
    p.fill(track, sysPixel(COLOR_SCROLLBAR));
    if (!l.thumb) return;
    // A held page area shows inverted between the thumb and its arrow.
    if (l.pressed == SB_PAGEUP) p.invert({track.left, track.top, track.right, l.thumbTop - 1});
    if (l.pressed == SB_PAGEDOWN) p.invert({track.left, l.thumbTop + l.thumbFace + 1, track.right, track.bottom});
    line(l.thumbTop - 1);
    line(l.thumbTop + l.thumbFace);
    drawRaised(p, {track.left, l.thumbTop, track.right, l.thumbTop + l.thumbFace});
}

// Two strokes, each two pixels high: three columns going down from x, then five going up, meeting
// at the bottom in columns x + 2 and x + 3. The mark covers x to x + 7 and y - 3 to y + 2.
void drawCheckMark(gdi::Painter& p, int x, int y, COLORREF color) {
    const gdi::Pixel ink = gdi::toPixel(color);
    for (int k = 0; k < 3; ++k) p.fill({x + k, y + k - 1, x + k + 1, y + k + 1}, ink);
    for (int k = 0; k < 5; ++k) p.fill({x + 3 + k, y + 1 - k, x + 4 + k, y + 3 - k}, ink);
}

void drawDiamond(gdi::Painter& p, int left, int top, int radius, bool sunken, bool dot) {
    // Each edge is two pixels wide along a row, an outer and an inner line,
    // so that it reads as a solid line. The upper edges are light and the
    // lower dark when the diamond stands out of the grey, the other way
    // round when it is pressed in.
    constexpr int dotRadius = 2;
    const gdi::Pixel white = sysPixel(COLOR_BTNHIGHLIGHT), grey = sysPixel(COLOR_BTNSHADOW);
    const gdi::Pixel face = sysPixel(COLOR_BTNFACE), black = sysPixel(COLOR_WINDOWFRAME);
    struct Colours {
        gdi::Pixel outerUpper, outerLower, innerUpper, innerLower;
    };
    const Colours c = sunken ? Colours{grey, white, black, face} : Colours{white, black, white, grey};
    const int cx = left + radius, cy = top + radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        // The row's reach from the centre: with radius 5 the top row is 1 pixel and the middle row
        // 11, so the diamond is 2 * radius + 1 pixels each way.
        const int half = radius - std::abs(dy);
        for (int dx = -half; dx <= half; ++dx) {
            const int depth = half - std::abs(dx);  // pixels in from the edge along the row
            // The middle row belongs to both halves: its left point takes the upper colours, its
            // right point the lower.
            const bool upper = dy < 0 || (dy == 0 && dx < 0);
            gdi::Pixel px = face;
            if (depth == 0) px = upper ? c.outerUpper : c.outerLower;
            else if (depth == 1)
                px = upper ? c.innerUpper : c.innerLower;
            // Tested last so that the dot covers the face. It is a small diamond of 13 pixels and
            // stays clear of both edge lines from a radius of 4 up.
            if (dot && std::abs(dx) + std::abs(dy) <= dotRadius) px = black;
            p.pixel(cx + dx, cy + dy, px);
        }
    }
}

void drawShadePanel(gdi::Painter& p, const geom::Rect& r, bool fill) {
    // Shadow along the top and left, highlight along the bottom and right.
    if (r.width() < 2 || r.height() < 2) return;
    const gdi::Pixel dark = sysPixel(COLOR_BTNSHADOW), light = sysPixel(COLOR_BTNHIGHLIGHT);
    if (fill) p.fill(r, sysPixel(COLOR_BTNFACE));
    // The dark lines stop one pixel short, leaving the top right and bottom left corners to the
    // highlight.
    p.fill({r.left, r.top, r.right - 1, r.top + 1}, dark);
    p.fill({r.left, r.top, r.left + 1, r.bottom - 1}, dark);
    p.fill({r.left, r.bottom - 1, r.right, r.bottom}, light);
    p.fill({r.right - 1, r.top, r.right, r.bottom}, light);
}

// The groove is two pixels wide and runs the full length of r. Taking 2 off before halving centres
// the pair: a width of 10 puts the shadow at 4 and the highlight at 5.
void drawDip(gdi::Painter& p, const geom::Rect& r, bool vertical) {
    const gdi::Pixel dark = sysPixel(COLOR_BTNSHADOW), light = sysPixel(COLOR_BTNHIGHLIGHT);
    if (vertical) {
        // A shadow line with a highlight line to its right, down the middle.
        const int x = r.left + (r.width() - 2) / 2;
        p.fill({x, r.top, x + 1, r.bottom}, dark);
        p.fill({x + 1, r.top, x + 2, r.bottom}, light);
    } else {
        // A shadow line over a highlight line, across the middle.
        const int y = r.top + (r.height() - 2) / 2;
        p.fill({r.left, y, r.right, y + 1}, dark);
        p.fill({r.left, y + 1, r.right, y + 2}, light);
    }
}

}  // namespace user
