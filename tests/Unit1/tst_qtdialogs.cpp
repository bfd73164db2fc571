// The real message, confirmation and error boxes: title, icon, buttons, default and Escape.
// A timer inspects the modal box once it is open and answers it with a key.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Unit1/QtDialogs.h"

class tst_QtDialogs : public QObject {
    Q_OBJECT

private:
    // What the box showed, copied before the key closes it.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
    };
    /// Records the next modal message box and closes it with `key`.
    static void AnswerNextBox(Seen &seen, Qt::Key key)
    {
        // A zero timer fires only once the modal box's own event loop is running. If the box is
        // not active yet, the lambda re-arms itself. seen is captured by reference and outlives
        // the box, because the caller blocks until the box is answered.
        QTimer::singleShot(0, [&seen, key] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return AnswerNextBox(seen, key);  // not open yet
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text().remove('&');
            seen.buttons.sort();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text().remove('&');
            QTest::keyClick(box, key);
        });
    }

private Q_SLOTS:
    // Supplies the title expected on the message and error boxes.
    void initTestCase() { QApplication::setApplicationDisplayName("Ostrelle 1.0"); }

    void okBoxes_data()
    {
        QTest::addColumn<bool>("isError");
        QTest::addColumn<int>("icon");
        QTest::newRow("message box") << false << int(QMessageBox::NoIcon);
        QTest::newRow("error box") << true << int(QMessageBox::Critical);
    }
    // Runs once per data row: a plain message with no icon, and an error with the critical icon.
    void okBoxes()
    {  // the application title, the text, one OK button
        QFETCH(bool, isError);
        QFETCH(int, icon);
        QtDialogs dialogs;
        Seen seen;
        AnswerNextBox(seen, Qt::Key_Escape);
        if (isError)
            dialogs.ShowError("3 file(s), 2.35 second(s)!");
        else
            dialogs.ShowMessage("3 file(s), 2.35 second(s)!");
        QCOMPARE(seen.title, QString("Ostrelle 1.0"));
        QCOMPARE(seen.text, QString("3 file(s), 2.35 second(s)!"));
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void confirmDefaultsToYesAndEscapeAnswersNo()
    {
        QtDialogs dialogs;
        Seen seen;
        AnswerNextBox(seen, Qt::Key_Escape);
        // Escape answers No, so Confirm returns false.
        QVERIFY(!dialogs.Confirm("Clear the file list?"));
        QCOMPARE(seen.title, QString("Confirm"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, (QStringList{"No", "Yes"}));
        QCOMPARE(seen.defaultButton, QString("Yes"));
        // Return presses the default button Yes, so the second Confirm returns true.
        AnswerNextBox(seen, Qt::Key_Return);
        QVERIFY(dialogs.Confirm("Clear the file list?"));
    }

    void nameFiltersInQtForm()
    {
        // "label|pattern" pairs: a label that already shows its pattern is kept as is. A bare
        // label gets the pattern appended in brackets, and pairs are joined by ";;".
        QCOMPARE(QtNameFilters("Ostrelle File(*.mrk)|*.mrk"), QString("Ostrelle File(*.mrk)"));
        QCOMPARE(QtNameFilters("Text File|*.txt|All|*"), QString("Text File (*.txt);;All (*)"));
    }
};

QTEST_MAIN(tst_QtDialogs)
#include "tst_qtdialogs.moc"
