// The glossary's notes: definitions in the CSV and the page, and the words counted by family on a
// fixture of a few families.
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "unProfile/GlossaryNotes.h"
#include "unProfile/ProfileReport.h"

namespace {

using mydll::TPartOfSpeech;

// Three families: the four happy forms share the head "happy", and decide and decision share
// "decide"; zebra belongs to none.
TFamilyTable Families()
{
    TKeyedTableBuilder builder;
    for (const char *word : {"happy", "happiness", "unhappy", "unhappily"})
        builder.Set(word, "happy");
    builder.Set("decide", "decide");
    builder.Set("decision", "decide");
    return TFamilyTable::FromBytes(builder.Build(TFamilyTable::kMagic), "families");
}

// Only happy and zebra get definitions; their texts hold quotes and angle brackets, so the CSV and
// HTML must escape them.
std::shared_ptr<const TDefinitionTable> Definitions()
{
    TKeyedTableBuilder builder;
    builder.Set("happy",
                DefinitionPayload({{{TPartOfSpeech::Adjective, 37, "enjoying joy, \"pleasure\""}}, {}}));
    builder.Set("zebra", DefinitionPayload({{{TPartOfSpeech::Noun, 0, "striped <horse>"}}, {}}));
    return std::make_shared<const TDefinitionTable>(
        TDefinitionTable::FromBytes(builder.Build(TDefinitionTable::kMagic), "definitions"));
}

TProfile FamilyProfile()
{
    TProfileCollector collector(TProfileCollector::EachBaseForm([](std::string_view lowered) {
        return lowered == "zebras" ? std::string("zebra") : std::string(lowered);
    }));
    collector.BeginFile("/t/a.txt");
    collector.AddSentence(1, Marked("Zebras everywhere.", 2, "Zebras"));
    collector.AddSentence(2, Marked("Such happiness.", 2, "happiness"));
    collector.AddSentence(3, Marked("Unhappy zebras.", 2, "Unhappy|zebras"));
    collector.AddSentence(4, Marked("Happiness, decision.", 2, "Happiness|decision"));
    collector.AddSentence(5, Marked("More zebras and happiness.", 4, "zebras|happiness"));
    return collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 2, "0.5"});
}

TEST(GlossaryNotes, FamiliesCountTheirMembers)
{
    TProfile profile = FamilyProfile();
    const int64_t tokens = profile.Total.NewTokens;
    GroupByFamily(profile, Families());
    // Grouping an already grouped glossary must leave its rows as the first call made them.
    GroupByFamily(profile, Families());          // once grouped, grouped
    EXPECT_EQ(profile.Total.NewTokens, tokens);  // the marking's figures stay
    const struct {
        const char *Head;
        const char *Members;
        int64_t Occurrences;
        int64_t FirstLine;
    } rows[] = {
        {"happy", "happiness, Unhappy", 4, 2},
        {"zebra", "Zebras", 3, 1},
        {"decide", "decision", 1, 4},
    };
    ASSERT_EQ(profile.Glossary.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(profile.Glossary[i].Word, rows[i].Head);
        EXPECT_EQ(profile.Glossary[i].BaseForm, rows[i].Members);
        EXPECT_EQ(profile.Glossary[i].Occurrences, rows[i].Occurrences);
        EXPECT_EQ(profile.Glossary[i].FirstLine, rows[i].FirstLine);
    }
    // The family's first sentence is marked at its first member's word, so the HTML marks
    // "happiness" rather than the head.
    EXPECT_EQ(profile.FirstWordOf(0), "happiness");
    const std::string html = ProfileHtml(profile);
    EXPECT_NE(html.find("<th>Family</th><th>Members</th>"), std::string::npos);
    EXPECT_NE(html.find("Such <mark>happiness</mark>."), std::string::npos);
    // The CSV starts with a UTF-8 byte-order mark and ends lines with CRLF. The members field is
    // quoted because it holds a comma.
    EXPECT_TRUE(ProfileCsv(profile).starts_with(
        "\xEF\xBB\xBF"
        "Family,Members,Occurrences,Sentences,Files,First sentence,File,Line\r\n"
        "happy,\"happiness, Unhappy\",4,"));
}

TEST(GlossaryNotes, DefinitionsAtTheEndOfEveryRow)
{
    TProfile profile = FamilyProfile();
    // Taken before the definitions are added, to show the two extra columns appear only with them.
    const std::string plain = ProfileCsv(profile);
    AddDefinitions(profile, Definitions());
    const std::string csv = ProfileCsv(profile);
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line,"
                        "Part of speech,Definition\r\n"));
    // The glossary's rows as they were, each with its two fields added (empty where WordNet has none).
    EXPECT_NE(csv.find("\r\nZebras,zebra,3,3,1,Zebras everywhere.,a.txt,1,n.,striped <horse>\r\n"),
              std::string::npos)
        << csv;
    // "decision" is its own base form, so the base form shows empty. With no definition, the row
    // ends in two empty fields.
    EXPECT_NE(csv.find("\r\ndecision,,1,1,1,\"Happiness, decision.\",a.txt,4,,\r\n"), std::string::npos)
        << csv;
    EXPECT_EQ(plain.find("Part of speech"), std::string::npos);
    // The definitions were added before grouping, yet the happy family row still carries the
    // definition of its head.
    GroupByFamily(profile, Families());
    const std::string families = ProfileCsv(profile);
    // The quotes inside the definition are doubled, and the whole field is quoted because of its
    // comma and quotes.
    EXPECT_NE(
        families.find("\r\nhappy,\"happiness, Unhappy\",4,4,1,Such happiness.,a.txt,2,adj.,\"enjoying joy, "
                      "\"\"pleasure\"\"\"\r\n"),
        std::string::npos)
        << families;
    const std::string html = ProfileHtml(profile);
    // The HTML escapes the angle brackets in the definition.
    EXPECT_NE(html.find("<td class=\"pos\">n.</td><td class=\"definition\">striped &lt;horse&gt;</td>"),
              std::string::npos);
}

}  // namespace
