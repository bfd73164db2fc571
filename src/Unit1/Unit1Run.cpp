// TForm1: the word-list choice, the output options and the marking run.
#include <QCheckBox>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/Guard.h"
#include "Unit1/Labels.h"
#include "Unit1/Unit1.h"
#include "unOstrelle/MarkRun.h"
#include "unOstrelle/unOstrelle.h"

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

}  // namespace

void TForm1::btnWordListClick()
{
    Guard(FDialogs, [&] {
        if (const auto path = FDialogs.OpenWordList(ProgramFolder())) {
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

void TForm1::btnMarkClick()
{
    Guard(FDialogs, [&] {
        const int64_t start = FClock.NowMs();
        const TMessageSink showMessage = [this](const std::string &text) { FDialogs.ShowMessage(text); };
        auto engine = std::make_unique<TOstrelle>(lbWordList->Path(), "basic.ini", showMessage);
        TMarkOptions options;
        options.LineNo = cbxLineNo->isChecked();
        options.AsIdx = cbxAsIdx->isChecked();
        options.NewWordCount = cbxNewWordCount->isChecked();
        options.SenLen = cbxSenLen->isChecked();
        options.FileName = cbxFileName->isChecked();
        engine->SetOptions(options);
        ProgressBar1->setRange(0, FFiles.SelectedCount());
        ProgressBar1->setValue(0);
        ProgressBar1->show();

        tabSettings->setEnabled(false);
        FRunning = true;
        const TOnExit settingsBack([this] {
            ProgressBar1->hide();
            FRunning = false;
            tabSettings->setEnabled(true);
        });
        MarkCheckedFiles(*engine);
        const int64_t end = FClock.NowMs();
        if (ckbOneFile->isChecked() || cbxAsIdx->isChecked())
            SaveOneFile(*engine);
        engine.reset();
        ProgressBar1->hide();
        FDialogs.ShowMessage(
            ClosingMessage(FFiles.SelectedCount(), FormatSeconds(end - start, DecimalSeparator())));
    });
    if (FCloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::MarkCheckedFiles(TOstrelle &engine)
{
    const bool perFile = !ckbOneFile->isChecked() && !cbxAsIdx->isChecked();
    TPerFileSaver saver(engine, [this](const std::string &text) { FDialogs.ShowMessage(text); });
    const size_t count = FFiles.Count();
    std::vector<std::string> inputs;
    for (size_t row = 0; row < count; ++row)
        if (FFiles.At(row).Checked)
            inputs.push_back(FFiles.At(row).Path);
    saver.ProtectInputs(inputs);
    for (size_t row = 0; row < count; ++row) {
        FPump();
        if (!FFiles.At(row).Checked)
            continue;
        MakeCurrent(row);
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        const std::string &path = FFiles.At(row).Path;
        engine.ProcessFile(path);
        if (perFile)
            saver.SaveFor(path);
    }
}

void TForm1::SaveOneFile(TOstrelle &engine)
{
    const bool oneFile = ckbOneFile->isChecked();
    const std::string filter = oneFile ? "Ostrelle File(*.mrk)|*.mrk" : "Tessaline Index(*.idx)|*.idx";
    const std::string extension = oneFile ? ".mrk" : ".idx";
    if (const auto path = FDialogs.SaveResults(filter, extension))
        engine.SaveResults(WithExtension(*path, extension));
}
