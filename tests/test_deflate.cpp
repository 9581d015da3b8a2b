// Our own zlib streams (platform/deflate_own.cpp, the page's deflate step)
// held against zlib both ways: the fifty levels' share codes and data of
// every shape zlib's block kinds meet, then damaged streams -- every byte
// changed, every cut, and a table of crafted faults, each refused as zlib
// refuses it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "platform/deflate_own.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

const size_t kCap = kShareCodeMaxBytes;  // what the share codes allow

// zlib's stream of `raw` with a level and a strategy of its own.
std::string zlibStream(const std::string& raw, int level, int strategy) {
    z_stream z;
    std::memset(&z, 0, sizeof z);
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&z, (uLong)raw.size()), '\0');
    z.next_in = (Bytef*)raw.data();
    z.avail_in = (uInt)raw.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Both ways: our stream read by zlib, zlib's streams (stored, fixed,
// dynamic, fast and best) read by ours. Returns our stream's length.
size_t roundTrips(const std::string& raw, const std::string& what) {
    std::string ours, back;
    EXPECT_TRUE(ownCompressBytes(raw, ours)) << what;
    EXPECT_TRUE(expandBytes(ours, back, raw.size())) << what << ": zlib refuses our stream";
    EXPECT_TRUE(back == raw) << what;
    EXPECT_TRUE(ownExpandBytes(ours, back, raw.size())) << what;
    EXPECT_TRUE(back == raw) << what;
    struct Way {
        int level, strategy;
    };
    for (Way w : {Way{0, Z_DEFAULT_STRATEGY}, Way{1, Z_DEFAULT_STRATEGY}, Way{9, Z_DEFAULT_STRATEGY},
                  Way{9, Z_FIXED}, Way{6, Z_HUFFMAN_ONLY}, Way{6, Z_RLE}}) {
        std::string theirs = zlibStream(raw, w.level, w.strategy);
        EXPECT_TRUE(ownExpandBytes(theirs, back, raw.size()))
            << what << ": zlib's level " << w.level << " strategy " << w.strategy;
        EXPECT_TRUE(back == raw) << what << ": zlib's level " << w.level << " strategy " << w.strategy;
    }
    return ours.size();
}

// The bytes a share code deflates: read back through zlib from the game's code.
std::string rawOfCode(const std::string& code) {
    std::string bytes, raw;
    EXPECT_TRUE(base64UrlDecode(code, bytes));
    EXPECT_TRUE(expandBytes(bytes.substr(1), raw, kCap));
    return raw;
}

TEST(OwnDeflate, TheFiftyLevelsCodesBothWays) {
    for (int n = 1; n <= kLastLevel; n++) {
        MadeLevel l;
        std::vector<InputMask> solution;
        std::string error;
        ASSERT_TRUE(readShippedLevel(n, l, solution, error)) << error;
        std::string bare = rawOfCode(makeShareCode(l, {})), full = rawOfCode(makeShareCode(l, solution));
        ASSERT_GE(bare.size(), (size_t)kGridCells);
        size_t bareBytes = roundTrips(bare, "level " + std::to_string(n));
        size_t fullBytes = roundTrips(full, "level " + std::to_string(n) + " with its solution");
        // Base64 of the version byte and our stream: the page's codes stay
        // inside the aims (a level under 250 characters, with its way under 600).
        EXPECT_LT((bareBytes + 1) * 4 / 3 + 1, 250u) << n;
        EXPECT_LT((fullBytes + 1) * 4 / 3 + 1, 600u) << n;
    }
}

// Shapes that reach every path: nothing, one byte, noise (zlib stores it),
// long runs (distance 1, length 258), a small alphabet, and repeats far
// apart (distances near the 32 KB window, and past it).
TEST(OwnDeflate, DataOfEveryShapeBothWays) {
    uint32_t seed = 77;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (uint8_t)(seed >> 16);
    };
    std::string noise(70000, '\0'), alphabet(20000, '\0'), far;
    for (char& c : noise) c = (char)next();
    for (char& c : alphabet) c = "abcab "[next() % 6];
    std::string block(3000, '\0');
    for (char& c : block) c = (char)next();
    far = block + std::string(29000, 'x') + block + std::string(40000, 'y') + block;
    struct Case {
        const char* what;
        std::string raw;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "A"},
        {"three bytes", "abc"},
        {"noise", noise},
        {"one long run", std::string(5000, '\0')},
        {"a small alphabet", alphabet},
        {"repeats far apart", far},
        {"every byte value", [] {
             std::string s;
             for (int i = 0; i < 256 * 3; i++) s += (char)(i * 7);
             return s;
         }()},
    };
    for (const Case& c : cases) roundTrips(c.raw, c.what);
}

// A stream of bits, least significant first, for crafted blocks.
struct Bits {
    std::string bytes;
    int used = 8;
    void put(uint32_t value, int n) {
        for (int i = 0; i < n; i++) {
            if (used == 8) {
                bytes += '\0';
                used = 0;
            }
            if ((value >> i) & 1) bytes.back() = (char)(bytes.back() | (1 << used));
            used++;
        }
    }
    void code(uint32_t value, int n) {  // a Huffman code: most significant bit first
        for (int i = n - 1; i >= 0; i--) put((value >> i) & 1, 1);
    }
    std::string zlib(uint32_t adler = 1) const {  // header, these blocks, a checksum
        std::string s = "\x78\x9C" + bytes;
        for (int shift = 24; shift >= 0; shift -= 8) s += (char)((adler >> shift) & 0xFF);
        return s;
    }
};

// A dynamic block's header whose code-length code gives one bit to two
// length symbols `a` < `b` (a is code 0, b code 1).
Bits dynamicHeader(int nLit, int nDist, int a, int b) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    Bits s;
    s.put(1, 1);
    s.put(2, 2);
    s.put(nLit - 257, 5);
    s.put(nDist - 1, 5);
    s.put(15, 4);  // all 19 code-length lengths
    for (int i = 0; i < 19; i++) s.put(order[i] == a || order[i] == b ? 1 : 0, 3);
    return s;
}

TEST(OwnDeflate, DamagedStreamsAreRefusedAsZlibRefusesThem) {
    std::string raw = "a level's bytes, a level's bytes, a level's bytes and then some";
    std::string good;
    ASSERT_TRUE(ownCompressBytes(raw, good));
    std::string badCheck = good, badAdler = good, dict = good, method = good, window = good;
    badCheck[1] = (char)(badCheck[1] ^ 1);
    badAdler[badAdler.size() - 1] = (char)(badAdler.back() ^ 0x40);
    dict[1] = 0x20;  // a preset dictionary, the header check still right
    ASSERT_EQ((0x78 * 256 + 0x20) % 31, 0);
    method[0] = 0x77;  // method 7
    method[1] = (char)(31 - (0x77 * 256) % 31);
    window[0] = (char)0x88;  // a 64 KB window
    window[1] = (char)(31 - (0x88 * 256) % 31);

    Bits blockType3;
    blockType3.put(1, 1);
    blockType3.put(3, 2);
    Bits storedLength;  // LEN 1 with NLEN not its complement
    storedLength.put(1, 1);
    storedLength.put(0, 2);
    storedLength.put(0, 5);
    storedLength.put(1, 16);
    storedLength.put(0, 16);
    storedLength.put('a', 8);
    Bits tooFarBack;  // a match of 3 from distance 1 before anything was written
    tooFarBack.put(1, 1);
    tooFarBack.put(1, 2);
    tooFarBack.code(1, 7);
    tooFarBack.code(0, 5);
    tooFarBack.code(0, 7);
    Bits length286;
    length286.put(1, 1);
    length286.put(1, 2);
    length286.code(0xC6, 8);
    Bits distance30;  // 'a', then a match whose distance code is 30
    distance30.put(1, 1);
    distance30.put(1, 2);
    distance30.code(0x30 + 'a', 8);
    distance30.code(1, 7);
    distance30.code(30, 5);
    Bits overfull;  // every code-length length 1: nineteen one-bit codes
    overfull.put(1, 1);
    overfull.put(2, 2);
    overfull.put(0, 10);
    overfull.put(15, 4);
    for (int i = 0; i < 19; i++) overfull.put(1, 3);
    Bits repeatFirst = dynamicHeader(257, 1, 1, 16);
    repeatFirst.code(1, 1);  // 16: repeat the length before -- there is none
    repeatFirst.put(0, 2);
    Bits noEnd = dynamicHeader(257, 1, 0, 1);  // literals 0 and 1 of one bit, no end-of-block code
    noEnd.code(1, 1);
    noEnd.code(1, 1);
    for (int i = 2; i < 258; i++) noEnd.code(0, 1);
    Bits tooManyLengths = dynamicHeader(287, 1, 0, 1);
    Bits lengthsPastTheEnd = dynamicHeader(257, 1, 1, 18);  // 18: 138 zeros, three times over 258
    for (int i = 0; i < 2; i++) {
        lengthsPastTheEnd.code(1, 1);
        lengthsPastTheEnd.put(127, 7);
    }
    Bits incomplete = dynamicHeader(257, 1, 0, 2);  // 'a' and end-of-block of two bits: half the codes
    for (int i = 0; i < 258; i++) incomplete.code(i == 'a' || i == 256 ? 1 : 0, 1);
    Bits single = dynamicHeader(257, 1, 0, 1);  // only end-of-block, one bit: zlib takes it
    for (int i = 0; i < 258; i++) single.code(i == 256 ? 1 : 0, 1);
    single.code(0, 1);

    struct Case {
        const char* what;
        std::string stream;
        size_t cap;
        bool read;
    };
    const Case cases[] = {
        {"good", good, raw.size(), true},
        {"good, the output one over the cap", good, raw.size() - 1, false},
        {"empty", "", kCap, false},
        {"header check", badCheck, kCap, false},
        {"preset dictionary", dict, kCap, false},
        {"method 7", method, kCap, false},
        {"window over 32 KB", window, kCap, false},
        {"checksum", badAdler, kCap, false},
        {"a byte after the end", good + "x", kCap, false},
        {"block type 3", blockType3.zlib(), kCap, false},
        {"stored length and its complement differ", storedLength.zlib(), kCap, false},
        {"distance before the start", tooFarBack.zlib(), kCap, false},
        {"length code 286", length286.zlib(), kCap, false},
        {"distance code 30", distance30.zlib(), kCap, false},
        {"code-length code oversubscribed", overfull.zlib(), kCap, false},
        {"repeat with nothing before", repeatFirst.zlib(), kCap, false},
        {"no end-of-block code", noEnd.zlib(), kCap, false},
        {"287 literal/length codes", tooManyLengths.zlib(), kCap, false},
        {"lengths run past the end", lengthsPastTheEnd.zlib(), kCap, false},
        {"incomplete literal code", incomplete.zlib(), kCap, false},
        {"a single one-bit end-of-block code", single.zlib(), kCap, true},
    };
    for (const Case& c : cases) {
        std::string ours = "left over", theirs;
        bool zlibRead = expandBytes(c.stream, theirs, c.cap);
        EXPECT_EQ(zlibRead, c.read) << c.what << ": the case is not crafted as meant";
        EXPECT_EQ(ownExpandBytes(c.stream, ours, c.cap), c.read) << c.what;
        EXPECT_TRUE(ours == theirs) << c.what;
    }
    // Cut anywhere: refused.
    for (size_t n = 0; n < good.size(); n++) {
        std::string out;
        EXPECT_FALSE(ownExpandBytes(good.substr(0, n), out, kCap)) << "cut to " << n;
        EXPECT_TRUE(out.empty());
    }
}

// Every bit of zlib's streams (fixed and dynamic blocks) flipped in turn:
// ours reads exactly what zlib reads, and refuses what it refuses.
TEST(OwnDeflate, EveryBitFlippedAgreesWithZlib) {
    std::string raw;
    for (int i = 0; i < 900; i++) raw += (char)(i % 97 < 80 ? 0 : i % 7 + 1);
    for (int level : {0, 9})
        for (int strategy : {Z_FIXED, Z_DEFAULT_STRATEGY}) {
            std::string stream = zlibStream(raw.substr(0, level ? 900 : 60), level, strategy);
            for (size_t at = 0; at < stream.size(); at++)
                for (int bit = 0; bit < 8; bit++) {
                    std::string changed = stream, ours, theirs;
                    changed[at] = (char)(changed[at] ^ (1 << bit));
                    bool zlibRead = expandBytes(changed, theirs, 1000);
                    ASSERT_EQ(ownExpandBytes(changed, ours, 1000), zlibRead)
                        << "level " << level << " strategy " << strategy << " byte " << at << " bit " << bit;
                    ASSERT_TRUE(ours == theirs) << "byte " << at << " bit " << bit;
                }
        }
}

}  // namespace
