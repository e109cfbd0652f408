// Control ids shared by fixtures.rc and the list box tests. The resource
// compiler reads only the directives of this header.
#pragma once

#define IDC_LIST 101
#define IDC_SORTED 102
#define IDC_LOOSE 103
#define IDC_SMALL 104
