// TForm1 as a window: the start state, the anchors on resize, the About page and screenshots
// of both pages at 1280x800 (written to $SCREENSHOT_DIR).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "FormHarness.h"
#include "Unit1/AboutPage.h"
#include "Unit1/AppIcon.h"

// Drives the real main window through the harness; each test builds its own window.
class tst_Form1Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startState()
    {
        FormHarness h;
        h.Form->show();
        QCOMPARE(h.Form->windowTitle(), QString("Ostrelle 1.0"));
        // show() keeps the maximised state set at construction, which is why the anchor tests
        // below clear it before resizing.
        QVERIFY(h.Form->windowState() & Qt::WindowMaximized);
        QCOMPARE(h.Form->objectName(), QString("Form1"));
        QCOMPARE(h.Find<QTabWidget>("PageControl1")->currentWidget(), h.Find<QWidget>("tabSettings"));
        // With no folder chosen, the marking controls start disabled while choosing text and the
        // file list stay usable.
        for (const char *name : {"btnMark", "plSettings", "btnFilter", "plSettingEx", "lblDir"}) {
            QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
        }
        for (const char *name : {"btnChoseText", "clbFileList", "tabSettings"}) {
            QVERIFY2(h.Find<QWidget>(name)->isEnabled(), name);
        }
        // WA_ForceDisabled is set only by an explicit setEnabled(false) on the widget itself. Its
        // absence shows these two are disabled just through their ancestor and will follow it once
        // it is enabled.
        for (const char *name : {"cbxAsIdx", "plSetting"}) {  // enabled themselves, inside the disabled area
            QVERIFY2(!h.Find<QWidget>(name)->testAttribute(Qt::WA_ForceDisabled), name);
        }
        QCOMPARE(h.Find<QLabel>("lblDir")->text(), QString());
        QCOMPARE(h.Find<QLabel>("lblFileInfo")->text(), QString());
        QCOMPARE(h.Find<QLabel>("lbWordList")->text(), QString());
        QVERIFY(h.Find<QProgressBar>("ProgressBar1")->isHidden());
        for (const char *name :
             {"ckbOneFile", "cbxLineNo", "cbxSenLen", "cbxNewWordCount", "cbxFileName", "cbxAsIdx"}) {
            QVERIFY2(!h.Find<QCheckBox>(name)->isChecked(), name);
        }
        QCOMPARE(h.Find<QPushButton>("btnMark")->text(), QString("Mark Now!"));
        // The doubled spaces are part of the expected caption and must be kept.
        QCOMPARE(h.Find<QCheckBox>("cbxAsIdx")->text(), QString("Save as  Index  File (.idx)"));
        QCOMPARE(h.Find<QGroupBox>("GroupBox2")->title(), QString(" Choose WordList "));
    }

    void anchorsKeepDistancesOnResize()
    {
        FormHarness h;
        // A maximised window ignores resize(), so the state is cleared first.
        h.Form->setWindowState(Qt::WindowNoState);
        h.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.Form.get()));
        // Bit flags for which edges keep their distance, one bit per side so they combine with
        // "|".
        enum { L = 1, T = 2, R = 4, B = 8 };
        struct Case {
            const char *name;
            QRect start;      // place in the start layout
            QSize container;  // the container's size in the start layout
            int anchors;
        };
        // page is each tab page's start size. bar is the start size of the 526x26 strip holding
        // btnSelAll and edtFileFilter, the same size as plSettings.
        const QSize page(764, 459), bar(526, 26);
        const Case kCases[] = {
            {"clbFileList", {12, 40, 517, 361}, page, L | T | R | B},
            {"plSettings", {3, 407, 526, 26}, page, L | R | B},
            {"btnSelAll", {345, 2, 77, 23}, bar, R | B},
            {"edtFileFilter", {9, 2, 121, 21}, bar, L | B},
            {"btnMark", {564, 372, 178, 61}, page, R | B},
            {"plSettingEx", {535, 29, 226, 333}, page, T | R},
            {"ProgressBar1", {117, 14, 636, 20}, page, L | T | R},
            {"btnChoseText", {12, 12, 99, 23}, page, L | T},
            {"memoInfo", {51, 21, 690, 380}, page, L | T | R | B},
            {"Image1", {8, 12, 37, 37}, page, L | T},
            {"RzLabel4", {15, 410, 0, 16}, page, L | B},  // widens to fit its text
        };
        // The window grows and then shrinks again, so every anchor is checked in both directions.
        for (QSize size : {QSize(900, 600), QSize(1280, 800), QSize(772, 487)}) {
            h.Form->resize(size);
            // Lets the resize and the relayout it causes run before the geometry is read.
            QCoreApplication::processEvents();
            for (const Case &c : kCases) {
                QWidget *widget = h.Find<QWidget>(c.name);
                const QRect r = widget->geometry();
                const QSize parent = widget->parentWidget()->size();
                const QString where = QString("%1 at %2x%3").arg(c.name).arg(size.width()).arg(size.height());
                const auto check = [&](bool kept, int actual, int expected, const char *what) {
                    if (kept)
                        QVERIFY2(actual == expected, qPrintable(where + " " + what));
                };
                check(c.anchors & L, r.left(), c.start.left(), "left");
                check(c.anchors & T, r.top(), c.start.top(), "top");
                // QRect::right() is left + width - 1 on both sides, so the off-by-one cancels. For
                // clbFileList that is 764 - (12 + 517 - 1) = 236, which must hold at every size.
                check(c.anchors & R, parent.width() - r.right(), c.container.width() - c.start.right(),
                      "right");
                check(c.anchors & B, parent.height() - r.bottom(), c.container.height() - c.start.bottom(),
                      "bottom");
                // Width stays fixed only when the widget is not pinned on both left and right. A
                // start width of 0 leaves out RzLabel4, whose width follows its text.
                check((c.anchors & (L | R)) != (L | R) && c.start.width() > 0, r.width(), c.start.width(),
                      "width");
                // Height, likewise, stays fixed unless both top and bottom are anchored.
                check((c.anchors & (T | B)) != (T | B), r.height(), c.start.height(), "height");
            }
        }
    }

    void aboutPage()
    {
        FormHarness h;
        auto *memo = h.Find<QPlainTextEdit>("memoInfo");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), AboutText());
        // The About text is five paragraphs separated by blank lines.
        QCOMPARE(AboutText().split("\n\n").size(), 5);
        QVERIFY(AboutText().contains("Ostrelle 1.0") && AboutText().contains("\"Choose WordList\""));
        QCOMPARE(h.Find<QLabel>("RzLabel4")->text(),
                 QString::fromUtf8("Version\uFF1A"
                                   "1.0.9"));
        QVERIFY(h.Find<QLabel>("RzLabel3")->text().startsWith("Release Date: 2010-3-21"));
        // The picture on the About page and the window icon must both load.
        QVERIFY(!h.Find<QLabel>("Image1")->pixmap().isNull());
        QVERIFY(!h.Form->windowIcon().isNull());
        QTest::keyClicks(memo, "typed");  // read-only: typing changes nothing
        QCOMPARE(memo->toPlainText(), AboutText());
    }

    void screenshotsOfBothPages()
    {
        // SCREENSHOT_DIR wins when set; otherwise the pictures go to "screenshots" under the
        // current directory, which mkpath creates on demand.
        const QString folder = qEnvironmentVariable("SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
        QVERIFY(QDir().mkpath(folder));
        FormHarness h;
        // Names with spaces, a .seg and a doubled extension give the pictured file list varied
        // entries; the contents do not matter.
        for (const char *name :
             {"Chapter 01.txt", "Chapter 02.txt", "Chapter 03.txt", "notes.seg", "summary.txt.bak"})
            h.Write(std::string("corpus/") + name, "x");
        h.ChooseFolder(h.Path("corpus"));
        // The path is long, so the label has to shorten it for display.
        h.ChooseWordList(
            h.Path("lists/a-rather-long-folder-name/another-level/base-word-list-of-2000-words.txt"));
        QTest::mouseClick(h.Find<QWidget>("cbxLineNo"), Qt::LeftButton);
        // Unmaximised, so the 1280x800 size below is the one captured.
        h.Form->setWindowState(Qt::WindowNoState);
        h.Form->resize(1280, 800);
        h.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.Form.get()));
        auto *pages = h.Find<QTabWidget>("PageControl1");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            // Each picture is named after its page's object name, one file per tab.
            const QString file = QString("%1/form1-%2.png").arg(folder, pages->widget(page)->objectName());
            QVERIFY2(h.Form->grab().save(file), qPrintable(file));
        }
        // The application icon is drawn at each standard size and saved beside the page pictures.
        for (int size : {16, 24, 32, 48})
            QVERIFY(DrawAppIcon(size).save(QString("%1/icon-%2.png").arg(folder).arg(size)));
        // The word-list label shows the path shortened but keeps it whole.
        QVERIFY(h.Find<QLabel>("lbWordList")->text().contains(QChar(0x2026)));
        // The shortened label keeps the file name at its end, while WordListPath still returns the
        // full path.
        QVERIFY(h.Find<QLabel>("lbWordList")->text().endsWith("words.txt"));
        QCOMPARE(h.Form->WordListPath(),
                 h.Path("lists/a-rather-long-folder-name/another-level/base-word-list-of-2000-words.txt"));
    }
};

QTEST_MAIN(tst_Form1Window)
#include "tst_form1_window.moc"
