// Control ids shared by fixtures.rc and the platform tests. The resource
// compiler reads only the directives of this header.
#pragma once

#define IDC_OPEN 101
#define IDC_ONE 101
#define IDC_TWO 102
#define IDC_THREE 103
#define IDC_FOUR 104
#define IDC_FIVE 105
#define IDC_SIX 106
#define IDC_ZERO 100
#define IDC_OFF 99
#define IDC_LABEL 110
#define IDC_COVER 101

#define IDM_NEW 201
#define IDM_OPEN 202
#define IDM_EXIT 203
#define IDM_COPY 211
#define IDM_PASTE 212

#define IDC_EDIT 120
#define IDC_LIST 121
#define IDC_RADIO 122
