#include "document_text.h"

#include <cstring>

std::vector<std::string> ReadDocumentLines(const unsigned char* text, size_t size) {
    std::vector<std::string> lines;
    char b[DOCUMENT_LINE_MAX + 1];
    size_t at = 0;
    while (at < size) {
        size_t length = 0;
        /* A byte ends the line when, read as a signed 8-bit value, it is
           below 32: every control character and every byte from 128 up. */
        while (at + length < size && length < DOCUMENT_LINE_MAX && static_cast<signed char>(text[at + length]) >= 32)
            length++;
        memcpy(b, text + at, length);
        b[length] = '\0';
        if (strcmp(b, "ENDMARKER") == 0) break;
        at += length;
        if (at < size) at++; /* the byte that ended the line, or the 129th of a long one */
        while (at < size && text[at] == '\n') at++;
        lines.push_back(b);
    }
    return lines;
}
