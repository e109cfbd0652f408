/*
 * Interprets a picture description, statement by statement, and draws it onto a canvas. run()
 * hands each line to execute(), which finds the statement's handler in a table and calls it.
 * Header lines just fill in fields; the first drawing line makes beginDrawing() check them and
 * create the picture, which closes the header. Pen, font and macros are state shared with the
 * statements that follow. Lines between define and end are stored and executed at each use.
 * finish() moves the picture out, so it must come last.
 */
#include "picdraw/description.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picdraw/bitmap_font.h"
#include "picdraw/statement_args.h"
#include "picdraw/symbols.h"

namespace picdraw {

namespace {

constexpr int kMaxBitmapSide = 4096;
constexpr int kMaxIconSide = 255;

enum class Side { Above, Below, Left, Right };

// What may follow a symbol's position, direction and length.
struct SymbolOptions {
    std::vector<std::string> labels;
    std::optional<Side> side;
    bool mirror = false;
    bool core = false;
    bool variable = false;
    int turns = 4;
    // 0 means that no tap was given, since the option itself starts at 1.
    int tap = 0;
};

// Bits to be combined with |, so each value is a power of two. A symbol passes the ones it takes,
// and readOptions() refuses the others.
enum Allowed : unsigned { kMirror = 1, kCore = 2, kVariable = 4, kTurns = 8, kTap = 16 };

// Reads to the end of the line, so it must come after the fixed arguments, and no finish() is
// needed after it. Quoted strings are labels and may stand before, between or after the option
// words; their order is kept. An option given twice takes the later value.
SymbolOptions readOptions(StatementArgs& args, unsigned allowed) {
    SymbolOptions options;
    while (!args.done()) {
        if (args.nextIsString()) {
            options.labels.push_back(args.string("a label"));
            continue;
        }
        const std::string w = args.word("an option");
        const auto allow = [&](Allowed what) {
            if ((allowed & what) == 0) args.fail(args.name() + ": '" + w + "' does not apply here");
        };
        if (w == "labels") {
            const std::string side = args.word("a side for the labels");
            if (side == "above") options.side = Side::Above;
            else if (side == "below")
                options.side = Side::Below;
            else if (side == "left")
                options.side = Side::Left;
            else if (side == "right")
                options.side = Side::Right;
            else
                args.fail(args.name() + ": labels go above, below, left or right, not '" + side + "'");
        } else if (w == "mirror") {
            allow(kMirror);
            options.mirror = true;
        } else if (w == "core") {
            allow(kCore);
            options.core = true;
        } else if (w == "variable") {
            allow(kVariable);
            options.variable = true;
        } else if (w == "turns") {
            allow(kTurns);
            options.turns = args.number("the number of turns", 1, 40);
        } else if (w == "tap") {
            allow(kTap);
            options.tap = args.number("the turns before the tap", 1, 39);
        } else {
            args.fail(args.name() + ": unexpected '" + w + "'");
        }
    }
    return options;
}

// Has to run before readOptions(), which would reject a bare direction as an unexpected word. The
// caller supplies the default.
std::optional<Direction> optionalDirection(StatementArgs& args) {
    for (auto [word, dir] : {std::pair{"right", Direction::Right}, std::pair{"down", Direction::Down},
                             std::pair{"left", Direction::Left}, std::pair{"up", Direction::Up}})
        if (args.take(word)) return dir;
    return std::nullopt;
}

bool horizontal(Direction d) { return d == Direction::Right || d == Direction::Left; }

class Interpreter {
public:
    explicit Interpreter(const std::filesystem::path& fontDir) : fonts_(fontDir) {}

    void run(const std::vector<SourceLine>& lines) {
        for (const SourceLine& line : lines) {
            // While a macro is being defined, its lines are stored and not executed, so a mistake
            // in a body is reported when the macro is used.
            if (macro_) {
                recordMacroLine(line);
                continue;
            }
            execute(line, {0, 0});
        }
        if (macro_) throw DescriptionError(macro_->line, "define " + macro_->name + ": no 'end' follows");
    }

    // A description with nothing but a header gets its checks and its blank canvas here, because
    // no drawing line has called beginDrawing().
    Picture finish(int line) {
        beginDrawing(line);
        return std::move(*picture_);
    }

private:
    using Handler = void (Interpreter::*)(StatementArgs&);
    // Header lines come before the drawing; the first drawing line ends the
    // header; the others may stand anywhere.
    enum class Part { Header, Drawing, Any };
    struct Statement {
        Handler handler;
        Part part;
    };
    struct MacroDraft {
        std::string name;
        int line;
        std::vector<SourceLine> body;
    };

    // Some names share a handler, which tells them apart by args.name(). A new name for such a
    // handler needs a branch there too, or it is drawn as the handler's last case.
    static const std::map<std::string, Statement, std::less<>>& statements() {
        static const std::map<std::string, Statement, std::less<>> table = {
            {"kind", {&Interpreter::kind, Part::Header}},
            {"size", {&Interpreter::size, Part::Header}},
            {"depth", {&Interpreter::depth, Part::Header}},
            {"colour", {&Interpreter::colour, Part::Header}},
            {"background", {&Interpreter::background, Part::Header}},
            {"pen", {&Interpreter::pen, Part::Any}},
            {"font", {&Interpreter::font, Part::Any}},
            {"line", {&Interpreter::line, Part::Drawing}},
            {"wire", {&Interpreter::wire, Part::Drawing}},
            {"rect", {&Interpreter::rect, Part::Drawing}},
            {"circle", {&Interpreter::circle, Part::Drawing}},
            {"arc", {&Interpreter::arc, Part::Drawing}},
            {"dot", {&Interpreter::dot, Part::Drawing}},
            {"text", {&Interpreter::text, Part::Drawing}},
            {"define", {&Interpreter::define, Part::Any}},
            {"use", {&Interpreter::use, Part::Drawing}},
            {"resistor", {&Interpreter::twoTerminal, Part::Drawing}},
            {"capacitor", {&Interpreter::twoTerminal, Part::Drawing}},
            {"coil", {&Interpreter::twoTerminal, Part::Drawing}},
            {"diode", {&Interpreter::twoTerminal, Part::Drawing}},
            {"varactor", {&Interpreter::twoTerminal, Part::Drawing}},
            {"arrow", {&Interpreter::twoTerminal, Part::Drawing}},
            {"transformer", {&Interpreter::twoTerminal, Part::Drawing}},
            {"npn", {&Interpreter::transistor, Part::Drawing}},
            {"pnp", {&Interpreter::transistor, Part::Drawing}},
            {"njfet", {&Interpreter::transistor, Part::Drawing}},
            {"pjfet", {&Interpreter::transistor, Part::Drawing}},
            {"ground", {&Interpreter::ground, Part::Drawing}},
            {"supply", {&Interpreter::supply, Part::Drawing}},
            {"coax", {&Interpreter::connector, Part::Drawing}},
            {"jack", {&Interpreter::connector, Part::Drawing}},
        };
        return table;
    }

    // The offset is 0,0 for a line of the description itself and the place given to `use` for a
    // line of a macro. Both go through the same checks.
    void execute(const SourceLine& line, Point offset) {
        StatementArgs args(line, offset);
        const auto found = statements().find(args.name());
        if (found == statements().end()) {
            if (args.name() == "end") args.fail("'end' without 'define'");
            args.fail("unknown statement '" + args.name() + "'");
        }
        // `use` is itself a drawing line, so a header line in a macro body always fails here.
        if (found->second.part == Part::Header && picture_)
            args.fail(args.name() + ": header lines come before the drawing");
        // Must come before the handler, which draws through canvas() and needs picture_ to be set.
        if (found->second.part == Part::Drawing) beginDrawing(line.number);
        try {
            (this->*found->second.handler)(args);
        } catch (const DescriptionError&) {
            // This error already has its line and message, so it passes unchanged; for a macro's
            // line, that is the line in the body and not the one of the `use`.
            throw;
        } catch (const std::exception& e) {
            // Shapes past the edge, symbols too short, characters the font lacks.
            args.fail(args.name() + ": " + e.what());
        }
    }

    // ---- the header ----

    void kind(StatementArgs& args) {
        const std::string k = args.word("the kind, bitmap or icon");
        if (k == "bitmap") kind_ = PictureKind::Bitmap;
        else if (k == "icon")
            kind_ = PictureKind::Icon;
        else
            args.fail("kind: expected bitmap or icon, found '" + k + "'");
        args.finish();
    }

    void size(StatementArgs& args) {
        width_ = args.number("the width", 1, kMaxBitmapSide);
        height_ = args.number("the height", 1, kMaxBitmapSide);
        args.finish();
    }

    void depth(StatementArgs& args) {
        // The range goes up to 32 so that a value such as 8 reaches the next line, whose message
        // names the depths allowed.
        depth_ = args.number("the bits per pixel", 1, 32);
        if (*depth_ != 1 && *depth_ != 4) args.fail("depth: a picture has 1 or 4 bits per pixel");
        args.finish();
    }

    void colour(StatementArgs& args) {
        // Any index up to 15 is accepted at this point, because the depth line may come later;
        // beginDrawing() compares the two.
        const int index = args.number("the colour index", 0, 15);
        const std::string name = args.word("the colour's name");
        if (name == "transparent") args.fail("colour: 'transparent' names see-through pixels, not a table entry");
        if (colourIndex_.contains(name)) args.fail("colour: the name '" + name + "' is taken");
        if (table_[size_t(index)]) args.fail("colour: entry " + std::to_string(index) + " is given twice");
        Rgb rgb;
        rgb.red = uint8_t(args.number("red", 0, 255));
        rgb.green = uint8_t(args.number("green", 0, 255));
        rgb.blue = uint8_t(args.number("blue", 0, 255));
        args.finish();
        table_[size_t(index)] = rgb;
        colourIndex_[name] = uint8_t(index);
    }

    void background(StatementArgs& args) {
        background_ = lookUpColour(args, args.word("the background colour"));
        args.finish();
    }

    // Resolves a name at once, against the lines read so far. A colour must therefore be defined
    // above its first use, and `transparent` needs a `kind icon` line above it, as the kind is
    // bitmap until then.
    uint8_t lookUpColour(StatementArgs& args, const std::string& name) const {
        if (name == "transparent") {
            if (kind_ != PictureKind::Icon) args.fail(args.name() + ": only an icon has see-through pixels");
            return kTransparent;
        }
        const auto found = colourIndex_.find(name);
        if (found == colourIndex_.end()) args.fail(args.name() + ": no colour is named '" + name + "'");
        return found->second;
    }

    // Does its work once and returns at the first line after that. The line passed in is the one
    // that started the drawing, or the last one when finish() calls, and it takes the blame for
    // faults of the header as a whole.
    void beginDrawing(int line) {
        if (picture_) return;
        if (!width_) throw DescriptionError(line, "the header has no size line");
        if (!depth_) throw DescriptionError(line, "the header has no depth line");
        // Depth 1 gives 2 entries and depth 4 gives 16. The table must match exactly: a 1-bit
        // picture needs colours 0 and 1, and defining colour 2 is an error.
        const int entries = 1 << *depth_;
        for (int i = 0; i < int(table_.size()); ++i) {
            if (i < entries && !table_[size_t(i)])
                throw DescriptionError(line, "colour " + std::to_string(i) + " is missing from the table");
            if (i >= entries && table_[size_t(i)])
                throw DescriptionError(
                    line, "colour " + std::to_string(i) + " lies beyond a " + std::to_string(*depth_) + "-bit table");
        }
        // Checked this late because the kind line may follow the size line, which accepts up to
        // 4096.
        if (kind_ == PictureKind::Icon && (width_ > kMaxIconSide || height_ > kMaxIconSide))
            throw DescriptionError(line, "an icon is at most 255 pixels a side");
        Picture picture;
        picture.kind = kind_;
        picture.depth = *depth_;
        for (int i = 0; i < entries; ++i) picture.colours.push_back(*table_[size_t(i)]);
        // Without a background line an icon starts see-through and a bitmap starts in colour 0.
        const uint8_t ground = background_.value_or(kind_ == PictureKind::Icon ? kTransparent : 0);
        picture.canvas = Canvas(width_, height_, ground);
        picture_ = std::move(picture);
    }

    // For handlers marked Part::Drawing only, since execute() has created the picture for them;
    // pen, font and define can run before it exists.
    Canvas& canvas() { return picture_->canvas; }

    // ---- drawing state ----

    void pen(StatementArgs& args) {
        // The pen is not restored when a macro ends, so a pen line in a body also affects the
        // lines after the `use`. The same holds for the font.
        pen_ = lookUpColour(args, args.word("the pen colour"));
        args.finish();
    }

    void font(StatementArgs& args) {
        // Just notes the choice. The font file is read when a text or label first needs it, and a
        // file that cannot be read is reported there.
        const std::string f = args.word("the font, sans or system");
        if (f == "sans") font_ = FontName::Sans;
        else if (f == "system")
            font_ = FontName::System;
        else
            args.fail("font: expected sans or system, found '" + f + "'");
        args.finish();
    }

    // ---- shapes ----

    void line(StatementArgs& args) {
        const Point a = args.point("the start");
        const Point b = args.point("the end");
        args.finish();
        canvas().plot(rasterLine(a, b), pen_);
    }

    void wire(StatementArgs& args) {
        // The braces make the two calls run from left to right, which a parenthesised argument
        // list would not guarantee; the points must be read in that order.
        std::vector<Point> points{args.point("the first point"), args.point("a second point")};
        while (!args.done()) points.push_back(args.point("the next point"));
        for (size_t i = 1; i < points.size(); ++i) canvas().plot(rasterLine(points[i - 1], points[i]), pen_);
    }

    void rect(StatementArgs& args) {
        const Point a = args.point("a corner");
        const Point b = args.point("the opposite corner");
        const bool filled = args.take("filled");
        args.finish();
        // The corners may come in any order, and both belong to the rectangle: 2,2 and 5,4 cover 4
        // by 3 pixels.
        const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (filled || y == top || y == bottom || x == left || x == right) canvas().plot({x, y}, pen_);
    }

    void circle(StatementArgs& args) {
        const Point c = args.point("the centre");
        const int r = args.number("the radius", 0, kMaxBitmapSide);
        const bool filled = args.take("filled");
        args.finish();
        canvas().plot(filled ? rasterDisc(c, r) : rasterCircle(c, r), pen_);
    }

    void arc(StatementArgs& args) {
        const Point c = args.point("the centre");
        const int r = args.number("the radius", 0, kMaxBitmapSide);
        const int from = args.number("the starting angle", 0, 360);
        const int to = args.number("the end angle", 0, 360);
        args.finish();
        if (from % 45 != 0 || to % 45 != 0) args.fail("arc: angles are multiples of 45 degrees");
        // Compared modulo 360, so 0 to 360 is refused just as 90 to 90 is, while 315 to 360 is a
        // valid arc.
        if (from % 360 == to % 360) args.fail("arc: the angles are the same; use circle for a whole circle");
        canvas().plot(rasterArc(c, r, from, to), pen_);
    }

    void dot(StatementArgs& args) {
        const Point c = args.point("the junction");
        args.finish();
        canvas().plot(rasterDisc(c, 2), pen_);
    }

    void text(StatementArgs& args) {
        const Point at = args.point("the text's top left");
        const std::string s = args.string("the text");
        // How far the text starts to the left of the given point. For a text 10 pixels wide at x
        // 50, centre starts it at 45, and right starts it at 41 so that its last column falls on
        // 50. The word left changes nothing and is taken so that finish() accepts it.
        int shift = 0;
        const BitmapFont& f = fonts_.get(font_);
        if (args.take("centre") || args.take("center")) shift = f.width(s) / 2;
        else if (args.take("right"))
            shift = f.width(s) - 1;
        else
            args.take("left");
        args.finish();
        f.draw(canvas(), {at.x - shift, at.y}, s, pen_);
    }

    // ---- symbols ----

    void twoTerminal(StatementArgs& args) {
        const std::string& what = args.name();
        Placement place;
        place.at = args.point("the first terminal");
        place.dir = args.direction();
        const int length = args.number("the length", 1, kMaxBitmapSide);
        unsigned allowed = 0;
        if (what == "capacitor") allowed = kVariable;
        if (what == "coil") allowed = kMirror | kCore | kTurns | kTap;
        if (what == "transformer") allowed = kMirror | kTurns;
        const SymbolOptions o = readOptions(args, allowed);
        place.mirror = o.mirror;
        Box box;
        if (what == "resistor") box = drawResistor(canvas(), pen_, place, length);
        else if (what == "capacitor")
            box = drawCapacitor(canvas(), pen_, place, length, o.variable);
        else if (what == "coil")
            box = drawCoil(canvas(), pen_, place, length, {o.turns, o.core, o.tap});
        else if (what == "diode" || what == "varactor")
            box = drawDiode(canvas(), pen_, place, length, what == "varactor");
        else if (what == "arrow")
            box = drawArrow(canvas(), pen_, place, length);
        else
            box = drawTransformer(canvas(), pen_, place, length, o.turns);
        // Labels go beside the symbol's run by default, not at its ends: above a horizontal one
        // and to the right of a vertical one.
        labels(o, box, horizontal(place.dir) ? Side::Above : Side::Right);
    }

    void transistor(StatementArgs& args) {
        const std::string& what = args.name();
        Placement place;
        place.at = args.point("the base or gate");
        place.dir = args.direction();
        const SymbolOptions o = readOptions(args, kMirror);
        place.mirror = o.mirror;
        const Transistor kind = what == "npn"     ? Transistor::Npn
                                : what == "pnp"   ? Transistor::Pnp
                                : what == "njfet" ? Transistor::NJfet
                                                  : Transistor::PJfet;
        const Box box = drawTransistor(canvas(), pen_, place, kind);
        labels(o, box, place.dir == Direction::Left ? Side::Left : Side::Right);
    }

    void ground(StatementArgs& args) {
        Placement place;
        place.at = args.point("the ground's terminal");
        place.dir = optionalDirection(args).value_or(Direction::Down);
        const SymbolOptions o = readOptions(args, 0);
        labels(o, drawGround(canvas(), pen_, place), Side::Right);
    }

    void supply(StatementArgs& args) {
        Placement place;
        place.at = args.point("the supply's terminal");
        place.dir = optionalDirection(args).value_or(Direction::Up);
        const SymbolOptions o = readOptions(args, 0);
        // Without a `labels` option, the labels go on the side the symbol points to.
        const Side beyond = place.dir == Direction::Up     ? Side::Above
                            : place.dir == Direction::Down ? Side::Below
                            : place.dir == Direction::Left ? Side::Left
                                                           : Side::Right;
        labels(o, drawSupply(canvas(), pen_, place), beyond);
    }

    void connector(StatementArgs& args) {
        Placement place;
        place.at = args.point("the connector's pin");
        place.dir = args.direction();
        const SymbolOptions o = readOptions(args, 0);
        const Connector kind = args.name() == "coax" ? Connector::Coax : Connector::Jack;
        labels(o, drawConnector(canvas(), pen_, place, kind), Side::Above);
    }

    // Sets a symbol's labels, one line each, on one side of its body.
    void labels(const SymbolOptions& o, const Box& box, Side fallback) {
        // Returning before the font is fetched means that a symbol without labels needs no font
        // file.
        if (o.labels.empty()) return;
        const BitmapFont& f = fonts_.get(font_);
        const int h = f.height();
        const int total = h * int(o.labels.size());
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        const Side side = o.side.value_or(fallback);
        // y is the top of the first label. With box.top 50, two labels and a font height of 13,
        // total is 26 and y is 23, so the labels fill rows 23 to 48 and row 49 stays free. Beside
        // the symbol, the whole block is centred on cy.
        int y = side == Side::Above ? box.top - 1 - total : side == Side::Below ? box.bottom + 2 : cy - total / 2;
        for (const std::string& s : o.labels) {
            const int w = f.width(s);
            // Worked out for each label, so that on the left side labels of different widths all
            // end at the same distance from the box: with box.left 100, a width of 20 starts at 76
            // and a width of 30 at 66.
            const int x = side == Side::Left ? box.left - 4 - w : side == Side::Right ? box.right + 4 : cx - w / 2;
            f.draw(canvas(), {x, y}, s, pen_);
            y += h;
        }
    }

    // ---- macros ----

    void define(StatementArgs& args) {
        const std::string name = args.word("the macro's name");
        args.finish();
        if (macros_.contains(name)) args.fail("define: a macro named '" + name + "' exists already");
        if (statements().contains(name)) args.fail("define: '" + name + "' is a statement");
        macro_ = MacroDraft{name, args.line(), {}};
    }

    void recordMacroLine(const SourceLine& line) {
        const std::string& first = line.tokens.front().text;
        // A define in a body would run from use(), where the lines after it are executed and not
        // recorded. Refusing it also keeps macros_ unchanged while a body runs.
        if (first == "define") throw DescriptionError(line.number, "define: macros cannot be defined inside a macro");
        if (first == "end") {
            StatementArgs(line, {}).finish();
            macros_[macro_->name] = std::move(macro_->body);
            macro_.reset();
            return;
        }
        // The stored line keeps its own number, so an error in the body points to where it is
        // written.
        macro_->body.push_back(line);
    }

    void use(StatementArgs& args) {
        const std::string name = args.word("the macro's name");
        const Point at = args.point("the place to draw it");
        args.finish();
        const auto found = macros_.find(name);
        if (found == macros_.end()) args.fail("use: no macro is named '" + name + "'");
        // using_ holds the macros now being drawn, so a loop through others is caught as well:
        // when a uses b and b uses a, the second a is found in the list. Without this the calls
        // would not end. Using a macro twice in a row is allowed, as its name is gone by then.
        if (std::find(using_.begin(), using_.end(), name) != using_.end())
            args.fail("use: macro '" + name + "' uses itself");
        using_.push_back(name);
        try {
            for (const SourceLine& bodyLine : found->second) execute(bodyLine, at);
        } catch (const DescriptionError& e) {
            // The name must come off on this path too, so that the list matches the macros in
            // progress. Each level adds its own note, so an error in nested macros names the whole
            // chain, innermost first, while e.line stays the same.
            using_.pop_back();
            throw DescriptionError(e.line, std::string(e.what()) + " (in macro " + name + ", used on line " +
                                               std::to_string(args.line()) + ")");
        }
        using_.pop_back();
    }

    FontSet fonts_;
    PictureKind kind_ = PictureKind::Bitmap;
    int width_ = 0;
    int height_ = 0;
    std::optional<int> depth_;
    // Sixteen entries are enough for the largest depth, 4 bits; an empty one has not been defined.
    std::array<std::optional<Rgb>, 16> table_;
    std::map<std::string, uint8_t, std::less<>> colourIndex_;
    std::optional<uint8_t> background_;
    std::optional<Picture> picture_;
    uint8_t pen_ = 0;
    FontName font_ = FontName::Sans;
    std::map<std::string, std::vector<SourceLine>, std::less<>> macros_;
    std::optional<MacroDraft> macro_;
    std::vector<std::string> using_;
};

}  // namespace

Picture drawDescription(std::string_view text, const std::filesystem::path& fontDir) {
    const std::vector<SourceLine> lines = splitDescription(text);
    Interpreter interpreter(fontDir);
    interpreter.run(lines);
    // The last line takes the blame when the header is incomplete and no drawing line has shown
    // it. An empty description has no line to name, so 1 is used.
    return interpreter.finish(lines.empty() ? 1 : lines.back().number);
}

}  // namespace picdraw
