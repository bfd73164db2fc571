// The worksheet as a browser prints it: headless Chromium prints a fixture to PDF, pdftoppm
// (poppler-utils) turns it into pages, and pdftotext shows that every row lies on one page; the
// rows' boxes, laid out for print at the page's width, each fit under the repeated head; and text
// that the page would run as markup shows as text.
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "unProfile/Worksheet.h"

namespace {

using mydll::TPartOfSpeech;

const char *const kChromium = "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
                              "--disable-background-networking --disable-component-update --disable-sync ";

/// A worksheet of 30 words whose sentences grow longer row by row, a hostile title and sentence.
struct TPrintFixture {
    TProfile Profile;
    TDefinitionTable Definitions;
    TWorksheet Worksheet;
};

TPrintFixture MakeFixture()
{
    TProfileCollector collector;
    collector.BeginFile("/t/print.txt");
    TKeyedTableBuilder builder;
    for (int i = 0; i < 30; ++i) {
        const std::string word = "word" + std::to_string(100 + i);
        std::string sentence = "Begin" + std::to_string(100 + i) + " the " + word + " came";
        for (int j = 0; j < 2 * i; ++j)
            sentence += " and went on";
        sentence += i == 7 ? " <script>document.title='x'</script> &amp; end" : " end";
        sentence += std::to_string(100 + i) + ".";
        for (int k = 0; k < 40 - i; ++k)  // the first words most frequent
            collector.AddSentence(i * 100 + k + 1, Marked(sentence, 20, word));
        builder.Set(
            word,
            DefinitionPayload({{{TPartOfSpeech::Noun, 1, "what " + word + " means, at some length"}}, {}}));
    }
    TDefinitionTable definitions = TDefinitionTable::FromBytes(builder.Build(TDefinitionTable::kMagic), "t");
    TProfile profile = collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 2, "0.5"});
    TPrintFixture fixture{std::move(profile), std::move(definitions), {}};
    fixture.Worksheet = MakeWorksheet(fixture.Profile, fixture.Definitions, 30, "Unit <b>7</b> & \"more\"");
    return fixture;
}

/// Runs `command` through the shell, expecting it to succeed; its standard output.
std::string Succeeds(const std::string &command)
{
    int status = -1;
    const std::string out = RunCommand(command, status);
    EXPECT_EQ(status, 0) << command;
    return out;
}

TEST(WorksheetPrint, EveryRowOnOnePage)
{
    const TPrintFixture fixture = MakeFixture();
    ASSERT_EQ(fixture.Worksheet.Words.size(), 30u);
    TTempFolder folder;
    const std::string page = folder.PathOf("unit-worksheet.html");
    std::string html;
    WriteWorksheetHtml(fixture.Profile, fixture.Worksheet, [&](std::string_view bytes) {
        html += bytes;
        return true;
    });
    WriteFileBytes(page, html);
    // Letter, Chromium's default paper, and A4.
    std::string a4 = html;
    a4.replace(a4.find("@page {"), 7, "@page { size: A4;");
    WriteFileBytes(folder.PathOf("a4.html"), a4);
    for (const std::string &name : {std::string("unit-worksheet"), std::string("a4")}) {
        const std::string pdf = folder.PathOf(name + ".pdf");
        Succeeds(std::string(kChromium) + "--user-data-dir=" + ShellQuoted(folder.PathOf("profile-" + name)) +
                 " --no-pdf-header-footer --print-to-pdf=" + ShellQuoted(pdf) + " " +
                 ShellQuoted("file://" + folder.PathOf(name + ".html")) + " 2>/dev/null");
        Succeeds("pdftoppm -r 20 -png " + ShellQuoted(pdf) + " " +
                 ShellQuoted(folder.PathOf(name + "-page")));
        size_t pages = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder.Path()))
            pages += entry.path().filename().string().starts_with(name + "-page") ? 1 : 0;
        EXPECT_EQ(pages, 8u) << name;
        // Each row's first and last words on the same page; the head on every page.
        const std::string text = Succeeds("pdftotext " + ShellQuoted(pdf) + " -");
        std::vector<std::string> onPage;
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find('\f', at), text.size());
            onPage.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        for (int i = 100; i < 130; ++i) {
            const std::string begin = "Begin" + std::to_string(i), end = "end" + std::to_string(i);
            size_t pagesWithBoth = 0, pagesWithEither = 0;
            for (const std::string &p : onPage) {
                const bool b = p.find(begin) != std::string::npos, e = p.find(end) != std::string::npos;
                pagesWithBoth += b && e;
                pagesWithEither += b || e;
            }
            EXPECT_EQ(pagesWithBoth, 1u) << name << " row " << i;
            EXPECT_EQ(pagesWithEither, 1u) << name << " row " << i;
        }
        for (size_t p = 0; p < pages; ++p)
            EXPECT_NE(onPage[p].find("My language"), std::string::npos) << name << " page " << p;
    }
    // The rows' boxes laid out for print at Letter's printable width (8.5 in less two 1.2 cm margins):
    // the tallest, under the head that every page repeats, fits in the printable height.
    const std::string script = R"(
import sys
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
options = webdriver.ChromeOptions()
for a in sys.argv[2].split():
    options.add_argument(a)
driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
try:
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                           {'width': 725, 'height': 965, 'deviceScaleFactor': 1, 'mobile': False})
    driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
    driver.get('file://' + sys.argv[1])
    head, rows = driver.execute_script(
        "return [document.querySelector('#worksheet thead').getBoundingClientRect().height,"
        " Array.from(document.querySelectorAll('#worksheet tbody tr')).map(r => r.getBoundingClientRect().height)]")
    print(len(rows), round(head), round(max(rows)), driver.title)
finally:
    driver.quit()
)";
    std::string arguments = std::string(kChromium).substr(std::string("chromium ").size()) +
        "--user-data-dir=" + folder.PathOf("selenium");
    const std::string boxes = Succeeds("/usr/bin/python3 -c " + ShellQuoted(script) + " " +
                                       ShellQuoted(page) + " " + ShellQuoted(arguments) + " 2>/dev/null");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(boxes, match, std::regex(R"((\d+) (\d+) (\d+) (.*))"))) << boxes;
    EXPECT_EQ(std::stoi(match[1]), 30);
    EXPECT_LE(std::stoi(match[2]) + std::stoi(match[3]), 965) << boxes;
    EXPECT_GT(std::stoi(match[3]), 100) << "the fixture's longest row should be tall";
    // The title ran no markup and the sentence's script never ran.
    EXPECT_EQ(match[4].str(), "Unit <b>7</b> & \"more\"");
    const std::string dom =
        Succeeds(std::string(kChromium) + "--user-data-dir=" + ShellQuoted(folder.PathOf("dom")) +
                 " --dump-dom " + ShellQuoted("file://" + page) + " 2>/dev/null");
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_EQ(dom.find("<b>7"), std::string::npos);
    EXPECT_NE(dom.find("&lt;script&gt;document.title='x'&lt;/script&gt; &amp;amp; end107."),
              std::string::npos);
}

}  // namespace
