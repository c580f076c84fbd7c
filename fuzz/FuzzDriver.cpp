// A plain driver for the harnesses where libFuzzer is not at hand (or for a short, repeatable run in the
// test suite): every file of the corpus folders named on the command line goes through the harness,
// then a fixed number of inputs mutated from them with a fixed seed. Under the sanitizers a fault stops
// the run with their report; otherwise the driver says how many inputs it fed.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

void Add(const std::filesystem::path& file, std::vector<Input>& inputs) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Byte flips, inserted and dropped runs, copied runs and splices of two seeds: enough to walk the
// edges of a text parser from a handful of good inputs.
Input Mutate(const std::vector<Input>& seeds, std::mt19937& random) {
    Input out = seeds[random() % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = out.empty() ? 0 : random() % (out.size() + 1);
        switch (random() % 6) {
            case 0:
                if (at < out.size()) out[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                           static_cast<std::uint8_t>(random()));
                break;
            case 2:
                if (at < out.size())
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
                              out.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(out.size(), at + 1 + random() % 16)));
                break;
            case 3: {
                // Characters that matter to the readers: separators, signs, digits and the odd byte.
                static const char kPicks[] = ",;:-+.0123456789\n\r\t <>/&#xeEnNiI\xEF\xBB\xBF\xFF\x80";
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                           static_cast<std::uint8_t>(kPicks[random() % (sizeof kPicks - 1)]));
                break;
            }
            case 4:
                if (!out.empty() && out.size() < (1u << 16)) {
                    const std::size_t from = random() % out.size();
                    const std::size_t length = std::min(out.size() - from, std::size_t(1 + random() % 64));
                    const Input run(out.begin() + static_cast<std::ptrdiff_t>(from),
                                    out.begin() + static_cast<std::ptrdiff_t>(from + length));
                    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                }
                break;
            default: {
                const Input& other = seeds[random() % seeds.size()];
                if (!other.empty()) {
                    const std::size_t from = random() % other.size();
                    out.resize(at);
                    out.insert(out.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                }
                break;
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    long mutations = 0;
    std::vector<Input> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::strtol(argv[++i], nullptr, 10);
            continue;
        }
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, error))
                if (entry.is_regular_file()) Add(entry.path(), seeds);
        } else {
            Add(arg, seeds);
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    for (const Input& input : seeds) LLVMFuzzerTestOneInput(input.data(), input.size());
    std::mt19937 random(20261228);
    for (long n = 0; n < mutations; ++n) {
        const Input input = Mutate(seeds, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("fuzz run: %zu seeds and %ld mutations, no fault\n", seeds.size(), mutations);
    return 0;
}
