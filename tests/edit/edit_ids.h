// Control ids shared by fixtures.rc and the edit field tests. The resource
// compiler reads only the directives of this header.
#pragma once

#define IDC_NARROW 101
#define IDC_WIDE 102
#define IDC_WORDS 103
#define IDC_OFF 104
#define IDC_KEEP 105
#define IDC_VOLTS 450
#define IDC_OHMS 451
