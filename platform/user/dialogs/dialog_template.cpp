/*
 * Decodes the bytes of a 16-bit dialog resource into a DialogTemplate. The parser pulls fields
 * from a Reader in exactly the order they are stored, since each read advances one shared
 * position. Truncated input is remembered by the Reader and rejected at the end, while an
 * impossible control class is rejected on the spot.
 */
#include "platform/user/dialogs/dialog_template.h"

#include <iterator>

namespace user {
namespace {

// Reads little-endian fields; once a read runs past the end every later
// read fails too, so the caller checks ok() once at the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    uint8_t byte() {
        if (!need(1)) return 0;
        return bytes_[pos_++];
    }
    uint16_t word() {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated. Bytes 34 12 give 0x1234.
        uint16_t low = byte();
        return uint16_t(low | byte() << 8);
    }
    int signedWord() { return int16_t(word()); }
    uint32_t dword() {
        uint32_t low = word();
        return low | uint32_t(word()) << 16;
    }
    std::string cstring() {
        std::string s;
        for (;;) {
            // A string without its terminating zero yields an empty string and marks the input as
            // failed, not a partial name.
            if (!need(1)) return {};
            char c = char(bytes_[pos_++]);
            if (c == '\0') return s;
            s += c;
        }
    }
    // A string, or 0xFF and a 16-bit ordinal, which reads as "#n".
    std::string nameOrOrdinal() {
        if (need(1) && bytes_[pos_] == 0xFF) {
            ++pos_;
            return "#" + std::to_string(word());
        }
        return cstring();
    }
    void skip(size_t n) {
        if (need(n)) pos_ += n;
    }

private:
    // Compares against the bytes remaining, not pos_ + n, so a large n cannot wrap around. pos_
    // moves only after this succeeds and thus never passes the end.
    bool need(size_t n) {
        if (ok_ && bytes_.size() - pos_ >= n) return true;
        ok_ = false;
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

constexpr uint32_t setFontStyle = 0x40;  // DS_SETFONT

const char* const predefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

}  // namespace

std::optional<DialogTemplate> parseDialogTemplate(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    DialogTemplate d{};
    d.style = in.dword();
    int count = in.byte();
    d.x = in.signedWord();
    d.y = in.signedWord();
    d.cx = in.signedWord();
    d.cy = in.signedWord();
    d.menu = in.nameOrOrdinal();
    d.className = in.cstring();
    d.caption = in.cstring();
    d.hasFont = (d.style & setFontStyle) != 0;
    // These two fields are present only when the style bit is set; reading them regardless would
    // shift everything after them.
    if (d.hasFont) {
        d.pointSize = in.word();
        d.faceName = in.cstring();
    }
    for (int i = 0; i < count && in.ok(); ++i) {
        DialogItemTemplate item{};
        item.x = in.signedWord();
        item.y = in.signedWord();
        item.cx = in.signedWord();
        item.cy = in.signedWord();
        item.id = in.signedWord();
        item.style = in.dword();
        uint8_t first = in.byte();
        // A set high bit marks a predefined class: 0x82 gives index 2, "STATIC", and 0x86 is past
        // the table and rejected. Otherwise the byte is already the first letter of a class name,
        // so it is put back in front of the rest.
        if (first & 0x80) {
            unsigned code = first - 0x80u;
            if (code >= std::size(predefinedClasses)) return std::nullopt;
            item.className = predefinedClasses[code];
        } else if (first != 0) {
            item.className = std::string(1, char(first)) + in.cstring();
        } else {
            return std::nullopt;  // a control needs a class
        }
        item.text = in.nameOrOrdinal();
        in.skip(in.byte());  // data for the control's creation, unused here
        d.items.push_back(std::move(item));
    }
    // Fields read past the end came back as zeros or empty strings, so nothing in d may be used
    // unless this check passes.
    if (!in.ok()) return std::nullopt;
    return d;
}

}  // namespace user
