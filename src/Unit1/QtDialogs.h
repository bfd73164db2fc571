// The real dialogs and clock of the window: QMessageBox, QFileDialog, QDesktopServices and
// QElapsedTimer behind IDialogs and IClock. Tested by tst_qtdialogs.cpp.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include "Unit1/Dialogs.h"

class QtDialogs : public IDialogs {
public:
    /// Boxes are modal to `owner` (may be set later with SetOwner).
    explicit QtDialogs(QWidget *owner = nullptr) : FOwner(owner) { }
    void SetOwner(QWidget *owner) { FOwner = owner; }

    void ShowMessage(const std::string &text) override;
    bool Confirm(const std::string &text) override;
    void ShowError(const std::string &text) override;
    std::optional<std::string> SelectFolder(const std::string &startFolder) override;
    std::optional<std::string> OpenWordList(const std::string &startFolder) override;
    std::optional<std::string> SaveResults(const std::string &filter, const std::string &extension) override;
    std::optional<std::string> SaveProposed(const std::string &filter, const std::string &extension,
                                            const std::string &proposedPath) override;
    void OpenFolderInShell(const std::string &path) override;

private:
    QWidget *FOwner;
    QString FLastWordList;  // a file dialog offers the name chosen in it last
    QString FLastSaveName;
};

/// "Description(*.ext)|*.ext|..." as a Qt name filter list ("Description(*.ext);;...").
QString QtNameFilters(const std::string &filter);

class QtClock : public IClock {
public:
    QtClock() { FTimer.start(); }
    int64_t NowMs() override { return FTimer.elapsed(); }

private:
    QElapsedTimer FTimer;
};
