// mark_baseline: the bare floor that ostrelle-mark is timed against. Reads every line of every
// input, splits it at spaces, makes one hash-set lookup per piece and writes one line per sentence.
// usage: mark_baseline WORDLIST OUTPUT INPUT...
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mark_baseline WORDLIST OUTPUT INPUT...\n");
        return 2;
    }
    std::unordered_set<std::string, THash, std::equal_to<>> words;
    std::ifstream wordList(argv[1]);
    for (std::string line; std::getline(wordList, line);)
        words.insert(line);
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i]);
        for (std::string line; std::getline(in, line);) {
            int unknown = 0;
            std::string_view rest = line;
            while (!rest.empty()) {
                size_t space = rest.find(' ');
                std::string_view piece = rest.substr(0, space);
                if (!piece.empty() && words.find(piece) == words.end())
                    ++unknown;
                rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            }
            out << line << '\t' << unknown << "\r\n";
        }
    }
    return out.good() ? 0 : 1;
}
