// The window's Profile tab after real runs: its place between "Ostrelle" and "About", filled once
// the closing message is closed, the previous profile kept when a run fails; and a screenshot of
// the filled tab for the documentation.
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "FormHarness.h"
#include "Unit1/ProfilePage.h"

namespace {

const char kWords[] = "Dogs\r\nchase\r\nthe\r\ncat\r\n";

QStringList Column(QTableView *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

}  // namespace

class tst_Form1Profile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabStandsBetweenOstrelleAndAbout()
    {
        FormHarness h;
        auto *pages = h.Find<QTabWidget>("PageControl1");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Ostrelle"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Profile"));
        QCOMPARE(pages->tabText(2), QStringLiteral("About"));
        QCOMPARE(pages->widget(1), h.Find<QWidget>("tabProfile"));
        QCOMPARE(h.Find<QLabel>("lblProfileInfo")->text(), QStringLiteral("The profile fills after a run."));
    }

    void filledAfterARunAndKeptWhenTheNextRunFails()
    {
        FormHarness h;
        h.Write("d1/a.txt", "Dogs chase zebras\r\nThe cat met a Zebra.\r\nDogs chase the cat\r\n");
        h.Write("d1/b.txt", "Zebras and Gnus\r\n");
        h.ChooseFolder(h.Path("d1"));
        h.ChooseWordList(h.Write("words.txt", kWords));
        auto *page = h.Find<TProfilePage>("tabProfile");
        // The profile is shown only once the closing message has been closed.
        h.Dialogs.OnShowMessage = [&] { QVERIFY(page->Profile() == nullptr); };
        QTest::mouseClick(h.Find<QWidget>("btnMark"), Qt::LeftButton);
        QCOMPARE(h.Dialogs.Messages.size(), size_t(1));
        QVERIFY(page->Profile() != nullptr);

        auto *files = h.Find<QTableView>("tvFiles");
        files->sortByColumn(0, Qt::AscendingOrder);  // the folder lists its files in no fixed order
        QCOMPARE(Column(files, 0), (QStringList{"a.txt", "b.txt", "All files"}));
        QCOMPARE(Column(files, 1), (QStringList{"3", "1", "4"}));
        auto *glossary = h.Find<QTableView>("tvGlossary");
        QCOMPARE(Column(glossary, 0).first().toLower(), QStringLiteral("zebras"));  // the spelling first met
        QCOMPARE(Column(glossary, 2).first(), QStringLiteral("2"));
        QCOMPARE(Column(h.Find<QTableView>("tvSentences"), 2), (QStringList{"Dogs chase zebras"}));
        const QString shown = h.Find<QLabel>("lblProfileInfo")->text();

        // The next run fails on an input that cannot be read: the tab keeps the profile it had.
        QDir().mkpath(QString::fromStdString(h.Path("d1/c.txt")));
        h.ChooseFolder(h.Path("d1"), true);
        h.Dialogs.OnShowMessage = nullptr;
        QTest::mouseClick(h.Find<QWidget>("btnMark"), Qt::LeftButton);
        QCOMPARE(h.Dialogs.Errors.size(), size_t(1));
        QCOMPARE(Column(files, 1), (QStringList{"3", "1", "4"}));
        QCOMPARE(h.Find<QLabel>("lblProfileInfo")->text(), shown);

        if (const QByteArray folder = qgetenv("SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            h.Form->setWindowState(Qt::WindowNoState);
            h.Form->resize(1100, 700);
            h.Form->show();
            QVERIFY(QTest::qWaitForWindowExposed(h.Form.get()));
            h.Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
            QCoreApplication::processEvents();
            const QString file = QString::fromLocal8Bit(folder) + "/form1-profile-filled.png";
            QVERIFY2(h.Form->grab().save(file), qPrintable(file));
        }
    }
};

QTEST_MAIN(tst_Form1Profile)
#include "tst_form1_profile.moc"
