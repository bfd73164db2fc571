// The Profile tab on its own, over a profile collected by hand: before the first profile, the
// per-file table sorted with the total kept last, the glossary sorted and filtered, the sentence
// view by file and number of new words with the new words' places, the save buttons through the
// dialogs seam, and the glossary with WordNet's definitions and by word family.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "FakeDialogs.h"
#include "Unit1/ProfileModels.h"
#include "Unit1/ProfilePage.h"
#include "unProfile/ProfileCollector.h"
#include "unProfile/ProfileReport.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

// Fills only the four fields the profile reads here. New words are '|'-separated, which the
// sentence view shows as "Zyx, Qxv".
TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords, int32_t count)
{
    TSentInfo info;
    info.Sentence = sentence;
    info.SenLen = senLen;
    info.NewWordList = newWords;
    info.NewWordCount = count;
    return info;
}

/// big.txt: 3 sentences (Zyx twice, Qxv, café in Windows-1252); small.txt: 1 sentence; none.txt: none.
TProfile SampleProfile()
{
    TProfileCollector collector({}, TSentenceKeeping{SIZE_MAX, true, SIZE_MAX});
    collector.BeginFile("/t/big.txt");
    collector.AddSentence(1, Marked("Zyx met Qxv.", 3, "Zyx|Qxv", 2), TTextEncoding::EightBit);
    collector.AddSentence(2, Marked("The zyx is here.", 4, "zyx", 1), TTextEncoding::EightBit);
    collector.AddSentence(3, Marked("A caf\xE9 <b>.", 3, "", 0), TTextEncoding::EightBit);
    collector.BeginFile("/t/small.txt");
    collector.AddSentence(5, Marked("Oh Vvw!", 2, "Vvw", 1));
    // A file begun with no sentence still gets a row in the per-file table.
    collector.BeginFile("/t/none.txt");
    return collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 5, "1"});
}

/// A collector whose base forms are those the lemmatiser gives the few inflected words of these tests.
TProfileCollector LemmatisingCollector()
{
    // Maps only "walkers" and "howled"; every other lowered word is its own base form.
    return TProfileCollector(TProfileCollector::EachBaseForm([](std::string_view lowered) {
                                 return lowered == "walkers" ? std::string("walker")
                                     : lowered == "howled"   ? std::string("howl")
                                                             : std::string(lowered);
                             }),
                             TSentenceKeeping{SIZE_MAX, true, SIZE_MAX});
}

// Reads a cell through the model, so it sees the order and filter the view shows.
QString Cell(QTableView *table, int row, int column, int role = Qt::DisplayRole)
{
    return table->model()->index(row, column).data(role).toString();
}

QStringList Column(QTableView *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << Cell(table, row, column);
    return texts;
}

}  // namespace

class tst_ProfilePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Before any profile, the save button is off and calling its handler directly asks for no file
    // name.
    void saysItFillsAfterARunAndSavesNothingBefore()
    {
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        QCOMPARE(page.findChild<QLabel *>("lblProfileInfo")->text(),
                 QStringLiteral("The profile fills after a run."));
        QVERIFY(!page.findChild<QPushButton *>("btnSaveReport")->isEnabled());
        QCOMPARE(page.findChild<QTableView *>("tvFiles")->model()->rowCount(), 0);
        page.btnSaveReportClick();
        QVERIFY(dialogs.SaveRequests.empty());
    }

    void filesTableSortsWithTheTotalLast()
    {
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(SampleProfile());
        auto *files = page.findChild<QTableView *>("tvFiles");
        // Rows keep the order the files were begun, with the total last. Coverage is known words
        // over words: big is (3+4+3-3)/10 = 70.0%, small is (2-1)/2 = 50.0% and the total is
        // (12-4)/12 = 66.7%. none.txt, with no words, shows an en dash.
        QCOMPARE(Column(files, 0), (QStringList{"big.txt", "small.txt", "none.txt", "All files"}));
        QCOMPARE(Column(files, 5), (QStringList{"70.0%", "50.0%", "\u2013", "66.7%"}));
        // By sentence count, none (0), small (1) and big (3) go in order, and the total row stays
        // last.
        files->sortByColumn(1, Qt::AscendingOrder);  // sentences
        QCOMPARE(Column(files, 0), (QStringList{"none.txt", "small.txt", "big.txt", "All files"}));
        // The file with no coverage sorts below small.txt even in descending order.
        files->sortByColumn(5, Qt::DescendingOrder);  // coverage; none has no coverage
        QCOMPARE(Column(files, 0), (QStringList{"big.txt", "small.txt", "none.txt", "All files"}));
    }

    void glossarySortsByEveryColumnAndFilters()
    {
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(SampleProfile());
        auto *glossary = page.findChild<QTableView *>("tvGlossary");
        // "Zyx" and "zyx" count as one entry of 2 under the first spelling, so it leads the
        // default order by count.
        QCOMPARE(Column(glossary, 0), (QStringList{"Zyx", "Qxv", "Vvw"}));
        QCOMPARE(Column(glossary, 2), (QStringList{"2", "1", "1"}));
        glossary->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(Column(glossary, 0), (QStringList{"Zyx", "Vvw", "Qxv"}));
        // small.txt sorts after big.txt, so descending puts Vvw first.
        glossary->sortByColumn(6, Qt::DescendingOrder);  // file
        QCOMPARE(Column(glossary, 0).first(), QStringLiteral("Vvw"));
        glossary->sortByColumn(7, Qt::AscendingOrder);  // first line
        QCOMPARE(Column(glossary, 7), (QStringList{"1", "1", "5"}));

        // Only Zyx and Qxv contain "x"; Vvw drops out.
        QTest::keyClicks(page.findChild<QLineEdit *>("edtGlossaryFilter"), "x");
        QCOMPARE(Column(glossary, 0), (QStringList{"Zyx", "Qxv"}));
        // The filter stays through a new sort.
        glossary->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(Column(glossary, 0), (QStringList{"Qxv", "Zyx"}));
        // Column 5 holds the sentence the word came from.
        QCOMPARE(Cell(glossary, 1, 5), QStringLiteral("Zyx met Qxv."));
        // Each span is (start, length) in that sentence. The Zyx row marks only its own word at
        // 0..3, not Qxv, although both were new there.
        const auto spans = glossary->model()->index(1, 5).data(kNewWordSpansRole).value<QList<QPoint>>();
        QCOMPARE(spans, (QList<QPoint>{QPoint(0, 3)}));
    }

    void sentenceViewByFileAndNumberOfNewWords()
    {
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(SampleProfile());
        auto *sentences = page.findChild<QTableView *>("tvSentences");
        auto *file = page.findChild<QComboBox *>("cbxProfileFile");
        auto *newWords = page.findChild<QComboBox *>("cbxNewWords");
        // File index 0 is all files, and new-word index 0 is sentences with none. The default
        // shows one-new-word sentences from every file.
        QCOMPARE(newWords->currentText(), QStringLiteral("1 new word"));  // the readable ones first
        QCOMPARE(Column(sentences, 2), (QStringList{"The zyx is here.", "Oh Vvw!"}));
        file->setCurrentIndex(2);  // small.txt
        QCOMPARE(Column(sentences, 2), (QStringList{"Oh Vvw!"}));
        QCOMPARE(sentences->model()->index(0, 2).data(kNewWordSpansRole).value<QList<QPoint>>(),
                 (QList<QPoint>{QPoint(3, 3)}));
        file->setCurrentIndex(0);
        newWords->setCurrentIndex(0);
        // Index 0 lists sentences with no new word; only the café line of big.txt has none.
        QCOMPARE(Column(sentences, 2), (QStringList{"A caf\u00E9 <b>."}));  // Windows-1252 shown
        newWords->setCurrentIndex(2);
        QCOMPARE(Column(sentences, 3), (QStringList{"Zyx, Qxv"}));
        // No sentence has three new words, so the view is empty.
        newWords->setCurrentIndex(3);
        QCOMPARE(sentences->model()->rowCount(), 0);
        file->setCurrentIndex(3);  // none.txt
        newWords->setCurrentIndex(1);
        QCOMPARE(sentences->model()->rowCount(), 0);
        // An empty file gives no rows and leaves the note empty.
        QCOMPARE(page.findChild<QLabel *>("lblSentenceNote")->text(), QString());
    }

    void saveButtonsWriteTheReportAndTheWords()
    {
        TTempFolder folder;
        const std::string base = folder.Path();
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(SampleProfile());
        // The fake dialog's answers are used in click order: std::nullopt cancels, and the last
        // points into a folder that does not exist.
        dialogs.SaveNames = {base + "/report", base + "/words.csv", std::nullopt, base + "/no/such/folder"};
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveReport"), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveWords"), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveWords"), Qt::LeftButton);  // cancelled
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveReport"), Qt::LeftButton);
        // Every click asks for a name, the cancelled one too. Each request records the filter
        // string the page passed.
        QCOMPARE(dialogs.SaveRequests,
                 (std::vector<std::string>{"Web Page(*.html)|*.html .html", "CSV File(*.csv)|*.csv .csv",
                                           "CSV File(*.csv)|*.csv .csv", "Web Page(*.html)|*.html .html"}));
        QCOMPARE(ReadFileBytes(base + "/report.html"), ProfileHtml(*page.Profile()));
        QCOMPARE(ReadFileBytes(base + "/words.csv"), ProfileCsv(*page.Profile()));
        // The cancel gives no message. The failed write names the path with ".html" already added.
        QCOMPARE(dialogs.Messages,
                 std::vector<std::string>{"Can't save results to \"" + base +
                                          "/no/such/folder.html\", please check whether the "
                                          "folder is writable!"});
    }

    void definitionsAndFamiliesOnDemand()
    {
        TProfileCollector collector = LemmatisingCollector();
        collector.BeginFile("/t/lesson.txt");
        collector.AddSentence(1, Marked("Such happiness.", 2, "happiness", 1));
        collector.AddSentence(2, Marked("Unhappy walkers howled.", 3, "Unhappy|walkers", 2));
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 5, "1"}));
        auto *glossary = page.findChild<QTableView *>("tvGlossary");
        // Without definitions the glossary has 8 columns. Checking the box adds a part-of-speech
        // column (8) and a definition column (9), whose tooltip repeats both.
        QCOMPARE(glossary->model()->columnCount(), 8);
        page.findChild<QCheckBox *>("ckbDefinitions")->click();
        QCOMPARE(glossary->model()->columnCount(), 10);
        QCOMPARE(glossary->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Definition"));
        // The row is found by its text, so the test does not depend on the glossary's order.
        const int row = int(Column(glossary, 0).indexOf(QStringLiteral("happiness")));
        QCOMPARE(Cell(glossary, row, 8), QStringLiteral("n."));
        QCOMPARE(Cell(glossary, row, 9, Qt::ToolTipRole), QStringLiteral("n. ") + Cell(glossary, row, 9));
        QVERIFY(!Cell(glossary, row, 9).isEmpty());

        page.findChild<QCheckBox *>("ckbFamilies")->click();
        // With families, column 0 becomes the family. happiness and Unhappy fall under "happy"
        // with a combined count of 2, and walkers goes under "walk".
        QCOMPARE(glossary->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Family"));
        QCOMPARE(Column(glossary, 0),
                 (QStringList{QStringLiteral("happy"), QStringLiteral("walk")}));  // walkers: walk
        QCOMPARE(Cell(glossary, 0, 1), QStringLiteral("happiness, Unhappy"));
        QCOMPARE(Cell(glossary, 0, 2), QStringLiteral("2"));
        QCOMPARE(Cell(glossary, 0, 8), QStringLiteral("adj."));
        // Turning families off again restores the three separate words: happiness, Unhappy and
        // walkers.
        page.findChild<QCheckBox *>("ckbFamilies")->click();
        QCOMPARE(glossary->model()->rowCount(), 3);
        // No definition lookup raised an error box.
        QVERIFY(dialogs.Errors.empty());
    }

    void worksheetAndFlashcardsProposedBesideTheInputs()
    {
        TTempFolder folder;
        const std::string base = folder.Path();
        TProfileCollector collector = LemmatisingCollector();
        collector.BeginFile(base + "/lesson.txt");
        collector.AddSentence(1, Marked("The dog howled.", 3, "howled", 1));
        TProfile profile = collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 5, "1"});
        WriteFileBytes(base + "/lesson.txt", "The dog howled.\n");
        // Registers lesson.txt as an input of the run, so no save may write over it.
        profile.Protected.Add(base + "/lesson.txt", kAnInput);
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(std::move(profile));
        // Each request also carries a proposed name beside the input, such as
        // lesson-worksheet.html. The third answer "lesson" becomes lesson.txt, which is the input
        // itself.
        dialogs.SaveNames = {base + "/unit", base + "/unit-cards.txt", base + "/lesson"};
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveWorksheet"), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveCards"), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveCards"), Qt::LeftButton);  // the input itself
        QCOMPARE(dialogs.SaveRequests,
                 (std::vector<std::string>{"Web Page(*.html)|*.html .html " + base + "/lesson-worksheet.html",
                                           "Text File(*.txt)|*.txt .txt " + base + "/lesson-cards.txt",
                                           "Text File(*.txt)|*.txt .txt " + base + "/lesson-cards.txt"}));
        // The worksheet carries the definition text found for the new word howled.
        QVERIFY(ReadFileBytes(base + "/unit.html").find("emit long loud cries") != std::string::npos);
        // The cards file starts with its separator header line.
        QVERIFY(ReadFileBytes(base + "/unit-cards.txt").starts_with("#separator:tab\n"));
        QCOMPARE(dialogs.Messages,
                 std::vector<std::string>{"Can't save results to \"" + base + "/lesson.txt\", it is " +
                                          kAnInput + "!"});
        // The refused save left the input's bytes as they were.
        QCOMPARE(ReadFileBytes(base + "/lesson.txt"), std::string("The dog howled.\n"));
    }

    void saveButtonsReplaceNoFileOfTheRun()
    {
        TTempFolder folder;
        const std::string base = folder.Path();
        // One run file for each role, named so that the extensionless answers below resolve to
        // them: in.csv for words and list.html for the report.
        const std::pair<std::string, std::string> runFiles[] = {{base + "/in.csv", kAnInput},
                                                                {base + "/list.html", kTheWordList}};
        TProfile profile = SampleProfile();
        for (const auto &[path, what] : runFiles) {
            WriteFileBytes(path, "kept\n");
            profile.Protected.Add(path, what);
        }
        FakeDialogs dialogs;
        TProfilePage page(dialogs);
        page.ShowProfile(std::move(profile));
        dialogs.SaveNames = {base + "/in", base + "/list"};
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveWords"), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>("btnSaveReport"), Qt::LeftButton);
        std::vector<std::string> refusals;
        for (const auto &[path, what] : runFiles) {
            // Both files keep their bytes, and each refusal names the path and its role.
            QCOMPARE(ReadFileBytes(path), std::string("kept\n"));
            refusals.push_back("Can't save results to \"" + path + "\", it is " + what + "!");
        }
        QCOMPARE(dialogs.Messages, refusals);
    }
};

QTEST_MAIN(tst_ProfilePage)
#include "tst_profile_page.moc"
