// TForm1: the word-list choice, the output options and the marking run.
#include <QCheckBox>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/Guard.h"
#include "Unit1/Labels.h"
#include "Unit1/ProfilePage.h"
#include "Unit1/Unit1.h"
#include "unOstrelle/DataFolder.h"
#include "unOstrelle/ClosingMessage.h"
#include "unOstrelle/ResultPaths.h"
#include "unOstrelle/RunDriver.h"
#include "unProfile/ProfileRecorder.h"

namespace {

/// The locale's decimal separator when it is one byte, else a point.
char DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}

/// Runs `onExit` when it goes out of scope, on a normal end and on an error alike.
template <typename TFunction> class TOnExit {
public:
    explicit TOnExit(TFunction onExit) : FOnExit(std::move(onExit)) { }
    ~TOnExit() { FOnExit(); }
    TOnExit(const TOnExit &) = delete;
    TOnExit &operator=(const TOnExit &) = delete;

private:
    TFunction FOnExit;
};

/// The error that stopped a run, raised again so that the standard error box shows it.
class TRunStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

void TForm1::btnWordListClick()
{
    Guard(FDialogs, [&] {
        // The shipped word lists, when there are any beside the program, else the program's folder.
        const std::filesystem::path shipped = ShippedWordListFolder();
        if (const auto path = FDialogs.OpenWordList((shipped.empty() ? ProgramFolder() : shipped).string())) {
            lbWordList->SetPath(*path);
            btnMark->setEnabled(CanMark());
        }
    });
}

bool TForm1::AnyOutputOptionChecked() const
{
    if (!plSettingEx->isEnabled())
        return false;
    return cbxFileName->isChecked() || cbxLineNo->isChecked() || cbxSenLen->isChecked() ||
        ckbOneFile->isChecked() || cbxNewWordCount->isChecked();
}

void TForm1::OutputOptionClick()
{
    Guard(FDialogs, [&] {
        cbxAsIdx->setEnabled(!AnyOutputOptionChecked());
        btnMark->setEnabled(CanMark());
    });
}

void TForm1::cbxAsIdxClick()
{
    Guard(FDialogs, [&] {
        plSetting->setEnabled(!cbxAsIdx->isChecked());
        btnMark->setEnabled(CanMark());
    });
}

TRunRequest TForm1::MarkRequest() const
{
    TRunRequest request;
    request.WordListPath = lbWordList->Path();
    request.Options.LineNo = cbxLineNo->isChecked();
    request.Options.AsIdx = cbxAsIdx->isChecked();
    request.Options.NewWordCount = cbxNewWordCount->isChecked();
    request.Options.SenLen = cbxSenLen->isChecked();
    request.Options.FileName = cbxFileName->isChecked();
    const bool combined = ckbOneFile->isChecked() || cbxAsIdx->isChecked();
    request.Saving = combined ? TSaveMode::Combined : TSaveMode::PerFile;
    for (size_t row = 0; row < FFiles.Count(); ++row)
        if (FFiles.At(row).Checked)
            request.Inputs.push_back(FFiles.At(row).Path);
    return request;
}

std::optional<TCombinedTarget> TForm1::ChooseResultFile()
{
    const bool oneFile = ckbOneFile->isChecked();
    const std::string filter = oneFile ? "Ostrelle File(*.mrk)|*.mrk" : "Tessaline Index(*.idx)|*.idx";
    const std::string extension = oneFile ? ".mrk" : ".idx";
    if (const auto path = FDialogs.SaveResults(filter, extension))
        return TCombinedTarget{WithExtension(*path, extension)};
    return std::nullopt;
}

void TForm1::btnMarkClick()
{
    Guard(FDialogs, [&] {
        TRunHooks hooks;
        hooks.OnMessage = [this](const std::string &text) { FDialogs.ShowMessage(text); };
        hooks.NowMs = [this] { return FClock.NowMs(); };
        hooks.OnMarkingStarts = [this] {
            ProgressBar1->setRange(0, FFiles.SelectedCount());
            ProgressBar1->setValue(0);
            ProgressBar1->show();
            tabSettings->setEnabled(false);
            FRunning = true;
        };
        // Every row of the list takes its turn in the handling of pending window messages, the
        // unchecked ones too; the row of the input marked next becomes the current row.
        size_t row = 0;
        hooks.BetweenFiles = [&](size_t) {
            for (; row < FFiles.Count(); ++row) {
                FPump();
                if (FFiles.At(row).Checked) {
                    MakeCurrent(row);
                    ProgressBar1->setValue(ProgressBar1->value() + 1);
                    ++row;
                    return;
                }
            }
        };
        hooks.ChooseCombinedTarget = [this] { return ChooseResultFile(); };

        const TOnExit settingsBack([this] {
            if (!FRunning)
                return;
            ProgressBar1->hide();
            FRunning = false;
            tabSettings->setEnabled(true);
        });
        const TRunRequest request = MarkRequest();
        TProfileRecorder profile(request, WindowKeeping(request.Inputs));
        profile.Attach(hooks);
        const TRunResult result = RunMarking(request, hooks);
        if (result.Error)
            throw TRunStopped(*result.Error);
        ProgressBar1->hide();
        FDialogs.ShowMessage(
            ClosingMessage(FFiles.SelectedCount(), FormatSeconds(result.ElapsedMs, DecimalSeparator())));
        tabProfile->ShowProfile(profile.Finish(result));
    });
    if (FCloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}
