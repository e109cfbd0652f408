/*
 * Compiles a resource script into a list of resources in one pass over the tokens. compileScript()
 * makes a Parser, whose run() calls statement() until the tokens end. statement() reads a name and
 * a type keyword, then hands over to the routine for that kind, which consumes its own tokens and
 * stores the finished bytes through add(). Strings are the exception: they gather in strings_ over
 * the whole script and become resources after the last statement. Errors found here leave through
 * fail(), which throws a CompileError carrying the token's file and line.
 */
#include "rc/script_parser.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include "rc/byte_writer.h"
#include "rc/compile_error.h"
#include "rc/picture_files.h"
#include "rc/symbols.h"
#include "win16.h"

namespace rc {
namespace {

// Resource type numbers.
constexpr uint16_t typeBitmap = 2, typeIcon = 3, typeMenu = 4, typeDialog = 5, typeString = 6, typeRcdata = 10,
                   typeGroupIcon = 14;

constexpr uint32_t childVisible = WS_CHILD | WS_VISIBLE;
// Bounds the recursion of menuItems(), and through it that of writeMenuItems().
constexpr int maxMenuDepth = 16;
// The template stores the number of controls in one byte.
constexpr size_t maxDialogItems = 255;
// Each string is stored behind a one-byte length.
constexpr size_t maxStringLength = 255;

// Keywords and resource names are compared in this form, which makes them case-insensitive.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string describe(const Token& t) {
    if (t.kind == Token::Kind::End) return "end of file";
    if (t.kind == Token::Kind::String) return "string \"" + t.text + "\"";
    return "'" + t.text + "'";
}

// The predefined control classes, stored in a template as one byte.
struct PredefinedClass {
    const char* name;
    uint8_t code;
};
constexpr PredefinedClass predefinedClasses[] = {
    {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85},
};

// Matches in any case, because the table is in upper case and the name is converted. An empty
// result means the class has to be stored by name.
std::optional<uint8_t> predefinedClass(const std::string& name) {
    for (const PredefinedClass& c : predefinedClasses)
        if (upper(name) == c.name) return c.code;
    return std::nullopt;
}

// The shorthand control statements and their default styles; WS_CHILD and
// WS_VISIBLE are added to all of them.
enum class Form { Text, NoText, Icon };
// One row per statement. form decides what stands before the id: a quoted text, nothing, or an
// icon name or number.
struct Shorthand {
    const char* keyword;
    Form form;
    uint8_t classCode;
    uint32_t style;
};
constexpr Shorthand shorthands[] = {
    {"PUSHBUTTON", Form::Text, 0x80, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", Form::Text, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", Form::Text, 0x80, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", Form::Text, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"RADIOBUTTON", Form::Text, 0x80, BS_RADIOBUTTON | WS_TABSTOP},
    {"AUTORADIOBUTTON", Form::Text, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"STATE3", Form::Text, 0x80, BS_3STATE | WS_TABSTOP},
    {"AUTO3STATE", Form::Text, 0x80, BS_AUTO3STATE | WS_TABSTOP},
    {"GROUPBOX", Form::Text, 0x80, BS_GROUPBOX},
    {"LTEXT", Form::Text, 0x82, SS_LEFT | WS_GROUP},
    {"CTEXT", Form::Text, 0x82, SS_CENTER | WS_GROUP},
    {"RTEXT", Form::Text, 0x82, SS_RIGHT | WS_GROUP},
    {"EDITTEXT", Form::NoText, 0x81, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", Form::NoText, 0x83, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
    {"COMBOBOX", Form::NoText, 0x85, CBS_SIMPLE | WS_TABSTOP},
    {"SCROLLBAR", Form::NoText, 0x84, SBS_HORZ},
    {"ICON", Form::Icon, 0x82, SS_ICON},
};

// The keyword must already be in upper case. The result points into the constant table, so it
// stays valid; null means no such statement.
const Shorthand* findShorthand(const std::string& keyword) {
    for (const Shorthand& s : shorthands)
        if (keyword == s.keyword) return &s;
    return nullptr;
}

struct MenuOption {
    const char* keyword;
    unsigned flag;
};
constexpr MenuOption menuOptions[] = {
    {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED}, {"CHECKED", MF_CHECKED}, {"MENUBARBREAK", MF_MENUBARBREAK},
    {"MENUBREAK", MF_MENUBREAK}, {"HELP", 0x4000},
};

std::optional<unsigned> menuOption(const std::string& keyword) {
    for (const MenuOption& o : menuOptions)
        if (keyword == o.keyword) return o.flag;
    return std::nullopt;
}

// Accepted so that scripts using them compile, but skipMemoryOptions() drops them and they do not
// affect the resource.
constexpr const char* memoryOptions[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",    "DISCARDABLE",
                                         "PURE",    "IMPURE",     "SHARED",   "NONSHARED"};
// Without this list, statement() would treat these words as user-defined types and store their
// contents as raw data.
constexpr const char* unsupportedTypes[] = {"ACCELERATORS", "CURSOR",       "FONT",    "VERSIONINFO", "DIALOGEX",
                                            "MENUEX",       "MESSAGETABLE", "TOOLBAR", "DLGINIT",     "HTML"};

// A name or text that is either a string or a number (an ordinal).
struct NameOrOrdinal {
    // When set, text is ignored. Unset with an empty text is the default and stands for "none
    // given", as for a dialog without a MENU statement.
    std::optional<uint16_t> ordinal;
    std::string text;
};

struct DialogItem {
    uint16_t x, y, cx, cy, id;
    uint32_t style;
    // When set, only this byte is written and className is left out of the template.
    std::optional<uint8_t> classCode;
    std::string className;
    NameOrOrdinal text;
};

// The default values, with no flags, id 0 and an empty text, are what a separator is written as.
struct MenuItem {
    bool popup = false;
    unsigned flags = 0;
    uint16_t id = 0;
    std::string text;
    std::vector<MenuItem> items;
};

// The 0xFF byte tells a reader that a word follows instead of text: ordinal 5 becomes 0xFF and
// then the word 5.
void writeNameOrOrdinal(ByteWriter& out, const NameOrOrdinal& n) {
    if (n.ordinal) {
        out.byte(0xFF);
        out.word(*n.ordinal);
    } else {
        out.cstring(n.text);
    }
}

void writeMenuItems(ByteWriter& out, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // The lists carry no count, so the last item of each level is marked with MF_END. A popup
        // that ends its list gets MF_POPUP | MF_END, 0x10 | 0x80 = 0x90.
        unsigned flags = item.flags | (item.popup ? MF_POPUP : 0) | (i + 1 == items.size() ? MF_END : 0);
        out.word(uint16_t(flags));
        // A popup has no id; its own items follow its text instead, written by the recursive call.
        if (!item.popup) out.word(item.id);
        out.cstring(item.text);
        if (item.popup) writeMenuItems(out, item.items);
    }
}

// Holds the state of one compilation. It is good for a single run(), which moves the resources out
// and leaves the other members filled.
class Parser {
public:
    explicit Parser(TokenStream& tokens) : tokens_(tokens) {}
    std::vector<Resource> run();

private:
    Token next() { return tokens_.next(); }
    const Token& peek() { return tokens_.peek(); }
    bool peekIs(char punct) { return peek().is(punct); }
    // Looks without consuming. The kind test keeps a quoted "PRELOAD" from being taken for the
    // keyword.
    bool peekKeyword(const char* keyword) {
        return peek().kind == Token::Kind::Identifier && upper(peek().text) == keyword;
    }
    // Braces and the words BEGIN and END are interchangeable, and an opening of one style may be
    // closed by the other.
    static bool isBegin(const Token& t) {
        return t.is('{') || (t.kind == Token::Kind::Identifier && upper(t.text) == "BEGIN");
    }
    static bool isEnd(const Token& t) {
        return t.is('}') || (t.kind == Token::Kind::Identifier && upper(t.text) == "END");
    }
    [[noreturn]] static void fail(const Token& at, const std::string& message) {
        throw CompileError(*at.file, at.line, message);
    }
    void expect(char punct, const char* after);
    void beginBlock(const char* what);
    Token expectString(const char* what);
    std::string zeroTerminated(const Token& string);

    uint32_t expression();
    uint32_t sum();
    uint32_t unary();
    uint16_t word16(const char* what);

    bool statement();
    ResourceName nameFrom(const Token& t);
    NameOrOrdinal nameOrOrdinal(const char* what, bool upperCase);
    void add(ResourceName type, ResourceName name, std::vector<uint8_t> data, const Token& at);
    void skipMemoryOptions();

    void dialog(const ResourceName& name, const Token& at);
    DialogItem control();
    void menu(const ResourceName& name, const Token& at);
    std::vector<MenuItem> menuItems(int depth);
    unsigned menuItemOptions();
    void stringTable();
    std::vector<uint8_t> fileBytes(const Token& fileName);
    void bitmap(const ResourceName& name, const Token& at);
    void icon(const ResourceName& name, const Token& at);
    void data(const ResourceName& type, const ResourceName& name, const Token& at);
    std::vector<uint8_t> rawData();
    void addStringBlocks();

    // Held by reference, so the stream must outlive the parser.
    TokenStream& tokens_;
    std::vector<Resource> resources_;
    // Where each (type, name) pair was first defined, for the message about duplicates.
    std::map<std::pair<ResourceName, ResourceName>, std::string> definedAt_;
    struct StringEntry {
        std::string text;
        std::string place;
    };
    // Strings of all STRINGTABLE statements by id, with the place of each for the duplicate
    // message.
    std::map<uint16_t, StringEntry> strings_;
    // Next free number for an icon image, shared by all ICON statements: files with 2 and 3 images
    // get 1 to 2 and 3 to 5.
    uint16_t nextIconImage_ = 1;
};

std::string placeOf(const Token& t) { return *t.file + ":" + std::to_string(t.line); }

void Parser::expect(char punct, const char* after) {
    Token t = next();
    if (!t.is(punct)) fail(t, std::string("expected '") + punct + "' after " + after + ", found " + describe(t));
}

void Parser::beginBlock(const char* what) {
    Token t = next();
    if (!isBegin(t)) fail(t, std::string("expected BEGIN of ") + what + ", found " + describe(t));
}

Token Parser::expectString(const char* what) {
    Token t = next();
    if (t.kind != Token::Kind::String) fail(t, std::string("expected ") + what + " in quotes, found " + describe(t));
    return t;
}

// For text stored with a terminating zero: a zero byte inside it would end it early and shift
// every field after it for a reader.
std::string Parser::zeroTerminated(const Token& string) {
    if (string.text.find('\0') != std::string::npos) fail(string, "text with a zero byte cannot be stored here");
    return string.text;
}

// The tightest level of the expression grammar. Minus applies to the next operand only and wraps
// modulo 2^32, so -1 is 0xFFFFFFFF and -1 + 3 comes out as 2.
uint32_t Parser::unary() {
    Token t = next();
    if (t.is('-')) return 0u - unary();
    if (t.is('(')) {
        uint32_t value = expression();
        expect(')', "an expression");
        return value;
    }
    if (t.kind == Token::Kind::Number) return t.value;
    if (t.kind == Token::Kind::Identifier) {
        if (std::optional<uint32_t> value = builtInSymbol(t.text)) return *value;
        fail(t, "unknown symbol '" + t.text + "'");
    }
    fail(t, "expected a number, found " + describe(t));
}

// Works from left to right, so 10 - 4 - 3 is 3. Overflow wraps, as the arithmetic is unsigned.
uint32_t Parser::sum() {
    uint32_t value = unary();
    while (peekIs('+') || peekIs('-')) {
        bool plus = next().is('+');
        uint32_t operand = unary();
        value = plus ? value + operand : value - operand;
    }
    return value;
}

// The loosest level: 1 | 2 + 4 is 1 | 6, which is 7.
uint32_t Parser::expression() {
    uint32_t value = sum();
    while (peekIs('|')) {
        next();
        value |= sum();
    }
    return value;
}

uint16_t Parser::word16(const char* what) {
    // Copied before expression() consumes it, so that an error points at the start of the value.
    Token at = peek();
    uint32_t value = expression();
    // Either an unsigned 16-bit value or a negative one such as -1.
    if (value > 0xFFFF && value < 0xFFFF8000u) fail(at, std::string(what) + " does not fit in 16 bits");
    // Keeps the low word: -1 arrives as 0xFFFFFFFF and becomes 0xFFFF, while -32769 is 0xFFFF7FFF
    // and was refused above.
    return uint16_t(value);
}

// Expects a number, string or identifier token; statement() checks that. Names are put in upper
// case, so "Main" and "MAIN" count as duplicates.
ResourceName Parser::nameFrom(const Token& t) {
    if (t.kind == Token::Kind::Number) {
        if (t.value > 0xFFFF) fail(t, "resource number " + t.text + " does not fit in 16 bits");
        return ResourceName{uint16_t(t.value), {}};
    }
    if (t.text.empty()) fail(t, "empty resource name");
    return ResourceName{std::nullopt, upper(zeroTerminated(t))};
}

// Names that refer to other resources are passed with upperCase set, to match the form nameFrom()
// gives them. Class names and control texts keep their case.
NameOrOrdinal Parser::nameOrOrdinal(const char* what, bool upperCase) {
    Token t = next();
    if (t.kind == Token::Kind::Number) {
        if (t.value > 0xFFFF) fail(t, std::string(what) + " number does not fit in 16 bits");
        return NameOrOrdinal{uint16_t(t.value), {}};
    }
    if (t.kind != Token::Kind::String && t.kind != Token::Kind::Identifier)
        fail(t, std::string("expected ") + what + ", found " + describe(t));
    std::string text = zeroTerminated(t);
    // A leading 0xFF byte would read back as an ordinal.
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xFF)
        fail(t, std::string(what) + " may not start with byte 0xFF");
    return NameOrOrdinal{std::nullopt, upperCase ? upper(text) : text};
}

void Parser::add(ResourceName type, ResourceName name, std::vector<uint8_t> data, const Token& at) {
    // The key is built from copies, since type and name are moved into the resource at the end.
    auto key = std::make_pair(type, name);
    auto [it, fresh] = definedAt_.emplace(key, placeOf(at));
    if (!fresh)
        fail(at, "duplicate resource " + name.describe() + " of type " + type.describe() + " (first defined at " +
                     it->second + ")");
    resources_.push_back(Resource{std::move(type), std::move(name), std::move(data)});
}

// Takes any number of options in any order, including none, and leaves the first other token
// unread.
void Parser::skipMemoryOptions() {
    for (;;) {
        bool option = false;
        for (const char* o : memoryOptions) option = option || peekKeyword(o);
        if (!option) return;
        next();
    }
}

// ---- DIALOG ----------------------------------------------------------------

void Parser::dialog(const ResourceName& name, const Token& at) {
    skipMemoryOptions();
    uint16_t x = word16("dialog x");
    expect(',', "the dialog's x");
    uint16_t y = word16("dialog y");
    expect(',', "the dialog's y");
    uint16_t cx = word16("dialog width");
    expect(',', "the dialog's width");
    uint16_t cy = word16("dialog height");

    // The statements before BEGIN may come in any order, and a repeated one replaces the earlier
    // value. The optionals keep "not given" apart from zero or an empty text.
    std::optional<uint32_t> style;
    std::optional<std::string> caption;
    NameOrOrdinal menu, className;
    std::optional<std::pair<uint16_t, std::string>> font;
    while (!isBegin(peek())) {
        Token t = next();
        std::string keyword = t.kind == Token::Kind::Identifier ? upper(t.text) : "";
        if (keyword == "STYLE") {
            style = expression();
        } else if (keyword == "CAPTION") {
            caption = zeroTerminated(expectString("the caption"));
        } else if (keyword == "FONT") {
            uint16_t points = word16("font size");
            expect(',', "the font size");
            font = std::make_pair(points, zeroTerminated(expectString("the font's face name")));
        } else if (keyword == "MENU") {
            menu = nameOrOrdinal("menu name", true);
        } else if (keyword == "CLASS") {
            className = nameOrOrdinal("class name", false);
            if (className.ordinal) fail(t, "a dialog class must be a name");
        } else {
            // End of file lands here too, so an unfinished header cannot loop forever.
            fail(t, "unknown dialog statement " + describe(t));
        }
    }
    next();

    // A STYLE statement replaces the default entirely; CAPTION and FONT then add their own bits to
    // either.
    uint32_t finalStyle = style.value_or(WS_POPUP | WS_BORDER | WS_SYSMENU);
    if (caption) finalStyle |= WS_CAPTION;
    if (font) finalStyle |= DS_SETFONT;
    // The font fields are present only when this bit is set. If STYLE sets it with no FONT, a
    // reader would take the first control's bytes for a font.
    if ((finalStyle & DS_SETFONT) && !font) fail(at, "DS_SETFONT without a FONT statement");

    std::vector<DialogItem> items;
    while (!isEnd(peek())) {
        // Tested before the next control is parsed, so the 256th one is reported at its own
        // position.
        if (items.size() == maxDialogItems) fail(peek(), "a dialog holds at most 255 controls");
        items.push_back(control());
    }
    next();

    ByteWriter out;
    // The order and width of these writes are the Win16 dialog template format, so none may be
    // moved. The controls had to be parsed first because their count precedes them.
    out.dword(finalStyle);
    out.byte(uint8_t(items.size()));
    for (uint16_t v : {x, y, cx, cy}) out.word(v);
    writeNameOrOrdinal(out, menu);
    out.cstring(className.text);
    out.cstring(caption.value_or(""));
    if (font) {
        out.word(font->first);
        out.cstring(font->second);
    }
    for (const DialogItem& item : items) {
        for (uint16_t v : {item.x, item.y, item.cx, item.cy, item.id}) out.word(v);
        out.dword(item.style);
        if (item.classCode) out.byte(*item.classCode);
        else
            out.cstring(item.className);
        writeNameOrOrdinal(out, item.text);
        out.byte(0);  // no extra data
    }
    add(ResourceName{typeDialog, {}}, name, out.take(), at);
}

// Reads one control in either syntax. The general CONTROL form names its class and style outright;
// every other keyword takes them from the shorthands table, and the fields come in a different
// order.
DialogItem Parser::control() {
    Token keyword = next();
    std::string word = keyword.kind == Token::Kind::Identifier ? upper(keyword.text) : "";
    // Zeroes the numeric fields, which matters for ICON statements that give no size.
    DialogItem item{};
    if (word == "CONTROL") {
        item.text = nameOrOrdinal("control text", false);
        expect(',', "the control's text");
        item.id = word16("control id");
        expect(',', "the control's id");
        Token cls = next();
        if (cls.kind != Token::Kind::String && cls.kind != Token::Kind::Identifier)
            fail(cls, "expected a control class, found " + describe(cls));
        item.classCode = predefinedClass(cls.text);
        item.className = zeroTerminated(cls);
        // A reader takes a first byte of 0x80 or more for a predefined class code, so a name may
        // not begin with one.
        if (item.className.empty() || static_cast<unsigned char>(item.className[0]) >= 0x80)
            fail(cls, "bad control class name");
        expect(',', "the control's class");
        item.style = expression() | childVisible;
        expect(',', "the control's style");
        item.x = word16("control x");
        expect(',', "the control's x");
        item.y = word16("control y");
        expect(',', "the control's y");
        item.cx = word16("control width");
        expect(',', "the control's width");
        item.cy = word16("control height");
        return item;
    }
    const Shorthand* shorthand = findShorthand(word);
    if (!shorthand) fail(keyword, "unknown control statement " + describe(keyword));
    item.classCode = shorthand->classCode;
    if (shorthand->form == Form::Text) {
        Token text = expectString("the control's text");
        item.text.text = zeroTerminated(text);
        if (!item.text.text.empty() && static_cast<unsigned char>(item.text.text[0]) == 0xFF)
            fail(text, "control text may not start with byte 0xFF");
        expect(',', "the control's text");
    } else if (shorthand->form == Form::Icon) {
        item.text = nameOrOrdinal("icon name", true);
        expect(',', "the icon's name");
    }
    item.id = word16("control id");
    expect(',', "the control's id");
    item.x = word16("control x");
    expect(',', "the control's x");
    item.y = word16("control y");
    uint32_t extra = 0;
    // Only ICON may stop after y. For the other forms the comma is required, and expect() reports
    // it when missing.
    if (shorthand->form != Form::Icon || peekIs(',')) {
        expect(',', "the control's y");
        item.cx = word16("control width");
        expect(',', "the control's width");
        item.cy = word16("control height");
        if (peekIs(',')) {
            next();
            extra = expression();
        }
    }
    // The optional style is combined with the defaults by OR, so a script can add bits but not
    // clear them.
    item.style = shorthand->style | childVisible | extra;
    return item;
}

// ---- MENU ------------------------------------------------------------------

void Parser::menu(const ResourceName& name, const Token& at) {
    skipMemoryOptions();
    beginBlock("the menu");
    std::vector<MenuItem> items = menuItems(1);
    // With no items there would be none to carry the MF_END mark.
    if (items.empty()) fail(at, "empty menu");
    ByteWriter out;
    out.word(0);  // version
    out.word(0);  // header size
    writeMenuItems(out, items);
    add(ResourceName{typeMenu, {}}, name, out.take(), at);
}

// Collects option flags, with or without commas between them. It stops at the first token that is
// not an option and leaves it unread, since that is the next statement or the BEGIN of a popup.
unsigned Parser::menuItemOptions() {
    unsigned flags = 0;
    for (;;) {
        if (peekIs(',')) next();
        if (peek().kind != Token::Kind::Identifier) return flags;
        std::optional<unsigned> flag = menuOption(upper(peek().text));
        if (!flag) return flags;
        flags |= *flag;
        next();
    }
}

// Reads items up to and including the closing END. The caller has consumed the BEGIN, and depth is
// 1 for the menu itself.
std::vector<MenuItem> Parser::menuItems(int depth) {
    std::vector<MenuItem> items;
    for (;;) {
        Token t = next();
        if (isEnd(t)) return items;
        std::string keyword = t.kind == Token::Kind::Identifier ? upper(t.text) : "";
        MenuItem item;
        if (keyword == "MENUITEM") {
            if (peekKeyword("SEPARATOR")) {
                next();
            } else {
                Token text = expectString("the item's text");
                item.text = zeroTerminated(text);
                expect(',', "the item's text");
                item.id = word16("menu item id");
                item.flags = menuItemOptions();
            }
        } else if (keyword == "POPUP") {
            // The top level is depth 1, so popups can nest 15 deep; one at depth 16 would open a
            // 17th level.
            if (depth == maxMenuDepth) fail(t, "menus nested too deeply");
            item.popup = true;
            item.text = zeroTerminated(expectString("the popup's text"));
            item.flags = menuItemOptions();
            beginBlock("the popup");
            item.items = menuItems(depth + 1);
            if (item.items.empty()) fail(t, "empty popup \"" + item.text + "\"");
        } else {
            fail(t, "unknown menu statement " + describe(t));
        }
        items.push_back(std::move(item));
    }
}

// ---- STRINGTABLE -----------------------------------------------------------

void Parser::stringTable() {
    skipMemoryOptions();
    beginBlock("the string table");
    while (!isEnd(peek())) {
        // Kept so that a duplicate is reported at its id and not at the text after it.
        Token at = peek();
        uint16_t id = word16("string id");
        if (peekIs(',')) next();
        Token text = expectString("the string");
        // Zero bytes are allowed here, unlike in other texts, because the stored form has a length
        // and no terminator.
        if (text.text.size() > maxStringLength) fail(text, "strings hold at most 255 bytes");
        // emplace() leaves an existing entry alone, so on a duplicate it refers to the first
        // definition. This also catches repeats between separate tables.
        auto [it, fresh] = strings_.emplace(id, StringEntry{text.text, placeOf(at)});
        if (!fresh)
            fail(at, "duplicate string id " + std::to_string(id) + " (first defined at " + it->second.place + ")");
    }
    next();
}

void Parser::addStringBlocks() {
    // Strings come in blocks of 16, each block a resource named id / 16 + 1.
    std::map<unsigned, std::vector<std::string>> blocks;
    for (const auto& [id, entry] : strings_) {
        // String 35 goes to block 35 / 16 = 2, slot 35 % 16 = 3, and so ends up in resource 3.
        auto& block = blocks[id / 16u];
        // Creates all 16 slots on first use and changes nothing later. Unused slots stay empty but
        // must still be written, since a string is found by counting from the start of its block.
        block.resize(16);
        block[id % 16u] = entry.text;
    }
    for (const auto& [number, block] : blocks) {
        ByteWriter out;
        for (const std::string& text : block) {
            out.byte(uint8_t(text.size()));
            out.text(text);
        }
        // Skips add() because no duplicates can arise: each block number occurs once, and no
        // statement creates resources of this numeric type.
        resources_.push_back(
            Resource{ResourceName{typeString, {}}, ResourceName{uint16_t(number + 1), {}}, out.take()});
    }
}

// ---- Resources from files --------------------------------------------------

std::vector<uint8_t> Parser::fileBytes(const Token& fileName) {
    // The file holding the name is passed along with it, as a script may be made up of several
    // files.
    std::optional<std::string> path = tokens_.findFile(fileName.text, *fileName.file);
    if (!path) fail(fileName, "cannot find file '" + fileName.text + "'");
    std::ifstream in(*path, std::ios::binary);
    if (!in) fail(fileName, "cannot read file '" + *path + "'");
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Parser::bitmap(const ResourceName& name, const Token& at) {
    skipMemoryOptions();
    Token file = expectString("the bitmap's file name");
    std::vector<uint8_t> dib;
    // The picture checks know nothing of the script, so their errors are rethrown with the
    // position of the file name.
    try {
        dib = packedDibFromBmp(fileBytes(file));
    } catch (const std::runtime_error& e) {
        fail(file, file.text + ": " + e.what());
    }
    add(ResourceName{typeBitmap, {}}, name, std::move(dib), at);
}

void Parser::icon(const ResourceName& name, const Token& at) {
    skipMemoryOptions();
    Token file = expectString("the icon's file name");
    std::vector<IconImage> images;
    try {
        images = iconImagesFromIco(fileBytes(file));
    } catch (const std::runtime_error& e) {
        fail(file, file.text + ": " + e.what());
    }
    // Keeps the counter from wrapping to 0 and reusing numbers; it can reach 0xFFFF but not pass
    // it.
    if (images.size() > size_t(0xFFFF - nextIconImage_)) fail(file, "too many icon images");
    uint16_t first = nextIconImage_;
    // Must come before the loop below: the directory records the size of each image, and the loop
    // moves the image bytes away.
    add(ResourceName{typeGroupIcon, {}}, name, groupIconDirectory(images, first), at);
    for (IconImage& image : images)
        add(ResourceName{typeIcon, {}}, ResourceName{nextIconImage_++, {}}, std::move(image.bits), at);
}

void Parser::data(const ResourceName& type, const ResourceName& name, const Token& at) {
    skipMemoryOptions();
    std::vector<uint8_t> bytes;
    // A string directly after the type is a file name, whereas strings inside a BEGIN block are
    // data.
    if (peek().kind == Token::Kind::String) bytes = fileBytes(next());
    else
        bytes = rawData();
    add(type, name, std::move(bytes), at);
}

std::vector<uint8_t> Parser::rawData() {
    beginBlock("the data");
    ByteWriter out;
    while (!isEnd(peek())) {
        Token t = next();
        if (t.kind == Token::Kind::String) {
            out.text(t.text);
        } else {
            // The minus sign is a token of its own. Only plain numbers are taken here, so symbols
            // and sums are refused.
            bool negative = t.is('-');
            Token number = negative ? next() : t;
            if (number.kind != Token::Kind::Number)
                fail(number, "expected a number or a string, found " + describe(number));
            uint32_t value = negative ? 0u - number.value : number.value;
            // A number marked long takes a dword and any other a word, so 1L and 1 differ in size.
            if (number.isLong) {
                out.dword(value);
            } else {
                // Checked on the magnitude: -32768 is 0x8000 and passes, -32769 is refused, and
                // without a sign up to 65535 is allowed.
                if (number.value > 0xFFFF || (negative && number.value > 0x8000))
                    fail(number, "number does not fit in 16 bits");
                out.word(uint16_t(value));
            }
        }
        if (peekIs(',')) next();
    }
    next();
    return out.take();
}

// ---- Statements ------------------------------------------------------------

bool Parser::statement() {
    // Reads one whole statement and returns false only at the end of the script. STRINGTABLE is
    // handled first because it is the one statement with no name in front.
    Token first = next();
    if (first.kind == Token::Kind::End) return false;
    if (first.kind == Token::Kind::Identifier && upper(first.text) == "STRINGTABLE") {
        stringTable();
        return true;
    }
    if (first.kind != Token::Kind::Identifier && first.kind != Token::Kind::Number && first.kind != Token::Kind::String)
        fail(first, "unexpected " + describe(first));
    ResourceName name = nameFrom(first);
    if (peek().kind != Token::Kind::Identifier) fail(first, "unknown statement " + describe(first));
    Token type = next();
    std::string keyword = upper(type.text);
    if (keyword == "DIALOG") {
        dialog(name, first);
    } else if (keyword == "MENU") {
        menu(name, first);
    } else if (keyword == "BITMAP") {
        bitmap(name, first);
    } else if (keyword == "ICON") {
        icon(name, first);
    } else if (keyword == "RCDATA") {
        data(ResourceName{typeRcdata, {}}, name, first);
    } else {
        // Any other word names a user-defined type, so the unsupported ones have to be refused
        // before that.
        for (const char* unsupported : unsupportedTypes)
            if (keyword == unsupported) fail(type, "resource type " + keyword + " is not supported");
        // Done before the test below, which must see what follows the options. data() skips them
        // as well for RCDATA, and finds none left here.
        skipMemoryOptions();
        // Only a file name or a data block can follow a user-defined type. Anything else is
        // probably a misspelt keyword, so the error points at the type.
        if (peek().kind != Token::Kind::String && !isBegin(peek()))
            fail(type, "unknown resource type " + describe(type));
        data(ResourceName{std::nullopt, keyword}, name, first);
    }
    return true;
}

std::vector<Resource> Parser::run() {
    while (statement()) {
    }
    // Has to wait for the last statement, since a later STRINGTABLE may still add to a block begun
    // by an earlier one.
    addStringBlocks();
    return std::move(resources_);
}

}  // namespace

// A new Parser for each call, so icon image numbers start at 1 again and no strings carry over.
std::vector<Resource> compileScript(TokenStream& tokens) { return Parser(tokens).run(); }

}  // namespace rc
