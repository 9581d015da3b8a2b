// deflate_own.cpp -- our own zlib streams (see deflate_own.h): an inflate of
// every block kind with zlib's refusals, and a fixed-Huffman deflate with a
// hash-chain LZ77 search. The Huffman codes are decoded canonically, a bit
// at a time (the share codes are a few hundred bytes: speed is not the aim,
// being bounded on any input is).
#include "platform/deflate_own.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// ---- the tables both directions share ------------------------------------------------
const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code-length code's lengths are sent in.
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

uint32_t adler32(const std::string& bytes) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < bytes.size();) {
        size_t end = i + 5552 < bytes.size() ? i + 5552 : bytes.size();  // no overflow before the modulo
        for (; i < end; i++) {
            a += (uint8_t)bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// ---- inflate ------------------------------------------------------------------------------------
struct BitReader {
    const uint8_t* bytes;
    size_t size, at = 0;
    uint32_t buffer = 0;
    int count = 0;
    bool cut = false;  // asked for bits past the end

    BitReader(const std::string& s) : bytes((const uint8_t*)s.data()), size(s.size()) {}
    uint32_t bits(int need) {
        while (count < need) {
            if (at >= size) {
                cut = true;
                return 0;
            }
            buffer |= (uint32_t)bytes[at++] << count;
            count += 8;
        }
        uint32_t value = buffer & ((1u << need) - 1);
        buffer >>= need;
        count -= need;
        return value;
    }
    void toByte() {
        buffer = 0;
        count = 0;
    }
};

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
    uint16_t count[16];
    uint16_t symbol[288];
};

enum CodeUse { CodeLengths, LitLengths, Distances };

// False for a set of lengths zlib refuses: more codes than the lengths
// allow, or fewer, unless the code is for literals or distances and holds
// a single code of one bit (or none at all: any use of it is then refused).
bool buildHuffman(Huffman& h, const uint8_t* lengths, int n, CodeUse use) {
    std::memset(h.count, 0, sizeof h.count);
    for (int s = 0; s < n; s++) h.count[lengths[s]]++;
    int longest = 15;
    while (longest > 0 && h.count[longest] == 0) longest--;
    uint16_t offset[16];
    offset[1] = 0;
    for (int len = 1; len < 15; len++) offset[len + 1] = (uint16_t)(offset[len] + h.count[len]);
    for (int s = 0; s < n; s++)
        if (lengths[s]) h.symbol[offset[lengths[s]]++] = (uint16_t)s;
    h.count[0] = 0;
    if (longest == 0) return true;
    int left = 1;
    for (int len = 1; len <= 15; len++) {
        left = left * 2 - h.count[len];
        if (left < 0) return false;  // more codes than there is room for
    }
    if (left > 0 && (use == CodeLengths || longest != 1)) return false;  // incomplete
    return true;
}

// The next symbol, or -1 for a code the lengths left unused (or no bits left).
int decodeSymbol(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= 15; len++) {
        code |= (int)in.bits(1);
        if (in.cut) return -1;
        int count = h.count[len];
        if (code - first < count) return h.symbol[index + code - first];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

struct Inflater {
    BitReader in;
    std::string& out;
    size_t maxBytes;
    Inflater(const std::string& bytes, std::string& o, size_t m) : in(bytes), out(o), maxBytes(m) {}

    bool stored() {
        in.toByte();
        uint32_t length = in.bits(16), check = in.bits(16);
        if (in.cut || (length ^ 0xFFFFu) != check) return false;
        if (in.size - in.at < length || out.size() + length > maxBytes) return false;
        out.append((const char*)in.bytes + in.at, length);
        in.at += length;
        return true;
    }

    bool codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            int symbol = decodeSymbol(in, lit);
            if (symbol < 0) return false;
            if (symbol < 256) {
                if (out.size() >= maxBytes) return false;
                out += (char)symbol;
                continue;
            }
            if (symbol == 256) return true;
            symbol -= 257;
            if (symbol >= 29) return false;  // 286, 287: no such length
            size_t length = kLengthBase[symbol] + in.bits(kLengthExtra[symbol]);
            int d = decodeSymbol(in, dist);
            if (d < 0 || d >= 30) return false;
            size_t distance = kDistanceBase[d] + in.bits(kDistanceExtra[d]);
            if (in.cut || distance > out.size() || out.size() + length > maxBytes) return false;
            size_t from = out.size() - distance;
            for (size_t i = 0; i < length; i++) out += out[from + i];  // may overlap what it writes
        }
    }

    bool fixed() {
        struct Fixed {
            Huffman lit, dist;
            Fixed() {
                uint8_t lengths[288];
                for (int s = 0; s < 288; s++) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
                buildHuffman(lit, lengths, 288, LitLengths);
                for (int s = 0; s < 32; s++) lengths[s] = 5;  // 30 and 31 are in the code, never valid
                buildHuffman(dist, lengths, 32, Distances);
            }
        };
        static const Fixed table;  // built once, by whichever thread comes first
        return codes(table.lit, table.dist);
    }

    bool dynamic() {
        int nLit = (int)in.bits(5) + 257, nDist = (int)in.bits(5) + 1, nCode = (int)in.bits(4) + 4;
        if (in.cut || nLit > 286 || nDist > 30) return false;
        uint8_t lengths[286 + 30] = {};
        for (int i = 0; i < nCode; i++) lengths[kCodeLengthOrder[i]] = (uint8_t)in.bits(3);
        Huffman lengthCode;
        if (in.cut || !buildHuffman(lengthCode, lengths, 19, CodeLengths)) return false;
        for (int i = 0; i < nLit + nDist;) {
            int symbol = decodeSymbol(in, lengthCode);
            if (symbol < 0) return false;
            if (symbol < 16) {
                lengths[i++] = (uint8_t)symbol;
                continue;
            }
            uint8_t repeated = 0;
            int times;
            if (symbol == 16) {
                if (i == 0) return false;  // nothing to repeat
                repeated = lengths[i - 1];
                times = 3 + (int)in.bits(2);
            } else if (symbol == 17) {
                times = 3 + (int)in.bits(3);
            } else {
                times = 11 + (int)in.bits(7);
            }
            if (in.cut || i + times > nLit + nDist) return false;
            while (times--) lengths[i++] = repeated;
        }
        if (lengths[256] == 0) return false;  // no end of block
        Huffman lit, dist;
        if (!buildHuffman(lit, lengths, nLit, LitLengths) || !buildHuffman(dist, lengths + nLit, nDist, Distances))
            return false;
        return codes(lit, dist);
    }

    bool run() {
        uint32_t cmf = in.bits(8), flg = in.bits(8);
        if (in.cut || ((cmf << 8) | flg) % 31 != 0 || (cmf & 15) != 8 || (cmf >> 4) > 7 || (flg & 0x20))
            return false;
        for (bool last = false; !last;) {
            last = in.bits(1) != 0;
            uint32_t type = in.bits(2);
            if (in.cut) return false;
            bool ok = type == 0 ? stored() : type == 1 ? fixed() : type == 2 ? dynamic() : false;
            if (!ok) return false;
        }
        in.toByte();
        uint32_t check = 0;
        for (int i = 0; i < 4; i++) check = (check << 8) | in.bits(8);
        return !in.cut && in.at == in.size && check == adler32(out);
    }
};

// ---- deflate ------------------------------------------------------------------------------
struct BitWriter {
    std::string& out;
    uint32_t buffer = 0;
    int count = 0;
    explicit BitWriter(std::string& o) : out(o) {}
    void bits(uint32_t value, int n) {  // least significant bit first
        buffer |= value << count;
        count += n;
        while (count >= 8) {
            out += (char)(buffer & 0xFF);
            buffer >>= 8;
            count -= 8;
        }
    }
    void huffman(uint32_t code, int n) {  // a Huffman code goes most significant bit first
        uint32_t reversed = 0;
        for (int i = 0; i < n; i++) reversed |= ((code >> i) & 1) << (n - 1 - i);
        bits(reversed, n);
    }
    void flush() {
        if (count > 0) out += (char)(buffer & 0xFF);
        buffer = 0;
        count = 0;
    }
};

void writeLiteral(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.huffman(0x30 + symbol, 8);
    else if (symbol < 256)
        w.huffman(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.huffman(symbol - 256, 7);
    else
        w.huffman(0xC0 + symbol - 280, 8);
}

void writeMatch(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) l--;
    writeLiteral(w, 257 + l);
    w.bits(length - kLengthBase[l], kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) d--;
    w.huffman(d, 5);
    w.bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

const int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kMaxChain = 256, kHashBits = 15;

struct Matcher {
    const uint8_t* data;
    int size;
    std::vector<int> head, previous;
    Matcher(const std::string& s)
        : data((const uint8_t*)s.data()), size((int)s.size()), head(1 << kHashBits, -1), previous(s.size(), -1) {}
    uint32_t hashAt(int at) const {
        return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & ((1 << kHashBits) - 1);
    }
    void insert(int at) {
        if (at + kMinMatch > size) return;
        uint32_t h = hashAt(at);
        previous[at] = head[h];
        head[h] = at;
    }
    // The longest earlier match for the bytes at `at` (length 0 if under 3).
    int longest(int at, int& distance) const {
        if (at + kMinMatch > size) return 0;
        int best = 0, limit = size - at < kMaxMatch ? size - at : kMaxMatch;
        int chain = kMaxChain;
        for (int from = head[hashAt(at)]; from >= 0 && at - from <= kWindow && chain--; from = previous[from]) {
            if (data[from + best] != data[at + best]) continue;
            int n = 0;
            while (n < limit && data[from + n] == data[at + n]) n++;
            if (n > best) {
                best = n;
                distance = at - from;
                if (n == limit) break;
            }
        }
        return best >= kMinMatch ? best : 0;
    }
};

}  // namespace

bool ownCompressBytes(const std::string& in, std::string& out) {
    out.clear();
    out += (char)0x78;  // deflate, a 32 KB window
    out += (char)0x9C;  // no dictionary; the header check
    BitWriter w(out);
    w.bits(1, 1);  // the only block, and the last
    w.bits(1, 2);  // fixed Huffman codes
    Matcher m(in);
    int size = (int)in.size();
    for (int at = 0; at < size;) {
        int distance = 0, length = m.longest(at, distance);
        m.insert(at);
        // One step of lazy matching: a longer match from the next byte wins.
        if (length > 0 && length < kMaxMatch && at + 1 < size) {
            int nextDistance = 0, next = m.longest(at + 1, nextDistance);
            if (next > length) {
                writeLiteral(w, (uint8_t)in[at]);
                at++;
                m.insert(at);
                length = next;
                distance = nextDistance;
            }
        }
        if (length == 0) {
            writeLiteral(w, (uint8_t)in[at]);
            at++;
            continue;
        }
        for (int i = 1; i < length; i++) m.insert(at + i);
        writeMatch(w, length, distance);
        at += length;
    }
    writeLiteral(w, 256);
    w.flush();
    uint32_t check = adler32(in);
    for (int shift = 24; shift >= 0; shift -= 8) out += (char)((check >> shift) & 0xFF);
    return true;
}

bool ownExpandBytes(const std::string& in, std::string& out, size_t maxBytes) {
    out.clear();
    Inflater inflater(in, out, maxBytes);
    if (inflater.run()) return true;
    out.clear();
    return false;
}
