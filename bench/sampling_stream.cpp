// Writes the shared random source's raw 64-bit words to stdout, forever, for dieharder's raw
// input (-g 200). Ends quietly when the reader goes away.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "sampling/random_source.h"

int main() {
    sampling::RandomSource& source = sampling::RandomSource::Shared();
    std::vector<std::uint64_t> block(8192);
    for (;;) {
        for (std::uint64_t& word : block) {
            word = source.NextWord();
        }
        if (std::fwrite(block.data(), sizeof block[0], block.size(), stdout) != block.size()) {
            return 0;
        }
    }
}
