// TForm1: the file-list handlers (choosing a folder, marks, filter, folder label) and the
// helpers that keep the list widget in step with the TFileList model.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <exception>

#include "Unit1/Guard.h"
#include "Unit1/Labels.h"
#include "Unit1/Unit1.h"
#include "unOstrelle/DataFolder.h"
#include "unOstrelle/PathParts.h"

namespace {

// Converts a byte path with Qt's file-name decoding, so row texts and the folder label show the
// same bytes that FFiles holds as text.
QString DecodePath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
// The edit's text in the local 8-bit encoding, matching the byte strings that FFiles and
// TrimControl take.
std::string EditText(const QLineEdit *edit)
{
    return edit->text().toLocal8Bit().toStdString();
}

}  // namespace

void TForm1::btnChoseTextClick()
{
    Guard(FDialogs, [&] {
        // Taken before the dialog and the clearing, so the branch at the end can tell a list that
        // was emptied on Yes from one that was empty all along.
        const bool wasEmpty = FFiles.Empty();
        if (const auto folder = FDialogs.SelectFolder(ProgramFolder().string())) {
            const std::vector<std::string> names = ListMatchingEntries(*folder);
            // The question comes only when the list already has entries; on No the new names are
            // appended below the existing rows.
            if (!FFiles.Empty() && FDialogs.Confirm("Clear the file list?")) {
                FFiles.Clear();
                clbFileList->clear();
            }
            for (const std::string &name : names) {
                const std::string path = JoinPath(*folder, name);
                // Add returning false means the path is already listed: no second row is made, and
                // the existing row becomes current instead. Rows and FFiles entries stay aligned
                // because each successful Add is followed by exactly one AppendRow.
                if (FFiles.Add(path)) {
                    AppendRow(path);
                    SetDir(*folder);
                } else {
                    FDialogs.ShowMessage("The file \"" + path + "\" has already in the list!");
                    MakeCurrent(*FFiles.IndexOf(path));
                }
            }
        }
        // This branch also runs when the dialog was cancelled on a non-empty list, refreshing the
        // counts.
        if (!FFiles.Empty()) {
            lblDir->setEnabled(true);
            plSettings->setEnabled(true);
            RecountSelection();
            ShowCounts();
        } else if (!wasEmpty) {  // emptied on Yes, nothing added: show the empty list as it is
            RecountSelection();
            btnMark->setEnabled(CanMark());
            ShowCounts();
        }
    });
}

void TForm1::clbFileListClick()
{
    Guard(FDialogs, [&] {
        // currentRow is -1 when no row is current, and then the label keeps its folder.
        const int row = clbFileList->currentRow();
        if (row >= 0)
            SetDir(FolderPart(FFiles.At(size_t(row)).Path));
    });
}

void TForm1::clbFileListClickCheck(int row)
{
    Guard(FDialogs, [&] {
        // A row outside the model is ignored, so the index below is always valid for FFiles.
        if (row < 0 || size_t(row) >= FFiles.Count())
            return;
        FFiles.SetChecked(size_t(row), clbFileList->item(row)->checkState() == Qt::Checked);
        // With no current row, only the model takes the new check state; the counts and buttons
        // are left as they were.
        if (clbFileList->currentRow() < 0)
            return;
        RecountSelection();
        ShowCounts();
        btnMark->setEnabled(CanMark());
    });
}

void TForm1::btnSelAllClick()
{
    Guard(FDialogs, [&] {
        FFiles.SetAllChecked(true);
        // The model is changed first and SyncChecks then copies its states into the widget.
        SyncChecks();
        RecountSelection();
        btnMark->setEnabled(CanMark());
        ShowCounts();
    });
}

void TForm1::btnClearSelClick()
{
    Guard(FDialogs, [&] {
        FFiles.SetAllChecked(false);
        SyncChecks();
        // Every entry is now unchecked, so the count is set to zero directly instead of
        // recounting.
        FFiles.SetSelectedCount(0);
        btnMark->setEnabled(false);
        plSettingEx->setEnabled(false);
        ShowCounts();
    });
}

void TForm1::btnFilterClick()
{
    Guard(FDialogs, [&] {
        if (FFiles.Empty())
            return;
        std::exception_ptr failure;  // shown after the window reflects the marks it left
        // The filter's error is held, not raised at once, so the widget, current row, folder label
        // and counts first show the marks it did leave; it is raised again at the end for Guard to
        // report.
        try {
            FFiles.ApplyFilter(EditText(edtFileFilter));
        } catch (...) {
            failure = std::current_exception();
        }
        SyncChecks();
        // The last checked row becomes current and its folder is shown; with no checked row both
        // stay as they were.
        if (const auto lastMatch = FFiles.LastChecked()) {
            MakeCurrent(*lastMatch);
            SetDir(FolderPart(FFiles.At(*lastMatch).Path));
        }
        RecountSelection();
        btnMark->setEnabled(CanMark());
        ShowCounts();
        if (failure)
            std::rethrow_exception(failure);
    });
}

void TForm1::edtFileFilterChange()
{
    Guard(FDialogs, [&] { btnFilter->setEnabled(!TrimControl(EditText(edtFileFilter)).empty()); });
}

void TForm1::edtFileFilterKeyPress()
{
    Guard(FDialogs, [&] {
        // The same trimmed-text test as the change handler, so an empty filter never runs.
        if (!TrimControl(EditText(edtFileFilter)).empty())
            btnFilterClick();
    });
}

void TForm1::lblDirClick()
{
    Guard(FDialogs, [&] { FDialogs.OpenFolderInShell(FDirPath); });
}

void TForm1::AppendRow(const std::string &path)
{
    // FSyncing is held true only while this code changes the widget.
    FSyncing = true;
    auto *item = new QListWidgetItem(DecodePath(path));
    // The raw path bytes are kept beside the decoded text, so no conversion loses them.
    item->setData(Qt::UserRole, QByteArray::fromStdString(path));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    clbFileList->addItem(item);
    FSyncing = false;
}

void TForm1::SyncChecks()
{
    FSyncing = true;
    // Assumes one widget row per FFiles entry in the same order; row i takes entry i's state.
    for (size_t i = 0; i < FFiles.Count(); ++i)
        clbFileList->item(int(i))->setCheckState(FFiles.At(i).Checked ? Qt::Checked : Qt::Unchecked);
    FSyncing = false;
}

void TForm1::MakeCurrent(size_t row)
{
    FSyncing = true;
    clbFileList->setCurrentRow(int(row));
    clbFileList->scrollToItem(clbFileList->item(int(row)));
    FSyncing = false;
}

void TForm1::SetDir(const std::string &folder)
{
    // Kept for lblDirClick, which opens this folder.
    FDirPath = folder;
    lblDir->setText(DecodePath(folder));
    lblDir->adjustSize();
}

void TForm1::ShowCounts()
{
    lblFileInfo->setText(QString::fromStdString(FFiles.CountsText()));
    lblFileInfo->adjustSize();
}

void TForm1::RecountSelection()
{
    plSettingEx->setEnabled(FFiles.Recount() > 0);
}

bool TForm1::CanMark() const
{
    return FFiles.CanMark(lbWordList->Path());
}
