/*
 * Writes a framebuffer as an 8-bit RGB PNG and reads 8-bit RGB or RGBA PNGs back into one. Writing
 * lays out unfiltered rows, compresses them and wraps them in chunks; reading checks and joins the
 * chunks, inflates them into a buffer of the exact size, undoes the row filters and copies the
 * colours. Both directions share one table of zlib functions, which openZlib must fill before a
 * CRC or compression call is made. Failures travel back as false or an empty optional, with the
 * reason in a string.
 */
#include "headless/png_writer.h"

#include <zlib.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "base/file.h"

namespace host {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any screen; keeps every size computation below well inside range.
constexpr size_t kMaxPixels = size_t(1) << 26;
// The limit readPng gives to readFile; it also keeps the compressed size within zlib's 32-bit
// counters.
constexpr size_t kMaxFileSize = size_t(1) << 30;
constexpr int kCompressionLevel = 9;
constexpr unsigned char kColorRgb = 2, kColorRgba = 6;

// Returns false so that a caller can record the reason and leave in one statement; a null error
// drops the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string systemError() { return std::strerror(errno); }

// zlib, opened when the first PNG is written or read: a run that takes no
// screenshot never maps it. On Windows, where no zlib comes with the system,
// it is linked into the program.
struct Zlib {
    // decltype takes only the signatures from zlib.h and calls nothing, so these members create no
    // link dependency on zlib.
    decltype(&::crc32_z) crc32_z = nullptr;
    decltype(&::compressBound) compressBound = nullptr;
    decltype(&::compress2) compress2 = nullptr;
    decltype(&::inflateInit_) inflateInit_ = nullptr;
    decltype(&::inflate) inflate = nullptr;
    decltype(&::inflateEnd) inflateEnd = nullptr;
};

std::optional<Zlib>& loadedZlib() {
    static std::optional<Zlib> zlib;
    return zlib;
}

#ifdef _WIN32
bool openZlib(std::string*) {
    loadedZlib() = Zlib{::crc32_z, ::compressBound, ::compress2, ::inflateInit_, ::inflate, ::inflateEnd};
    return true;
}
#else
// Loads zlib once; it stays loaded for the rest of the process.
bool openZlib(std::string* error) {
    // Only success is remembered; after a failure the next call tries to load again.
    if (loadedZlib()) return true;
    constexpr const char* file = "libz.so.1";
    // RTLD_NOW resolves the library's own symbols here rather than at a later call, and RTLD_LOCAL
    // keeps them from serving other libraries.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(error, std::string("cannot load ") + file + " to write or read a PNG");
    Zlib z;
    z.crc32_z = reinterpret_cast<decltype(z.crc32_z)>(dlsym(handle, "crc32_z"));
    z.compressBound = reinterpret_cast<decltype(z.compressBound)>(dlsym(handle, "compressBound"));
    z.compress2 = reinterpret_cast<decltype(z.compress2)>(dlsym(handle, "compress2"));
    z.inflateInit_ = reinterpret_cast<decltype(z.inflateInit_)>(dlsym(handle, "inflateInit_"));
    z.inflate = reinterpret_cast<decltype(z.inflate)>(dlsym(handle, "inflate"));
    z.inflateEnd = reinterpret_cast<decltype(z.inflateEnd)>(dlsym(handle, "inflateEnd"));
    // The table is published only when complete, so code that gets it through zlib() need not test
    // each pointer.
    if (!z.crc32_z || !z.compressBound || !z.compress2 || !z.inflateInit_ || !z.inflate || !z.inflateEnd) {
        dlclose(handle);
        return fail(error, std::string(file) + " lacks a function PNG files need; zlib 1.2.9 or later is needed");
    }
    loadedZlib() = z;
    return true;
}
#endif

const Zlib& zlib() { return *loadedZlib(); }  // after openZlib succeeded

// Most significant byte first, as PNG stores its integers: 800 becomes 00 00 03 20.
void putBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// Does no bounds check: the caller must know that four bytes exist at pos. Each byte is widened
// before the shift, as a byte of 0x80 or more shifted by 24 would overflow an int.
uint32_t be32(std::span<const unsigned char> data, size_t pos) {
    return uint32_t(data[pos]) << 24 | uint32_t(data[pos + 1]) << 16 | uint32_t(data[pos + 2]) << 8 |
           uint32_t(data[pos + 3]);
}

uint32_t crcOf(std::span<const unsigned char> bytes) {
    // The inner call with a null buffer returns the CRC's starting value. crc32_z takes a
    // full-width length, so the size is not narrowed.
    return uint32_t(zlib().crc32_z(zlib().crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data, hence the position noted after the length is written. An empty chunk such as IEND
// takes 12 bytes. data must not point into out, which may reallocate while growing.
void putChunk(Bytes& out, const char (&type)[5], std::span<const unsigned char> data) {
    putBe32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crcOf(std::span(out).subspan(typeAt)));
}

// Divides instead of multiplying, so a huge width and height cannot wrap around to a small
// product; height is known to be nonzero by then. A height of 1080 allows widths up to 62137.
bool sizeIsSane(size_t width, size_t height) { return width > 0 && height > 0 && width <= kMaxPixels / height; }

// Every row with filter type 0 ("none") followed by its RGB bytes.
Bytes scanlines(const gdi::Framebuffer& fb) {
    Bytes raw;
    // One filter byte and three colour bytes per pixel for each row: 640 by 480 takes 480 * 1921 =
    // 922080 bytes.
    raw.reserve(size_t(fb.height) * (1 + size_t(fb.width) * 3));
    for (int y = 0; y < fb.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < fb.width; ++x) {
            const gdi::Pixel p = fb.at(x, y);
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte; the
            // casts drop the higher bits.
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
        }
    }
    return raw;
}

bool encode(const gdi::Framebuffer& fb, std::optional<gdi::Pixel> transparent, Bytes& png, std::string* error) {
    const Bytes raw = scanlines(fb);
    // The worst-case size, so compress2 has room for incompressible data. packedSize goes in as
    // the capacity and comes back as the length used, to which the buffer is then cut.
    uLongf packedSize = zlib().compressBound(uLong(raw.size()));
    Bytes packed(packedSize);
    if (zlib().compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), kCompressionLevel) != Z_OK)
        return fail(error, "cannot compress the image");
    packed.resize(packedSize);

    Bytes header;
    putBe32(header, uint32_t(fb.width));
    putBe32(header, uint32_t(fb.height));
    header.insert(header.end(), {8, kColorRgb, 0, 0, 0});  // depth, colour, deflate, filters, no interlace

    png.assign(std::begin(kSignature), std::end(kSignature));
    putChunk(png, "IHDR", header);
    // This chunk has to come before IDAT. With 8-bit samples the high bytes are 0, so 0xFF00FF is
    // stored as 00 FF 00 00 00 FF, and every pixel of that colour becomes see-through.
    if (transparent) {
        // tRNS for an RGB image: the one see-through colour, 16 bits a sample.
        const Bytes key = {0, static_cast<unsigned char>(*transparent >> 16),
                           0, static_cast<unsigned char>(*transparent >> 8),
                           0, static_cast<unsigned char>(*transparent)};
        putChunk(png, "tRNS", key);
    }
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return true;
}

// Closes the file on an early exit and ignores the result, which is why writePng closes it
// explicitly.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// ---- Reading ----------------------------------------------------------------

struct Header {
    size_t width = 0, height = 0;
    // Bytes per pixel in the file: 3 for RGB, 4 for RGBA.
    size_t channels = 0;
};

bool parseHeader(std::span<const unsigned char> data, Header& header, std::string& why) {
    if (data.size() != 13) return fail(&why, "the header chunk has the wrong length");
    header.width = be32(data, 0);
    header.height = be32(data, 4);
    // Checked before decode allocates its buffers from these numbers.
    if (!sizeIsSane(header.width, header.height)) return fail(&why, "the image size is out of range");
    const unsigned char depth = data[8], colour = data[9];
    if (depth != 8 || (colour != kColorRgb && colour != kColorRgba) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return fail(&why, "only 8-bit RGB and RGBA images without interlacing are supported");
    header.channels = colour == kColorRgb ? 3 : 4;
    return true;
}

// Walks the chunks: the header, the concatenated image data, up to IEND.
bool readChunks(std::span<const unsigned char> file, Header& header, Bytes& packed, std::string& why) {
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0)
        return fail(&why, "not a PNG file");
    bool haveHeader = false;
    for (size_t pos = sizeof kSignature;;) {
        // pos never passes the end of the file, so the subtraction cannot wrap. 12 is the least a
        // chunk takes: length, type and CRC.
        if (file.size() - pos < 12) return fail(&why, "the file is truncated");
        const size_t length = be32(file, pos);
        // The untrusted length is compared with what remains, so the reads up to the CRC stay
        // inside the file.
        if (length > file.size() - pos - 12) return fail(&why, "the file is truncated");
        const auto typed = file.subspan(pos + 4, 4 + length);  // type and data, as the CRC covers them
        if (crcOf(typed) != be32(file, pos + 8 + length)) return fail(&why, "a chunk is damaged (bad CRC)");
        const std::string type(typed.begin(), typed.begin() + 4);
        const auto data = typed.subspan(4);
        // Moves to the next chunk: a header of 13 bytes at position 8 leads to 33.
        pos += 12 + length;

        if (!haveHeader) {
            if (type != "IHDR") return fail(&why, "the file does not start with a header chunk");
            if (!parseHeader(data, header, why)) return false;
            haveHeader = true;
        } else if (type == "IDAT") {
            // Image data may be split over several chunks at arbitrary places; joined, they form
            // one zlib stream.
            packed.insert(packed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            // Whatever follows the end chunk is not looked at.
            break;
        } else if (type == "IHDR") {
            return fail(&why, "the file has a second header chunk");
        } else if (type != "PLTE" && !(type[0] & 0x20)) {
            // A lower-case first letter (bit 0x20) marks a chunk that may be skipped, such as
            // tRNS, so a transparent colour reads back as an ordinary one. PLTE is critical but
            // let through, since RGB pixels do not need a palette.
            return fail(&why, "unsupported chunk " + type);  // critical, so it cannot be skipped
        }
    }
    if (packed.empty()) return fail(&why, "the file has no image data");
    return true;
}

// The size of out is the size expected, and the stream must end exactly when out is full. Too
// little data ends the stream with room left; too much leaves inflate without room before the end,
// so it does not return Z_STREAM_END.
bool inflateExactly(Bytes& packed, Bytes& out, std::string& why) {
    z_stream zs{};
    // The inflateInit macro would name the linked function, so its underlying call is made through
    // the table, with the version and structure size the macro would supply.
    if (zlib().inflateInit_(&zs, ZLIB_VERSION, int(sizeof(z_stream))) != Z_OK)
        return fail(&why, "cannot start decompression");
    zs.next_in = packed.data();
    zs.avail_in = uInt(packed.size());
    zs.next_out = out.data();
    // The narrowing loses nothing: the pixel limit keeps the rows to at most 5 * 2^26 bytes,
    // reached by an RGBA image one pixel wide.
    zs.avail_out = uInt(out.size());
    const int rc = zlib().inflate(&zs, Z_FINISH);
    // Copied before inflateEnd releases the stream's state.
    const std::string zmsg = zs.msg ? zs.msg : "";
    zlib().inflateEnd(&zs);
    if (rc == Z_STREAM_END && zs.avail_out == 0) return true;
    if (rc == Z_STREAM_END) return fail(&why, "the image data is shorter than the image");
    why = "the image data is damaged or longer than the image";
    if (!zmsg.empty()) why += " (zlib: " + zmsg + ")";
    return false;
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 100, 120 and 118 the
// estimate is 102, at distances 2, 18 and 16, so 100 is chosen. The arithmetic is in int because
// the estimate can lie between -255 and 510.
unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Undoes the row filters in place; each row is a filter byte and then stride bytes.
bool unfilter(Bytes& rows, const Header& header, std::string& why) {
    const size_t bpp = header.channels, stride = header.width * bpp;
    // Stands in for the row above the first one, whose upper neighbours count as 0.
    const Bytes zeros(stride, 0);
    const unsigned char* prev = zeros.data();
    for (size_t y = 0; y < header.height; ++y) {
        unsigned char* row = rows.data() + y * (stride + 1);
        const unsigned char filter = row[0];
        unsigned char* cur = row + 1;
        for (size_t i = 0; i < stride; ++i) {
            // The same channel of the pixel to the left, already restored because the row is
            // worked from left to right; the first pixel has 0 there.
            const int left = i >= bpp ? cur[i - bpp] : 0;
            const int up = prev[i];
            const int upLeft = i >= bpp ? prev[i - bpp] : 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    // The cast wraps modulo 256, as the filters require: 250 plus 10 gives 4.
                    cur[i] = static_cast<unsigned char>(cur[i] + left);
                    break;
                case 2:
                    cur[i] = static_cast<unsigned char>(cur[i] + up);
                    break;
                case 3:
                    // The sum is taken in int, so 200 and 100 average to 150 instead of wrapping
                    // first.
                    cur[i] = static_cast<unsigned char>(cur[i] + (left + up) / 2);
                    break;
                case 4:
                    cur[i] = static_cast<unsigned char>(cur[i] + paeth(left, up, upLeft));
                    break;
                default:
                    // The check sits in the byte loop, yet no row escapes it, since parseHeader
                    // refuses a width of 0.
                    return fail(&why, "row " + std::to_string(y) + " has an unknown filter");
            }
        }
        // The next row is predicted from restored bytes, so the rows must be handled from top to
        // bottom.
        prev = cur;
    }
    return true;
}

std::optional<gdi::Framebuffer> decode(std::span<const unsigned char> file, std::string& why) {
    Header header;
    Bytes packed;
    if (!readChunks(file, header, packed, why)) return std::nullopt;
    // One filter byte per row plus its pixels, the exact size inflateExactly tests against.
    Bytes rows(header.height * (1 + header.width * header.channels));
    if (!inflateExactly(packed, rows, why) || !unfilter(rows, header, why)) return std::nullopt;

    gdi::Framebuffer fb(int(header.width), int(header.height));
    const size_t stride = header.width * header.channels;
    for (size_t y = 0; y < header.height; ++y) {
        // Skips the row's filter byte. The inner loop steps by the channel count but uses three
        // bytes, so the alpha of an RGBA image is dropped.
        const unsigned char* p = rows.data() + y * (stride + 1) + 1;
        for (size_t x = 0; x < header.width; ++x, p += header.channels)
            fb.at(int(x), int(y)) = gdi::rgbPixel(p[0], p[1], p[2]);
    }
    return fb;
}

}  // namespace

bool writePng(const std::string& path, const gdi::Framebuffer& fb, std::string* error,
              std::optional<gdi::Pixel> transparent) {
    // The signs are tested before the casts, which would turn a negative size into a huge one. The
    // pixel count must match as well, since scanlines reads every position.
    if (fb.width <= 0 || fb.height <= 0 || !sizeIsSane(size_t(fb.width), size_t(fb.height)) ||
        fb.pixels.size() != size_t(fb.width) * size_t(fb.height))
        return fail(error, "cannot write " + path + ": the screen image has no valid size");
    std::string why;
    if (!openZlib(&why)) return fail(error, "cannot write " + path + ": " + why);
    Bytes png;
    // The whole PNG is built in memory before the file is opened, so a failed compression leaves
    // an existing file untouched.
    if (!encode(fb, transparent, png, error)) return false;

    std::unique_ptr<std::FILE, FileCloser> file(base::openFile(path, "wb"));
    if (!file) return fail(error, "cannot open " + path + " for writing: " + systemError());
    const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
    // Closing flushes the buffered bytes, so a full disk may show only here. It is done even after
    // a short write, and release keeps FileCloser from closing a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) return fail(error, "cannot write " + path + ": " + systemError());
    return true;
}

std::optional<gdi::Framebuffer> readPng(const std::string& path, std::string* error) {
    Bytes file;
    if (!base::readFile(path, kMaxFileSize, file, error)) return std::nullopt;
    std::string why;
    // Needed before decode, whose first chunk already calls for a CRC.
    if (!openZlib(&why)) {
        fail(error, path + ": " + why);
        return std::nullopt;
    }
    auto image = decode(file, why);
    if (!image) fail(error, path + ": " + why);
    return image;
}

}  // namespace host
