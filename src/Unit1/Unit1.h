// TForm1: the main window. Settings page with the file list, the output options and the
// marking run; About page. Decisions live in TFileList and the engine's MarkRun rules;
// every modal box goes through IDialogs. Construction and layout in Unit1.cpp, the file-list
// handlers in Unit1FileList.cpp, the options and the run in Unit1Run.cpp. Tested headless by
// tests/Unit1/tst_form1_window.cpp, tst_form1_filelist.cpp, tst_form1_run.cpp, tst_form1_profile.cpp
// and, against ostrelle-mark, tst_form1_vs_cli.cpp.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "Unit1/Dialogs.h"
#include "Unit1/FileList.h"
#include "unOstrelle/RunDriver.h"

class QCheckBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TAnchors;
class TClickLabel;
class TPathLabel;
class TProfilePage;

/// The program's title: caption of the window and of its message boxes.
inline constexpr const char *kAppTitle = "Ostrelle 1.0";

class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// `pump` lets pending window messages be handled between the files of a run
    /// (QCoreApplication::processEvents when empty).
    TForm1(IDialogs &dialogs, IClock &clock, TPump pump = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    const TFileList &FileList() const { return FFiles; }
    /// The full word-list path (the label may show it shortened).
    const std::string &WordListPath() const;
    /// True while a run is going on.
    bool Running() const { return FRunning; }

    // Handlers.
    void btnChoseTextClick();
    void clbFileListClick();
    void clbFileListClickCheck(int row);
    void lblDirClick();
    void edtFileFilterChange();
    void edtFileFilterKeyPress();
    void btnFilterClick();
    void btnSelAllClick();
    void btnClearSelClick();
    void btnWordListClick();
    void OutputOptionClick();  // ckbOneFile, cbxLineNo, cbxSenLen, cbxNewWordCount, cbxFileName
    void cbxAsIdxClick();
    void btnMarkClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildSettingsPage();
    void BuildFileListArea(TAnchors &page);
    void BuildOptionsArea(TAnchors &page);
    void BuildProfilePage();
    void BuildAboutPage();
    void SetTabOrder();
    void ConnectHandlers();
    void FormCreate();

    // Keeping the list widget in step with the model.
    void AppendRow(const std::string &path);
    void SyncChecks();
    void MakeCurrent(size_t row);
    void SetDir(const std::string &folder);
    void ShowCounts();
    /// SelectedCount := CountChecked; options area enabled iff it is above 0.
    void RecountSelection();
    bool CanMark() const;
    bool AnyOutputOptionChecked() const;

    // The run.
    /// The run that the settings ask for: the checked rows' paths in list order, the options, the saving mode.
    TRunRequest MarkRequest() const;
    /// The save dialog of the one-file and index modes; the chosen path with its extension.
    std::optional<TCombinedTarget> ChooseResultFile();

    IDialogs &FDialogs;
    IClock &FClock;
    TPump FPump;
    TFileList FFiles;
    std::string FDirPath;   // text of lblDir, raw bytes
    bool FSyncing = false;  // the list widget is being changed by code
    bool FRunning = false;
    bool FCloseRequested = false;

    QTabWidget *PageControl1;
    QWidget *tabSettings;
    TProfilePage *tabProfile;
    QWidget *tabAbout;
    QPushButton *btnChoseText;
    TClickLabel *lblDir;
    QProgressBar *ProgressBar1;
    QListWidget *clbFileList;
    QWidget *plSettings;
    QLineEdit *edtFileFilter;
    QPushButton *btnFilter;
    QLabel *lblFileInfo;
    QPushButton *btnSelAll;
    QPushButton *btnClearSel;
    QPushButton *btnMark;
    QWidget *plSettingEx;
    QGroupBox *GroupBox1;
    QFrame *plSetting;
    QCheckBox *ckbOneFile;
    QCheckBox *cbxLineNo;
    QCheckBox *cbxSenLen;
    QCheckBox *cbxNewWordCount;
    QCheckBox *cbxFileName;
    QCheckBox *cbxAsIdx;
    QGroupBox *GroupBox2;
    TPathLabel *lbWordList;
    QPushButton *btnWordList;
};
