// TForm1 file list driven headless: choosing folders, duplicates, marks, counts, the filter,
// the folder label.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "FormHarness.h"

// Every test function except the data tables builds its own FormHarness, so written files,
// scripted dialog answers and the form start fresh each time. The checks compare the clbFileList
// widget, the form's FileList model and the labels and enabled states against each other.
class tst_Form1FileList : public QObject {
    Q_OBJECT

private:
    /// The harness with d1/a.txt, d2/b.seg and d3/c.TXT.txt chosen in turn (No to the question).
    static void FillThreeFolders(FormHarness &h)
    {
        // The three names sit in three folders and differ in extension and case, so the filter
        // rows can pick each one out by name or by folder.
        h.Write("d1/a.txt", "x");
        h.Write("d2/b.seg", "x");
        h.Write("d3/c.TXT.txt", "x");
        // The first choice passes no answer because an empty list raises no "Clear the file list?"
        // question.
        h.ChooseFolder(h.Path("d1"));
        // false answers No to the clear question, so d2 and d3 are appended to the list instead of
        // replacing it.
        h.ChooseFolder(h.Path("d2"), false);
        h.ChooseFolder(h.Path("d3"), false);
        // On failure QCOMPARE returns only from this helper; the calling test records the failure
        // but keeps running with a shorter list.
        QCOMPARE(h.Form->FileList().Count(), size_t(3));
    }
    // Shorthand for the label texts the tests compare, such as lblDir and lblFileInfo.
    static QString Text(FormHarness &h, const char *name) { return h.Find<QLabel>(name)->text(); }
    // Goes through QWidget so the same check serves labels, panels and buttons.
    static bool Enabled(FormHarness &h, const char *name) { return h.Find<QWidget>(name)->isEnabled(); }

private Q_SLOTS:
    void aDialogTheTestDidNotScriptFailsTheTest()
    {
        // Continue marks the next failure as expected and lets the function go on, so the
        // harness's failure on the unscripted folder dialog is counted as an expected failure.
        QEXPECT_FAIL("", "the folder dialog opens with no folder scripted", Continue);
        FormHarness h;
        // btnChoseText opens the folder dialog, and no answer was queued for it with ChooseFolder.
        QTest::mouseClick(h.Find<QWidget>("btnChoseText"), Qt::LeftButton);
    }  // the harness fails the test here, as it goes

    // The expected lines show which entries are listed: names holding ".txt" or ".seg" in lower
    // case, even in the middle as in notes.txt.bak, and folders as well as files; C.TXT and
    // readme.md stay out.
    void choosingAFolderListsItsMatchingEntriesChecked()
    {
        FormHarness h;
        for (const char *name : {"a.txt", "b.seg", "notes.txt.bak", "C.TXT", "readme.md"})
            h.Write("in/" + std::string(name), "x");
        // sub.txt is a directory, made so that a matching folder name is seen to be listed like a
        // file.
        QDir().mkpath(QString::fromStdString(h.Path("in/sub.txt")));
        h.ChooseFolder(h.Path("in"));

        auto *list = h.Find<QListWidget>("clbFileList");
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) {
            lines << list->item(i)->text();
            // Each widget item keeps its full path in Qt::UserRole, and it must equal the model
            // entry at the same row, so the widget and FileList stay in one order.
            QCOMPARE(list->item(i)->data(Qt::UserRole).toByteArray().toStdString(),
                     h.Form->FileList().At(i).Path);
        }
        // Sorted before comparing because the folder yields its entries in no fixed order.
        lines.sort();
        const QString in = QString::fromStdString(h.Path("in"));
        QCOMPARE(lines, QStringList({in + "/a.txt", in + "/b.seg", in + "/notes.txt.bak", in + "/sub.txt"}));
        // Marks() gives one character per line, x for checked and - for unchecked; every new line
        // arrives checked.
        QCOMPARE(h.Marks(), QString("xxxx"));
        QVERIFY(h.Dialogs.Questions.empty());  // nothing to clear
        QCOMPARE(Text(h, "lblDir"), in);
        // Both counts come from the same list: four checked lines out of four.
        QCOMPARE(Text(h, "lblFileInfo"), QString("4 file(s) selected, 4 file(s) in the list."));
        QVERIFY(Enabled(h, "lblDir") && Enabled(h, "plSettings") && Enabled(h, "plSettingEx"));
        // btnMark needs a checked line and a chosen word list; only the first holds here.
        QVERIFY(!Enabled(h, "btnMark"));  // no word list yet
    }

    void choosingAListedFolderAgainAsksAndRefusesDuplicates()
    {
        FormHarness h;
        h.Write("in/a.txt", "x");
        // Writing the same name in two cases makes two entries that differ only by case.
        h.Write("in/A.txt", "x");  // another file on Linux
        h.ChooseFolder(h.Path("in"));
        QCOMPARE(h.Form->FileList().Count(), size_t(2));

        // Answering No keeps both lines and tries to add both again; each is refused with a
        // message, so the count stays at two and two messages appear.
        h.ChooseFolder(h.Path("in"), false);
        QCOMPARE(h.Dialogs.Questions, std::vector<std::string>{"Clear the file list?"});
        QCOMPARE(h.Form->FileList().Count(), size_t(2));
        QCOMPARE(h.Dialogs.Messages.size(), size_t(2));
        const std::string last = h.Form->FileList().At(1).Path;
        QCOMPARE(h.Dialogs.Messages[1], "The file \"" + last + "\" has already in the list!");
        // After the refusals the current row is the row of the last refused path, row 1.
        QCOMPARE(h.Find<QListWidget>("clbFileList")->currentRow(), 1);  // the last duplicate

        // Answering Yes clears the list first, so the same two files come back checked and no
        // refusal message is added.
        h.ChooseFolder(h.Path("in"), true);
        QCOMPARE(h.Form->FileList().Count(), size_t(2));
        QCOMPARE(h.Dialogs.Messages.size(), size_t(2));
        QCOMPARE(h.Marks(), QString("xx"));
        // Unexpected stays empty only if no dialog opened that the test did not script.
        QVERIFY(h.Dialogs.Unexpected.empty());
    }

    void cancelledOrEmptyChoiceKeepsAnEmptyListAsItWas()
    {
        FormHarness h;
        // nullopt stands for a cancelled dialog: nothing is asked, lblFileInfo stays blank and the
        // panels stay disabled.
        h.ChooseFolder(std::nullopt);
        QVERIFY(h.Dialogs.Questions.empty());
        QCOMPARE(Text(h, "lblFileInfo"), QString());
        QVERIFY(!Enabled(h, "plSettings") && !Enabled(h, "lblDir"));

        // Emptied on Yes by a folder without texts: counts and buttons follow the empty list.
        h.Write("in/a.txt", "x");
        // readme.md does not match, so choosing this folder adds nothing.
        h.Write("none/readme.md", "x");
        // The word list is chosen so that btnMark could be enabled; it ends disabled only because
        // the list is empty.
        h.ChooseWordList(h.Write("words.lst", "dog\n"));
        h.ChooseFolder(h.Path("in"));
        // Yes clears the one line from "in", then "none" adds nothing, leaving "0 file(s)
        // selected, 0 file(s) in the list.".
        h.ChooseFolder(h.Path("none"), true);
        QCOMPARE(h.Form->FileList().Count(), size_t(0));
        QCOMPARE(Text(h, "lblFileInfo"), QString("0 file(s) selected, 0 file(s) in the list."));
        QVERIFY(!Enabled(h, "plSettingEx") && !Enabled(h, "btnMark"));
    }

    void marksCountsAndCanMark()
    {
        FormHarness h;
        FillThreeFolders(h);
        auto *list = h.Find<QListWidget>("clbFileList");
        // Space on the current row toggles its check, as a user would from the keyboard.
        auto toggle = [&](int row) {
            list->setCurrentRow(row);
            QTest::keyClick(list, Qt::Key_Space);
        };
        toggle(1);
        QCOMPARE(h.Marks(), QString("x-x"));
        QCOMPARE(Text(h, "lblFileInfo"), QString("2 file(s) selected, 3 file(s) in the list."));
        QVERIFY(!Enabled(h, "btnMark"));
        // Choosing a word list records its path only; with row 0 and row 2 still checked, btnMark
        // becomes enabled.
        h.ChooseWordList(h.Path("words.txt"));  // need not exist
        QVERIFY(Enabled(h, "btnMark"));
        QCOMPARE(h.Form->WordListPath(), h.Path("words.txt"));

        // btnClearSel unchecks every line, and with no checked line both btnMark and plSettingEx
        // are disabled even though a word list is chosen.
        QTest::mouseClick(h.Find<QPushButton>("btnClearSel"), Qt::LeftButton);
        QCOMPARE(h.Marks(), QString("---"));
        QCOMPARE(Text(h, "lblFileInfo"), QString("0 file(s) selected, 3 file(s) in the list."));
        QVERIFY(!Enabled(h, "btnMark") && !Enabled(h, "plSettingEx"));

        // New lines from a folder enable the options area but leave "Mark Now!" as it was.
        h.Write("d4/e.seg", "x");
        // The new line from d4 arrives checked: plSettingEx follows it, but btnMark keeps its
        // disabled state until a check is toggled.
        h.ChooseFolder(h.Path("d4"), false);
        QCOMPARE(h.Marks(), QString("---x"));
        QVERIFY(Enabled(h, "plSettingEx") && !Enabled(h, "btnMark"));

        toggle(0);  // the word list is still chosen
        QVERIFY(Enabled(h, "btnMark"));
        // Rows 0 and 3 are checked, so SelectedCount is 2.
        QCOMPARE(h.Form->FileList().SelectedCount(), 2);

        // btnSelAll checks all four lines and the counts follow.
        QTest::mouseClick(h.Find<QPushButton>("btnSelAll"), Qt::LeftButton);
        QCOMPARE(h.Marks(), QString("xxxx"));
        QCOMPARE(Text(h, "lblFileInfo"), QString("4 file(s) selected, 4 file(s) in the list."));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("marks");
        // The pattern is matched against each full path, case ignored: "TXT" picks a.txt and
        // c.TXT.txt, "\.SEG$" only b.seg, " /D1/ " only the file under d1 despite its surrounding
        // spaces, and "zzz" nothing. lblDir then shows the folder of the last matched line, or
        // stays at d3 when none matched.
        QTest::addColumn<QString>("folder");  // lblDir afterwards, relative; "d3" as left by the choice
        QTest::newRow("substring any case") << "TXT"
                                            << "x-x"
                                            << "d3";
        QTest::newRow("end of text") << "\\.SEG$"
                                     << "-x-"
                                     << "d2";
        QTest::newRow("folder names count") << " /D1/ "
                                            << "x--"
                                            << "d1";
        QTest::newRow("no match") << "zzz"
                                  << "---"
                                  << "d3";
    }
    void filter()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, marks);
        QFETCH(QString, folder);
        FormHarness h;
        FillThreeFolders(h);
        // A word list is chosen so btnMark's enabled state depends only on whether any line
        // matched.
        h.ChooseWordList(h.Path("words.txt"));
        QTest::keyClicks(h.Find<QLineEdit>("edtFileFilter"), pattern);
        QTest::mouseClick(h.Find<QPushButton>("btnFilter"), Qt::LeftButton);

        QCOMPARE(h.Marks(), marks);
        QCOMPARE(Text(h, "lblDir"), QString::fromStdString(h.Path(folder.toStdString())));
        // With "x-x" the count is 2, giving "2 file(s) selected, 3 file(s) in the list.".
        const int count = int(marks.count('x'));
        QCOMPARE(Text(h, "lblFileInfo"), QString("%1 file(s) selected, 3 file(s) in the list.").arg(count));
        QCOMPARE(Enabled(h, "plSettingEx"), count > 0);
        QCOMPARE(Enabled(h, "btnMark"), count > 0);
        // The current row moves to the last matched line, for example row 1 for "-x-".
        if (count > 0)
            QCOMPARE(h.Find<QListWidget>("clbFileList")->currentRow(), int(marks.lastIndexOf('x')));
    }

    void filterBoxEnterAndBlankText()
    {
        FormHarness h;
        FillThreeFolders(h);
        auto *edit = h.Find<QLineEdit>("edtFileFilter");
        // Text of spaces and a tab counts as blank: btnFilter is disabled and Return leaves every
        // line checked.
        QTest::keyClicks(edit, "  \t ");
        QVERIFY(!Enabled(h, "btnFilter"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(h.Marks(), QString("xxx"));

        edit->clear();
        QTest::keyClicks(edit, "seg");
        QVERIFY(Enabled(h, "btnFilter"));
        // Key_Enter applies the filter just as Return and btnFilter do; the typed text stays in
        // the box.
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(h.Marks(), QString("-x-"));
        QCOMPARE(edit->text(), QString("seg"));
    }

    void filterPatternErrorIsShownAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("folder");
        QTest::newRow("file mask") << "*.txt"
                                   << "TRegExpr(comp): ?+*{ Follows Nothing (pos 1)"
                                   << "---"
                                   << "d3";
        // Matching enters eleven nested counted groups on the second line only.
        QTest::newRow("loop stack on line 2")
            << "a\\.txt|b\\.seg" + QString(11, '(') + "x" + QString("){1}").repeated(11)
            << "TRegExpr(exec): Loop Stack Exceeded."
            << "x--"
            << "d1";
        // On the second line only, a counted group of empty passes spends the search's work.
        QTest::newRow("too complex on line 2") << "a\\.txt|b\\.seg()(\\1){99999999}"
                                               << "TRegExpr(exec): Pattern Too Complex For The Text."
                                               << "x--"
                                               << "d1";
    }
    void filterPatternErrorIsShownAndTheWindowStaysUsable()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, error);
        QFETCH(QString, marks);
        QFETCH(QString, folder);
        FormHarness h;
        FillThreeFolders(h);
        h.ChooseWordList(h.Path("words.txt"));
        auto *edit = h.Find<QLineEdit>("edtFileFilter");
        QTest::keyClicks(edit, pattern);
        // Return applies the filter from the box, so the error comes without clicking btnFilter.
        QTest::keyClick(edit, Qt::Key_Return);
        // Exactly one error box appears, carrying the regular-expression engine's own message.
        QCOMPARE(h.Dialogs.Errors, std::vector<std::string>{error.toStdString()});
        QCOMPARE(h.Marks(), marks);
        QCOMPARE(Text(h, "lblDir"), QString::fromStdString(h.Path(folder.toStdString())));
        // Counts and buttons are brought in line with the marks the failure left.
        const int count = int(marks.count('x'));
        QCOMPARE(Text(h, "lblFileInfo"), QString("%1 file(s) selected, 3 file(s) in the list.").arg(count));
        QCOMPARE(Enabled(h, "btnMark"), count > 0);

        // The window stays usable after the error: btnSelAll checks every line again and btnMark
        // is enabled.
        QTest::mouseClick(h.Find<QPushButton>("btnSelAll"), Qt::LeftButton);
        QCOMPARE(h.Marks(), QString("xxx"));
        QVERIFY(Enabled(h, "btnMark"));
    }

    void folderLabelFollowsTheCurrentLineAndOpensTheFolder()
    {
        FormHarness h;
        FillThreeFolders(h);
        // The form is shown so the item has real geometry to click on.
        h.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.Form.get()));
        auto *list = h.Find<QListWidget>("clbFileList");
        // The click lands on the centre of row 0's rectangle inside the viewport, making it the
        // current row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(list->currentRow(), 0);
        // lblDir follows the current line and shows its folder, d1.
        QCOMPARE(Text(h, "lblDir"), QString::fromStdString(h.Path("d1")));

        auto *label = h.Find<QLabel>("lblDir");
        QCOMPARE(label->toolTip(), QString("Double click will open the folder"));
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        // Dialogs.Opened collects the folders the form asked to open; clicking the label yields
        // the current line's folder, d1.
        QCOMPARE(h.Dialogs.Opened, std::vector<std::string>{h.Path("d1")});
    }
};

// QTEST_MAIN creates the application and runs the private slots in order of declaration.
QTEST_MAIN(tst_Form1FileList)
#include "tst_form1_filelist.moc"
