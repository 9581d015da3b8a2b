// archive.cpp -- the picture archive "data.dat", a plain tar file. Start-up
// mounts it once; loadPicture asks archiveLookup before trying the disk.
//
// The file is mapped into memory at mount (a few MB of BMPs; mapping costs
// nothing until a picture is read, where copying it cost tens of ms of
// start-up). A lookup walks the 512-byte headers from the start and trusts
// nothing: a size field that is not octal, an entry that runs past the end
// of the file or a header cut short ends the walk with "not found", and
// the caller falls back to the disk.
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform_internal.h"

static const uint8_t* archiveData = nullptr;
static size_t archiveSize = 0;

static void unmountArchive() {
    if (archiveData) munmap((void*)archiveData, archiveSize);
    archiveData = nullptr;
    archiveSize = 0;
}

int mountArchive(const char* path) {
    unmountArchive();
    if (!path) return 1;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return 1;
    }
    if (st.st_size == 0) {  // an empty archive: every picture comes from the disk
        close(fd);
        return 0;
    }
    void* mapped = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return 1;
    archiveData = (const uint8_t*)mapped;
    archiveSize = (size_t)st.st_size;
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
    if (!name || !archiveData) return false;
    std::string wanted = name;
    for (char& c : wanted)
        if (c == '\\') c = '/';
    const uint8_t* bytes = archiveData;
    const uint64_t total = archiveSize;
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
