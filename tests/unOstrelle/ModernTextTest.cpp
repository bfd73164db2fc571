// UTF-8 input and word lists: typographic marks read as ASCII ones, byte-order marks dropped,
// 8-bit text marked as before, and the encoding choice.
#include "EngineTestSupport.h"

namespace {

class ModernTextTest : public TTempDirTest {
protected:
    const std::string kWords = "think\r\nthe\r\nchildren\r\nfault\r\ntired\r\nsee\r\nsaid\r\nowner\r\nsix\r\n"
                               "pupils\r\nhello\r\nworld\r\nday\r\nthey\r\n";
    /// The records of `fileBytes` marked with the sentence length and the new-word count.
    TStringList Marked(const std::string &fileBytes, TEncodingChoice choice = TEncodingChoice::Auto)
    {
        WriteFileBytes("words.txt", kWords);
        TOstrelle engine("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table(), choice);
        TMarkOptions options{};
        options.SenLen = 1;
        options.NewWordCount = 1;
        engine.SetOptions(options);
        WriteFileBytes("in.txt", fileBytes);
        engine.ProcessFile("in.txt");
        return engine.Results();
    }
};

/// The record's fields behind the sentence: "(new words)" or "", and the file name.
std::string Tail(const std::string &newWords)
{
    return "\t" + (newWords.empty() ? "" : "(" + newWords + ")") + "\t";
}

TEST_F(ModernTextTest, Utf8SentencesAreMarkedLikeTheirAsciiTwins)
{
    struct TCase {
        std::string Utf8;
        std::string Twin;
        std::string NewWords;
    };
    const TCase cases[] = {
        {"I don\u2019t think it\u2019s the children\u2019s fault \u2014 they\u2019re tired.",
         "I don't think it's the children's fault they're tired.", ""},
        {"\u201CWe\u2019ll see,\u201D said the caf\u00E9 owner.", "\"We'll see,\" said the caf\u00E9 owner.",
         "caf\u00E9"},
        {"the fault\u2013they said", "the fault they said", ""},
        {"At six o\u2019clock\u2026", "At six o'clock...", "o'clock"},
        {"Mr\u00A0Smith\u202Fsaid hello", "Mr Smith said hello", "Smith"},
        {"twenty\u2011one pupils", "twenty-one pupils", ""},
        {"an extra\u00ADordinary day", "an extraordinary day", "extraordinary"},
        {"Hello\uFEFF world\u200B!", "Hello world!", ""},
        {"\u00ABBonjour\u00BB said Anne", "\"Bonjour\" said Anne", "Bonjour|Anne"},
    };
    std::string utf8File = "\xEF\xBB\xBF", twinFile;  // a byte-order mark before the first sentence
    for (const TCase &c : cases) {
        utf8File += c.Utf8 + "\r\n";
        twinFile += c.Twin + "\r\n";
    }
    const TStringList utf8Records = Marked(utf8File);
    const TStringList twinRecords = Marked(twinFile);
    ASSERT_EQ(utf8Records.size(), std::size(cases));
    ASSERT_EQ(twinRecords.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Utf8);
        const std::string &twin = twinRecords[i];
        ASSERT_TRUE(twin.ends_with("\t" + cases[i].Twin + Tail(cases[i].NewWords))) << twin;
        // The same length and count, and the sentence as the input holds it.
        const std::string head = twin.substr(0, twin.find('\t', twin.find('\t') + 1) + 1);
        EXPECT_EQ(utf8Records[i], head + cases[i].Utf8 + Tail(cases[i].NewWords));
    }
}

TEST_F(ModernTextTest, AVeryLongUtf8SentenceIsMarkedLikeItsAsciiTwin)
{
    // Long enough to be mapped in many parts, and so full of marks that some parts end in one.
    const std::string utf8Unit =
        "I don\u2019t think it\u2019s the children\u2019s fault\u2014they\u2019re "
        "\u201Ctired\u201D\u2026 \u00ABBonjour\u00BB caf\u00E9 \u201C\u2019\u2019\u201D\u2014\u2026\u2019 ";
    const std::string twinUnit = "I don't think it's the children's fault they're \"tired\"... \"Bonjour\" "
                                 "caf\u00E9 \"''\" ...' ";
    std::string utf8, twin;
    while (utf8.size() < 1000000) {
        utf8 += utf8Unit;
        twin += twinUnit;
    }
    utf8.pop_back();  // the line ends in a word, not a space
    twin.pop_back();
    const TStringList utf8Records = Marked(utf8 + "\r\n");
    const TStringList twinRecords = Marked(twin + "\r\n");
    ASSERT_EQ(utf8Records.size(), 1u);
    ASSERT_EQ(twinRecords.size(), 1u);
    const size_t sentenceAt = twinRecords[0].find('\t', twinRecords[0].find('\t') + 1) + 1;
    EXPECT_EQ(utf8Records[0],
              twinRecords[0].substr(0, sentenceAt) + utf8 + twinRecords[0].substr(sentenceAt + twin.size()));
    EXPECT_NE(twinRecords[0].find("(Bonjour|caf\u00E9|Bonjour|"), std::string::npos);
}

TEST_F(ModernTextTest, EightBitTextIsMarkedAsTheChoiceOfEightBitMarksIt)
{
    // cp1252: an e-acute and curly quotes (0x93, 0x94, 0x92) that are not UTF-8.
    const std::string line = "caf\xE9 owner \x93quoted\x94 don\x92t see";
    const std::string cp1252 = line + "\r\nthe pupils\r\n";
    const TStringList eightBit = Marked(cp1252, TEncodingChoice::EightBit);
    EXPECT_EQ(eightBit, (TStringList{"6\t2\t" + line + "\t(caf\xE9|quoted)\t", "2\t0\tthe pupils\t\t"}));
    EXPECT_EQ(Marked(cp1252), eightBit);
    // Taken as UTF-8, its ill-formed bytes stay as they are, marks of neither encoding.
    EXPECT_EQ(Marked(cp1252, TEncodingChoice::Utf8),
              (TStringList{"5\t2\t" + line + "\t(caf\xE9|don\x92t)\t", "2\t0\tthe pupils\t\t"}));
}

TEST_F(ModernTextTest, EightBitAndUtf8TwinsGiveTheSameNewWords)
{
    // Each Windows-1252 mark that the analysis maps, in a text saved as 8-bit ("ANSI") and as UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"I don\x92t think it\x92s the children\x92s fault \x97 they\x92re tired.",
         "I don\u2019t think it\u2019s the children\u2019s fault \u2014 they\u2019re tired."},
        {"\x93We\x92ll see,\x94 said the cafe owner.", "\u201CWe\u2019ll see,\u201D said the cafe owner."},
        {"\x91lantern\x92 \x84lantern\x94 \xAB"
         "Bonjour\xBB",
         "\u2018lantern\u2019 \u201Elantern\u201D \u00ABBonjour\u00BB"},
        {"the fault\x96they said", "the fault\u2013they said"},
        {"At six o\x92"
         "clock\x85",
         "At six o\u2019clock\u2026"},
        {"Mr\xA0Smith said hello", "Mr\u00A0Smith said hello"},
        {"an extra\xAD"
         "ordinary day",
         "an extra\u00ADordinary day"},
    };
    std::string cp1252File, utf8File;
    for (const auto &[cp1252, utf8] : cases) {
        cp1252File += cp1252 + "\r\n";
        utf8File += utf8 + "\r\n";
    }
    const TStringList eightBit = Marked(cp1252File);
    const TStringList utf8 = Marked(utf8File);
    ASSERT_EQ(eightBit.size(), std::size(cases));
    ASSERT_EQ(utf8.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].second);
        // The same length, count and new words (none of them holds a byte above 127); the
        // sentence as each input holds it.
        const std::string &record = utf8[i];
        const size_t sentenceAt = record.find('\t', record.find('\t') + 1) + 1;
        const std::string tail = record.substr(sentenceAt + cases[i].second.size());
        EXPECT_EQ(eightBit[i], record.substr(0, sentenceAt) + cases[i].first + tail);
    }
}

TEST_F(ModernTextTest, EncodingChoiceDecidesHowEveryInputIsTaken)
{
    const std::string utf8 =
        "\xEF\xBB\xBFI don\u2019t think it\u2019s the children\u2019s fault \u2014 they\u2019re tired.";
    const std::string mixed = "caf\xE9 don\xE2\x80\x99t";  // ill-formed, with one UTF-8 apostrophe
    struct TCase {
        const char *Name;
        std::string Bytes;
        TEncodingChoice Choice;
        std::string Record;
    };
    const TCase cases[] = {
        {"auto, UTF-8", utf8, TEncodingChoice::Auto, "13\t0\t" + utf8.substr(3) + Tail("")},
        {"8-bit: the marks are bytes, the byte-order mark is still dropped", utf8, TEncodingChoice::EightBit,
         "10\t4\t" + utf8.substr(3) + Tail("don\u2019t|it\u2019s|children\u2019s|they\u2019re")},
        {"auto, ill-formed: 8-bit", mixed, TEncodingChoice::Auto,
         "2\t2\t" + mixed + Tail(mixed.substr(0, 4) + "|don\u2019t")},
        {"UTF-8 forced on ill-formed text", mixed, TEncodingChoice::Utf8, "3\t1\t" + mixed + Tail("caf\xE9")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Marked(c.Bytes, c.Choice), TStringList{c.Record});
    }
}

TEST_F(ModernTextTest, WordListsDropTheByteOrderMarkAndMapQuotesWhenUtf8)
{
    WriteFileBytes("words.txt",
                   "\xEF\xBB\xBF"
                   "apple\r\no\u2019clock\r\n\u201Cquoted\u201D\r\n");
    WriteFileBytes("basic.ini", "\xEF\xBB\xBFTom\r\n");
    const TOstrelle utf8("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table());
    EXPECT_TRUE(TOstrelleTestPeer::WordList(utf8).Contains("APPLE"));
    EXPECT_TRUE(TOstrelleTestPeer::WordList(utf8).Contains("o'clock"));
    EXPECT_TRUE(TOstrelleTestPeer::WordList(utf8).Contains("\"quoted\""));
    EXPECT_TRUE(TOstrelleTestPeer::IgnoreList(utf8).Contains("tom"));

    const TOstrelle eightBit("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table(),
                             TEncodingChoice::EightBit);
    EXPECT_TRUE(TOstrelleTestPeer::WordList(eightBit).Contains("apple"));
    EXPECT_TRUE(TOstrelleTestPeer::WordList(eightBit).Contains("o\u2019clock"));
    EXPECT_FALSE(TOstrelleTestPeer::WordList(eightBit).Contains("o'clock"));
    EXPECT_TRUE(TOstrelleTestPeer::IgnoreList(eightBit).Contains("tom"));
}

}  // namespace
