// A TForm1 on fake dialogs and a fake clock, working in a temporary folder that is also the
// working directory (the engine creates "basic.ini" there). A dialog that opens with no answer
// scripted fails the test (FakeDialogs). Files are read with ReadFileBytes (tests/support).
#pragma once

#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "FakeDialogs.h"
#include "Unit1/Unit1.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

class FormHarness {
public:
    FormHarness()
    {
        Form = std::make_unique<TForm1>(Dialogs, Clock, [this] {
            ++Pumps;
            if (OnPump)
                OnPump();
        });
    }
    ~FormHarness() { Form.reset(); }

    template <typename TWidget> TWidget *Find(const char *name) const
    {
        auto *widget = Form->findChild<TWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    /// The temporary folder, or a path inside it.
    std::string Path(const std::string &relative = "") const
    {
        return relative.empty() ? FTemp.Path() : FTemp.PathOf(relative);
    }
    /// Writes `bytes` to `relative`, creating its folders; its full path.
    std::string Write(const std::string &relative, const std::string &bytes) const
    {
        WriteFileBytes(Path(relative), bytes);
        return Path(relative);
    }

    /// Clicks "Choose Text(s)" with `folder` chosen (nothing: cancelled) and `clearAnswer`
    /// scripted for the question "Clear the file list?".
    void ChooseFolder(const std::optional<std::string> &folder,
                      std::optional<bool> clearAnswer = std::nullopt)
    {
        Dialogs.Folders.push_back(folder);
        if (clearAnswer)
            Dialogs.Answers.push_back(*clearAnswer);
        QTest::mouseClick(Find<QWidget>("btnChoseText"), Qt::LeftButton);
    }
    /// Chooses the word list `path` through "Choose WordList".
    void ChooseWordList(const std::string &path)
    {
        Dialogs.WordLists.push_back(path);
        QTest::mouseClick(Find<QWidget>("btnWordList"), Qt::LeftButton);
    }
    /// The check marks shown by the list widget, one character per line ('x' checked, '-' not).
    QString Marks() const
    {
        auto *list = Find<QListWidget>("clbFileList");
        QString marks;
        for (int i = 0; i < list->count(); ++i)
            marks += list->item(i)->checkState() == Qt::Checked ? 'x' : '-';
        return marks;
    }

    FakeDialogs Dialogs;
    FakeClock Clock;
    std::function<void()> OnPump;
    int Pumps = 0;
    std::unique_ptr<TForm1> Form;

private:
    TTempFolder FTemp;
    TWorkingFolder FEntered{FTemp.Path()};
};
