// Reads a Win16 DIALOG resource into plain structs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace user {

struct DialogItemTemplate {
    int x, y, cx, cy;
    int id;  // signed 16-bit: -1 for 0xFFFF
    uint32_t style;
    // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR" or "COMBOBOX" for the
    // predefined classes, else the name as written.
    std::string className;
    std::string text;  // an ordinal text reads as "#n"
};

struct DialogTemplate {
    uint32_t style;
    int x, y, cx, cy;
    std::string menu;  // empty for none; an ordinal reads as "#n"
    std::string className;
    std::string caption;
    bool hasFont;
    int pointSize;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// nullopt for truncated or malformed bytes.
std::optional<DialogTemplate> parseDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace user
