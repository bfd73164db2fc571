// A TForm1 on fake dialogs and a fake clock, working in a temporary folder that is also the
// working directory (the engine creates "basic.ini" there), with file helpers for fixtures.
#pragma once

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "FakeDialogs.h"
#include "Unit1/Unit1.h"

class FormHarness {
public:
    FormHarness() : FOldDir(QDir::currentPath())
    {
        QDir::setCurrent(FTemp.path());
        Form = std::make_unique<TForm1>(Dialogs, Clock, [this] {
            ++Pumps;
            if (OnPump)
                OnPump();
        });
    }
    ~FormHarness()
    {
        Form.reset();
        QDir::setCurrent(FOldDir);
    }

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
        const std::string root = FTemp.path().toStdString();
        return relative.empty() ? root : root + "/" + relative;
    }
    /// Writes `bytes` to `relative`, creating its folders.
    std::string Write(const std::string &relative, const std::string &bytes) const
    {
        const std::string path = Path(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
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
    QString FOldDir;
    QTemporaryDir FTemp;
};
