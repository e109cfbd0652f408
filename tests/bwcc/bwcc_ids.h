// Control ids shared by fixtures.rc and the BWCC control tests. The resource
// compiler reads only the directives of this header.
#pragma once

#define IDC_CALC 100

#define IDC_TYPE_LABEL 200
#define IDC_PK 201
#define IDC_RMS 202
#define IDC_PANEL_A 203
#define IDC_DIVIDER 204

#define IDC_PANEL_B 210
#define IDC_UNIT_LABEL 211
#define IDC_MW 212
#define IDC_W 213
#define IDC_KW 214

#define IDC_PLAIN 300
#define IDC_LITERAL 301
#define IDC_CENTRED 302

#define IDC_PANEL 400
#define IDC_HDIP 401
#define IDC_TALLDIP 402
#define IDC_VDIP 403

#define IDC_COVER 500
#define IDC_COVERED 501
