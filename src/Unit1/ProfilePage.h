// TProfilePage: the window's "Profile" tab. Shows the profile of the last run that finished: the
// per-file table, the glossary with its filter and the sentences by number of new words, and
// saves the same HTML report and CSV glossary as ostrelle-mark --profile; shows WordNet's definitions
// and counts word families on demand, and saves the pre-teaching worksheet and its flashcards. Tested by
// tests/Unit1/tst_profile_page.cpp and, in the window, tests/Unit1/tst_form1_profile.cpp.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "Unit1/Dialogs.h"
#include "unProfile/Profile.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/Worksheet.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TFilesModel;
class TGlossaryModel;
class TSentencesModel;

class TProfilePage : public QWidget {
    Q_OBJECT
public:
    TProfilePage(IDialogs &dialogs, QWidget *parent = nullptr);
    ~TProfilePage() override;

    /// Shows `profile` in place of the one shown before.
    void ShowProfile(TProfile profile);
    /// The profile shown, or nothing before the first run.
    const TProfile *Profile() const { return FProfile.get(); }

    // Handlers.
    void edtGlossaryFilterChange();
    void SentenceChoiceChange();  // cbxProfileFile, cbxNewWords
    void btnSaveReportClick();
    void btnSaveWordsClick();
    void ckbDefinitionsClick();
    void ckbFamiliesClick();
    void btnSaveWorksheetClick();
    void btnSaveCardsClick();

private:
    QWidget *BuildFilesBox();
    QWidget *BuildGlossaryBox();
    QWidget *BuildSentencesBox();
    void ShowSentenceNote();
    /// Asks for a file name in the save dialog and saves the report that `write` gives of the profile shown.
    void SaveAs(const std::string &filter, const std::string &extension, TReportWriter write);
    /// Asks for a file name in the save dialog, proposing the first input's name with `suffix` beside it, and
    /// saves the worksheet of the profile shown as the file that `write` makes of it.
    void SaveWorksheetAs(const std::string &filter, const std::string &suffix,
                         bool (*write)(const TProfile &, const TWorksheet &, const TReportSink &));
    /// The definition table, loaded at its first use; throws EKeyedTableError when it cannot be.
    std::shared_ptr<const TDefinitionTable> Definitions();

    IDialogs &FDialogs;
    std::shared_ptr<const TProfile> FProfile;
    std::unique_ptr<TFilesModel> FFilesModel;
    std::unique_ptr<TGlossaryModel> FGlossaryModel;
    std::unique_ptr<TSentencesModel> FSentencesModel;
    std::shared_ptr<const TDefinitionTable> FDefinitions;  // loaded when first asked for
    std::optional<TFamilyTable> FFamilies;                 // likewise

    QWidget *FViews;  // the three tables with their controls, disabled until the first profile
    QLabel *lblProfileInfo;
    QPushButton *btnSaveReport;
    QPushButton *btnSaveWords;
    QPushButton *btnSaveWorksheet;
    QPushButton *btnSaveCards;
    QCheckBox *ckbDefinitions;
    QCheckBox *ckbFamilies;
    QTableView *tvFiles;
    QLineEdit *edtGlossaryFilter;
    QTableView *tvGlossary;
    QComboBox *cbxProfileFile;
    QComboBox *cbxNewWords;
    QLabel *lblSentenceNote;
    QTableView *tvSentences;
};
