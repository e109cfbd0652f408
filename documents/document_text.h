/* The line format of the document texts: lines of printable bytes ended by
   any control byte (or any byte of 128 or more), the line feeds after an
   end skipped, at most 128 characters a line, and "ENDMARKER" ending the
   text. */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#define DOCUMENT_LINE_MAX 128

std::vector<std::string> ReadDocumentLines(const unsigned char* text, size_t size);
