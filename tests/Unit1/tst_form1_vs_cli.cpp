// The window and the command-line marker ostrelle-mark give the same result files for the
// same folder and options, per file and as one index file.
#include <QProcess>
#include <QtTest>

#include "FormHarness.h"

namespace {

// Input for both tests. Its CRLF ends, blank line, tab after a numeral, leading "<s>" and runs of
// punctuation all have to come out byte for byte the same from the window and from the command
// line.
const char kText[] = "<s> The children's books weren't cheap , were they ?\r\n"
                     "1.\tTwenty-one explorers reached the glaciers in 1911.\r\n"
                     "\r\n"
                     "She said \"wonderful\" --- and walked (quickly) away/home.\r\n";
// UTF-8 with a byte-order mark and typographic marks: the window, like ostrelle-mark by default,
// decides the encoding by the file's bytes.
const char kModernText[] = "\xEF\xBB\xBFShe said \u201Cwonderful\u201D \u2014 and walked away\u2026\r\n"
                           "The children\u2019s books weren\u2019t cheap.\r\n";
// Only base forms, one per CRLF line. The expected c.mrk counts "said", "walked" and "children's"
// as known through "say", "walk" and "child", which leaves "wonderful" as the one new word.
const char kWords[] =
    "the\r\nchild\r\nbook\r\ncheap\r\nbe\r\nthey\r\nshe\r\nsay\r\nand\r\nwalk\r\naway\r\nhome\r\n";

}  // namespace

// Each test marks a folder through the window first and keeps the resulting bytes. It then runs
// the command-line tool over the same listed files with the matching options and compares its
// output with those kept bytes.
class tst_Form1VsCli : public QObject {
    Q_OBJECT

private:
    /// Runs ostrelle-mark in the harness folder with `arguments`; true on exit status 0.
    static bool RunCli(FormHarness &h, const QStringList &arguments)
    {
        QProcess cli;
        cli.setWorkingDirectory(QString::fromStdString(h.Path()));
        // The tool's path is the OSTRELLE_MARK_PATH macro given at build time, and the harness
        // folder is its working directory.
        cli.start(QStringLiteral(OSTRELLE_MARK_PATH), arguments);
        // A tool that fails to start or runs past 60 seconds counts as a failure, and its error
        // output is not read.
        if (!cli.waitForFinished(60000))
            return false;
        // The error output is logged only for a failed run, so an option the tool rejects shows in
        // the test log.
        if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
            qWarning() << cli.readAllStandardError();
        return cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    }
    // Hands the tool exactly the files the window listed, in the list's order, so both sides mark
    // the same set, including the .seg file.
    static QStringList ListedPaths(FormHarness &h)
    {
        QStringList paths;
        for (size_t i = 0; i < h.Form->FileList().Count(); ++i)
            paths << QString::fromStdString(h.Form->FileList().At(i).Path);
        return paths;
    }

private Q_SLOTS:
    void perFileResultsAreTheSame()
    {
        FormHarness h;
        h.Write("d/a.txt", kText);
        // substr(60) skips the 54-byte first line and six bytes of the second, so b.seg begins
        // mid-word at "nty-one". This gives a second extension and a torn first line.
        h.Write("d/b.seg", std::string(kText).substr(60));
        h.Write("d/c.txt", kModernText);
        h.ChooseFolder(h.Path("d"));
        h.ChooseWordList(h.Write("words.txt", kWords));
        // All four boxes start unchecked, so one click each turns them on. They match
        // --line-numbers, --length, --count and --file-name below.
        for (const char *name : {"cbxLineNo", "cbxSenLen", "cbxNewWordCount", "cbxFileName"})
            QTest::mouseClick(h.Find<QWidget>(name), Qt::LeftButton);
        QTest::mouseClick(h.Find<QWidget>("btnMark"), Qt::LeftButton);
        const std::string windowA = ReadFileBytes(h.Path("d/a.mrk"));
        const std::string windowB = ReadFileBytes(h.Path("d/b.mrk"));
        const std::string windowC = ReadFileBytes(h.Path("d/c.mrk"));
        QVERIFY(!windowA.empty() && !windowB.empty());
        // Columns are number, sentence length, new-word count, sentence, new words in brackets and
        // file name. A length of 6 shows that the dash and the ellipsis are not words. A sentence
        // with no new word still keeps its empty tab field.
        QCOMPARE(windowC,
                 std::string("1.\t6\t1\tShe said \u201Cwonderful\u201D \u2014 and walked away\u2026\t"
                             "(wonderful)\tc.txt\r\n"
                             "2.\t7\t0\tThe children\u2019s books weren\u2019t cheap.\t\tc.txt\r\n"));

        QVERIFY(RunCli(h,
                       QStringList{"--wordlist", QString::fromStdString(h.Path("words.txt")),
                                   "--line-numbers", "--length", "--count", "--file-name"} +
                           ListedPaths(h)));
        // The tool writes to the same .mrk names, so each read gets its output and not the
        // window's copy taken above.
        QCOMPARE(ReadFileBytes(h.Path("d/a.mrk")), windowA);
        QCOMPARE(ReadFileBytes(h.Path("d/b.mrk")), windowB);
        QCOMPARE(ReadFileBytes(h.Path("d/c.mrk")), windowC);
    }

    void indexFileIsTheSame()
    {
        FormHarness h;
        h.Write("d/a.txt", kText);
        h.Write("d/b.seg", std::string(kText).substr(60));
        h.ChooseFolder(h.Path("d"));
        h.ChooseWordList(h.Write("words.txt", kWords));
        QTest::mouseClick(h.Find<QWidget>("cbxAsIdx"), Qt::LeftButton);
        // The fake save dialog returns this name without an extension; the window adds ".idx",
        // which is why window.idx is read below.
        h.Dialogs.SaveNames.push_back(h.Path("window"));
        QTest::mouseClick(h.Find<QWidget>("btnMark"), Qt::LeftButton);
        const std::string window = ReadFileBytes(h.Path("window.idx"));
        QVERIFY(!window.empty());

        // --output takes the same extensionless form, so "cli" becomes cli.idx.
        QVERIFY(RunCli(h,
                       QStringList{"--wordlist", QString::fromStdString(h.Path("words.txt")), "--index",
                                   "--output", QString::fromStdString(h.Path("cli"))} +
                           ListedPaths(h)));
        QCOMPARE(ReadFileBytes(h.Path("cli.idx")), window);
    }
};

QTEST_MAIN(tst_Form1VsCli)
#include "tst_form1_vs_cli.moc"
