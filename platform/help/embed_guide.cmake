# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -P embed_guide.cmake
# Writes the bytes of the compiled guide as the C++ array that
# help::guideFileBytes() returns.
file(READ ${INPUT} hex HEX)
# Twelve bytes (24 hex digits) to a line, then each byte as 0xNN.
string(REGEX REPLACE "(........................)" "\\1\n    " hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
"// Made at build time from platform/help/guide.hlp.txt by the help compiler.\n"
"#include \"platform/help/help_file.h\"\n"
"\n"
"namespace help {\n"
"\n"
"namespace {\n"
"const uint8_t kGuide[] = {\n"
"    ${bytes}\n"
"};\n"
"}  // namespace\n"
"\n"
"std::span<const uint8_t> guideFileBytes() {\n"
"    return kGuide;\n"
"}\n"
"\n"
"}  // namespace help\n")
