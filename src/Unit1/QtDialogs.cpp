// QtDialogs: the modal boxes and file dialogs of the window, and opening a folder in the desktop.
#include "Unit1/QtDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace {

// Message text arrives as bytes in the local 8-bit encoding; passing the length keeps the whole
// string, including any embedded zero bytes.
QString DisplayText(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}
// Paths travel through IDialogs as raw bytes; DecodePath and EncodePath convert them with QFile's
// file-name encoding, so a name chosen in a dialog comes back as the bytes the file system uses.
QString DecodePath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string EncodePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

/// Shows a box with the application title, `icon`, the text and one OK button.
void ShowOkBox(QWidget *owner, QMessageBox::Icon icon, const std::string &text)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), DisplayText(text), QMessageBox::Ok,
                    owner);
    box.exec();
}

/// Runs `dialog` and returns its first chosen file as bytes, or nothing when cancelled.
std::optional<std::string> RunFileDialog(QFileDialog &dialog, QString &lastChoice)
{
    // The last accepted name is preselected, so a dialog reopens on the file chosen in it before;
    // an empty name leaves the dialog at its directory.
    if (!lastChoice.isEmpty())
        dialog.selectFile(lastChoice);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // lastChoice changes only on acceptance, so cancelling keeps the earlier name; of several
    // selected files only the first is returned.
    lastChoice = dialog.selectedFiles().first();
    return EncodePath(lastChoice);
}

}  // namespace

QString QtNameFilters(const std::string &filter)
{
    const QStringList parts = DisplayText(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in description and pattern pairs, and a trailing unpaired part is dropped.
    // "CSV|*.csv" becomes "CSV (*.csv)", while "Text File (*.txt)|*.txt" keeps its description
    // because it already has a bracket. An empty filter splits into one empty part and gives an
    // empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        filters << (description.contains(QLatin1Char('('))
                        ? description
                        : description + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

void QtDialogs::ShowMessage(const std::string &text)
{
    ShowOkBox(FOwner, QMessageBox::NoIcon, text);
}

void QtDialogs::ShowError(const std::string &text)
{
    ShowOkBox(FOwner, QMessageBox::Critical, text);
}

bool QtDialogs::Confirm(const std::string &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), DisplayText(text),
                    QMessageBox::Yes | QMessageBox::No, FOwner);
    // Yes is the Enter default and Escape answers No, so dismissing the box never counts as
    // confirming.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::SelectFolder(const std::string &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(FOwner, QString(), DecodePath(startFolder));
    if (folder.isEmpty())
        return std::nullopt;
    return EncodePath(folder);
}

std::optional<std::string> QtDialogs::OpenWordList(const std::string &startFolder)
{
    // Only the folder is given here; RunFileDialog then preselects the word list chosen last, held
    // in FLastWordList.
    QFileDialog dialog(FOwner, QString(), DecodePath(startFolder), QtNameFilters("Text File (*.txt)|*.txt"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dialog, FLastWordList);
}

std::optional<std::string> QtDialogs::SaveResults(const std::string &filter, const std::string &)
{
    QFileDialog dialog(FOwner, QString(), QCoreApplication::applicationDirPath(), QtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With DontConfirmOverwrite, picking an existing file returns its name without the dialog
    // asking first.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog, FLastSaveName);
}

std::optional<std::string> QtDialogs::SaveProposed(const std::string &filter, const std::string &,
                                                   const std::string &proposedPath)
{
    QFileDialog dialog(FOwner, QString(), QString(), QtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The proposal is a local copy, so the name accepted here is not remembered for the next
    // dialog and FLastSaveName is left as it was.
    QString proposed = DecodePath(proposedPath);
    return RunFileDialog(dialog, proposed);
}

void QtDialogs::OpenFolderInShell(const std::string &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(DecodePath(path)));
}
