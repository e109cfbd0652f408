// What the program may hold alive at an idle moment: the main screen's own
// objects, and for each box open one brush (its background) and one
// procedure instance; paints make and free the rest within the paint.
#pragma once

#include <string>

#include "platform/inspect.h"

// Boxes the program has open: visible top-level windows made from a
// template other than the main screen's (the help window is the platform's).
int openBoxes();

bool operator==(const inspect::Objects& a, const inspect::Objects& b);

// The main screen's own: its brush, bitmap, icon and procedure instance.
inspect::Objects mainScreenObjects();

// The most that `boxes` open boxes and the main screen may hold.
inspect::Objects objectBudget(int boxes);

// Whether every count of `live` is within `budget`.
bool within(const inspect::Objects& live, const inspect::Objects& budget);

std::string describe(const inspect::Objects& o);
