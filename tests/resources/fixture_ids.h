// Ids shared by fixture.rc and the tests that read it back. The resource
// compiler reads only the directives of this header.
#pragma once

#define IDC_PUSH 201
#define IDC_EDIT 202
#define IDC_LIST 203
#define IDC_GROUP 204
#define IDC_RADIO 205
#define IDC_AUTORADIO 206
#define IDC_CHECK 207
#define IDC_ICON 208
#define IDC_SHADE 209 /* a BWCC group shade */
#define IDC_CONTROL_EDIT 210
#define IDS_QUOTES 2
#define SHADE_STYLE (0x8001 | WS_GROUP)

#ifndef RC_INVOKED
// C++ only: none of this may reach the resource compiler.
inline constexpr const char* fixtureNotAComment = "/* # not a comment";
inline constexpr char fixtureHash = '#';
#define FIXTURE_CPP_ONLY(x) (x)
#endif
