// The window's seams to the outside: every modal box and shell call (IDialogs), the
// millisecond clock (IClock) and the step that lets pending window messages be handled (TPump).
// Texts and paths are raw bytes; QtDialogs converts them for display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class IDialogs {
public:
    virtual ~IDialogs() = default;
    /// The message box: application title, the text, one OK button, no icon.
    virtual void ShowMessage(const std::string &text) = 0;
    /// The "Confirm" box with Yes (default) and No; Escape answers No. True on Yes.
    virtual bool Confirm(const std::string &text) = 0;
    /// The standard error box: application title, error icon, one OK button. `text` is shown as given.
    virtual void ShowError(const std::string &text) = 0;
    /// The folder dialog opened on `startFolder`; the chosen folder, or nothing when cancelled.
    virtual std::optional<std::string> SelectFolder(const std::string &startFolder) = 0;
    /// The open dialog for the word list ("Text File (*.txt)|*.txt") in `startFolder`.
    virtual std::optional<std::string> OpenWordList(const std::string &startFolder) = 0;
    /// The save dialog with `filter` ("Description(*.ext)|*.ext") and `extension` (".ext").
    virtual std::optional<std::string> SaveResults(const std::string &filter,
                                                   const std::string &extension) = 0;
    /// The save dialog as SaveResults, opened on `proposedPath` (a file proposed in a folder); by
    /// default SaveResults, which proposes nothing.
    virtual std::optional<std::string> SaveProposed(const std::string &filter, const std::string &extension,
                                                    const std::string &proposedPath)
    {
        (void)proposedPath;
        return SaveResults(filter, extension);
    }
    /// Asks the desktop to open `path` with its default action; the outcome is not checked.
    virtual void OpenFolderInShell(const std::string &path) = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    /// Milliseconds on a monotonic clock.
    virtual int64_t NowMs() = 0;
};

/// Lets pending window messages be handled.
using TPump = std::function<void()>;
