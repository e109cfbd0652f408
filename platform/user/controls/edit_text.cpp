/*
 * Keeps the text of a one-line field with two positions, caret_ and anchor_, and the selection is
 * what lies between them. Typing and replacing are held to limit_ and the optional fits_ test,
 * while setText takes its text unchecked. Nothing here paints or notifies; callers use the
 * returned bools to decide whether to redraw or to report a refusal.
 */
#include "controls/edit_text.h"

namespace user {
namespace {

// Words are separated by blanks, as the edit field's word moves see them.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void EditText::setText(std::string_view text) {
    text_ = std::string(text);
    caret_ = anchor_ = 0;
}

void EditText::select(size_t anchor, size_t caret) {
    anchor_ = clamp(anchor);
    caret_ = clamp(caret);
}

bool EditText::allowed(const std::string& candidate) const {
    return candidate.size() <= limit_ && (!fits_ || fits_(candidate));
}

void EditText::removeSelection() {
    size_t start = selStart();
    text_.erase(start, selEnd() - start);
    caret_ = anchor_ = start;
}

// The change is made on a copy, so a refused character leaves text and selection as they were.
bool EditText::type(char ch) {
    std::string candidate = text_;
    size_t start = selStart();
    candidate.replace(start, selEnd() - start, 1, ch);
    if (!allowed(candidate)) return false;
    text_ = std::move(candidate);
    caret_ = anchor_ = start + 1;
    return true;
}

// Inserts as much as fits and returns false if anything was cut; the selection is gone either way.
// With limit 5, replacing "bc" in "abcd" by "xyzw" leaves "ad", has room for 3, and gives "axyzd"
// with the caret at 4.
bool EditText::replaceSelection(std::string_view s) {
    removeSelection();
    // setText can leave the text longer than limit_, and the unsigned subtraction would then wrap
    // to a huge room.
    size_t room = text_.size() < limit_ ? limit_ - text_.size() : 0;
    size_t take = s.size() < room ? s.size() : room;
    if (fits_) {
        // Widths grow with every character added, so the longest prefix that
        // fits is found by adding characters until one does not.
        size_t fitting = 0;
        while (fitting < take) {
            std::string candidate = text_;
            candidate.insert(caret_, s.substr(0, fitting + 1));
            if (!fits_(candidate)) break;
            ++fitting;
        }
        take = fitting;
    }
    text_.insert(caret_, s.substr(0, take));
    caret_ = anchor_ = caret_ + take;
    return take == s.size();
}

bool EditText::deleteBackward() {
    if (hasSelection()) {
        removeSelection();
        return true;
    }
    if (caret_ == 0) return false;
    text_.erase(--caret_, 1);
    anchor_ = caret_;
    return true;
}

bool EditText::deleteForward() {
    if (hasSelection()) {
        removeSelection();
        return true;
    }
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    // The caret stays put, since the erased character lay after it.
    return true;
}

void EditText::move(Move how, bool extend) {
    size_t p = caret_;
    switch (how) {
        case Move::Left:
            if (p > 0) --p;
            break;
        case Move::Right:
            if (p < text_.size()) ++p;
            break;
        // Blanks are skipped before the word, so in "ab cd" the caret goes from 5 to 3, then to 0.
        // WordRight skips the word first and goes from 0 to 3.
        case Move::WordLeft:
            while (p > 0 && isBlank(text_[p - 1])) --p;
            while (p > 0 && !isBlank(text_[p - 1])) --p;
            break;
        case Move::WordRight:
            while (p < text_.size() && !isBlank(text_[p])) ++p;
            while (p < text_.size() && isBlank(text_[p])) ++p;
            break;
        case Move::Home:
            p = 0;
            break;
        case Move::End:
            p = text_.size();
            break;
    }
    caret_ = p;
    if (!extend) anchor_ = p;
}

void EditText::selectWordAt(size_t pos) {
    if (text_.empty()) {
        caret_ = anchor_ = 0;
        return;
    }
    // A point past the last character belongs to the last character.
    size_t at = pos < text_.size() ? pos : text_.size() - 1;
    bool blank = isBlank(text_[at]);
    // Grows over neighbours of the same kind, so a point on a blank selects the whole run of
    // blanks.
    size_t start = at, end = at + 1;
    while (start > 0 && isBlank(text_[start - 1]) == blank) --start;
    while (end < text_.size() && isBlank(text_[end]) == blank) ++end;
    anchor_ = start;
    caret_ = end;
}

}  // namespace user
