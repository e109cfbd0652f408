// Any bytes as a document text: the reader returns lines of printable
// characters, none longer than a line holds.
#include <cstdint>
#include <cstdlib>

#include "documents/document_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const std::string& line : ReadDocumentLines(data, size)) {
        if (line.size() > DOCUMENT_LINE_MAX) std::abort();
        for (unsigned char c : line)
            if (c < 32 || c >= 128) std::abort();
    }
    return 0;
}
