// Scripted dialogs and clock for driving TForm1 headless: answers are queued by the test,
// every box that would be shown is logged with its exact text. A dialog that asks for an answer
// the test did not script answers "cancel" (or "No") and fails the test when the fake goes.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QTest>

#include "Unit1/Dialogs.h"

class FakeDialogs : public IDialogs {
public:
    std::deque<std::optional<std::string>> Folders, WordLists, SaveNames;  // nullopt = cancel
    std::deque<bool> Answers;                                              // Confirm: true = Yes
    std::vector<std::string> Messages, Errors, Questions, Opened;
    std::vector<std::string> SaveRequests;     // "filter ext" of each save dialog
    std::vector<std::string> WordListFolders;  // the folder each word-list dialog opened in
    std::vector<std::string> Unexpected;       // dialogs shown with no scripted answer

    std::function<void()> OnShowMessage;  // runs while a message box would be shown

    FakeDialogs() = default;
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;
    ~FakeDialogs() override
    {
        for (const std::string &dialog : Unexpected)
            QTest::qFail(("a dialog opened that the test did not script: " + dialog).c_str(), __FILE__,
                         __LINE__);
    }

    void ShowMessage(const std::string &text) override
    {
        Messages.push_back(text);
        if (OnShowMessage)
            OnShowMessage();
    }
    void ShowError(const std::string &text) override { Errors.push_back(text); }
    bool Confirm(const std::string &text) override
    {
        Questions.push_back(text);
        return Take(Answers, "Confirm").value_or(false);
    }
    std::optional<std::string> SelectFolder(const std::string &) override
    {
        return Take(Folders, "SelectFolder").value_or(std::nullopt);
    }
    std::optional<std::string> OpenWordList(const std::string &startFolder) override
    {
        WordListFolders.push_back(startFolder);
        return Take(WordLists, "OpenWordList").value_or(std::nullopt);
    }
    std::optional<std::string> SaveResults(const std::string &filter, const std::string &extension) override
    {
        SaveRequests.push_back(filter + " " + extension);
        return Take(SaveNames, "SaveResults").value_or(std::nullopt);
    }
    std::optional<std::string> SaveProposed(const std::string &filter, const std::string &extension,
                                            const std::string &proposedPath) override
    {
        SaveRequests.push_back(filter + " " + extension + " " + proposedPath);
        return Take(SaveNames, "SaveResults").value_or(std::nullopt);
    }
    void OpenFolderInShell(const std::string &path) override { Opened.push_back(path); }

private:
    template <typename T> std::optional<T> Take(std::deque<T> &queue, const char *dialog)
    {
        if (queue.empty()) {
            Unexpected.push_back(dialog);
            return std::nullopt;
        }
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

/// Returns the scripted readings in turn, then keeps the last one.
class FakeClock : public IClock {
public:
    std::deque<int64_t> Readings{0};
    int64_t NowMs() override
    {
        const int64_t now = Readings.front();
        if (Readings.size() > 1)
            Readings.pop_front();
        return now;
    }
};
