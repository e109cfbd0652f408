// Schematic symbols, each drawn from its first terminal in one of four
// directions. The terminal positions are listed in tools/picdraw/README.md.
#pragma once

#include <cstdint>

#include "picdraw/picture.h"

namespace picdraw {

enum class Direction { Right, Down, Left, Up };

// A symbol's first terminal and the way it points. The symbol's "side" is the
// left hand of its direction (up for Right, right for Down); `mirror` puts
// everything that stands to one side on the other.
struct Placement {
    Point at;
    Direction dir = Direction::Right;
    bool mirror = false;
};

// The pixels of a symbol's body without its leads, where labels go around.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    void add(Point p);
};

// Two-terminal parts from `at` to `length` pixels further on; the body is
// centred and the rest drawn as leads. Each throws std::invalid_argument when
// `length` is shorter than the body.
Box drawResistor(Canvas& canvas, uint8_t colour, const Placement& place, int length);
Box drawCapacitor(Canvas& canvas, uint8_t colour, const Placement& place, int length, bool variable);
struct CoilShape {
    int turns = 4;
    bool core = false;  // two lines beside the turns
    int tap = 0;        // a lead out after this many turns, 0 for none
};
Box drawCoil(Canvas& canvas, uint8_t colour, const Placement& place, int length, const CoilShape& shape);
Box drawDiode(Canvas& canvas, uint8_t colour, const Placement& place, int length, bool varactor);
Box drawArrow(Canvas& canvas, uint8_t colour, const Placement& place, int length);

// Two windings of `turns` each, 16 pixels apart, with a core between.
Box drawTransformer(Canvas& canvas, uint8_t colour, const Placement& place, int length, int turns);

// `at` is the base or gate; the collector or drain ends 20 pixels on and 20
// to the side, the emitter or source 20 on and 20 to the other side.
enum class Transistor { Npn, Pnp, NJfet, PJfet };
Box drawTransistor(Canvas& canvas, uint8_t colour, const Placement& place, Transistor kind);

Box drawGround(Canvas& canvas, uint8_t colour, const Placement& place);
Box drawSupply(Canvas& canvas, uint8_t colour, const Placement& place);

// A connector whose pin is at `at`; the direction points into the circuit.
enum class Connector { Coax, Jack };
Box drawConnector(Canvas& canvas, uint8_t colour, const Placement& place, Connector kind);

}  // namespace picdraw
