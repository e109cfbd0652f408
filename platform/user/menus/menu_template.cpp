/*
 * Turns the bytes of a menu resource into a tree of items by recursive descent. A cursor hands out
 * little-endian words and zero-terminated strings, moving on only when a read succeeds. The same
 * cursor is passed by reference through the nesting levels, so a popup's children are consumed
 * right after its text and the parent then carries on with the next sibling. One failed read makes
 * the whole parse fail.
 */
#include "menus/menu_template.h"

namespace user {
namespace {

constexpr unsigned popupFlag = 0x0010;  // MF_POPUP
constexpr unsigned endFlag = 0x0080;    // MF_END
constexpr int maxDepth = 16;

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::optional<uint16_t> word() {
        // The position never passes the end, so this subtraction cannot wrap below zero.
        if (bytes_.size() - pos_ < 2) return std::nullopt;
        uint16_t w = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return w;
    }
    std::optional<std::string> cstring() {
        std::string s;
        for (size_t at = pos_; at < bytes_.size(); ++at) {
            if (bytes_[at] == 0) {
                pos_ = at + 1;
                return s;
            }
            s += char(bytes_[at]);
        }
        return std::nullopt;
    }
    bool skip(size_t n) {
        if (bytes_.size() - pos_ < n) return false;
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Reads the items of one level, up to and including the one marked MF_END.
bool readLevel(Reader& in, int depth, std::vector<MenuTemplateItem>& items) {
    // The top level is depth 1, so sixteen levels pass and a seventeenth fails, which also bounds
    // the recursion.
    if (depth > maxDepth) return false;
    for (;;) {
        std::optional<uint16_t> flags = in.word();
        if (!flags) return false;
        MenuTemplateItem item{unsigned(*flags & ~endFlag), 0, {}, {}};
        if (!(*flags & popupFlag)) {
            std::optional<uint16_t> id = in.word();
            if (!id) return false;
            item.id = *id;
        }
        std::optional<std::string> text = in.cstring();
        if (!text) return false;
        item.text = std::move(*text);
        // Children come before the end test: flags 0x0090 mark a popup that is also the last of
        // its level.
        if ((*flags & popupFlag) && !readLevel(in, depth + 1, item.items)) return false;
        items.push_back(std::move(item));
        if (*flags & endFlag) return true;
    }
}

}  // namespace

std::optional<std::vector<MenuTemplateItem>> parseMenuTemplate(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    std::optional<uint16_t> version = in.word(), headerSize = in.word();
    if (!version || !headerSize || *version != 0 || !in.skip(*headerSize)) return std::nullopt;
    std::vector<MenuTemplateItem> items;
    if (!readLevel(in, 1, items)) return std::nullopt;
    return items;
}

}  // namespace user
