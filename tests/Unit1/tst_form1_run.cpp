// TForm1 options and marking runs driven headless with the real engine and lemmatiser:
// the index/options exclusion, runs in the three modes checked byte for byte, the save
// dialog's extension rules, a cancelled save, failing runs, the closing message and the
// window's state during a run seen from inside the pump, and the folder the word-list dialog opens in.
#include <QCheckBox>
#include <filesystem>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "FormHarness.h"

namespace {

// "Dogs" and "chase" are on the list as they stand, so the lemmatiser never changes the outcome.
const char kWords[] = "Dogs\r\nchase\r\n";
// Expected per-file result for d1/a.txt: tab-separated records ending in CRLF, each holding a
// sentence and, in parentheses, its words not on the list; "dogs" in lower case counts as listed,
// and the blank input line gives no record.
const char kMarksPlain[] = "\tDogs chase zebras\t(zebras)\t\r\n\tDogs chase dogs\t\t\r\n";
// b.seg's input line ends in LF alone, yet its record still ends in CRLF; "Cats" is the only word
// not on the list.
const char kMarksB[] = "\tCats chase dogs\t(Cats)\t\r\n";

}  // namespace

// Runs use the real engine and lemmatiser; each test clicks the form's widgets, then compares
// written files byte for byte and the dialog records the harness keeps.
class tst_Form1Run : public QObject {
    Q_OBJECT

private:
    /// d1/a.txt then d2/b.seg in the list, the word list chosen.
    static void Prepare(FormHarness &h)
    {
        // The trailing blank line checks that an empty line gives no record.
        h.Write("d1/a.txt", "Dogs chase zebras\r\nDogs chase dogs\r\n\r\n");
        h.Write("d2/b.seg", "Cats chase dogs\n");
        // The first choice raises no question; false answers No for d2 so both inputs stay listed.
        h.ChooseFolder(h.Path("d1"));
        h.ChooseFolder(h.Path("d2"), false);
        // Write returns the path of the file it wrote, which is handed straight to the word-list
        // dialog.
        h.ChooseWordList(h.Write("words.txt", kWords));
    }
    static void Click(FormHarness &h, const char *name)
    {
        // Left-clicks the widget found by object name; the tests use it for check boxes and
        // buttons alike.
        QTest::mouseClick(h.Find<QWidget>(name), Qt::LeftButton);
    }
    static bool Enabled(FormHarness &h, const char *name) { return h.Find<QWidget>(name)->isEnabled(); }
    // The state after every run, finished or failed: the settings tab enabled again, the progress
    // bar hidden and Running() false.
    static void ExpectIdle(FormHarness &h)
    {
        QVERIFY(Enabled(h, "tabSettings"));
        QVERIFY(h.Find<QProgressBar>("ProgressBar1")->isHidden());
        QVERIFY(!h.Form->Running());
    }

private Q_SLOTS:
    // Fixes the default locale so the decimal point in messages such as "2.35 second(s)" does not
    // depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void indexBoxAndOptionBoxesExcludeEachOther()
    {
        FormHarness h;
        Prepare(h);
        QVERIFY(Enabled(h, "btnMark"));
        // Checking cbxLineNo or cbxSenLen disables cbxAsIdx, and it stays disabled while either
        // remains checked.
        Click(h, "cbxLineNo");
        Click(h, "cbxSenLen");
        QVERIFY(!Enabled(h, "cbxAsIdx"));
        Click(h, "cbxLineNo");
        QVERIFY(!Enabled(h, "cbxAsIdx"));  // cbxSenLen still checked
        Click(h, "cbxSenLen");
        QVERIFY(Enabled(h, "cbxAsIdx"));
        // The index option disables plSetting and ckbOneFile, yet btnMark stays enabled.
        Click(h, "cbxAsIdx");
        QVERIFY(!Enabled(h, "plSetting") && !Enabled(h, "ckbOneFile"));
        QVERIFY(Enabled(h, "btnMark"));
        Click(h, "cbxAsIdx");
        QVERIFY(Enabled(h, "ckbOneFile"));
    }

    void perFileRunWritesBesideEachInput()
    {
        FormHarness h;
        Prepare(h);
        // The two clock readings are the run's start and end: 3350 - 1000 = 2350, shown as "2.35
        // second(s)".
        h.Clock.Readings = {1000, 3350};
        Click(h, "btnMark");
        // Each result is written beside its input with the extension replaced: d1/a.txt gives
        // d1/a.mrk, d2/b.seg gives d2/b.mrk.
        QCOMPARE(ReadFileBytes(h.Path("d1/a.mrk")), std::string(kMarksPlain));
        QCOMPARE(ReadFileBytes(h.Path("d2/b.mrk")), std::string(kMarksB));
        QCOMPARE(h.Dialogs.Messages, std::vector<std::string>{"2 file(s), 2.35 second(s)!"});
        QVERIFY(h.Dialogs.SaveRequests.empty() && h.Dialogs.Errors.empty());
        // The run creates basic.ini, the window's ignore list, in the harness folder.
        QVERIFY(QFileInfo::exists(QString::fromStdString(h.Path("basic.ini"))));
        ExpectIdle(h);
    }

    void perFileRunNeverWritesOverAnInput()
    {
        FormHarness h;
        // Both files are listed because their names hold ".txt". Replacing the last extension
        // gives notes.txt.mrk for both, and that name is an input, so each result is refused.
        h.Write("d/notes.txt.bak", "Dogs chase zebras\n");
        h.Write("d/notes.txt.mrk", "Dogs chase dogs\n");
        h.ChooseFolder(h.Path("d"));
        h.ChooseWordList(h.Write("words.txt", kWords));
        Click(h, "btnMark");
        QCOMPARE(ReadFileBytes(h.Path("d/notes.txt.bak")), std::string("Dogs chase zebras\n"));
        QCOMPARE(ReadFileBytes(h.Path("d/notes.txt.mrk")), std::string("Dogs chase dogs\n"));
        QCOMPARE(h.Dialogs.Messages.size(), size_t(3));  // one refusal per input, then the closing message
        for (size_t i = 0; i < 2; ++i)
            QVERIFY2(h.Dialogs.Messages[i].starts_with("Can't save results to \""),
                     h.Dialogs.Messages[i].c_str());
        ExpectIdle(h);
    }

    void oneFileAndIndexRuns_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("content");
        // The filter handed to the save dialog: a description with its mask, then the default
        // extension.
        const QString mrk = "Ostrelle File(*.mrk)|*.mrk .mrk";
        // Without extra columns the single result is the per-file results joined in list order.
        const QByteArray plain = QByteArray(kMarksPlain) + kMarksB;
        // The columns in order: line number with a full stop, counted across files, then the
        // sentence's length, the count of words not on the list, the sentence, those words and the
        // file name; "Dogs chase zebras" gives 3 and 1.
        QTest::newRow("all columns") << QStringList{"ckbOneFile", "cbxLineNo", "cbxSenLen", "cbxNewWordCount",
                                                    "cbxFileName"}
                                     << "out"
                                     << "out.mrk" << mrk
                                     << QByteArray("1.\t3\t1\tDogs chase zebras\t(zebras)\ta.txt\r\n"
                                                   "2.\t3\t0\tDogs chase dogs\t\ta.txt\r\n"
                                                   "3.\t3\t1\tCats chase dogs\t(Cats)\tb.seg\r\n");
        QTest::newRow("extension kept") << QStringList{"ckbOneFile"} << "out.mrk"
                                        << "out.mrk" << mrk << plain;
        // The extension comparison is case-sensitive, so "OUT.MRK" does not count as ending in
        // ".mrk" and gets ".mrk" appended.
        QTest::newRow("extension case counts") << QStringList{"ckbOneFile"} << "OUT.MRK"
                                               << "OUT.MRK.mrk" << mrk << plain;
        // Only the last name part is checked: old.mrk is a folder, so "out" still gets ".mrk".
        QTest::newRow("extension in a folder name") << QStringList{"ckbOneFile"} << "old.mrk/out"
                                                    << "old.mrk/out.mrk" << mrk << plain;
        // Index mode asks for ".idx" and writes its records with a numeric field first instead of
        // the separate option columns.
        QTest::newRow("index") << QStringList{"cbxAsIdx"} << "db"
                               << "db.idx"
                               << "Tessaline Index(*.idx)|*.idx .idx"
                               << QByteArray("00030001\tDogs chase zebras\t(zebras)\ta.txt\r\n"
                                             "00030000\tDogs chase dogs\t\ta.txt\r\n"
                                             "00030001\tCats chase dogs\t(Cats)\tb.seg\r\n");
    }
    void oneFileAndIndexRuns()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, request);
        QFETCH(QByteArray, content);
        FormHarness h;
        Prepare(h);
        // The old.mrk folder must exist for the "extension in a folder name" row to write into it;
        // the other rows ignore it.
        QDir().mkpath(QString::fromStdString(h.Path("old.mrk")));
        for (const QString &option : options)
            Click(h, option.toLatin1().constData());
        // Queues the answer the save dialog will return when the run asks for a name.
        h.Dialogs.SaveNames.push_back(h.Path(chosen.toStdString()));
        // 3000 - 0 = 3000 is shown as "3 second(s)" with no decimals.
        h.Clock.Readings = {0, 3000};
        Click(h, "btnMark");
        QCOMPARE(h.Dialogs.SaveRequests, std::vector<std::string>{request.toStdString()});
        QCOMPARE(ReadFileBytes(h.Path(written.toStdString())), content.toStdString());
        // In one-file and index modes nothing is written beside the inputs.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(h.Path("d1/a.mrk"))));
        QCOMPARE(h.Dialogs.Messages, std::vector<std::string>{"2 file(s), 3 second(s)!"});
        ExpectIdle(h);
    }

    // Every mode against an input and the word list (the window's ignore list is always
    // "basic.ini", which no result name can reach: per-file results end in "mrk", and the save
    // dialog's name gets ".mrk" or ".idx"). The result is refused with a message naming it and
    // the file keeps its bytes; the closing message still comes.
    void noResultReplacesAnInputOrTheWordList_data()
    {
        // Each row makes the result name equal to an existing file: per-file d/list.txt gives
        // d/list.mrk, the word list; "words" plus ".mrk" gives words.mrk; "d/a.txt" plus ".idx"
        // gives the input d/a.txt.idx.
        QTest::addColumn<QString>("option");  // empty: per-file mode
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("wordList");
        QTest::addColumn<QString>("chosen");  // in the save dialog
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("what");
        QTest::newRow("per file, word list") << ""
                                             << "d/list.txt"
                                             << "d/list.mrk"
                                             << ""
                                             << "d/list.mrk"
                                             << "the word list";
        QTest::newRow("one file, input") << "ckbOneFile"
                                         << "d/a.txt.mrk"
                                         << "words.txt"
                                         << "d/a.txt.mrk"
                                         << "d/a.txt.mrk"
                                         << "an input of this run";
        QTest::newRow("one file, word list") << "ckbOneFile"
                                             << "d/a.txt"
                                             << "words.mrk"
                                             << "words"
                                             << "words.mrk"
                                             << "the word list";
        QTest::newRow("index, input") << "cbxAsIdx"
                                      << "d/a.txt.idx"
                                      << "words.txt"
                                      << "d/a.txt"
                                      << "d/a.txt.idx"
                                      << "an input of this run";
        QTest::newRow("index, word list") << "cbxAsIdx"
                                          << "d/a.txt"
                                          << "words.idx"
                                          << "words.idx"
                                          << "words.idx"
                                          << "the word list";
    }
    void noResultReplacesAnInputOrTheWordList()
    {
        QFETCH(QString, option);
        QFETCH(QString, input);
        QFETCH(QString, wordList);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QFETCH(QString, what);
        FormHarness h;
        h.Write(input.toStdString(), "Dogs chase zebras\n");
        h.ChooseFolder(h.Path("d"));
        h.ChooseWordList(h.Write(wordList.toStdString(), kWords));
        // A save name is queued only when the chosen option makes the run open the save dialog.
        if (!option.isEmpty()) {
            Click(h, option.toLatin1().constData());
            h.Dialogs.SaveNames.push_back(h.Path(chosen.toStdString()));
        }
        // The target's bytes before the run, so the check holds whatever the file held.
        const std::string before = ReadFileBytes(h.Path(target.toStdString()));
        Click(h, "btnMark");
        QCOMPARE(ReadFileBytes(h.Path(target.toStdString())), before);
        // One refusal naming the target and what it is, then the closing message.
        QCOMPARE(h.Dialogs.Messages.size(), size_t(2));
        QCOMPARE(h.Dialogs.Messages[0],
                 "Can't save results to \"" + h.Path(target.toStdString()) + "\", it is " +
                     what.toStdString() + "!");
        QVERIFY(h.Dialogs.Errors.empty() && h.Dialogs.Unexpected.empty());
        ExpectIdle(h);
    }

    void oneFileRecordsFollowTheFolderOrder()
    {
        FormHarness h;
        // The names make a plain byte sort give Part 1, Part 10, part 2; the expected records
        // instead come as Part 1, part 2, Part 10.
        for (const std::string name : {"Part 10.txt", "part 2.txt", "Part 1.txt"})
            h.Write("d/" + name, "Dogs chase dogs\r\n");
        h.ChooseFolder(h.Path("d"));
        h.ChooseWordList(h.Write("words.txt", kWords));
        Click(h, "ckbOneFile");
        Click(h, "cbxFileName");
        // "all" has no extension, so the result is all.mrk.
        h.Dialogs.SaveNames.push_back(h.Path("all"));
        Click(h, "btnMark");
        QCOMPARE(ReadFileBytes(h.Path("all.mrk")),
                 std::string("\tDogs chase dogs\t\tPart 1.txt\r\n"
                             "\tDogs chase dogs\t\tpart 2.txt\r\n"
                             "\tDogs chase dogs\t\tPart 10.txt\r\n"));
    }

    void cancelledSaveDropsTheResults()
    {
        FormHarness h;
        Prepare(h);
        Click(h, "ckbOneFile");
        // nullopt answers the save dialog with Cancel.
        h.Dialogs.SaveNames.push_back(std::nullopt);
        Click(h, "btnMark");
        // No result is written anywhere: no .mrk in the harness folder and none beside the inputs.
        QCOMPARE(QDir(QString::fromStdString(h.Path())).entryList({"*.mrk"}), QStringList());
        QVERIFY(!QFileInfo::exists(QString::fromStdString(h.Path("d1/a.mrk"))));
        QCOMPARE(h.Dialogs.Messages.size(), size_t(1));  // the closing message still comes
        ExpectIdle(h);
    }

    void unreadableInputEndsTheRunWithTheErrorBox()
    {
        FormHarness h;
        h.Write("d1/a.txt", "Dogs chase zebras\r\n");
        QDir().mkpath(QString::fromStdString(h.Path("d2/x.txt")));  // a listed sub-folder
        h.ChooseFolder(h.Path("d1"));
        h.ChooseFolder(h.Path("d2"), false);
        h.ChooseWordList(h.Write("words.txt", kWords));
        // d1/a.txt is processed and saved first; the listed folder d2/x.txt then cannot be opened
        // as a file, which ends the run.
        Click(h, "btnMark");
        QCOMPARE(h.Dialogs.Errors.size(), size_t(1));
        const QString error = QString::fromStdString(h.Dialogs.Errors[0]);
        QVERIFY2(
            error.startsWith(QString::fromStdString("Cannot open file \"" + h.Path("d2/x.txt") + "\". ")),
            qPrintable(error));
        QVERIFY2(error.endsWith('.'), qPrintable(error));                        // the error box's full stop
        QVERIFY(h.Dialogs.Messages.empty());                                     // no closing message
        QVERIFY(QFileInfo::exists(QString::fromStdString(h.Path("d1/a.mrk"))));  // saved before the failure
        ExpectIdle(h);
        // After the failure the window returns to idle with btnMark enabled, so the run can be
        // started again.
        QVERIFY(Enabled(h, "btnMark"));
    }

    void engineThatCannotStartLeavesTheWindowAsBefore()
    {
        FormHarness h;
        Prepare(h);
        QDir().mkpath(QString::fromStdString(h.Path("basic.ini")));  // the ignore list cannot be created
        Click(h, "btnMark");
        QCOMPARE(h.Dialogs.Errors.size(), size_t(1));
        QVERIFY(QString::fromStdString(h.Dialogs.Errors[0]).startsWith("Cannot create file \""));
        // No pump call was made, so the run stopped before processing any input.
        QCOMPARE(h.Pumps, 0);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(h.Path("d1/a.mrk"))));
        ExpectIdle(h);
    }

    void missingWordListIsReportedAndTheRunGoesOn()
    {
        FormHarness h;
        Prepare(h);
        const std::string missing = h.Path("missing.txt");
        // The chosen path does not exist; the run reports it and goes on without a word list.
        h.ChooseWordList(missing);
        Click(h, "btnMark");
        QCOMPARE(h.Dialogs.Messages.front(), "Can't load \"" + missing + "\"!");
        QCOMPARE(h.Dialogs.Messages.size(), size_t(2));
        // With no word list every word counts as not listed, so all three appear, separated by
        // "|".
        QCOMPARE(ReadFileBytes(h.Path("d2/b.mrk")),
                 std::string("\tCats chase dogs\t(Cats|chase|dogs)\t\r\n"));
    }

    void wordListDialogOpensAmongTheShippedLists()
    {
        // Beside this test program there are no shipped lists until the test makes the folder.
        const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
        const std::filesystem::path shipped = program / "wordlists";
        // The folder must not exist beforehand, or the recorded starting folders would depend on
        // earlier leftovers.
        QVERIFY(!std::filesystem::exists(shipped));
        FormHarness h;
        Prepare(h);
        // Made after Prepare: Prepare's word-list dialog opened in the program's folder, this
        // second one opens in "wordlists", giving the two recorded folders.
        std::filesystem::create_directory(shipped);
        h.ChooseWordList(h.Path("words.txt"));
        // Removed again so the next run starts without the folder.
        std::filesystem::remove(shipped);
        QCOMPARE(h.Dialogs.WordListFolders, (std::vector<std::string>{program.string(), shipped.string()}));
    }

    void stateDuringTheRunAndUncheckedLines()
    {
        FormHarness h;
        Prepare(h);
        h.Write("d3/c.txt", "Dogs chase dogs\n");
        h.ChooseFolder(h.Path("d3"), false);
        auto *list = h.Find<QListWidget>("clbFileList");
        // Row 1 is made current so Space unchecks b.seg.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);  // b.seg unchecked
        QCOMPARE(h.Marks(), QString("x-x"));
        auto *bar = h.Find<QProgressBar>("ProgressBar1");
        QStringList seen;
        // At every pump this records whether the bar is visible, its value and maximum, and
        // whether the settings tab is enabled.
        h.OnPump = [&] {
            seen << QString("%1 %2/%3 %4")
                        .arg(!bar->isHidden())
                        .arg(bar->value())
                        .arg(bar->maximum())
                        .arg(Enabled(h, "tabSettings"));
        };
        Click(h, "btnMark");
        // Three pumps, one per line, the unchecked line included; the maximum 2 is the count of
        // checked lines, and b.seg's turn leaves the value at 1.
        QCOMPARE(seen, (QStringList{"1 0/2 0", "1 1/2 0", "1 1/2 0"}));  // every line takes its turn
        QCOMPARE(bar->value(), 2);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(h.Path("d2/b.mrk"))));
        // Only the two checked lines count in the closing message; with no clock readings queued
        // the time shows as 0.
        QCOMPARE(h.Dialogs.Messages, std::vector<std::string>{"2 file(s), 0 second(s)!"});
        ExpectIdle(h);
    }

    void closeRequestTakesEffectAfterTheRun()
    {
        FormHarness h;
        Prepare(h);
        h.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.Form.get()));
        // The close request is made while the run is still pumping events.
        h.OnPump = [&] { h.Form->close(); };
        Click(h, "btnMark");
        // The run still finishes both inputs and shows the closing message before the window
        // closes.
        QVERIFY(QFileInfo::exists(QString::fromStdString(h.Path("d2/b.mrk"))));
        QCOMPARE(h.Dialogs.Messages.size(), size_t(1));
        // QTRY_VERIFY polls because the window closes only after the run has returned.
        QTRY_VERIFY(!h.Form->isVisible());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order of declaration.
QTEST_MAIN(tst_Form1Run)
#include "tst_form1_run.moc"
