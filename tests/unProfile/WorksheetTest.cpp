// The worksheet: which words it takes and the coverage they bring, the flashcards read back by a
// parser of Anki's text import format, and saving the two files as the profile's files are saved.
#include <sys/stat.h>

#include <map>

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "unProfile/Worksheet.h"

namespace {

using mydll::TPartOfSpeech;

/// A definition table of a few words, one definition holding what HTML must escape.
TDefinitionTable Definitions()
{
    TKeyedTableBuilder builder;
    builder.Set(
        "alpha",
        DefinitionPayload({{{TPartOfSpeech::Noun, 3, "the first letter; less than <b> & more"}}, {}}));
    builder.Set("beta", DefinitionPayload({{{TPartOfSpeech::Verb, 0, "to try"}}, {}}));
    return TDefinitionTable::FromBytes(builder.Build(TDefinitionTable::kMagic), "test");
}

std::vector<std::string> WordsOf(const TWorksheet &worksheet)
{
    std::vector<std::string> words;
    for (const TWorksheetWord &word : worksheet.Words)
        words.emplace_back(word.Entry->Word);
    return words;
}

TEST(Worksheet, TakesWordsUntilTheCoverageAimOrTheirCount)
{
    const TDefinitionTable definitions = Definitions();
    std::vector<std::pair<std::string, int>> fifty;
    for (int i = 0; i < 50; ++i)
        fifty.emplace_back("word" + std::to_string(100 + i), 1);
    const std::vector<std::pair<std::string, int>> four = {
        {"alpha", 4}, {"beta", 2}, {"gamma", 1}, {"delta", 1}};
    const struct {
        const char *Name;
        TProfile Profile;
        std::optional<size_t> Count;
        size_t Words;
        const char *First;
        double Coverage, CoverageWith;
    } cases[] = {
        // 92% covered; alpha's 4 of the 8 unknown tokens bring it to 96%.
        {"aim reached", ProfileOfCounts(100, four), std::nullopt, 1, "alpha", 0.92, 0.96},
        // 99.2% already: the most frequent words, all four here.
        {"there already", ProfileOfCounts(1000, four), std::nullopt, 4, "alpha", 0.992, 1.0},
        {"counted", ProfileOfCounts(100, four), 2, 2, "alpha", 0.92, 0.98},
        {"more than there are", ProfileOfCounts(100, four), 9, 4, "alpha", 0.92, 1.0},
        // Never reaching 95%: no more than 40.
        {"capped", ProfileOfCounts(60, fifty), std::nullopt, 40, "word100", 10.0 / 60, 50.0 / 60},
    };
    for (const auto &c : cases) {
        const TWorksheet worksheet = MakeWorksheet(c.Profile, definitions, c.Count, "Unit 3");
        EXPECT_EQ(worksheet.Title, "Unit 3");
        ASSERT_EQ(worksheet.Words.size(), c.Words) << c.Name;
        EXPECT_EQ(WordsOf(worksheet)[0], c.First) << c.Name;
        EXPECT_NEAR(worksheet.Coverage.value_or(-1), c.Coverage, 1e-9) << c.Name;
        EXPECT_NEAR(worksheet.CoverageWith.value_or(-1), c.CoverageWith, 1e-9) << c.Name;
    }
    const TWorksheet empty = MakeWorksheet(ProfileOfCounts(0, {}), definitions, std::nullopt, "Empty");
    EXPECT_TRUE(empty.Words.empty());
    EXPECT_FALSE(empty.Coverage);
    EXPECT_FALSE(empty.CoverageWith);
}

/// A note of an Anki text file.
struct TNote {
    std::vector<std::string> Fields;
};

/// Reads an Anki text import file as Anki's manual describes it: "#key:value" header lines at the
/// top; then one note per line, fields split at the separator; a field that starts with a double
/// quote runs to the closing quote, "" standing for one quote. Fails the test on a byte-order mark.
std::vector<TNote> ParseAnkiText(const std::string &text, std::map<std::string, std::string> &headers)
{
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
    std::vector<TNote> notes;
    size_t at = 0;
    while (at < text.size() && text[at] == '#') {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at + 1, end - at - 1);
        headers[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 1);
        at = end + 1;
    }
    EXPECT_EQ(headers["separator"], "tab");
    while (at < text.size()) {
        TNote note;
        std::string field;
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quoted && c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"' && (quoted || field.empty())) {
                quoted = !quoted;
            } else if (!quoted && (c == '\t' || c == '\n')) {
                note.Fields.push_back(field);
                field.clear();
                if (c == '\n')
                    break;
            } else {
                field += c;
            }
        }
        ++at;
        notes.push_back(note);
    }
    return notes;
}

TEST(Worksheet, FlashCardsReadBackAsAnkiReadsThem)
{
    TProfileCollector collector;
    collector.BeginFile("/t/a.txt");
    collector.AddSentence(1, Marked("An alpha <b>&amp;</b>\tthen \"quoted\" alpha.", 6, "alpha"));
    collector.AddSentence(2, Marked("A beta & <i>", 3, "beta"));
    collector.AddSentence(3, Marked("Some zeta.", 2, "zeta"));
    const TProfile profile = collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 2, "0.5"});
    const TDefinitionTable definitions = Definitions();
    const TWorksheet worksheet = MakeWorksheet(profile, definitions, 3, "Cards");
    std::string text;
    WriteFlashCards(profile, worksheet, [&](std::string_view bytes) {
        text += bytes;
        return true;
    });
    std::map<std::string, std::string> headers;
    const std::vector<TNote> notes = ParseAnkiText(text, headers);
    EXPECT_EQ(headers,
              (std::map<std::string, std::string>{
                  {"separator", "tab"}, {"html", "true"}, {"columns", "Front\tBack"}}));
    ASSERT_EQ(notes.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"alpha <i>(n.)</i>",
         "the first letter; less than &lt;b&gt; &amp; more<br><br>An <b>alpha</b> "
         "&lt;b&gt;&amp;amp;&lt;/b&gt; then "
         "&quot;quoted&quot; <b>alpha</b>."},
        {"beta <i>(v.)</i>", "to try<br><br>A <b>beta</b> &amp; &lt;i&gt;"},
        {"zeta", "Some <b>zeta</b>."},
    };
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].Fields, expected[i]) << i;
}

TEST(Worksheet, SavedBesideNoInputOrList)
{
    TTempFolder folder;
    TProfile profile = ProfileOfCounts(100, {{"alpha", 4}});
    const TDefinitionTable definitions = Definitions();
    const TWorksheet worksheet = MakeWorksheet(profile, definitions, std::nullopt, "Unit");
    std::vector<std::string> messages;
    const TMessageSink sink = [&](const std::string &m) { messages.push_back(m); };

    EXPECT_TRUE(SaveWorksheet(profile, worksheet, folder.PathOf("unit"), sink));
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(ReadFileBytes(folder.PathOf("unit-worksheet.html")).find("<td class=\"word\">alpha</td>"),
              std::string::npos);
    EXPECT_TRUE(ReadFileBytes(folder.PathOf("unit-cards.txt")).starts_with("#separator:tab\n#html:true\n"));

    // The cards would replace the word list: neither file is written.
    profile.Protected.Add(folder.PathOf("list-cards.txt"), "the base word list");
    EXPECT_FALSE(SaveWorksheet(profile, worksheet, folder.PathOf("list"), sink));
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  RefusedResultMessage(folder.PathOf("list-cards.txt"), "the base word list")});
    struct stat info;
    EXPECT_NE(::stat(folder.PathOf("list-worksheet.html").c_str(), &info), 0);

    // A folder in the way: reported as any result that cannot be saved.
    messages.clear();
    ::mkdir(folder.PathOf("busy-worksheet.html").c_str(), 0755);
    EXPECT_FALSE(SaveWorksheet(profile, worksheet, folder.PathOf("busy"), sink));
    EXPECT_EQ(messages,
              std::vector<std::string>{"Can't save results to \"" + folder.PathOf("busy-worksheet.html") +
                                       "\", please check whether the folder is writable!"});
}

}  // namespace
