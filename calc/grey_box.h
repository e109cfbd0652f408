/* The colours of the calculators' grey input boxes. */
#pragma once

#include "demo1.h"

static const BOXCOLOURS greyBox = {RGB(192, 192, 192), RGB(0, 0, 0),
                                   KIND(CTLCOLOR_STATIC) | KIND(CTLCOLOR_DLG) | KIND(CTLCOLOR_BTN)};
