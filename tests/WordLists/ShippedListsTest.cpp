// The committed word lists, checked with the real lemmatiser and the marking engine: their
// format, exactly N lemmas per band, bands that nest, no names or fragments in a band, the band
// in which common words become known, and the share of the words of English texts that each
// band covers (printed).
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "WordLists/GradedLists.h"
#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "unOstrelle/unOstrelle.h"

namespace fs = std::filesystem;

namespace {

const size_t kBands[] = {1000, 2000, 3000, 5000, 10000};

std::string BandPath(size_t band)
{
    return std::string(OSTRELLE_WORDLISTS_DIR) + "/top-" + std::to_string(band) + ".txt";
}

std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// An engine over one band with an empty ignore list; "Can't load" fails the test.
std::unique_ptr<TOstrelle> BandEngine(size_t band, const TTempFolder &scratch)
{
    auto engine = std::make_unique<TOstrelle>(BandPath(band), scratch.PathOf("basic.ini"),
                                              [](const std::string &message) { ADD_FAILURE() << message; });
    TMarkOptions options;
    options.SenLen = 1;
    options.NewWordCount = 1;
    engine->SetOptions(options);
    return engine;
}

/// Words marked and words marked new over the records "LENGTH\tCOUNT\tSENTENCE\t(NEW)\t".
std::pair<int64_t, int64_t> WordsAndNewWords(const TStringList &records)
{
    int64_t words = 0, newWords = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string &record = records[i];
        const size_t tab = record.find('\t');
        words += std::stoll(record.substr(0, tab));
        newWords += std::stoll(record.substr(tab + 1));
    }
    return {words, newWords};
}

/// Every eighth line of `text` (the whole text takes too long under the sanitizers).
std::string EveryEighthLine(const std::string &text)
{
    std::string sample;
    const std::vector<std::string> lines = LinesOf(text);
    for (size_t i = 0; i < lines.size(); i += 8)
        sample += lines[i] + '\n';
    return sample;
}

/// One sentence per line from the texts the benchmarks use, where they are installed: the King
/// James Bible without verse numbers, and the fortunes; every eighth line of each.
std::vector<std::pair<std::string, std::string>> BenchCorpora()
{
    std::vector<std::pair<std::string, std::string>> corpora;
    int status = -1;
    if (const std::string text = RunCommand("bible -l30000 gen1:1-rev22:21 2>/dev/null", status);
        !text.empty()) {
        std::string verses;
        for (const std::string &line : LinesOf(text)) {
            const size_t number = line.find_first_not_of(' ');
            const size_t words = number == std::string::npos ? number : line.find(' ', number);
            if (words != std::string::npos && std::isdigit(static_cast<unsigned char>(line[number])))
                verses += line.substr(words + 1) + '\n';
        }
        if (!verses.empty())
            corpora.emplace_back("King James Bible", EveryEighthLine(verses));
    }
    std::string fortunes;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/usr/share/games/fortunes", error))
        if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() != ".dat" &&
            entry.path().extension() != ".u8")
            fortunes += ReadFileBytes(entry.path());
    if (!fortunes.empty())
        corpora.emplace_back("fortunes", EveryEighthLine(fortunes));
    return corpora;
}

}  // namespace

TEST(ShippedListsTest, FilesArePlainLowerCaseLinesAndNamesStayOutOfTheBands)
{
    const std::string namesText = ReadFileBytes(std::string(OSTRELLE_WORDLISTS_DIR) + "/names.txt");
    std::set<std::string> names;
    for (std::string name : LinesOf(namesText)) {
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(name);
    }
    EXPECT_GT(names.size(), 1000u);
    for (const char *name : {"john", "london", "paris", "tom"})
        EXPECT_TRUE(names.contains(name)) << name;
    // Days, months, feasts, languages and nationalities are vocabulary, not names.
    for (const char *word : {"friday", "august", "january", "christmas", "english", "french", "american"})
        EXPECT_FALSE(names.contains(word)) << word;

    for (size_t band : kBands) {
        SCOPED_TRACE(band);
        const std::string text = ReadFileBytes(BandPath(band));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        for (const std::string &line : LinesOf(text)) {
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << line;
            EXPECT_FALSE(names.contains(line)) << line;
            EXPECT_FALSE(IsContractionFragment(line)) << line;
        }
    }
    EXPECT_EQ(namesText.find('\r'), std::string::npos);
}

TEST(ShippedListsTest, EachBandHoldsItsLemmasAndTheNextBandBeginsWithIt)
{
    std::vector<std::string> previous;
    const TLemmatiserSession lemmatiser(TLemmatiser::Library());
    for (size_t band : kBands) {
        SCOPED_TRACE(band);
        const std::vector<std::string> lines = LinesOf(ReadFileBytes(BandPath(band)));
        ASSERT_GE(lines.size(), previous.size());
        EXPECT_TRUE(std::equal(previous.begin(), previous.end(), lines.begin()));
        // A lemma is a line that some line of the band reduces to (a form to its base form, a
        // base form to itself); every other line is a form of one of them. A lemma's other
        // spelling ("colour" among the forms of "color") reduces to itself too: a few more.
        const std::set<std::string> entries(lines.begin(), lines.end());
        std::set<std::string> lemmas;
        for (const std::string &line : lines)
            if (const std::string base = lemmatiser.BaseForm(line); entries.contains(base))
                lemmas.insert(base);
        EXPECT_GE(lemmas.size(), band);
        EXPECT_LE(lemmas.size(), band + band / 50);
        EXPECT_GT(lines.size(), band);
        previous = lines;
    }
}

TEST(ShippedListsTest, WordsBecomeKnownInTheirBandAndStayKnown)
{
    struct TCase {
        const char *Word;
        size_t FirstBand;
    };
    const TCase cases[] = {
        {"went", 1000},
        {"children", 1000},
        {"better", 1000},
        {"Ship", 1000},
        {"islands", 2000},
        {"candles", 3000},
        {"fishermen", 5000},
        {"lighthouse", 10000},
        // Both spellings of a word in the band of the more frequent one.
        {"colour", 1000},
        {"color", 1000},
        {"travelled", 1000},
        {"traveled", 1000},
        {"centre", 2000},
        {"center", 2000},
        {"programme", 2000},
        {"program", 2000},
        {"grey", 3000},
        {"gray", 3000},
        {"organised", 3000},
        {"organized", 3000},
        // Words written with a capital that are not names.
        {"English", 1000},
        {"American", 1000},
        {"Christmas", 1000},
        {"Friday", 2000},
        {"Monday", 2000},
        {"August", 5000},
        {"January", 5000},
    };
    TTempFolder scratch;
    for (size_t band : kBands) {
        std::string sentence;
        for (const TCase &c : cases)
            sentence += std::string(c.Word) + ' ';
        auto engine = BandEngine(band, scratch);
        WriteFileBytes(scratch.PathOf("sentence.txt"), sentence + '\n');
        engine->ProcessFile(scratch.PathOf("sentence.txt"));
        std::string expected;  // the last two fields: the new words in brackets, the empty file name
        for (const TCase &c : cases)
            if (c.FirstBand > band)
                expected.append(expected.empty() ? "(" : "|").append(c.Word);
        expected.append(expected.empty() ? "\t" : ")\t");
        const std::string record = engine->Results()[0];
        EXPECT_EQ(record.substr(record.rfind('\t', record.size() - 2) + 1), expected) << "top-" << band;
    }
}

TEST(ShippedListsTest, CoverageOfTheBenchTextsRisesWithTheBand)
{
    const auto corpora = BenchCorpora();
    if (corpora.empty())
        GTEST_SKIP() << "neither the bible program nor the fortunes are installed";
    TTempFolder scratch;
    for (const auto &[name, text] : corpora) {
        const std::string input = scratch.PathOf("corpus.txt");
        WriteFileBytes(input, text);
        double previous = 0;
        std::cout << "words not marked new in " << name << ":";
        for (size_t band : kBands) {
            auto engine = BandEngine(band, scratch);
            engine->ProcessFile(input);
            const auto [words, newWords] = WordsAndNewWords(engine->Results());
            const double coverage =
                100.0 * static_cast<double>(words - newWords) / static_cast<double>(words);
            std::printf(" top-%zu %.1f%%", band, coverage);
            EXPECT_GT(coverage, previous) << name << " top-" << band;
            previous = coverage;
        }
        std::printf(" (%zu bytes)\n", text.size());
        std::fflush(stdout);
    }
}
