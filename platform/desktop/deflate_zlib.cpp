// deflate_zlib.cpp -- the share codes' deflate step on the desktop (and
// headless): zlib's streams. A stream that is damaged, cut short, followed
// by anything or longer than asked is refused.
#include <cstring>
#include <string>

#include <zlib.h>

#include "platform/platform.h"

bool compressBytes(const std::string& in, std::string& out) {
    uLongf size = compressBound((uLong)in.size());
    out.assign(size, '\0');
    if (compress2((Bytef*)&out[0], &size, (const Bytef*)in.data(), (uLong)in.size(), 9) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

bool expandBytes(const std::string& in, std::string& out, size_t maxBytes) {
    out.clear();
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = (Bytef*)in.data();
    z.avail_in = (uInt)in.size();
    std::string buffer(maxBytes + 1, '\0');
    z.next_out = (Bytef*)&buffer[0];
    z.avail_out = (uInt)buffer.size();
    int result = inflate(&z, Z_FINISH);
    bool ok = result == Z_STREAM_END && z.avail_in == 0 && z.total_out <= maxBytes;
    if (ok) buffer.resize(z.total_out);
    inflateEnd(&z);
    if (ok) out.swap(buffer);
    return ok;
}
