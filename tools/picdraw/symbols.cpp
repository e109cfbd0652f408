/*
 * Each draw function builds a Painter for its placement, plots strokes given in the symbol's own u
 * and v coordinates, and returns the box the Painter gathered on the way. What goes through lead()
 * reaches the canvas but not the box, while the other strokes reach both. Parts of variable length
 * first call leads(), which draws the wires and gives the u where the centred body starts.
 * Arguments that are refused are refused before anything is plotted, so a throw from these checks
 * leaves the canvas as it was.
 */
#include "picdraw/symbols.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace picdraw {

void Box::add(Point p) {
    // A new box has right below left, which marks it as empty. The first point then replaces all
    // four edges; merging it instead would pull the pixel (0, 0) into every box.
    if (right < left) {
        left = right = p.x;
        top = bottom = p.y;
        return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

namespace {

Point unit(Direction dir) {
    switch (dir) {
        case Direction::Right:
            return {1, 0};
        case Direction::Down:
            return {0, 1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Up:
            return {0, -1};
    }
    return {1, 0};
}

// Draws in a symbol's own coordinates: u runs along its direction from the
// first terminal, v towards its side. Leads are drawn outside the body box.
class Painter {
public:
    Painter(Canvas& canvas, uint8_t colour, const Placement& place)
        : canvas_(canvas), colour_(colour), origin_(place.at), along_(unit(place.dir)) {
        // A quarter turn to the left on a canvas whose y grows downwards: Right (1, 0) gives (0,
        // -1), which is up, and Down (0, 1) gives (1, 0), which is right.
        side_ = {along_.y, -along_.x};
        if (place.mirror) side_ = side_ * -1;
    }

    // With the origin at (10, 20) and the direction Down, map(3, 4) is (10 + 4, 20 + 3) = (14,
    // 23).
    Point map(int u, int v) const { return origin_ + along_ * u + side_ * v; }

    void lead(int u1, int v1, int u2, int v2) { canvas_.plot(rasterLine(map(u1, v1), map(u2, v2)), colour_); }
    void line(int u1, int v1, int u2, int v2) { body(rasterLine(map(u1, v1), map(u2, v2))); }
    void triangle(int u1, int v1, int u2, int v2, int u3, int v3) {
        body(rasterTriangle(map(u1, v1), map(u2, v2), map(u3, v3)));
    }
    // Angles as in the symbol's own plane: 0 along u, 90 towards v.
    void arc(int cu, int cv, int r, int from, int to) { body(own(rasterArc({0, 0}, r, from, to), cu, cv)); }
    void circle(int cu, int cv, int r) { body(own(rasterCircle({0, 0}, r), cu, cv)); }
    void disc(int cu, int cv, int r) { body(own(rasterDisc({0, 0}, r), cu, cv)); }

    const Box& box() const { return box_; }

private:
    // rasterArc works with y growing downwards, which is -v here.
    Pixels own(const Pixels& pixels, int cu, int cv) const {
        Pixels out;
        // Curves are rasterized around (0, 0) and then mapped pixel by pixel, so their angles need
        // no change for direction or mirroring. A pixel (0, -4) of an arc centred on u 4, v 0
        // lands on u 4, v 4.
        for (Point p : pixels) out.push_back(map(cu + p.x, cv - p.y));
        return out;
    }
    void body(const Pixels& pixels) {
        canvas_.plot(pixels, colour_);
        for (Point p : pixels) box_.add(p);
    }

    Canvas& canvas_;
    uint8_t colour_;
    Point origin_;
    Point along_;
    Point side_;
    Box box_;
};

// The start of a centred body of `bodyLength`, after drawing both leads.
int leads(Painter& paint, int length, int bodyLength, const char* what) {
    if (length < bodyLength)
        throw std::invalid_argument(std::string("a ") + what + " needs a length of at least " +
                                    std::to_string(bodyLength));
    // An odd remainder goes to the second lead: length 31 with a body of 24 starts at 3, leaving 3
    // pixels before the body and 4 after it.
    const int start = (length - bodyLength) / 2;
    if (start > 0) paint.lead(0, 0, start, 0);
    if (start + bodyLength < length) paint.lead(start + bodyLength, 0, length, 0);
    return start;
}

constexpr int kTurn = 8;  // a coil's turn: a half circle of radius 4

void turns(Painter& paint, int start, int axis, int count, bool towardsSide) {
    for (int i = 0; i < count; ++i) {
        // Neighbouring half circles meet on the axis every kTurn pixels. With start 10, the third
        // turn (i = 2) is centred on 10 + 4 + 16 = 30 and spans 26 to 34.
        const int centre = start + kTurn / 2 + i * kTurn;
        if (towardsSide) paint.arc(centre, axis, kTurn / 2, 0, 180);
        else
            paint.arc(centre, axis, kTurn / 2, 180, 0);
    }
}

void checkTurns(int count) {
    if (count < 1 || count > 40) throw std::invalid_argument("a winding has 1 to 40 turns");
}

}  // namespace

Box drawResistor(Canvas& canvas, uint8_t colour, const Placement& place, int length) {
    Painter paint(canvas, colour, place);
    const int s = leads(paint, length, 24, "resistor");
    // Corners as u, v pairs relative to the body's start. The first and last lie on the axis, 24
    // apart, to meet the leads; that distance must match the body length passed to leads().
    const int zig[][2] = {{0, 0}, {2, 4}, {6, -4}, {10, 4}, {14, -4}, {18, 4}, {22, -4}, {24, 0}};
    for (size_t i = 0; i + 1 < std::size(zig); ++i)
        paint.line(s + zig[i][0], zig[i][1], s + zig[i + 1][0], zig[i + 1][1]);
    return paint.box();
}

Box drawCapacitor(Canvas& canvas, uint8_t colour, const Placement& place, int length, bool variable) {
    Painter paint(canvas, colour, place);
    // The body is just the gap between the plates, so each lead stops at its plate and the gap
    // stays open.
    const int s = leads(paint, length, 4, "capacitor");
    paint.line(s, -6, s, 6);
    paint.line(s + 4, -6, s + 4, 6);
    if (variable) {
        // A slanting arrow through both plates, its head at the top right.
        const int c = s + 2;
        // The arrow reaches 5 pixels beyond each plate along u, so the box of a variable capacitor
        // can be longer than the part itself.
        paint.line(c - 7, -7, c + 7, 7);
        paint.line(c + 7, 7, c + 3, 7);
        paint.line(c + 7, 7, c + 7, 3);
    }
    return paint.box();
}

Box drawCoil(Canvas& canvas, uint8_t colour, const Placement& place, int length, const CoilShape& shape) {
    checkTurns(shape.turns);
    // A tap equal to the number of turns would sit on the end of the coil, so it is refused; a
    // coil of one turn can have no tap.
    if (shape.tap < 0 || shape.tap >= shape.turns)
        throw std::invalid_argument("a coil's tap comes after 1 to turns-1 turns");
    Painter paint(canvas, colour, place);
    const int s = leads(paint, length, kTurn * shape.turns, "coil of that many turns");
    turns(paint, s, 0, shape.turns, true);
    if (shape.core) {
        // The core lines run at negative v, on the opposite side from the turns and the tap.
        paint.line(s, -3, s + kTurn * shape.turns, -3);
        paint.line(s, -5, s + kTurn * shape.turns, -5);
    }
    // The tap leaves from the point where two turns meet: tap 2 with s = 3 is at u = 3 + 16 = 19.
    // Being a lead, it does not enlarge the box.
    if (shape.tap > 0) paint.lead(s + kTurn * shape.tap, 0, s + kTurn * shape.tap, 8);
    return paint.box();
}

Box drawDiode(Canvas& canvas, uint8_t colour, const Placement& place, int length, bool varactor) {
    Painter paint(canvas, colour, place);
    const int s = leads(paint, length, varactor ? 11 : 8, varactor ? "varactor" : "diode");
    paint.triangle(s, -5, s, 5, s + 8, 0);
    paint.line(s + 8, -5, s + 8, 5);
    if (varactor) paint.line(s + 11, -5, s + 11, 5);
    return paint.box();
}

Box drawArrow(Canvas& canvas, uint8_t colour, const Placement& place, int length) {
    // The head takes 6 pixels, so 7 is the shortest length that leaves some shaft behind it.
    if (length < 7) throw std::invalid_argument("an arrow needs a length of at least 7");
    Painter paint(canvas, colour, place);
    paint.line(0, 0, length, 0);
    paint.triangle(length, 0, length - 6, -3, length - 6, 3);
    return paint.box();
}

Box drawTransformer(Canvas& canvas, uint8_t colour, const Placement& place, int length, int turnCount) {
    checkTurns(turnCount);
    Painter paint(canvas, colour, place);
    const int body = kTurn * turnCount;
    const int s = leads(paint, length, body, "transformer of that many turns");
    // leads() only draws on the axis v = 0, so the second winding's wires are repeated here at v =
    // 16 under the same conditions.
    if (s > 0) paint.lead(0, 16, s, 16);
    if (s + body < length) paint.lead(s + body, 16, length, 16);
    turns(paint, s, 0, turnCount, true);
    paint.line(s, 7, s + body, 7);
    paint.line(s, 9, s + body, 9);
    // This winding bulges back towards the first. The turns reach v = 4 and v = 12, which leaves
    // room for the core lines at 7 and 9.
    turns(paint, s, 16, turnCount, false);
    return paint.box();
}

Box drawTransistor(Canvas& canvas, uint8_t colour, const Placement& place, Transistor kind) {
    Painter paint(canvas, colour, place);
    paint.circle(16, 0, 12);
    if (kind == Transistor::Npn || kind == Transistor::Pnp) {
        paint.lead(0, 0, 11, 0);
        paint.line(11, -7, 11, 7);
        paint.line(12, -7, 12, 7);
        paint.line(12, 4, 20, 12);
        paint.line(20, 12, 20, 20);
        paint.line(12, -4, 20, -12);
        paint.line(20, -12, 20, -20);
        // The arrowhead sits on the branch at negative v. For Npn its tip is at the outer end (20,
        // -12); for Pnp it is at (13, -5), next to the bar.
        if (kind == Transistor::Npn) paint.triangle(20, -12, 15, -12, 20, -7);
        else
            paint.triangle(13, -5, 18, -5, 13, -10);
    } else {
        paint.lead(0, 0, 12, 0);
        paint.line(12, -8, 12, 8);
        paint.line(12, 6, 20, 6);
        paint.line(20, 6, 20, 20);
        paint.line(12, -6, 20, -6);
        paint.line(20, -6, 20, -20);
        // The gate arrow's tip is at u = 11, against the bar, for NJfet, and at u = 5, pointing
        // away from it, for the other kind.
        if (kind == Transistor::NJfet) paint.triangle(11, 0, 7, -3, 7, 3);
        else
            paint.triangle(5, 0, 9, -3, 9, 3);
    }
    return paint.box();
}

Box drawGround(Canvas& canvas, uint8_t colour, const Placement& place) {
    Painter paint(canvas, colour, place);
    paint.lead(0, 0, 6, 0);
    paint.line(6, -7, 6, 7);
    paint.line(9, -4, 9, 4);
    paint.line(12, -1, 12, 1);
    return paint.box();
}

Box drawSupply(Canvas& canvas, uint8_t colour, const Placement& place) {
    Painter paint(canvas, colour, place);
    paint.lead(0, 0, 8, 0);
    paint.line(8, -6, 8, 6);
    return paint.box();
}

Box drawConnector(Canvas& canvas, uint8_t colour, const Placement& place, Connector kind) {
    Painter paint(canvas, colour, place);
    if (kind == Connector::Coax) {
        // The body lies at negative u, behind the pin, because the direction points into the
        // circuit. A radius equal to the centre's distance makes the rim touch the pin at u = 0.
        paint.circle(-6, 0, 6);
        paint.disc(-6, 0, 1);
        paint.lead(-5, 0, 0, 0);
    } else {
        paint.circle(-3, 0, 3);
    }
    return paint.box();
}

}  // namespace picdraw
