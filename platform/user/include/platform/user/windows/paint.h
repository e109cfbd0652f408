// Invalid regions and painting: what needs to be drawn again, where each
// window may draw, and the DCs handed out for it.
#pragma once

#include "platform/user/windows/system.h"

namespace user {

// Marks part of a window's client (client coordinates; null = all of it) for
// painting, and the same area of the children over it.
void invalidateClient(Window& w, const geom::Region* area, bool erase);
// Marks the window, its frame and all its children.
void invalidateAll(Window& w);
// An area of the screen was uncovered: every window that shows there, and
// the desktop, paints it again.
void exposeScreen(const geom::Region& area);
// An area of a parent's client was uncovered by a child.
void exposeInParent(Window& parent, const geom::Rect& parentClientArea);

// Where the window may draw, in screen pixels: its client area, or for the
// frame the whole window less the client, within its ancestors and less the
// top-level windows above it.
geom::Region visibleRegion(const Window& w, bool clientOnly);

// The next window with something to paint, parents before children and
// lower windows before higher ones; null when all is painted.
Window* nextToPaint();
// Paints that window's frame and, by WM_PAINT, its client.
void paintOne(Window& w);

WORD makeClientDc(Window& w, gdi::Owner owner, const geom::Region* limit, bool record);

}  // namespace user
