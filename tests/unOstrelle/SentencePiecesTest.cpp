// TSentencePieces against the pattern passes that normalise and split a sentence, fed whole and
// in parts of every size: a table of hard sentences and random sentences over a small alphabet.
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/SentencePieces.h"

namespace {

using TPieces = std::vector<std::string>;

/// The pieces as the patterns give them: brackets to spaces, lone marks removed, "'s" set apart,
/// spaces collapsed, split at " ".
TPieces PatternPieces(const std::string &sentence)
{
    const std::string bracketsOut = TComFunc::RegexReplace(sentence, kBracketPattern, " ", false);
    // The added spaces give the lone-mark pass a space on both sides of the first and last piece.
    const std::string marksOut =
        TComFunc::RegexReplace(" " + bracketsOut + " ", kLoneMarkPattern, " ", false);
    const std::string collapsed =
        TComFunc::CollapseSpaces(TComFunc::RegexReplace(marksOut, "'s", " 's", false));
    TPieces pieces;
    TComFunc::RegexSplit(collapsed, " ", pieces);
    return pieces;
}

/// The pieces of `sentence` fed to `scanner` in parts of `partSize` bytes (split whole for 0).
TPieces ScannedPieces(TSentencePieces &scanner, std::string_view sentence, size_t partSize)
{
    TPieces pieces;
    // Each batch is copied into strings as it comes, so the pieces outlive the scanner's next
    // call.
    auto collect = [&pieces](TSentencePieces::TBatch batch) {
        pieces.insert(pieces.end(), batch.begin(), batch.end());
    };
    // Size 0 splits the whole sentence with Split instead of Feed and Finish.
    if (partSize == 0) {
        scanner.Split(sentence, collect);
        return pieces;
    }
    // The last part may be shorter. Finish gives the pieces still held at the end.
    for (size_t at = 0; at < sentence.size(); at += partSize)
        scanner.Feed(sentence.substr(at, partSize), collect);
    scanner.Finish(collect);
    return pieces;
}

void ExpectPatternPieces(TSentencePieces &scanner, const std::string &sentence)
{
    const TPieces expected = PatternPieces(sentence);
    // Sizes 1 to 5 cut pieces, marks and runs of spaces at every kind of place. Size 1000 passes
    // each sentence in the table as one part, manyPieces included at 900 bytes. The same scanner
    // serves every size, so each run also checks that it starts afresh.
    for (size_t partSize : {0, 1, 2, 3, 5, 1000}) {
        SCOPED_TRACE(testing::Message() << "parts of " << partSize);
        EXPECT_EQ(ScannedPieces(scanner, sentence, partSize), expected);
    }
}

TEST(SentencePiecesTest, HardSentencesSplitAsThePatternsSplitThem)
{
    std::string manyPieces;
    // Fifty repeats of 18 bytes make one long sentence full of lone commas, tabs and "'S".
    for (int k = 0; k < 50; ++k)
        manyPieces += "x'S , \t y\t 'S a b ";
    const std::string sentences[] = {
        "",
        " ",
        "\t \r ",
        ".",
        "( )",
        "(word)",
        "[a]b<c>d/e\\f",
        "won---again ---- ----- ------",
        "-- - --x-- x---",
        "well\xA1\xAA\xA1\xAA"
        "done \xA1\xAA\xA1 \xA1\xA1\xAA\xA1\xAA \xAA\xA1\xAA\xA1\xAA\xA1",
        "a , , , , b",
        "a ,  , , b",
        ", , start",
        "end . . .",
        "Really ? !",
        "a , . ; b",
        "' \" ' \"",
        "'s",
        "'s x's X'S 's's ''s '",
        "It's Tom's; TOM'S dog's'",
        "1.\tHe went home.",
        "(\t, a",
        "a ,\t",
        "a ,\t ,",
        ", \t's",
        ",\t x",
        "x \t ,",
        "a \t \r , b",
        "\x01 , \x02 , \x03",
        "\xEF\xBB\xBFHello w\xF6rld \xE9t\xE9 \x80\xFF",
        "<s>Hello</s>",
        "Tom's brother can't come (he's ill) with twenty-one friends at 5pm.",
        manyPieces,
    };
    // One scanner serves the whole table, so state left by one sentence would show in the next.
    TSentencePieces scanner;
    for (const std::string &sentence : sentences) {
        SCOPED_TRACE(testing::PrintToString(sentence));
        ExpectPatternPieces(scanner, sentence);
    }
}

TEST(SentencePiecesTest, RandomSentencesSplitAsThePatternsSplitThem)
{
    // Space appears three times, twice alone and once doubled, so spaces come up more often.
    const char *const alphabet[] = {" ",  " ",  "  ", "a",    "S",    "s",    "'",    ",",    ".",  "!",
                                    "\"", "-",  "(",  ")",    "/",    "\\",   "<",    "\t",   "\r", "\x01",
                                    "\n", "xy", "_",  "\xA1", "\xAA", "\xE9", "\xD3", "\x80", "?",  ";"};
    // The fixed seed makes a failing sentence come back on every run.
    std::mt19937 random(12);
    std::uniform_int_distribution<size_t> letter(0, std::size(alphabet) - 1), length(0, 16);
    TSentencePieces scanner;
    for (int round = 0; round < 20000; ++round) {
        std::string sentence;
        for (size_t n = length(random); n > 0; --n)
            sentence += alphabet[letter(random)];
        // Part sizes cycle from 0 to 6, with 0 meaning a whole Split.
        const size_t partSize = round % 7;
        const TPieces expected = PatternPieces(sentence);
        const TPieces scanned = ScannedPieces(scanner, sentence, partSize);
        // ASSERT ends the test at the first mismatch, printing the sentence and part size.
        ASSERT_EQ(scanned, expected) << testing::PrintToString(sentence) << " in parts of " << partSize;
    }
}

TEST(SentencePiecesTest, LongSentenceInPartsGivesItsPiecesAsTheyComplete)
{
    // Every piece but the trimmable last one is given before the sentence ends.
    TSentencePieces scanner;
    TPieces pieces;
    auto collect = [&pieces](TSentencePieces::TBatch batch) {
        pieces.insert(pieces.end(), batch.begin(), batch.end());
    };
    // "one" and "two" are complete, while "thr" may still grow.
    scanner.Feed("one (two) thr", collect);
    EXPECT_EQ(pieces, (TPieces{"one", "two"}));
    // "three" ends at its space, and "fo" is held.
    scanner.Feed("ee fo", collect);
    EXPECT_EQ(pieces, (TPieces{"one", "two", "three"}));
    scanner.Feed("ur\t", collect);
    // The tab and the lone comma give no piece, and "four" stays held while only these follow it.
    scanner.Feed(" , ", collect);
    EXPECT_EQ(pieces, (TPieces{"one", "two", "three"}));
    // Finish gives "four", and the lone comma never becomes a piece.
    scanner.Finish(collect);
    EXPECT_EQ(pieces, (TPieces{"one", "two", "three", "four"}));
}

TEST(SentencePiecesTest, SinkThatFailsLeavesTheScannerReadyForTheNextSentence)
{
    // Held pieces of the failed sentence would point into bytes that may be gone by then.
    std::string many;
    for (int k = 0; k < 100; ++k)
        many += "word" + std::to_string(k) + " ";
    // A hundred pieces come before the end, so the sink is called, and throws, while later bytes
    // are still unread.
    const std::string failed = many + "end\x01 \x01";
    // Every call to this sink throws.
    auto fail = [](TSentencePieces::TBatch) { throw std::runtime_error("sink failed"); };
    for (size_t partSize : {0, 7}) {
        SCOPED_TRACE(partSize);
        TSentencePieces scanner;
        EXPECT_THROW(
            {
                if (partSize == 0) {
                    scanner.Split(failed, fail);
                } else {
                    for (size_t at = 0; at < failed.size(); at += partSize)
                        scanner.Feed(std::string_view(failed).substr(at, partSize), fail);
                    scanner.Finish(fail);
                }
            },
            std::runtime_error);
        // After the throw, the same scanner must split a new sentence as the patterns do, for
        // every part size.
        ExpectPatternPieces(scanner, "(next) sentence , here");
    }
}

}  // namespace
