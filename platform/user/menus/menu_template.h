// Reads a Win16 MENU resource into plain structs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace user {

struct MenuTemplateItem {
    unsigned flags;  // MF_* as stored, without MF_END, which only marks the last item of a level
    unsigned id;     // 0 for popups
    std::string text;
    std::vector<MenuTemplateItem> items;  // non-empty only for popups
};

// The top-level items; nullopt for truncated or malformed bytes, or popups
// nested deeper than the menus of any program.
std::optional<std::vector<MenuTemplateItem>> parseMenuTemplate(std::span<const uint8_t> bytes);

}  // namespace user
