// fnv_hash.h -- FNV-1a, 64 bits: the one hash of the game's state
// (state_hash.cpp) and of the searches' states (solve/proof, solve/tap_search).
#pragma once

#include <cstddef>
#include <cstdint>

struct FnvHash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const unsigned char* b = (const unsigned char*)p;
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // A number, low byte first (the same on every machine).
    void add(int64_t v) {
        for (int i = 0; i < 8; i++) {
            h ^= (uint64_t)(v >> (8 * i)) & 255u;
            h *= 1099511628211ull;
        }
    }
};
