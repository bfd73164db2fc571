// The HTML report as a real browser builds it: headless Chromium loads the saved page and dumps
// its DOM; the per-file rows, the glossary rows and the highlighted words are read from that dump,
// so text that the page failed to escape would show up as elements instead of as text.
#include <regex>

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "unProfile/ProfileReport.h"

namespace {

const char *const kHostile = "<script>alert(1)</script> & \"Tom\" 'x' caf";

/// The serialised DOM of the page at `path`, as headless Chromium renders it.
std::string RenderedDom(const std::string &path)
{
    int status = -1;
    const std::string dom = RunCommand("chromium --headless --no-sandbox --disable-gpu --no-first-run "
                                       "--dump-dom " +
                                           ShellQuoted("file://" + path) + " 2>/dev/null",
                                       status);
    EXPECT_EQ(status, 0) << "chromium (Debian package chromium) must be installed: scripts/install-deps.sh";
    return dom;
}

/// The inner HTML of the element `<tag id="id">` in a serialised DOM.
std::string ElementById(const std::string &dom, const std::string &tag, const std::string &id)
{
    const size_t idAt = dom.find(" id=\"" + id + "\"");
    const size_t open = idAt == std::string::npos ? idAt : dom.rfind("<" + tag, idAt);
    if (open == std::string::npos)
        return {};
    const size_t start = dom.find('>', open) + 1;
    return dom.substr(start, dom.find("</" + tag + ">", start) - start);
}

/// The text of a serialised fragment: tags dropped, the entities a serialiser writes decoded.
std::string TextOf(const std::string &fragment)
{
    std::string text = std::regex_replace(fragment, std::regex("<(?:[^>\"]|\"[^\"]*\")*>"), "");
    const std::pair<const char *, const char *> entities[] = {{"&lt;", "<"},          {"&gt;", ">"},
                                                              {"&quot;", "\""},       {"&#39;", "'"},
                                                              {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
    for (const auto &[entity, character] : entities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), character);
    return text;
}

/// The cells of every row of a table body, as text.
std::vector<std::vector<std::string>> Rows(const std::string &tableHtml)
{
    std::vector<std::vector<std::string>> rows;
    const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>"),
        cell("<t[dh](?:[^>\"]|\"[^\"]*\")*>([\\s\\S]*?)</t[dh]>");
    for (std::sregex_iterator r(tableHtml.begin(), tableHtml.end(), row), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        std::vector<std::string> texts;
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c)
            texts.push_back(TextOf((*c)[1]));
        rows.push_back(texts);
    }
    return rows;
}

TEST(ProfileHtmlInBrowser, RowsAndHighlightsRenderAndHostileTextShowsAsText)
{
    TProfileCollector collector;
    collector.BeginFile("/t/ansi <1>.txt");
    collector.AddSentence(1, Marked(std::string(kHostile) + "\xE9 Zyx", 9, "Zyx"), TTextEncoding::EightBit);
    collector.AddSentence(2, Marked("Nothing new here.", 3), TTextEncoding::EightBit);
    collector.BeginFile("/t/utf8.txt");
    collector.AddSentence(4, Marked("Na\xC3\xAFve Zyx met Qxv.", 4, "Na\xC3\xAFve|Zyx|Qxv"));
    collector.BeginFile("/t/empty.txt");
    TTempFolder folder;
    const std::string path = folder.PathOf("report.html");
    WriteFileBytes(path, ProfileHtml(collector.Finish(TRunInfo{"2026-12-14 10:00", "w&<.txt", 7, "0.25"})));

    const std::string dom = RenderedDom(path);
    ASSERT_FALSE(dom.empty());
    EXPECT_EQ(dom.find("<script"), std::string::npos) << "the hostile sentence became an element";

    const auto files = Rows(ElementById(dom, "table", "files"));
    ASSERT_EQ(files.size(), 5u);  // the header, three files and the total
    EXPECT_EQ(files[1],
              (std::vector<std::string>{"ansi <1>.txt", "2", "12", "1", "1", "91.7%", "1", "1", "0", "0"}));
    EXPECT_EQ(files[2],
              (std::vector<std::string>{"utf8.txt", "1", "4", "3", "3", "25.0%", "0", "0", "0", "1"}));
    EXPECT_EQ(
        files[3],
        (std::vector<std::string>{"empty.txt", "0", "0", "0", "0", "\xE2\x80\x93", "0", "0", "0", "0"}));
    EXPECT_EQ(files[4],
              (std::vector<std::string>{"All files", "3", "16", "4", "3", "75.0%", "1", "1", "0", "1"}));

    const auto glossary = Rows(ElementById(dom, "table", "glossary"));
    ASSERT_EQ(glossary.size(), 4u);
    EXPECT_EQ(glossary[1][0], "Zyx");
    EXPECT_EQ(glossary[1][2], "2");
    EXPECT_EQ(glossary[1][5], std::string(kHostile) + "\xC3\xA9 Zyx");  // Windows-1252 é shown as é
    EXPECT_EQ(glossary[1][6], "ansi <1>.txt");
    EXPECT_EQ(glossary[2][0], "Na\xC3\xAFve");  // UTF-8 shown as it is
    EXPECT_EQ(glossary[3][0], "Qxv");

    const std::string readable = ElementById(dom, "table", "readable");
    const auto readableRows = Rows(readable);
    ASSERT_EQ(readableRows.size(), 2u);
    EXPECT_EQ(readableRows[1][2], std::string(kHostile) + "\xC3\xA9 Zyx");
    std::vector<std::string> marked;
    const std::regex mark("<mark>([\\s\\S]*?)</mark>");
    for (std::sregex_iterator m(readable.begin(), readable.end(), mark), end; m != end; ++m)
        marked.push_back(TextOf((*m)[1]));
    EXPECT_EQ(marked, std::vector<std::string>{"Zyx"});
    EXPECT_NE(TextOf(ElementById(dom, "table", "run")).find("w&<.txt (7 words)"), std::string::npos);
}

}  // namespace
