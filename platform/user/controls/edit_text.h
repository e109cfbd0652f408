// The text of a single-line edit field with its caret and selection: what
// typing, deleting, pasting and the caret keys do to it, without a window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace user {

class EditText {
public:
    // Whether a whole line of text still fits the field; null lets any width in.
    using Fits = std::function<bool(std::string_view)>;

    static constexpr size_t defaultLimit = 30000;

    enum class Move { Left, Right, WordLeft, WordRight, Home, End };

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }    // the moving end of the selection
    size_t anchor() const { return anchor_; }  // the end that stays put
    size_t selStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const { return text_.substr(selStart(), selEnd() - selStart()); }

    // 0 sets the default limit.
    void setLimit(size_t maxChars) { limit_ = maxChars ? maxChars : defaultLimit; }
    size_t limit() const { return limit_; }
    void setFits(Fits fits) { fits_ = std::move(fits); }

    // The whole text, taken as it is; caret at the start, nothing selected.
    void setText(std::string_view text);
    // Positions past the end mean the end.
    void select(size_t anchor, size_t caret);
    // Extends or starts a selection from the anchor to pos (Shift+click, drag).
    void extendTo(size_t pos) { caret_ = clamp(pos); }

    // One typed character in place of the selection: all or nothing. False,
    // and nothing changes, when the limit or the width does not allow it.
    bool type(char ch);
    // Replaces the selection by as much of s as the limit and the width
    // allow, the caret after it. False when some of s was left out.
    bool replaceSelection(std::string_view s);
    // Backspace and Delete: the selection, else the character before or
    // after the caret. False when there was nothing to delete.
    bool deleteBackward();
    bool deleteForward();

    void move(Move how, bool extend);
    // The word, or the run of blanks, around the character at pos.
    void selectWordAt(size_t pos);

private:
    size_t clamp(size_t pos) const { return pos < text_.size() ? pos : text_.size(); }
    bool allowed(const std::string& candidate) const;
    void removeSelection();

    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
    size_t limit_ = defaultLimit;
    Fits fits_;
};

}  // namespace user
