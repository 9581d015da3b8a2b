// archive.cpp -- the picture archive "data.dat", a plain tar file. Start-up
// mounts it once; loadPicture asks archiveLookup before trying the disk.
//
// The whole file is read into memory at mount (a few MB of BMPs). A lookup
// walks the 512-byte headers from the start and trusts nothing: a size
// field that is not octal, an entry that runs past the end of the file or a
// header cut short ends the walk with "not found", and the caller falls
// back to the disk.
#include <strings.h>

#include <cstdio>
#include <string>

#include "platform_internal.h"

static std::vector<uint8_t> archiveBytes;

int mountArchive(const char* path) {
    archiveBytes.clear();
    if (!path) return 1;
    FILE* f = fopen(path, "rb");
    if (!f) return 1;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = ferror(f) != 0;
    fclose(f);
    if (failed) return 1;
    archiveBytes.swap(bytes);
    return 0;
}

const size_t kTarBlock = 512;
const size_t kTarNameLength = 100;
const size_t kTarSizeOffset = 124;
const size_t kTarSizeLength = 12;
const size_t kTarTypeOffset = 156;

// The size field: optional leading spaces, octal digits, then NUL or space
// (or the end of the field). Anything else is a broken archive.
static bool parseOctalSize(const uint8_t* field, uint64_t* size) {
    size_t i = 0;
    while (i < kTarSizeLength && field[i] == ' ') i++;
    uint64_t value = 0;
    size_t digits = 0;
    for (; i < kTarSizeLength; i++) {
        uint8_t c = field[i];
        if (c == 0 || c == ' ') break;
        if (c < '0' || c > '7') return false;
        if (value >> 60) return false;  // would overflow: surely past the end of the file
        value = value * 8 + (c - '0');
        digits++;
    }
    if (digits == 0) return false;
    *size = value;
    return true;
}

static bool blockIsZero(const uint8_t* block) {
    for (size_t i = 0; i < kTarBlock; i++)
        if (block[i]) return false;
    return true;
}

bool archiveLookup(const char* name, const uint8_t** data, size_t* size) {
    if (!name || archiveBytes.empty()) return false;
    std::string wanted = name;
    for (char& c : wanted)
        if (c == '\\') c = '/';
    const uint8_t* bytes = archiveBytes.data();
    const uint64_t total = archiveBytes.size();
    uint64_t offset = 0;
    while (offset + kTarBlock <= total) {
        const uint8_t* header = bytes + offset;
        if (blockIsZero(header)) return false;
        uint64_t entrySize;
        if (!parseOctalSize(header + kTarSizeOffset, &entrySize)) return false;
        uint64_t dataStart = offset + kTarBlock;
        if (entrySize > total - dataStart) return false;
        uint8_t type = header[kTarTypeOffset];
        bool isFile = type == '0' || type == 0;
        if (isFile && strncasecmp((const char*)header, wanted.c_str(), kTarNameLength) == 0) {
            *data = bytes + dataStart;
            *size = (size_t)entrySize;
            return true;
        }
        uint64_t padded = (entrySize + kTarBlock - 1) / kTarBlock * kTarBlock;
        offset = dataStart + padded;
    }
    return false;
}
