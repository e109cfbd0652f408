// Builds little-endian binary data, as Win16 resources are laid out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Collects bytes in one growing buffer; wider values are broken down to byte(), low part first, so
// word(0x1234) is stored as 34 12.
class ByteWriter {
public:
    void byte(uint8_t b) { bytes_.push_back(b); }
    void word(uint16_t w) {
        byte(uint8_t(w));
        byte(uint8_t(w >> 8));
    }
    void dword(uint32_t d) {
        word(uint16_t(d));
        word(uint16_t(d >> 16));
    }
    void text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void cstring(const std::string& s) {
        text(s);
        byte(0);
    }
    void append(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    // Moves the buffer out, so take it once, after the last write.
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace rc
