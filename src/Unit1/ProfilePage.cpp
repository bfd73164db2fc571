// TProfilePage: layout, the new-word highlighting of the sentence columns, and the handlers.
#include "Unit1/ProfilePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include "Unit1/Guard.h"
#include "Unit1/ProfileModels.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/ResultPaths.h"
#include "unWordNet/WordNetTables.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"

namespace {

// The background of the new-word ranges; their text is drawn black and bold, so it stays readable
// on this ground even in a selected row.
const QColor kHighlight(255, 224, 102);

/// Draws a one-line text cell with the places of kNewWordSpansRole bold on a yellow ground.
class TNewWordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the cell's background, selection and focus with the text removed; then the
    // text is laid out here with the span formats. Without a widget style it falls back to plain
    // painting with no highlighting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (!style)
            return QStyledItemDelegate::paint(painter, option, index);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        QList<QTextLayout::FormatRange> formats;
        // The spans are already start/length pairs in QString units, which is what FormatRange
        // expects.
        for (const QPoint &span : index.data(kNewWordSpansRole).value<QList<QPoint>>()) {
            QTextLayout::FormatRange range;
            range.start = span.x();
            range.length = span.y();
            range.format.setBackground(kHighlight);
            range.format.setForeground(QColor(Qt::black));
            range.format.setFontWeight(QFont::Bold);
            formats.append(range);
        }
        QTextLayout layout(text, cell.font);
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A very large line width keeps the text on one line; the clip rectangle below cuts off
        // whatever does not fit.
        line.setLineWidth(1e6);
        layout.endLayout();
        const QRect area =
            style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(3, 0, -3, 0);
        painter->save();
        painter->setClipRect(area);
        // The base pen follows the selection state; the highlighted ranges override it with their
        // own colours.
        painter->setPen(cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        // The single line is centred vertically in the cell.
        layout.draw(painter, QPointF(area.left(), area.top() + (area.height() - line.height()) / 2));
        painter->restore();
    }
};

template <typename TWidget> TWidget *Named(TWidget *widget, const char *name)
{
    // Sets the object name and returns the same widget, so a control can be created, named and
    // stored in one expression.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// A table view for many rows: fixed row heights, columns sized by hand, sorting by the model.
QTableView *NewTable(QAbstractItemModel *model, const char *name, bool sortable)
{
    auto *table = Named(new QTableView, name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font height plus six spares the view from measuring each row.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    if (sortable) {
        table->setSortingEnabled(true);
        // Sorting is enabled and then the indicator is cleared, so no column appears sorted and
        // rows start in the model's own order.
        table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    return table;
}

// Widths are applied to columns 0, 1, 2 and on in turn; columns beyond the list keep their width.
void SetWidths(QTableView *table, std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths)
        table->setColumnWidth(column++, width);
}

// Only a count of exactly 1 takes the singular: 1 file, 0 files, 3 files.
QString Plural(int64_t count, const char *one, const char *many)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

}  // namespace

// The models are created in the initializer list, so they exist when the Build functions attach
// them to the tables. The connections come after the builds because the controls are only created
// there.
TProfilePage::TProfilePage(IDialogs &dialogs, QWidget *parent)
    : QWidget(parent), FDialogs(dialogs), FFilesModel(std::make_unique<TFilesModel>()),
      FGlossaryModel(std::make_unique<TGlossaryModel>()), FSentencesModel(std::make_unique<TSentencesModel>())
{
    auto *top = new QHBoxLayout;
    lblProfileInfo = Named(new QLabel(QStringLiteral("The profile fills after a run.")), "lblProfileInfo");
    btnSaveReport = Named(new QPushButton(QStringLiteral("Save Report\u2026")), "btnSaveReport");
    btnSaveWords = Named(new QPushButton(QStringLiteral("Save Words\u2026")), "btnSaveWords");
    btnSaveWorksheet = Named(new QPushButton(QStringLiteral("Save Worksheet\u2026")), "btnSaveWorksheet");
    btnSaveCards = Named(new QPushButton(QStringLiteral("Save Flashcards\u2026")), "btnSaveCards");
    top->addWidget(lblProfileInfo, 1);
    top->addWidget(btnSaveReport);
    top->addWidget(btnSaveWords);
    top->addWidget(btnSaveWorksheet);
    top->addWidget(btnSaveCards);

    auto *splitter = new QSplitter(Qt::Vertical);
    FViews = splitter;
    splitter->addWidget(BuildFilesBox());
    splitter->addWidget(BuildGlossaryBox());
    splitter->addWidget(BuildSentencesBox());
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);

    connect(btnSaveReport, &QPushButton::clicked, this, &TProfilePage::btnSaveReportClick);
    connect(btnSaveWords, &QPushButton::clicked, this, &TProfilePage::btnSaveWordsClick);
    connect(btnSaveWorksheet, &QPushButton::clicked, this, &TProfilePage::btnSaveWorksheetClick);
    connect(btnSaveCards, &QPushButton::clicked, this, &TProfilePage::btnSaveCardsClick);
    connect(ckbDefinitions, &QCheckBox::clicked, this, &TProfilePage::ckbDefinitionsClick);
    connect(ckbFamilies, &QCheckBox::clicked, this, &TProfilePage::ckbFamiliesClick);
    connect(edtGlossaryFilter, &QLineEdit::textChanged, this, &TProfilePage::edtGlossaryFilterChange);
    connect(cbxProfileFile, &QComboBox::currentIndexChanged, this, &TProfilePage::SentenceChoiceChange);
    connect(cbxNewWords, &QComboBox::currentIndexChanged, this, &TProfilePage::SentenceChoiceChange);
    // The save buttons and all three tables stay disabled until ShowProfile has a profile.
    for (QWidget *control : std::initializer_list<QWidget *>{btnSaveReport, btnSaveWords, btnSaveWorksheet,
                                                             btnSaveCards, splitter})
        control->setEnabled(false);
}

TProfilePage::~TProfilePage() = default;

QWidget *TProfilePage::BuildFilesBox()
{
    auto *box = new QGroupBox(QStringLiteral(" Files "));
    tvFiles = NewTable(FFilesModel.get(), "tvFiles", true);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(tvFiles);
    return box;
}

QWidget *TProfilePage::BuildGlossaryBox()
{
    auto *box = new QGroupBox(QStringLiteral(" New Words "));
    edtGlossaryFilter = Named(new QLineEdit, "edtGlossaryFilter");
    edtGlossaryFilter->setPlaceholderText(QStringLiteral("Filter words"));
    edtGlossaryFilter->setClearButtonEnabled(true);
    tvGlossary = NewTable(FGlossaryModel.get(), "tvGlossary", true);
    // The sentence column of the glossary gets the highlighting delegate, owned by the view.
    tvGlossary->setItemDelegateForColumn(5, new TNewWordDelegate(tvGlossary));
    auto *layout = new QVBoxLayout(box);
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Filter:")));
    filter->addWidget(edtGlossaryFilter);
    ckbDefinitions = Named(new QCheckBox(QStringLiteral("Definitions")), "ckbDefinitions");
    ckbFamilies = Named(new QCheckBox(QStringLiteral("Word families")), "ckbFamilies");
    filter->addWidget(ckbDefinitions);
    filter->addWidget(ckbFamilies);
    filter->addStretch(1);
    layout->addLayout(filter);
    layout->addWidget(tvGlossary);
    return box;
}

QWidget *TProfilePage::BuildSentencesBox()
{
    auto *box = new QGroupBox(QStringLiteral(" Sentences "));
    cbxProfileFile = Named(new QComboBox, "cbxProfileFile");
    cbxProfileFile->setMinimumContentsLength(24);
    cbxNewWords = Named(new QComboBox, "cbxNewWords");
    for (const char *choice : {"0 new words", "1 new word", "2 new words", "3+ new words"})
        cbxNewWords->addItem(QLatin1String(choice));
    // Index 1 ("1 new word") matches the model's initial class of 1.
    cbxNewWords->setCurrentIndex(1);
    lblSentenceNote = Named(new QLabel, "lblSentenceNote");
    tvSentences = NewTable(FSentencesModel.get(), "tvSentences", false);
    tvSentences->setItemDelegateForColumn(2, new TNewWordDelegate(tvSentences));
    auto *layout = new QVBoxLayout(box);
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("File:")));
    choice->addWidget(cbxProfileFile);
    choice->addWidget(new QLabel(QStringLiteral("Sentences with:")));
    choice->addWidget(cbxNewWords);
    choice->addWidget(lblSentenceNote, 1);
    layout->addLayout(choice);
    layout->addWidget(tvSentences);
    return box;
}

void TProfilePage::ShowProfile(TProfile profile)
{
    // One shared profile is handed to all three models, which keep it alive among them.
    FProfile = std::make_shared<const TProfile>(std::move(profile));
    const TProfile &shown = *FProfile;
    lblProfileInfo->setText(QStringLiteral("%1, %2, %3, coverage %4 (%5)")
                                .arg(Plural(int64_t(shown.Files.size()), "file", "files"),
                                     Plural(shown.Total.Sentences, "sentence", "sentences"),
                                     Plural(shown.Total.DistinctNew, "new word", "new words"),
                                     QString::fromStdString(CoverageText(shown.Total)),
                                     QString::fromStdString(shown.Run.Date)));
    FFilesModel->SetProfile(FProfile);
    FGlossaryModel->SetProfile(FProfile);
    // The current filter text is applied again, because SetProfile rebuilt the rows.
    FGlossaryModel->SetFilter(edtGlossaryFilter->text());
    // The models now show their natural order, so no sort indicator may remain visible.
    tvFiles->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tvGlossary->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    SetWidths(tvFiles, {220, 80, 100, 110, 120, 80, 60, 60, 60, 60});
    SetWidths(tvGlossary, {140, 110, 85, 75, 50, 520, 140, 50, 60, 400});
    SetWidths(tvSentences, {140, 60, 640});

    // Blocks the combo's signals so that clearing and refilling it does not call
    // SentenceChoiceChange with a half-filled list; the call is made once, explicitly, below.
    const QSignalBlocker quiet(cbxProfileFile);
    cbxProfileFile->clear();
    cbxProfileFile->addItem(QStringLiteral("All files"));
    for (const TFileProfile &file : shown.Files)
        cbxProfileFile->addItem(QString::fromStdString(DisplayName(file.Name)));
    FSentencesModel->SetProfile(FProfile);
    SentenceChoiceChange();
    for (QWidget *control : std::initializer_list<QWidget *>{btnSaveReport, btnSaveWords, btnSaveWorksheet,
                                                             btnSaveCards, FViews})
        control->setEnabled(true);
}

void TProfilePage::edtGlossaryFilterChange()
{
    FGlossaryModel->SetFilter(edtGlossaryFilter->text());
}

void TProfilePage::SentenceChoiceChange()
{
    // Combo entry 0 is "All files", which becomes file -1; an empty new-words combo gives -1,
    // clamped to class 0.
    FSentencesModel->Choose(cbxProfileFile->currentIndex() - 1,
                            size_t(std::max(0, cbxNewWords->currentIndex())));
    ShowSentenceNote();
}

void TProfilePage::ShowSentenceNote()
{
    const int64_t leftOut = FSentencesModel->LeftOut();
    lblSentenceNote->setText(leftOut > 0
                                 ? QStringLiteral("%1 of this kind left out (of all files) to save memory.")
                                       .arg(Plural(leftOut, "sentence", "sentences"))
                                 : QString());
}

void TProfilePage::btnSaveReportClick()
{
    SaveAs("Web Page(*.html)|*.html", ".html", WriteProfileHtml);
}

void TProfilePage::btnSaveWordsClick()
{
    SaveAs("CSV File(*.csv)|*.csv", ".csv", WriteProfileCsv);
}

void TProfilePage::SaveAs(const std::string &filter, const std::string &extension, TReportWriter write)
{
    // Runs inside Guard, so any error from the dialog or the writer is shown in the error box. No
    // profile, or a cancelled dialog, does nothing.
    Guard(FDialogs, [&] {
        if (!FProfile)
            return;
        if (const auto path = FDialogs.SaveResults(filter, extension))
            SaveReportFile(*FProfile, WithExtension(*path, extension), write,
                           [this](const std::string &text) { FDialogs.ShowMessage(text); });
    });
}

std::shared_ptr<const TDefinitionTable> TProfilePage::Definitions()
{
    // The table is loaded on first use and cached. If loading raises, FDefinitions stays empty and
    // the next call tries again.
    if (!FDefinitions)
        FDefinitions = std::make_shared<const TDefinitionTable>(LoadDefinitionTable());
    return FDefinitions;
}

void TProfilePage::ckbDefinitionsClick()
{
    const bool wanted = ckbDefinitions->isChecked();
    // The box is unchecked first and checked again only after the model accepts the change, so a
    // failed load leaves it unchecked.
    ckbDefinitions->setChecked(false);
    Guard(FDialogs, [&] {
        FGlossaryModel->ShowDefinitions(wanted ? Definitions() : nullptr);
        ckbDefinitions->setChecked(wanted);
    });
}

void TProfilePage::ckbFamiliesClick()
{
    const bool wanted = ckbFamilies->isChecked();
    ckbFamilies->setChecked(false);
    Guard(FDialogs, [&] {
        // The family table is loaded once and kept in this page, which outlives the model's
        // pointer to it.
        if (wanted && !FFamilies)
            FFamilies.emplace(LoadFamilyTable());
        FGlossaryModel->ShowFamilies(wanted ? &*FFamilies : nullptr);
        // Switching modes rebuilds the rows in their natural order, so the sort indicator is
        // cleared.
        tvGlossary->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        ckbFamilies->setChecked(wanted);
    });
}

void TProfilePage::btnSaveWorksheetClick()
{
    SaveWorksheetAs("Web Page(*.html)|*.html", "-worksheet.html", WriteWorksheetHtml);
}

void TProfilePage::btnSaveCardsClick()
{
    SaveWorksheetAs("Text File(*.txt)|*.txt", "-cards.txt", WriteFlashCards);
}

void TProfilePage::SaveWorksheetAs(const std::string &filter, const std::string &suffix,
                                   bool (*write)(const TProfile &, const TWorksheet &, const TReportSink &))
{
    Guard(FDialogs, [&] {
        // The proposed name is taken from the first file, so nothing happens without files.
        if (!FProfile || FProfile->Files.empty())
            return;
        const std::shared_ptr<const TDefinitionTable> definitions = Definitions();
        // Proposed beside the first input, named after it: lesson.txt gives lesson-worksheet.html.
        const std::string &first = FProfile->Files.front().Path;
        std::string stem = FileNamePart(first);
        // Drops the text after the last dot: "lesson.txt" gives "lesson". A name with no dot gives
        // npos, which the min turns into the whole name.
        stem = stem.substr(0, std::min(stem.rfind('.'), stem.size()));
        const std::string proposed =
            (first.find('/') == std::string::npos ? "" : FolderPart(first) + "/") + stem + suffix;
        // The extension is taken from the suffix: "-worksheet.html" gives ".html".
        const std::string extension = suffix.substr(suffix.rfind('.'));
        const auto path = FDialogs.SaveProposed(filter, extension, proposed);
        if (!path)
            return;
        const std::string target = WithExtension(*path, extension);
        // The worksheet's title is the shown form of the stem, and std::nullopt is passed as its
        // third argument.
        const TWorksheet worksheet = MakeWorksheet(*FProfile, *definitions, std::nullopt, DisplayName(stem));
        SaveReportFile(
            *FProfile, target, [&](const TReportSink &sink) { return write(*FProfile, worksheet, sink); },
            [this](const std::string &text) { FDialogs.ShowMessage(text); });
    });
}
