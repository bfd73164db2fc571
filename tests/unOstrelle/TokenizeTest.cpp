// Sentence analysis: normalising, splitting and classifying pieces, the length in words and the
// new words, with a stand-in lemmatiser.
#include "EngineTestSupport.h"

namespace {

// Runs each test in a temporary folder, so MakeEngine can write its word list there.
class TokenizeTest : public TTempDirTest { };

// MakeEngine takes the word-list text and the fake lemmatiser's table of words and base forms.
// Each "_" in Tokens is a piece that cannot become a new word, like "can't" or "5pm". Of the
// pieces kept, only "Tom" is neither in the list nor given a listed base form. Tokenize reports 14
// as the sentence length, which differs from the 13 pieces kept.
TEST_F(TokenizeTest, WorkedExampleClassifiesEveryPieceAndFindsTom)
{
    auto engine =
        MakeEngine("brother\r\ncome\r\nill\r\nwith\r\nfriend\r\n", {{"friends", "friend"}, {"tom", "tom"}});
    const std::string sentence = "Tom's brother can't come (he's ill) with twenty-one friends at 5pm.";
    EXPECT_EQ(TOstrelleTestPeer::Tokenize(*engine, sentence), 14);
    const TStringList expectedTokens = {"Tom", "_",    "brother", "_",       "come", "_", "_",
                                        "ill", "with", "_",       "friends", "_",    "_"};
    EXPECT_EQ(TOstrelleTestPeer::Tokens(*engine), expectedTokens);
    // Mark analyses the sentence again and also collects the new words; its SenLen agrees with
    // Tokenize's result.
    TSentInfo info = TOstrelleTestPeer::Mark(*engine, sentence);
    EXPECT_EQ(info.SenLen, 14);
    EXPECT_EQ(info.NewWordCount, 1);
    EXPECT_EQ(info.NewWordList, "Tom");
    // Found as they stand: never handed to the lemmatiser.
    EXPECT_EQ(TFakeLemmatiser::Asked, (std::vector<std::string>{"tom", "friends"}));
}

// One sentence, the length Tokenize must return and the pieces it must keep, with "_" for those
// classified out.
struct TLengthCase {
    const char *Sentence;
    int32_t SenLen;
    std::vector<std::string> Tokens;
};

TEST_F(TokenizeTest, LengthAndTokensOfNormalisedSentences)
{
    // Standalone punctuation adds nothing to the length: "Yes , it is ." gives 3 and "Really ? !"
    // gives 2. A sentence of only punctuation, or an empty one, still gives 1. Tags, brackets and
    // slashes split pieces, as "<s>Hello</s>" gives three. The GBK double dash splits "well" from
    // "done".
    const TLengthCase cases[] = {
        {"Yes , it is .", 3, {"Yes", "_", "_"}},
        {"Really ? !", 2, {"Really", "_"}},
        {"a , . ; b", 3, {"_", "_", "_"}},
        {".", 1, {"_"}},
        {"", 1, {"_"}},
        {"I'm sure they'll say we've won---again.", 10, {"_", "sure", "_", "say", "_", "won", "again"}},
        {"Thirty-two isn't sixty-second.", 4, {"_", "_", "_"}},
        {"A 3-D film, twenty-first century.", 5, {"_", "_", "film", "_", "century"}},
        {"Well -- we tried.", 4, {"Well", "_", "_", "tried"}},
        {"<s>Hello</s>", 3, {"_", "Hello", "_"}},
        {"well\xA1\xAA\xA1\xAA"
         "done",
         2,
         {"well", "done"}},
        {"[see] \\this/ <that>", 3, {"see", "this", "that"}},
        {"1.\tHe went home.", 3, {"_", "went", "home"}},
        {"\xEF\xBB\xBFHello world", 2, {"_", "world"}},
        {"_under score", 2, {"_", "score"}},
    };
    // An empty word list, so classification alone decides each piece.
    auto engine = MakeEngine("");
    for (const TLengthCase &c : cases) {
        SCOPED_TRACE(c.Sentence);
        EXPECT_EQ(TOstrelleTestPeer::Tokenize(*engine, c.Sentence), c.SenLen);
        EXPECT_EQ(TOstrelleTestPeer::Tokens(*engine), c.Tokens);
    }
}

TEST_F(TokenizeTest, RepeatedPiecesClassifyAlikeWhenRemembered)
{
    auto engine = MakeEngine("");
    // The second round classifies from remembered verdicts and must give the same length and
    // pieces as the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(TOstrelleTestPeer::Tokenize(*engine, "can't stop, can't stop"), 6);
        EXPECT_EQ(TOstrelleTestPeer::Tokens(*engine), (TStringList{"_", "stop", "_", "stop"}));
    }
}

// New words keep their own case, sentence order and repeats, joined by "|".
TEST_F(TokenizeTest, NewWordsKeepCaseOrderAndRepeats)
{
    auto engine = MakeEngine("met\nbrother\nyes\n");
    TSentInfo info = TOstrelleTestPeer::Mark(*engine, "Zyx met zyx.");
    EXPECT_EQ(info.NewWordList, "Zyx|zyx");
    EXPECT_EQ(info.NewWordCount, 2);
    // Two pieces, one word in lower case: the lemmatiser is asked once.
    EXPECT_EQ(TFakeLemmatiser::Asked, (std::vector<std::string>{"zyx"}));

    // Cleared so the next check sees only what this Mark asks.
    TFakeLemmatiser::Asked.clear();
    // "BROTHER" matches the list line "brother" regardless of case, so no base form is needed.
    info = TOstrelleTestPeer::Mark(*engine, "BROTHER");
    EXPECT_EQ(info.NewWordCount, 0);
    EXPECT_TRUE(TFakeLemmatiser::Asked.empty());

    // Punctuation-only pieces count neither towards the length nor as new words.
    info = TOstrelleTestPeer::Mark(*engine, "Yes , it is .");
    EXPECT_EQ(info.SenLen, 3);
    EXPECT_EQ(info.NewWordCount, 0);
    EXPECT_EQ(info.NewWordList, "");
}

TEST_F(TokenizeTest, AnalysesSharingVerdictsMarkAloneAndKeepTheirOwnOnceTheSharedAreFull)
{
    // Two analyses share memos of 16 piece and 8 word slots, full after a few sentences; they
    // take turns and must mark as an analysis of its own does.
    const std::string words = "met\nbrother\nfriend\n";
    const std::map<std::string, std::string> baseForms = {{"friends", "friend"}, {"brothers", "brother"}};
    auto alone = MakeEngine(words, baseForms);
    auto first = MakeEngine(words, baseForms);
    auto second = MakeEngine(words, baseForms);
    // One store given to both analyses, so what either learns is found by the other.
    const auto shared = std::make_shared<TSharedVerdicts>(16);
    TOstrelleTestPeer::ShareVerdicts(*first, shared);
    TOstrelleTestPeer::ShareVerdicts(*second, shared);

    // The first analysis learns the verdict for "zyx" here.
    TOstrelleTestPeer::Mark(*first, "Zyx met zyx.");
    TFakeLemmatiser::Asked.clear();
    EXPECT_EQ(TOstrelleTestPeer::Mark(*second, "ZYX met zyx.").NewWordList, "ZYX|zyx");
    EXPECT_TRUE(TFakeLemmatiser::Asked.empty());  // learnt by the first

    // Enough distinct pieces and words to fill the shared slots part-way through. Later sentences
    // then rely on each analysis's own verdicts.
    const std::string sentences[] = {
        "Zyx met my friends, brothers and qwerty's cousins.",
        "Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda.",
        "Brothers (brothers) BROTHERS met alpha, and Alpha met twenty-one friends.",
        "Mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega can't.",
        "Iota kappa lambda friends qwerty zyx pi rho.",
    };
    for (size_t i = 0; i < std::size(sentences); ++i) {
        SCOPED_TRACE(sentences[i]);
        // The analysis that shares nothing gives the expected result for each sentence.
        const TSentInfo expected = TOstrelleTestPeer::Mark(*alone, sentences[i]);
        // Both sharing analyses mark each sentence in turn, so each sees the other's stored
        // verdicts.
        for (TOstrelle *engine : {first.get(), second.get()}) {
            const TSentInfo info = TOstrelleTestPeer::Mark(*engine, sentences[i]);
            EXPECT_EQ(info.NewWordList, expected.NewWordList);
            EXPECT_EQ(info.SenLen, expected.SenLen);
            EXPECT_EQ(info.NewWordCount, expected.NewWordCount);
        }
    }
}

// Only A–Z are lowered: "CHILDREN\xC9" is asked as "children\xC9" with its high byte unchanged.
// Its base form "child" is listed, so it is not new.
TEST_F(TokenizeTest, BaseFormIsAskedLowerCasedInAToZOnly)
{
    auto engine = MakeEngine("child\n", {{"children\xC9", "child"}});
    TSentInfo info = TOstrelleTestPeer::Mark(*engine, "CHILDREN\xC9");
    EXPECT_EQ(TFakeLemmatiser::Asked, (std::vector<std::string>{"children\xC9"}));
    EXPECT_EQ(info.NewWordCount, 0);
}

// The lemmatiser gives "zzz" an empty base form, and the blank second line of the word list
// matches it. Only "qqq" stays new.
TEST_F(TokenizeTest, EmptyBaseFormMatchesABlankWordListLine)
{
    auto engine = MakeEngine("cat\n\ndog\n", {{"zzz", ""}});
    EXPECT_EQ(TOstrelleTestPeer::Mark(*engine, "zzz qqq").NewWordList, "qqq");
}

// "basic.ini" is the ignore list. Its "Tom" skips both "TOM" and "tom" as new words, yet they
// still count in SenLen, which is 4.
TEST_F(TokenizeTest, IgnoreListSkipsWordsWhateverTheirCase)
{
    WriteFileBytes("basic.ini", "Tom\r\n");
    WriteFileBytes("words.txt", "");
    TOstrelle engine(PathOf("words.txt"), "basic.ini", Sink(), TFakeLemmatiser::Table());
    TSentInfo info = TOstrelleTestPeer::Mark(engine, "TOM met tom today");
    EXPECT_EQ(info.NewWordList, "met|today");
    EXPECT_EQ(info.SenLen, 4);
}

}  // namespace
