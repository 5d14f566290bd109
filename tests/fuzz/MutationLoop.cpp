// Runs a fuzz target without libFuzzer: every seed of the corpus folders, then
// a fixed number of seeded mutations of them, so a run is short and repeatable.
//   fuzz-target [--runs N] [--seed S] FOLDER...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Applies one to four random edits to its own copy of a seed, so the corpus stays intact for later
// rounds. The generator is taken by reference so that each call moves it on. The corpus must not
// be empty, since its size is used as a divisor.
std::string Mutate(std::string s, std::mt19937& rng, const std::vector<std::string>& corpus) {
    static const char* kTokens[] = {
        "1e308", "-1e308", "NaN",  "1e400", "99999999999", "-0", "[",  "]",
        "{",     "}",      "\"\"", "null",  "x",           "\v", "\f", "\"include\": \"/etc/passwd\"",
        "..",    ";"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length, which lets the inserting edits append; overwriting,
        // erasing and cutting do nothing there.
        const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 6) {
            case 0:
                if (!s.empty() && at < s.size()) s[at] = static_cast<char>(rng());
                break;
            case 1:
                if (!s.empty() && at < s.size()) s.erase(at, 1 + rng() % 8);
                break;
            case 2: s.insert(at, kTokens[rng() % std::size(kTokens)]); break;
            case 3:
                if (!s.empty()) {
                    size_t from = rng() % s.size();
                    s.insert(at, s.substr(from, 1 + rng() % 32));
                }
                break;
            case 4: {
                const std::string& other = corpus[rng() % corpus.size()];
                s.insert(at, other.substr(0, 64));
            } break;
            default:
                // Keeps only the first bytes up to the position. At 0 the text becomes empty, and
                // from then on only a token or a piece of another seed can make it grow again.
                if (at < s.size()) s.resize(at);
                break;
        }
    }
    // The shift binds tighter than the comparison, so the limit is 65536 bytes.
    return s.size() > 1 << 16 ? s.substr(0, 1 << 16) : s;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 500;
    unsigned seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) {
                    std::ifstream in(e.path(), std::ios::binary);
                    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                }
    }
    // Stops before the random picks below, which would divide by zero on an empty corpus.
    if (corpus.empty()) {
        std::fprintf(stderr, "no seeds\n");
        return 2;
    }
    auto feed = [](const std::string& s) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    for (const std::string& s : corpus) feed(s);
    std::mt19937 rng(seed);
    // The same generator picks the seed and drives its edits, so one seed number and one corpus
    // order give the same inputs again.
    for (long r = 0; r < runs; ++r) feed(Mutate(corpus[rng() % corpus.size()], rng, corpus));
    // Reached only if every call returned; a target that aborts ends the process before this line.
    std::printf("%zu seeds and %ld mutations ran clean\n", corpus.size(), runs);
    return 0;
}
