// The CSV glossary read back by an independent CSV parser (Python's csv module), and saving the
// two report files as result files are saved.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "support/FileSizeLimit.h"
#include "unProfile/ProfileReport.h"

namespace {

/// A run of one 8-bit file and one UTF-8 file whose sentences hold what CSV must quote.
TProfile HostileProfile()
{
    // The collector is given a base-form lookup that receives the lowered word. Only "geese" maps
    // to something else ("goose"); every other word maps to itself. In the expected rows, the
    // words whose lookup gave them back unchanged have a blank base form.
    TProfileCollector collector(TProfileCollector::EachBaseForm([](std::string_view lowered) {
        return lowered == "geese" ? std::string("goose") : std::string(lowered);
    }));
    collector.BeginFile("/t/ansi.txt");
    // This sentence holds a comma, double quotes, a tab and the 8-bit byte 0xE9, so the CSV writer
    // has to quote the field and convert the text. The expected row shows the byte as UTF-8
    // "\xC3\xA9".
    collector.AddSentence(1, Marked("Geese, \"quoted\" and\ttabbed caf\xE9", 5, "Geese"),
                          TTextEncoding::EightBit);
    // A field that starts with "-" would be taken for a formula by a spreadsheet, so the expected
    // field begins with an added apostrophe.
    collector.AddSentence(2, Marked("-Zyx = 1+2", 4, "Zyx"), TTextEncoding::EightBit);
    collector.BeginFile("/t/utf8.txt");
    // Markup and an entity in a UTF-8 sentence are plain text in CSV, so they come back unchanged.
    collector.AddSentence(7, Marked("Na\xC3\xAFve <b>&amp;</b>", 3, "Na\xC3\xAFve"));
    return collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 2, "0.5"});
}

/// The rows of a CSV file as Python's csv module reads them: fields joined by U+241F, rows by U+241E.
std::vector<std::vector<std::string>> ParsedByPython(const std::string &path)
{
    // The script opens the file as utf-8-sig, so the byte-order mark at the start of the CSV is
    // not read into the first header field. It uses newline='' so that line ends inside quoted
    // fields are handled by the csv module.
    const std::string script =
        "import csv,sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig')))\n"
        "sys.stdout.write('\\u241e'.join('\\u241f'.join(r) for r in rows))\n";
    int status = -1;
    // The script and the path are both shell-quoted because the script contains quotes and
    // newlines.
    const std::string out = RunCommand("python3 -c " + ShellQuoted(script) + " " + ShellQuoted(path), status);
    EXPECT_EQ(status, 0);
    std::vector<std::vector<std::string>> rows;
    // These are the UTF-8 bytes of U+241E and U+241F, the separators the script writes. The test
    // text never contains them, so splitting on them is unambiguous.
    const std::string rowEnd = "\xE2\x90\x9E", fieldEnd = "\xE2\x90\x9F";
    size_t at = 0;
    // The test is "<=", not "<". With it, empty output still gives one row holding one empty
    // field, and output that ends in a row separator gives a final empty row.
    while (at <= out.size()) {
        size_t end = out.find(rowEnd, at);
        const std::string row = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::vector<std::string> fields;
        // Each row is split into fields the same way it was cut from the output: a row with no
        // field separator becomes a single field.
        for (size_t f = 0;;) {
            const size_t next = row.find(fieldEnd, f);
            fields.push_back(row.substr(f, next == std::string::npos ? std::string::npos : next - f));
            if (next == std::string::npos)
                break;
            f = next + fieldEnd.size();
        }
        rows.push_back(fields);
        if (end == std::string::npos)
            break;
        at = end + rowEnd.size();
    }
    return rows;
}

TEST(ProfileCsv, ReadBackByACsvParser)
{
    TTempFolder folder;
    const std::string csv = ProfileCsv(HostileProfile());
    // The CSV starts with the UTF-8 byte-order mark (EF BB BF).
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    WriteFileBytes(folder.PathOf("g.csv"), csv);
    // Python reads back the tab, the quotes and the comma as the original text. The 8-bit byte
    // comes back as UTF-8, the "-" sentence keeps its added apostrophe, and each file column holds
    // only the file name, without its folder.
    const std::vector<std::vector<std::string>> expected = {
        {"Word", "Base form", "Occurrences", "Sentences", "Files", "First sentence", "File", "Line"},
        {"Geese", "goose", "1", "1", "1", "Geese, \"quoted\" and\ttabbed caf\xC3\xA9", "ansi.txt", "1"},
        {"Na\xC3\xAFve", "", "1", "1", "1", "Na\xC3\xAFve <b>&amp;</b>", "utf8.txt", "7"},
        {"Zyx", "", "1", "1", "1", "'-Zyx = 1+2", "ansi.txt", "2"},
    };
    EXPECT_EQ(ParsedByPython(folder.PathOf("g.csv")), expected);
    // Every row ends in CR LF, including the last.
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

// Each case makes one sentence the first sentence of the only glossary row, then compares that
// single CSV field byte for byte.
TEST(ProfileCsv, FieldsQuotedExactlyWhereNeeded)
{
    struct TCase {
        const char *Sentence;
        TTextEncoding Encoding;
        const char *Field;
    };
    // From these cases: a field is quoted when it starts or ends with a blank, or holds a comma, a
    // double quote or a tab, and an inner quote is doubled. A leading -, @, = or + gets an
    // apostrophe, which goes inside any quotes. CR and DEL are replaced by visible symbols and do
    // not by themselves cause quoting. 8-bit text is converted to UTF-8 before these checks.
    const TCase cases[] = {
        {"plain words", TTextEncoding::Utf8, "plain words"},
        {" blank first", TTextEncoding::Utf8, "\" blank first\""},
        {"blank last ", TTextEncoding::Utf8, "\"blank last \""},
        {"-formula", TTextEncoding::Utf8, "'-formula"},
        {"@formula blank ", TTextEncoding::Utf8, "\"'@formula blank \""},
        {"=a,b", TTextEncoding::Utf8, "\"'=a,b\""},
        {"say \"hi\"", TTextEncoding::Utf8, "\"say \"\"hi\"\"\""},
        {"tab\there", TTextEncoding::Utf8, "\"tab\there\""},
        {"line\rend", TTextEncoding::Utf8,
         "line\xE2\x90\x8D"
         "end"},
        {"caf\xE9 ", TTextEncoding::EightBit, "\"caf\xC3\xA9 \""},
        {"a comma, in the middle", TTextEncoding::Utf8, "\"a comma, in the middle\""},
        {" blank first, a comma ", TTextEncoding::Utf8, "\" blank first, a comma \""},
        {"\x7F"
         "delete first, a control",
         TTextEncoding::Utf8,
         "\"\xE2\x90\xA1"
         "delete first, a control\""},
        {"tilde~ and bytes up to 0x7E", TTextEncoding::Utf8, "tilde~ and bytes up to 0x7E"},
        {"a longer 8-bit caf\xE9 here", TTextEncoding::EightBit, "a longer 8-bit caf\xC3\xA9 here"},
        {"+caf\xC3\xA9", TTextEncoding::Utf8, "'+caf\xC3\xA9"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Sentence);
        TProfileCollector collector;
        collector.BeginFile("x.txt");
        collector.AddSentence(3, Marked(c.Sentence, 1, "Zyx"), c.Encoding);
        const std::string csv = ProfileCsv(collector.Finish({}));
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "Zyx,,1,1,1," + std::string(c.Field) + ",x.txt,3\r\n");
    }
}

TEST(ProfileReport, BytesNeedingAttentionAtEveryPlaceOfASentence)
{
    // Each piece stands after 0 to 33 plain bytes and before 0 to 17, so that it falls at every
    // place of the sixteen-byte blocks that the writers scan, across two of them, and in the last.
    struct TCase {
        const char *Piece;
        TTextEncoding Encoding;
        const char *Csv;  // the piece in the CSV field
        bool Quoted;      // whether it makes the field quoted
        const char *Html;
    };
    // For each piece: a double quote is doubled and quotes the field. A comma or a tab only quotes
    // it. CR, LF and DEL become visible symbols in both reports. HTML escapes & < > ' while CSV
    // leaves them alone. 8-bit bytes become UTF-8. A complete four-byte UTF-8 sequence passes
    // through, and a cut-short sequence becomes U+FFFD.
    const TCase cases[] = {
        {"\"", TTextEncoding::Utf8, "\"\"", true, "&quot;"},
        {",", TTextEncoding::Utf8, ",", true, ","},
        {"\t", TTextEncoding::Utf8, "\t", true, "\t"},
        {"\r\n\x7F", TTextEncoding::Utf8, "\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\xA1", false,
         "\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\xA1"},
        {"&<>'", TTextEncoding::Utf8, "&<>'", false, "&amp;&lt;&gt;&#39;"},
        {"\xE9\x80", TTextEncoding::EightBit, "\xC3\xA9\xE2\x82\xAC", false, "\xC3\xA9\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", TTextEncoding::Utf8, "\xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80"},
        {"\xC3", TTextEncoding::Utf8, "\xEF\xBF\xBD", false, "\xEF\xBF\xBD"},  // a sequence cut short
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Piece);
        // One sentence for each place, its new word numbered so that the glossary keeps their order.
        TProfileCollector collector;
        collector.BeginFile("x.txt");
        // The expected CSV is built next to the sentences: the byte-order mark and header, then
        // one row per sentence in glossary order.
        std::string csv =
            "\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line\r\n";
        std::vector<std::string> cells;
        int64_t line = 0;
        // 34 head lengths times 18 tail lengths gives 612 sentences per case.
        for (size_t before = 0; before <= 33; ++before) {
            for (size_t after = 0; after <= 17; ++after) {
                const std::string head(before, 'x'), tail(after, 'y');
                char word[16];
                // The number is zero-padded to three digits, enough for 612, so that the order of
                // the names as text matches the order of their numbers.
                std::snprintf(word, sizeof word, "Zyx%03d", static_cast<int>(++line));
                collector.AddSentence(line, Marked(head + c.Piece + tail, 1, word), c.Encoding);
                // When the piece causes quoting, the quotes enclose the whole field, head and tail
                // included.
                const std::string quote = c.Quoted ? "\"" : "";
                csv += std::string(word) + ",,1,1,1," + quote + head + c.Csv + tail + quote + ",x.txt," +
                    std::to_string(line) + "\r\n";
                cells.push_back(head + c.Html + tail);
            }
        }
        const TProfile profile = collector.Finish({});
        EXPECT_EQ(ProfileCsv(profile), csv);

        // The glossary's first sentences, in its order.
        const std::string html = ProfileHtml(profile);
        const std::string cell = "<td class=\"sentence\">";
        // The search starts at the glossary table's id, so that sentence cells in earlier tables
        // are not matched.
        size_t at = html.find("id=\"glossary\"");
        for (const std::string &expected : cells) {
            // Each search resumes at the end of the previous cell, so the cells are checked in
            // glossary order.
            at = html.find(cell, at) + cell.size();
            const size_t end = html.find("</td>", at);
            ASSERT_EQ(html.substr(at, end - at), expected);
            at = end;
        }
    }
}

/// 20,000 sentences of one new word each: reports of several pieces.
TProfile ManyWordsProfile()
{
    TProfileCollector collector;
    collector.BeginFile("many.txt");
    for (int i = 0; i < 20000; ++i) {
        const std::string word = "w" + std::to_string(i);
        // There is one new word per sentence, so 20,000 glossary rows, enough to make both writers
        // produce more than two pieces.
        collector.AddSentence(i + 1, Marked("A sentence of some length that holds " + word, 7, word));
    }
    return collector.Finish({});
}

TEST(ProfileReport, WrittenInPiecesUntilTheSinkRefusesOne)
{
    const TProfile profile = ManyWordsProfile();
    // Both writers are checked the same way: first with a sink that accepts everything, then with
    // sinks that refuse one piece.
    for (TReportWriter write : {WriteProfileCsv, WriteProfileHtml}) {
        std::vector<std::string> pieces;
        EXPECT_TRUE(write(profile, [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        }));
        ASSERT_GT(pieces.size(), 2u);
        std::string whole;
        for (const std::string &piece : pieces)
            whole += piece;
        // Joined together, the pieces must equal the single string that ProfileCsv or ProfileHtml
        // returns.
        EXPECT_EQ(whole, write == WriteProfileCsv ? ProfileCsv(profile) : ProfileHtml(profile));

        // A sink that refuses its Nth piece ends the report there.
        for (const size_t refused : {1u, 2u, 3u}) {
            size_t offered = 0;
            // With refused = 1 the sink returns false on the first piece; with refused = 3 it
            // accepts two and refuses the third. For offered to end up equal to refused, the
            // writer must offer nothing after the first refusal, and it must then return false.
            EXPECT_FALSE(write(profile, [&](std::string_view) { return ++offered < refused; }));
            EXPECT_EQ(offered, refused);
        }
    }
}

TEST(ProfileReport, AFullDiskEndsEachReportAtItsFirstFailedWrite)
{
    const TProfile profile = ManyWordsProfile();
    TTempFolder folder;
    WriteFileBytes(folder.PathOf("run.html"), "old page");
    WriteFileBytes(folder.PathOf("run.csv"), "old glossary");
    std::vector<std::string> messages;
    {
        // Both reports are larger than the room left: the second write of each fails.
        const TFileSizeLimit limit(300 << 10);
        EXPECT_FALSE(
            SaveProfile(profile, folder.PathOf("run"), [&](const std::string &m) { messages.push_back(m); }));
    }
    // Both saves fail, and the HTML file is reported first, each message naming the full path.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Can't save results to \"" + folder.PathOf("run.html") +
                                            "\", please check whether the folder is writable!",
                                        "Can't save results to \"" + folder.PathOf("run.csv") +
                                            "\", please check whether the folder is writable!"}));
    // The old contents survive, so a report that fails part way does not replace the existing
    // file.
    EXPECT_EQ(ReadFileBytes(folder.PathOf("run.html")), "old page");
    EXPECT_EQ(ReadFileBytes(folder.PathOf("run.csv")), "old glossary");
    // Exactly two entries, the two old files, must remain in the folder.
    size_t files = 0;  // no temporary file is left
    for ([[maybe_unused]] const auto &file : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 2u);
}

TEST(ProfileReport, LongSentencesAndWordsAreShownCut)
{
    // Each side gets "known0" to "known99", about 790 bytes. With "Zyx " and the 500-letter word,
    // the sentence comes to about 2,084 bytes.
    std::string before, after;
    for (int i = 0; i < 100; ++i) {
        before += "known" + std::to_string(i) + " ";
        after += " known" + std::to_string(i);
    }
    const std::string longWord(500, 'q');
    const std::string sentence = before + "Zyx " + longWord + after;
    TProfileCollector collector;
    collector.BeginFile("long.txt");
    // 202 is the number of words in the sentence: 100 before, "Zyx", the long word, and 100 after.
    collector.AddSentence(1, Marked(sentence, 202, "Zyx|" + longWord));
    const TProfile profile = collector.Finish({});
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string csv = ProfileCsv(profile);
    // The sentence around each word, cut at blanks; the long word cut to its first 100 letters.
    EXPECT_NE(csv.find("Zyx,,1,1,1,\xE2\x80\xA6known"), std::string::npos) << csv;
    // In the long word's own row, the word is cut to 100 letters and an ellipsis. Its sentence is
    // cut to 300 letters of that same word, with an ellipsis on both sides.
    EXPECT_NE(csv.find("\r\n" + std::string(100, 'q') + ellipsis + ",,1,1,1," + ellipsis +
                       std::string(300, 'q') + ellipsis + ",long.txt,1\r\n"),
              std::string::npos)
        << csv;
    // Even with two rows drawn from a sentence of about 2,084 bytes, the whole CSV stays under
    // 1,200 bytes.
    EXPECT_LT(csv.size(), 1200u);
    const std::string html = ProfileHtml(profile);
    EXPECT_NE(html.find(" <mark>Zyx</mark> " + std::string(10, 'q')), std::string::npos);
    // The marked long word shows 300 letters and then an ellipsis. The next check makes sure that
    // no longer run of q's appears anywhere on the page.
    EXPECT_NE(html.find("<mark>" + std::string(300, 'q') + "</mark>" + ellipsis), std::string::npos);
    EXPECT_EQ(html.find(std::string(301, 'q')), std::string::npos);
}

TEST(ProfileReport, SavesBothFilesOrReportsWhichOneFailed)
{
    TTempFolder folder;
    const TProfile profile = HostileProfile();
    std::vector<std::string> messages;
    const TMessageSink sink = [&](const std::string &m) { messages.push_back(m); };

    // SaveProfile writes the base path plus ".html" and plus ".csv". On success it reports
    // nothing, and each file holds exactly what the string functions return.
    EXPECT_TRUE(SaveProfile(profile, folder.PathOf("run"), sink));
    EXPECT_EQ(ReadFileBytes(folder.PathOf("run.csv")), ProfileCsv(profile));
    EXPECT_EQ(ReadFileBytes(folder.PathOf("run.html")), ProfileHtml(profile));
    EXPECT_TRUE(messages.empty());

    // A folder in the way of the CSV: the HTML is saved, the CSV reported, nothing half written.
    ::mkdir(folder.PathOf("busy.csv").c_str(), 0755);
    // A folder at the CSV's name makes only that file fail. The HTML file is still written in
    // full, and only the CSV path is reported.
    EXPECT_FALSE(SaveProfile(profile, folder.PathOf("busy"), sink));
    EXPECT_EQ(ReadFileBytes(folder.PathOf("busy.html")), ProfileHtml(profile));
    EXPECT_EQ(messages,
              std::vector<std::string>{"Can't save results to \"" + folder.PathOf("busy.csv") +
                                       "\", please check whether the folder is writable!"});

    // Both in the way: both reported, the HTML first.
    messages.clear();
    ::mkdir(folder.PathOf("both.html").c_str(), 0755);
    ::mkdir(folder.PathOf("both.csv").c_str(), 0755);
    // When both names are taken by folders, both are reported, the HTML first, and SaveProfile
    // returns false.
    EXPECT_FALSE(SaveProfile(profile, folder.PathOf("both"), sink));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Can't save results to \"" + folder.PathOf("both.html") +
                                            "\", please check whether the folder is writable!",
                                        "Can't save results to \"" + folder.PathOf("both.csv") +
                                            "\", please check whether the folder is writable!"}));
}

TEST(ProfileHtml, NewWordsBesideTypographicMarksAreMarkedInEitherEncoding)
{
    struct TCase {
        std::string Sentence;
        TTextEncoding Encoding;
        std::string NewWord;
        std::string Marked;  // the text of the <mark>, as the page shows it
    };
    // The new word is given with a straight apostrophe ("o'clock"), yet it is matched against text
    // that uses a typographic one. The mark shows the sentence's own character, converted to UTF-8
    // in the 8-bit cases.
    const TCase cases[] = {
        {"Arthur\u2019s lamp.", TTextEncoding::Utf8, "Arthur", "Arthur"},
        {"\u201CLantern\u201D", TTextEncoding::Utf8, "Lantern", "Lantern"},
        {"At six o\u2019clock\u2026", TTextEncoding::Utf8, "o'clock", "o\u2019clock"},
        {"lamp\x97"
         "bright",
         TTextEncoding::EightBit, "bright", "bright"},
        {"At ten o\x92"
         "clock\x85",
         TTextEncoding::EightBit, "o'clock", "o\u2019clock"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Sentence);
        TProfileCollector collector;
        collector.BeginFile("x.txt");
        collector.AddSentence(1, Marked(c.Sentence, 2, c.NewWord), c.Encoding);
        const std::string html = ProfileHtml(collector.Finish({}));
        // In the glossary's first sentence and among the readable sentences.
        const std::string mark = "<mark>" + c.Marked + "</mark>";
        const size_t first = html.find(mark);
        ASSERT_NE(first, std::string::npos) << html;
        // Searching again from first + 1 finds the second copy. The word must be marked twice:
        // once in the glossary's first sentence and once among the readable sentences.
        EXPECT_NE(html.find(mark, first + 1), std::string::npos);
    }
}

TEST(ProfileHtml, GlossaryAndReadableSentencesStopAtTheirLimits)
{
    // Each word gets its own sentence, so kReportGlossaryRows + 3 words make the glossary overflow
    // by exactly three rows.
    TProfileCollector collector({}, TSentenceKeeping{kReportReadableRows + 5, false, SIZE_MAX});
    collector.BeginFile("many.txt");
    for (size_t i = 0; i < kReportGlossaryRows + 3; ++i) {
        const std::string word = "w" + std::to_string(i);
        collector.AddSentence(static_cast<int64_t>(i + 1), Marked(word, 1, word));
    }
    const std::string html = ProfileHtml(collector.Finish({}));
    // The page states how many glossary rows it left out, and how many sentences there are against
    // how many it shows.
    EXPECT_NE(html.find("3 more rows are in the CSV file."), std::string::npos);
    EXPECT_NE(html.find(std::to_string(kReportGlossaryRows + 3) + " sentence(s), the first 1000 shown."),
              std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
}

}  // namespace
