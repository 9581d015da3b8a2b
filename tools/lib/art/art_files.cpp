// art_files.cpp -- BMP, ustar and PNG for the picture tools.
#include "art_files.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

// Writes the low byte first, as every BMP header field is little-endian: 0x1234 becomes 34 12.
static void put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
static void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Reads little-endian; the caller keeps at + 1 inside the buffer. decodeBmp checks 54 bytes first,
// which covers every header field it reads.
static uint32_t get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
static uint32_t get32(const Bytes& b, size_t at) { return get16(b, at) | get16(b, at + 2) << 16; }

// The header is 54 bytes (14 file + 40 info), so the pixels start at offset 54. Each row is padded
// to a multiple of 4 bytes: w = 5 at 24 bits gives 15 bytes, (15 + 3) & ~3 = 16.
Bytes encodeBmpPixels(int w, int h, int bpp, const std::vector<uint32_t>& argb) {
    int bytesPer = bpp / 8, rowBytes = (w * bytesPer + 3) & ~3;
    uint32_t dataSize = rowBytes * h;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    // Total file size: header plus padded pixel rows.
    put32(b, 54 + dataSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);  // BITMAPINFOHEADER
    put32(b, w);
    put32(b, h);  // positive: rows bottom-up
    put16(b, 1);
    put16(b, bpp);
    put32(b, 0);
    put32(b, dataSize);
    // Horizontal and vertical resolution, 2835 pixels per metre.
    put32(b, 2835);
    put32(b, 2835);
    // Zero palette colours and zero important colours: no colour table follows the header.
    put32(b, 0);
    put32(b, 0);
    // Height is written positive, so the last canvas row is stored first.
    for (int y = h - 1; y >= 0; y--) {
        // Marks where this row began so the padding loop below counts only this row's bytes.
        size_t start = b.size();
        for (int x = 0; x < w; x++) {
            uint32_t c = argb[(size_t)y * w + x];
            // Stored order is blue, green, red, then alpha at 32 bits.
            b.push_back(c & 0xFF);
            b.push_back((c >> 8) & 0xFF);
            b.push_back((c >> 16) & 0xFF);
            if (bytesPer == 4) b.push_back(c >> 24);
        }
        while (b.size() - start < (size_t)rowBytes) b.push_back(0);
    }
    return b;
}

Bytes encodeBmp(const Canvas& c) {
    std::vector<uint32_t> pixels((size_t)c.w * c.h);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            // Transparent pixels keep this key colour, pure blue.
            Rgb p = {0, 0, 255};
            if (isOpaque(c, x, y)) {
                p = pixelRgb(c, x, y);
                // An opaque pure blue pixel would read back as transparent in decodeBmp, so its
                // blue drops by one.
                if (p.r == 0 && p.g == 0 && p.b == 255) p.b = 254;
            }
            pixels[(size_t)y * c.w + x] = (uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b;
        }
    // Always 24 bits, so no alpha byte is written.
    return encodeBmpPixels(c.w, c.h, 24, pixels);
}

bool decodeBmp(const Bytes& bmp, Canvas& out) {
    // 54 bytes is the smallest file holding every header field read below.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    uint32_t offset = get32(bmp, 10);
    // Both values are signed; a negative height means rows are stored top row first.
    int w = (int32_t)get32(bmp, 18), h = (int32_t)get32(bmp, 22);
    int bpp = get16(bmp, 28), compression = get32(bmp, 30);
    if (w <= 0 || h == 0 || (bpp != 24 && bpp != 32) || (compression != 0 && compression != 3))
        return false;
    bool bottomUp = h > 0;
    if (h < 0) h = -h;
    int bytesPer = bpp / 8, rowBytes = (w * bytesPer + 3) & ~3;
    // The product is taken in 64 bits so a large height is compared against the buffer size rather
    // than wrapped.
    if (offset + (uint64_t)rowBytes * h > bmp.size()) return false;
    out = makeCanvas(w, h);
    for (int y = 0; y < h; y++) {
        // For bottom-up files, canvas row 0 comes from the last stored row.
        size_t row = offset + (size_t)rowBytes * (bottomUp ? h - 1 - y : y);
        for (int x = 0; x < w; x++) {
            const uint8_t* p = &bmp[row + (size_t)x * bytesPer];
            // In stored order 255, 0, 0 is pure blue, the key colour; such pixels are left as
            // makeCanvas made them. A 32-bit alpha byte is never read.
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) continue;  // key colour
            setPixel(out, x, y, {p[2], p[1], p[0]});
        }
    }
    return true;
}

// Octal field of `width` bytes: digits, then a NUL.
static void octal(uint8_t* at, int width, uint64_t v) {
    // Writes width - 1 zero-padded octal digits, and snprintf puts a NUL in the last byte. For
    // example, mode 0644 in 8 bytes becomes "0000644" followed by NUL.
    std::snprintf((char*)at, width, "%0*llo", width - 1, (unsigned long long)v);
}

Bytes encodeTar(const std::vector<ArchiveEntry>& entries) {
    Bytes tar;
    for (const ArchiveEntry& e : entries) {
        uint8_t h[512] = {0};
        // The header is zeroed first, so names under 100 bytes end in NUL; a name of 100 bytes or
        // more fills the field with no NUL.
        std::memcpy(h, e.name.data(), std::min<size_t>(e.name.size(), 100));
        octal(h + 100, 8, 0644);
        octal(h + 108, 8, 0);
        octal(h + 116, 8, 0);
        octal(h + 124, 12, e.data.size());
        octal(h + 136, 12, 0);  // mtime 0: same bytes on every build
        h[156] = (uint8_t)e.type;
        // The magic is "ustar" plus its NUL (6 bytes), then the version "00" without a NUL.
        std::memcpy(h + 257, "ustar", 6);
        std::memcpy(h + 263, "00", 2);
        // User and group name fields, at offsets 265 and 297.
        std::strcpy((char*)h + 265, "burrowbop");
        std::strcpy((char*)h + 297, "burrowbop");
        // The checksum is summed with its own 8 bytes counted as spaces, as ustar requires.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (uint8_t c : h) sum += c;
        // The largest possible sum is 512 * 255 = 130560, which fits in six octal digits (the
        // six-digit maximum is 262143).
        std::snprintf((char*)h + 148, 8, "%06o", sum);  // six digits, NUL, space
        h[155] = ' ';
        tar.insert(tar.end(), h, h + 512);
        tar.insert(tar.end(), e.data.begin(), e.data.end());
        // Pads the data to the next 512 boundary: a 700-byte file makes 512 + 700 = 1212 bytes,
        // which rounds up to 1536.
        tar.resize((tar.size() + 511) & ~(size_t)511, 0);
    }
    // Two zero blocks end the archive.
    tar.resize(tar.size() + 1024, 0);
    return tar;
}

bool decodeTar(const Bytes& tar, std::vector<ArchiveEntry>& out) {
    out.clear();
    size_t at = 0;
    while (at + 512 <= tar.size()) {
        const uint8_t* h = &tar[at];
        bool zero = true;
        // The first all-zero block counts as the end and returns success; the second zero block is
        // not checked.
        for (int i = 0; i < 512; i++) zero = zero && h[i] == 0;
        if (zero) return true;
        unsigned sum = 0;
        // Recomputes the sum with the checksum field as spaces, matching encodeTar.
        for (int i = 0; i < 512; i++) sum += (i >= 148 && i < 156) ? ' ' : h[i];
        // The field is copied into a string; strtoul stops at its NUL or space.
        if (std::strtoul(std::string((const char*)h + 148, 8).c_str(), nullptr, 8) != sum)
            return false;
        uint64_t size = std::strtoull(std::string((const char*)h + 124, 12).c_str(), nullptr, 8);
        if (at + 512 + size > tar.size()) return false;
        // Keeps only regular files ('0', or NUL from older tars); other entries are skipped, but
        // their data is still stepped over.
        if (h[156] == '0' || h[156] == 0) {
            ArchiveEntry e;
            // The name runs to the first NUL or to 100 bytes; the ustar prefix field is not read.
            e.name.assign((const char*)h, strnlen((const char*)h, 100));
            e.data.assign(tar.begin() + at + 512, tar.begin() + at + 512 + size);
            out.push_back(std::move(e));
        }
        // Moves past the header and the data rounded up to 512.
        at += 512 + ((size + 511) & ~(uint64_t)511);
    }
    // Running out of bytes before a zero block fails, though out keeps the entries already read.
    return false;  // no end blocks
}

// out is cleared only once the file opens; the file is then read in 64 KiB chunks until fread
// returns 0.
bool readFile(const std::string& path, Bytes& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

bool writeFile(const std::string& path, const Bytes& data) {
    std::filesystem::path p(path);
    std::error_code ec;
    // An error creating the folders is not reported here; fopen then fails if the folder is
    // missing.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose is checked because buffered write errors can show only when the file is closed.
    return std::fclose(f) == 0 && ok;
}

// Writes the canvas as RGB, or RGBA with transparent pixels clear.
static bool writePngAs(const std::string& path, const Canvas& c, bool alpha) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // On a libpng error, control jumps back to this setjmp and takes the cleanup branch;
    // png_destroy_write_struct is also given null pointers when a create call failed.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    const int channels = alpha ? 4 : 3;
    // 8 bits per channel, no interlacing.
    png_set_IHDR(png, info, c.w, c.h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(c.w * channels);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            // The stored colour is written even for transparent pixels.
            Rgb p = pixelRgb(c, x, y);
            uint8_t* out = &row[x * channels];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            // Alpha is only 0 or 255.
            if (alpha) out[3] = isOpaque(c, x, y) ? 255 : 0;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool writePng(const std::string& path, const Canvas& c) { return writePngAs(path, c, false); }
bool writePngWithAlpha(const std::string& path, const Canvas& c) { return writePngAs(path, c, true); }
