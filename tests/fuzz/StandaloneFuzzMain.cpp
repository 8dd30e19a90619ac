// A small driver for fuzz targets in builds without libFuzzer: it feeds the target every file named
// on the command line, then a fixed number of pseudo-random mutations of them, so that a short,
// repeatable fuzz run is part of the ordinary test suite.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

struct Random {
    uint64_t state;
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
};

std::vector<uint8_t> mutate(const std::vector<uint8_t> &seed, Random &random)
{
    std::vector<uint8_t> out = seed;
    unsigned edits = 1 + random.next() % 8;
    for (unsigned i = 0; i < edits; ++i) {
        switch (random.next() % 5) {
        case 0: // flip a byte
            if (!out.empty())
                out[random.next() % out.size()] = static_cast<uint8_t>(random.next());
            break;
        case 1: // insert a byte
            out.insert(out.begin() + (out.empty() ? 0 : random.next() % (out.size() + 1)),
                       static_cast<uint8_t>(random.next()));
            break;
        case 2: // delete a byte
            if (!out.empty())
                out.erase(out.begin() + random.next() % out.size());
            break;
        case 3: // duplicate a slice
            if (!out.empty()) {
                size_t from = random.next() % out.size();
                size_t length = 1 + random.next() % (out.size() - from);
                std::vector<uint8_t> slice(out.begin() + from, out.begin() + from + length);
                out.insert(out.begin() + random.next() % (out.size() + 1), slice.begin(), slice.end());
            }
            break;
        case 4: // insert an ASCII punctuation byte, which most text grammars care about
            out.insert(out.begin() + (out.empty() ? 0 : random.next() % (out.size() + 1)),
                       static_cast<uint8_t>("(){}[];,.+-*/\\\"'<>=!?:|&^%~\n"[random.next() % 29]));
            break;
        }
    }
    if (out.size() > 65536)
        out.resize(65536);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::vector<uint8_t>> seeds;
    unsigned iterations = 2000;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--iterations=", 0) == 0) {
            iterations = static_cast<unsigned>(std::strtoul(arg.c_str() + 13, nullptr, 10));
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "fuzz driver: cannot read %s\n", arg.c_str());
            return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty())
        seeds.emplace_back();
    for (const auto &seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    Random random{0x5eed};
    for (unsigned i = 0; i < iterations; ++i) {
        std::vector<uint8_t> input = mutate(seeds[random.next() % seeds.size()], random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("fuzz driver: %zu seeds, %u mutations, no fault\n", seeds.size(), iterations);
    return 0;
}
