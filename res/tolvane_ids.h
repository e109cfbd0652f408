/* The ids of Tolvane's commands and controls, read both by the resource
   script tolvane.rc and by the program. The resource compiler takes only the
   #define lines of this file. */
#pragma once

/* Cancel in the input boxes and Exit in the others. Escape sends id 2, so
   it closes none of them. */
#define IDC_CANCEL 1
#define IDC_EXIT 1

/* ---- Main screen: each button shares its id with its menu item ---------- */
#define IDM_SPOOLSMITH 101
#define IDM_CAPCODE 102
#define IDM_DIPLEXER 103
#define IDM_POWER 104
#define IDM_VFO 105
#define IDM_DISTRIBUTION 108
#define IDM_FUTURE 109
#define IDM_ARTICLES 110
#define IDM_EXIT 199
#define IDM_HELPINDEX 901
#define IDM_USINGHELP 905
#define IDM_ABOUT 999
/* The picture item appended to the system menu, and the command it sends. */
#define IDM_SCHEMATICITEM 300
#define IDM_SCHEMATIC 1011

/* ---- Message and About boxes -------------------------------------------- */
#define IDC_BOXTEXT 101

/* ---- Power converter ----------------------------------------------------- */
#define IDC_POWER_VOLTS 450
#define IDC_POWER_OHMS 451
#define IDC_POWER_CALCULATE 452
#define IDC_POWER_HELP 453
#define IDC_POWER_PKTOPK 454
#define IDC_POWER_RMS 455

/* ---- Documents ----------------------------------------------------------- */
#define IDC_BIB_LIST 105
#define IDC_FUTURE_LIST 101

/* ---- Spoolsmith: the twelve cores in table order, then the other controls */
#define IDC_COIL_T37_2 101
#define IDC_COIL_T37_6 102
#define IDC_COIL_T44_2 103
#define IDC_COIL_T44_6 104
#define IDC_COIL_T50_2 105
#define IDC_COIL_T50_6 106
#define IDC_COIL_T50_7 107
#define IDC_COIL_T68_2 108
#define IDC_COIL_T68_6 109
#define IDC_COIL_T68_7 110
#define IDC_COIL_T80_2 111
#define IDC_COIL_T80_6 112
#define IDC_COIL_UH 113
#define IDC_COIL_CALCULATE 115
#define IDC_COIL_HELP 116
#define IDC_COIL_EXIT 117

/* ---- Capacitor code reader: tolerance letters, then third digits, each in
   table order ---------------------------------------------------------------- */
#define IDC_CAP_LETTER_NONE 201
#define IDC_CAP_LETTER_B 202
#define IDC_CAP_LETTER_C 203
#define IDC_CAP_LETTER_D 204
#define IDC_CAP_LETTER_F 205
#define IDC_CAP_LETTER_G 206
#define IDC_CAP_LETTER_H 207
#define IDC_CAP_LETTER_J 208
#define IDC_CAP_LETTER_K 209
#define IDC_CAP_LETTER_M 210
#define IDC_CAP_DIGITS 230
#define IDC_CAP_CALCULATE 232
#define IDC_CAP_HELP 233
#define IDC_CAP_DIGIT_NONE 301
#define IDC_CAP_DIGIT_0 302
#define IDC_CAP_DIGIT_1 303
#define IDC_CAP_DIGIT_2 304
#define IDC_CAP_DIGIT_3 305
#define IDC_CAP_DIGIT_4 306
#define IDC_CAP_DIGIT_5 307
#define IDC_CAP_DIGIT_8 308
#define IDC_CAP_DIGIT_9 309

/* ---- Universal diplexer -------------------------------------------------- */
#define IDC_DIP_MHZ 440
#define IDC_DIP_CALCULATE 441
#define IDC_DIP_HELP 442

/* ---- Universal VFO: the six cores in table order, then the other controls */
#define IDC_VFO_T44_6 601
#define IDC_VFO_T50_6 602
#define IDC_VFO_T50_7 603
#define IDC_VFO_T68_6 604
#define IDC_VFO_T68_7 605
#define IDC_VFO_T80_6 606
#define IDC_VFO_LOW 607
#define IDC_VFO_HIGH 608
#define IDC_VFO_VARIATION 609
#define IDC_VFO_C3 610
#define IDC_VFO_CALCULATE 611
#define IDC_VFO_HELP 612
#define IDC_VFO_XL 613

/* ---- VFO configure box --------------------------------------------------- */
#define IDC_XL_OHMS 101
