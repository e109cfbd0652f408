/*
 * Turns picture files already loaded into memory into resource bytes. Multi-byte fields are read
 * through word() and dword(), which index without a bounds check, so the size tests must stay
 * ahead of the reads they cover. packedDibFromBmp() validates the headers and returns all but the
 * file header. Icons take two steps: iconImagesFromIco() splits the file into images, then
 * groupIconDirectory() describes them under numbers chosen by the caller. Rejections leave through
 * bad() as std::runtime_error, with no script position.
 */
#include "rc/picture_files.h"

#include <stdexcept>
#include <string>

#include "rc/byte_writer.h"

namespace rc {
namespace {

constexpr size_t fileHeaderSize = 14;
constexpr uint32_t coreHeaderSize = 12;
constexpr uint32_t infoHeaderSize = 40;
constexpr uint32_t compressionBitfields = 3;

// Little-endian: bytes 0x34 0x12 give 0x1234. The caller must know that at + 1 is inside the
// vector.
uint16_t word(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t dword(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(word(b, at)) | uint32_t(word(b, at + 2)) << 16;
}

[[noreturn]] void bad(const std::string& message) { throw std::runtime_error(message); }

bool validBitCount(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::vector<uint8_t> packedDibFromBmp(const std::vector<uint8_t>& file) {
    // 26 bytes cover the header size field at offset 14 and every field of the 12-byte header read
    // below.
    if (file.size() < fileHeaderSize + coreHeaderSize) bad("not a bitmap file: too short");
    if (file[0] != 'B' || file[1] != 'M') bad("not a bitmap file: no 'BM' signature");
    if (dword(file, 2) != file.size())
        bad("bitmap file size field says " + std::to_string(dword(file, 2)) + " bytes, the file has " +
            std::to_string(file.size()));
    uint32_t bitsOffset = dword(file, 10);
    uint32_t headerSize = dword(file, 14);
    if (headerSize != coreHeaderSize && headerSize < infoHeaderSize) bad("unknown bitmap header size");
    // Added in 64 bits, so a header size near 4 GB cannot wrap round and pass.
    if (fileHeaderSize + uint64_t(headerSize) > file.size()) bad("bitmap header runs past the end of the file");

    // 64-bit, so that even a height of -2147483648 can be negated further down.
    int64_t width, height;
    uint16_t planes, bitCount;
    uint64_t colours, tableBytes;
    uint32_t compression = 0;
    if (headerSize == coreHeaderSize) {
        width = word(file, 18);
        height = word(file, 20);
        planes = word(file, 22);
        bitCount = word(file, 24);
        // The short header has no colour count, so the table is always full: 4 bits give 16
        // colours of 3 bytes, 48 in all.
        colours = bitCount <= 8 ? uint64_t(1) << bitCount : 0;
        tableBytes = colours * 3;
    } else {
        width = int32_t(dword(file, 18));
        height = int32_t(dword(file, 22));
        planes = word(file, 26);
        bitCount = word(file, 28);
        compression = dword(file, 30);
        uint32_t used = dword(file, 46);
        // bitCount is not validated until later; testing it against 8 first also keeps the shift
        // in range.
        if (bitCount <= 8 && used > (1u << bitCount)) bad("bitmap has more colours than its bit count allows");
        colours = used ? used : bitCount <= 8 ? uint64_t(1) << bitCount : 0;
        tableBytes = colours * 4;
        // With a 40-byte header the three colour masks follow it as separate dwords; longer
        // headers contain them.
        if (compression == compressionBitfields && headerSize == infoHeaderSize) tableBytes += 12;
    }
    if (planes != 1 || !validBitCount(bitCount)) bad("bitmap has an unsupported pixel format");
    if (width <= 0 || height == 0) bad("bitmap has no pixels");
    // A packed DIB has its pixels right after the colour table.
    if (bitsOffset != fileHeaderSize + headerSize + tableBytes) bad("bitmap pixels do not follow its colour table");
    // Only uncompressed pixels have a size that follows from the dimensions.
    if (compression == 0) {
        // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
        // dwords, so 32 bytes.
        uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
        // A negative height marks a top-down bitmap; its magnitude is the row count.
        uint64_t rows = uint64_t(height < 0 ? -height : height);
        if (bitsOffset + stride * rows > file.size()) bad("bitmap file is too short for its pixels");
    }
    return std::vector<uint8_t>(file.begin() + fileHeaderSize, file.end());
}

std::vector<IconImage> iconImagesFromIco(const std::vector<uint8_t>& file) {
    constexpr size_t dirSize = 6, entrySize = 16;
    if (file.size() < dirSize) bad("not an icon file: too short");
    if (word(file, 0) != 0 || word(file, 2) != 1) bad("not an icon file");
    uint16_t count = word(file, 4);
    if (count == 0) bad("icon file holds no images");
    // Two images need 6 + 2 * 16 = 38 bytes before any image data.
    if (dirSize + size_t(count) * entrySize > file.size()) bad("icon directory runs past the end of the file");
    std::vector<IconImage> images;
    for (uint16_t i = 0; i < count; ++i) {
        size_t at = dirSize + size_t(i) * entrySize;
        uint32_t size = dword(file, at + 8), offset = dword(file, at + 12);
        if (uint64_t(offset) + size > file.size())
            bad("icon image " + std::to_string(i) + " runs past the end of the file");
        // The size test comes first: it guarantees that this read and those at offset + 12 and +
        // 14 stay inside the image.
        if (size < infoHeaderSize || dword(file, offset) != infoHeaderSize)
            bad("icon image " + std::to_string(i) + " does not start with a BITMAPINFOHEADER");
        IconImage image{file[at],           file[at + 1],
                        file[at + 2],       word(file, at + 4),
                        word(file, at + 6), std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + size)};
        // Icon files often leave these zero; the group directory wants them.
        if (image.planes == 0) image.planes = word(file, offset + 12);
        if (image.bitCount == 0) image.bitCount = word(file, offset + 14);
        images.push_back(std::move(image));
    }
    return images;
}

// Each entry ends in a 16-bit image number where the .ico file has a 32-bit offset. The caller
// must keep the count and firstId + i within 16 bits, as both are cut to a word here.
std::vector<uint8_t> groupIconDirectory(const std::vector<IconImage>& images, uint16_t firstId) {
    ByteWriter out;
    out.word(0);
    out.word(1);
    out.word(uint16_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        out.byte(image.width);
        out.byte(image.height);
        out.byte(image.colorCount);
        out.byte(0);
        out.word(image.planes);
        out.word(image.bitCount);
        out.dword(uint32_t(image.bits.size()));
        out.word(uint16_t(firstId + i));
    }
    return out.take();
}

}  // namespace rc
