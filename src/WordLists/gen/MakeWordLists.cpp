// ostrelle-make-wordlists: writes the graded base word lists top-N.txt and names.txt from the
// word counts of the frequency data, reducing every word with libMyDLL.so, with the spelling
// variants joined and the capitalised words that WordNet has as adjectives or nouns of time
// kept out of the names.
// usage: ostrelle-make-wordlists WORD_COUNTS_JSON DICTIONARY SPELLING_VARIANTS_JSON WORDNET_DIR OUTPUT_FOLDER
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "WordLists/GradedLists.h"
#include "unOstrelle/Lemmatiser.h"

namespace {

/// The cumulative bands, each the N most frequent lemmas.
const size_t kBands[] = {1000, 2000, 3000, 5000, 10000};

std::string ReadWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: ostrelle-make-wordlists WORD_COUNTS_JSON DICTIONARY SPELLING_VARIANTS_JSON "
                     "WORDNET_DIR OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        const std::vector<TWordCount> counts = ReadWordCounts(ReadWhole(argv[1]));
        const TDictionary dictionary = ReadDictionary(ReadWhole(argv[2]));
        const TSpellingVariants variants = ReadSpellingVariants(ReadWhole(argv[3]));
        const std::string wordNet = argv[4];
        const auto vocabulary =
            ReadCapitalisedVocabulary(ReadWhole(wordNet + "/data.adj"), ReadWhole(wordNet + "/data.noun"));
        const TLemmatiserSession lemmatiser(TLemmatiser::Library());
        const TGradedLists lists = BuildGradedLists(
            counts, dictionary, [&lemmatiser](const std::string &word) { return lemmatiser.BaseForm(word); },
            vocabulary, variants);
        const std::string folder = argv[5];
        for (size_t band : kBands)
            WriteWhole(folder + "/top-" + std::to_string(band) + ".txt", BandText(lists, band));
        WriteWhole(folder + "/names.txt", NamesText(lists));
        std::fprintf(stderr, "%zu words, %zu lemmas, %zu names\n", counts.size(), lists.Lemmas.size(),
                     lists.Names.size());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ostrelle-make-wordlists: %s\n", error.what());
        return 1;
    }
    return 0;
}
