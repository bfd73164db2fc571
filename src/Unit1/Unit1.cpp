// TForm1: construction, start layout with anchors, the About page and the start state.
#include "Unit1/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Unit1/AboutPage.h"
#include "Unit1/Anchors.h"
#include "Unit1/AppIcon.h"
#include "Unit1/Fonts.h"
#include "Unit1/Labels.h"
#include "Unit1/ProfilePage.h"

namespace {

// Accent colour used for the file-info label, the mark button, the one-file option and the
// word-list path.
const QColor kBlue(0, 0, 255);

// Window fonts are Tahoma sized in pixels; 11 is the window default, and the bold variants mark
// the main button and the two saving modes.
QFont Tahoma(int pixels, bool bold = false)
{
    return WindowFont("Tahoma", pixels, bold);
}

/// Gives `widget` the name `name` and returns it.
template <typename TWidget> TWidget *Named(TWidget *widget, const char *name)
{
    // Object names match the member names, so findChild can locate each widget by the name of its
    // member.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Three palette roles are set so the colour reaches whichever role the widget's style uses to draw
// its text, whether the widget is a label, a button or a check box.
void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace

TForm1::TForm1(IDialogs &dialogs, IClock &clock, TPump pump, QWidget *parent)
    : QWidget(parent), FDialogs(dialogs), FClock(clock), FPump(std::move(pump))
{
    // An empty pump is replaced here, so a run can always call FPump without checking;
    // processEvents keeps the window responsive between files.
    if (!FPump)
        FPump = [] { QCoreApplication::processEvents(); };
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kAppTitle));
    setWindowIcon(AppIcon());
    setFont(Tahoma(11));
    resize(772, 487);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    // The pages are built before SetTabOrder and ConnectHandlers because both dereference the
    // widget pointers these steps fill. FormCreate then sets the start state on controls that
    // already exist.
    BuildSettingsPage();
    BuildProfilePage();
    BuildAboutPage();
    SetTabOrder();
    ConnectHandlers();
    FormCreate();
    setWindowState(Qt::WindowMaximized);
}

TForm1::~TForm1() = default;

const std::string &TForm1::WordListPath() const
{
    return lbWordList->Path();
}

void TForm1::BuildSettingsPage()
{
    tabSettings = Named(new QWidget, "tabSettings");
    tabSettings->resize(764, 459);
    PageControl1->addTab(tabSettings, QStringLiteral("Ostrelle"));
    // Each TAnchors is given the same size its container was just set to. Place takes {left, top,
    // width, height} rectangles in that design space, together with the edges the widget keeps its
    // distance to.
    auto *page = new TAnchors(tabSettings, QSize(764, 459));
    BuildFileListArea(*page);
    BuildOptionsArea(*page);
}

void TForm1::BuildFileListArea(TAnchors &page)
{
    btnChoseText = Named(new QPushButton(QStringLiteral("Choose Text(s)"), tabSettings), "btnChoseText");
    page.Place(btnChoseText, {12, 12, 99, 23}, akLeft | akTop);
    lblDir = Named(new TClickLabel(tabSettings), "lblDir");
    lblDir->setCursor(Qt::PointingHandCursor);
    lblDir->setToolTip(QStringLiteral("Double click will open the folder"));
    page.Place(lblDir, {117, 17, 0, 13}, akLeft | akTop);
    ProgressBar1 = Named(new QProgressBar(tabSettings), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // The progress bar covers the spot where lblDir sits at x 117 and reaches the right edge. It
    // is hidden at start and raised below, so it lies over the folder label whenever it is shown.
    page.Place(ProgressBar1, {117, 14, 636, 20}, akLeft | akTop | akRight);
    clbFileList = Named(new QListWidget(tabSettings), "clbFileList");
    clbFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Anchored on all four sides, the list grows with the page in both directions, while the bar
    // below it and the options to its right keep to their edges.
    page.Place(clbFileList, {12, 40, 517, 361}, akLeft | akTop | akRight | akBottom);

    plSettings = Named(new QWidget(tabSettings), "plSettings");
    page.Place(plSettings, {3, 407, 526, 26}, akLeft | akRight | akBottom);
    plSettings->resize(526, 26);
    auto *bar = new TAnchors(plSettings, QSize(526, 26));
    edtFileFilter = Named(new QLineEdit(plSettings), "edtFileFilter");
    // Inside the bar the filter controls keep to the left and the selection buttons to the right,
    // and all of them keep their distance to the bottom.
    bar->Place(edtFileFilter, {9, 2, 121, 21}, akLeft | akBottom);
    btnFilter = Named(new QPushButton(QStringLiteral("Filter"), plSettings), "btnFilter");
    bar->Place(btnFilter, {136, 2, 75, 22}, akLeft | akBottom);
    lblFileInfo = Named(new QLabel(plSettings), "lblFileInfo");
    SetTextColour(lblFileInfo, kBlue);
    bar->Place(lblFileInfo, {226, 6, 0, 13}, akLeft | akBottom);
    btnSelAll = Named(new QPushButton(QStringLiteral("Select All"), plSettings), "btnSelAll");
    bar->Place(btnSelAll, {345, 2, 77, 23}, akRight | akBottom);
    btnClearSel = Named(new QPushButton(QStringLiteral("Clear Selection"), plSettings), "btnClearSel");
    bar->Place(btnClearSel, {433, 2, 93, 23}, akRight | akBottom);

    btnMark = Named(new QPushButton(QStringLiteral("Mark Now!"), tabSettings), "btnMark");
    btnMark->setFont(Tahoma(19, true));
    SetTextColour(btnMark, kBlue);
    page.Place(btnMark, {564, 372, 178, 61}, akRight | akBottom);
    // Raising the bar keeps it above any sibling that was created after it.
    ProgressBar1->raise();
}

void TForm1::BuildOptionsArea(TAnchors &page)
{
    plSettingEx = Named(new QWidget(tabSettings), "plSettingEx");
    plSettingEx->resize(226, 333);
    // The options column is anchored top and right, so it follows the right edge and keeps its
    // height while the file list widens.
    page.Place(plSettingEx, {535, 29, 226, 333}, akTop | akRight);
    auto *area = new TAnchors(plSettingEx, QSize(226, 333));
    GroupBox1 = Named(new QGroupBox(QStringLiteral(" Settings "), plSettingEx), "GroupBox1");
    GroupBox1->resize(209, 187);
    area->Place(GroupBox1, {8, 6, 209, 187}, akTop | akRight);
    auto *settings = new TAnchors(GroupBox1, QSize(209, 187));
    plSetting = Named(new QFrame(GroupBox1), "plSetting");
    plSetting->setFrameStyle(QFrame::Panel | QFrame::Raised);
    plSetting->resize(185, 130);
    settings->Place(plSetting, {12, 19, 185, 130}, akLeft | akTop);
    auto *options = new TAnchors(plSetting, QSize(185, 130));
    ckbOneFile = Named(new QCheckBox(QStringLiteral("Save Results as One File"), plSetting), "ckbOneFile");
    ckbOneFile->setFont(Tahoma(11, true));
    SetTextColour(ckbOneFile, kBlue);
    options->Place(ckbOneFile, {15, 10, 162, 17}, akLeft | akTop | akRight);
    cbxLineNo = Named(new QCheckBox(QStringLiteral("Include Line Numbers"), plSetting), "cbxLineNo");
    options->Place(cbxLineNo, {15, 33, 150, 17}, akLeft | akTop);
    cbxSenLen = Named(new QCheckBox(QStringLiteral("Include Line Length "), plSetting), "cbxSenLen");
    options->Place(cbxSenLen, {15, 56, 141, 17}, akLeft | akTop);
    cbxNewWordCount =
        Named(new QCheckBox(QStringLiteral("Include New Words per Line"), plSetting), "cbxNewWordCount");
    options->Place(cbxNewWordCount, {15, 79, 166, 17}, akLeft | akTop);
    cbxFileName = Named(new QCheckBox(QStringLiteral("Include File Name"), plSetting), "cbxFileName");
    options->Place(cbxFileName, {16, 102, 145, 17}, akLeft | akTop);
    // The index option belongs to the group box itself, not to the plSetting panel, so it sits
    // apart from the five output options.
    cbxAsIdx = Named(new QCheckBox(QStringLiteral("Save as  Index  File (.idx)"), GroupBox1), "cbxAsIdx");
    cbxAsIdx->setFont(Tahoma(11, true));
    settings->Place(cbxAsIdx, {28, 158, 165, 17}, akLeft | akTop);

    GroupBox2 = Named(new QGroupBox(QStringLiteral(" Choose WordList "), plSettingEx), "GroupBox2");
    GroupBox2->resize(209, 104);
    area->Place(GroupBox2, {8, 207, 209, 104}, akTop | akRight);
    auto *wordList = new TAnchors(GroupBox2, QSize(209, 104));
    lbWordList = Named(new TPathLabel(GroupBox2), "lbWordList");
    SetTextColour(lbWordList, kBlue);
    wordList->Place(lbWordList, {16, 32, 177, 15}, akLeft | akBottom);  // 12 high clips descenders
    btnWordList = Named(new QPushButton(QStringLiteral("Choose WordList"), GroupBox2), "btnWordList");
    wordList->Place(btnWordList, {46, 61, 113, 25}, akTop | akRight);
}

void TForm1::BuildProfilePage()
{
    // The profile page shares the window's IDialogs, so its boxes and save dialogs go through the
    // same implementation.
    tabProfile = Named(new TProfilePage(FDialogs), "tabProfile");
    PageControl1->addTab(tabProfile, QStringLiteral("Profile"));
}

void TForm1::BuildAboutPage()
{
    tabAbout = Named(new QWidget, "tabAbout");
    tabAbout->resize(764, 459);
    PageControl1->addTab(tabAbout, QStringLiteral("About"));
    FillAboutPage(tabAbout, *new TAnchors(tabAbout, QSize(764, 459)));
}

void TForm1::SetTabOrder()
{
    QWidget *const order[] = {btnChoseText, clbFileList,     btnFilter,   edtFileFilter, btnClearSel,
                              btnSelAll,    btnMark,         cbxAsIdx,    ckbOneFile,    cbxLineNo,
                              cbxSenLen,    cbxNewWordCount, cbxFileName, btnWordList};
    // Consecutive pairs are chained, so the 14 entries make 13 setTabOrder calls in the order
    // listed.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TForm1::ConnectHandlers()
{
    connect(btnChoseText, &QPushButton::clicked, this, &TForm1::btnChoseTextClick);
    // FSyncing is set while code changes the list widget. Without this check, the row and
    // check-state signals those changes fire would run the handlers as if the user had acted.
    connect(clbFileList, &QListWidget::currentRowChanged, this, [this] {
        if (!FSyncing)
            clbFileListClick();
    });
    connect(clbFileList, &QListWidget::itemClicked, this, &TForm1::clbFileListClick);
    // itemChanged passes the item, so its row is looked up before the check handler runs.
    connect(clbFileList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!FSyncing)
            clbFileListClickCheck(clbFileList->row(item));
    });
    connect(lblDir, &TClickLabel::clicked, this, &TForm1::lblDirClick);
    connect(edtFileFilter, &QLineEdit::textChanged, this, &TForm1::edtFileFilterChange);
    connect(edtFileFilter, &QLineEdit::returnPressed, this, &TForm1::edtFileFilterKeyPress);
    connect(btnFilter, &QPushButton::clicked, this, &TForm1::btnFilterClick);
    connect(btnSelAll, &QPushButton::clicked, this, &TForm1::btnSelAllClick);
    connect(btnClearSel, &QPushButton::clicked, this, &TForm1::btnClearSelClick);
    connect(btnWordList, &QPushButton::clicked, this, &TForm1::btnWordListClick);
    // The five output options share one handler; the index option has its own.
    for (QCheckBox *option : {ckbOneFile, cbxLineNo, cbxSenLen, cbxNewWordCount, cbxFileName})
        connect(option, &QCheckBox::clicked, this, &TForm1::OutputOptionClick);
    connect(cbxAsIdx, &QCheckBox::clicked, this, &TForm1::cbxAsIdxClick);
    connect(btnMark, &QPushButton::clicked, this, &TForm1::btnMarkClick);
}

void TForm1::FormCreate()
{
    // At start there is no folder and there are no counts. plSettingEx also holds the word-list
    // button, so disabling it leaves Choose Text(s) as the one button that works.
    lblDir->setText(QString());
    lblFileInfo->setText(QString());
    lblDir->setEnabled(false);
    plSettings->setEnabled(false);
    btnFilter->setEnabled(false);
    plSettingEx->setEnabled(false);
    btnMark->setEnabled(false);
    ProgressBar1->hide();
    PageControl1->setCurrentWidget(tabSettings);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!FRunning)
        return QWidget::closeEvent(event);
    FCloseRequested = true;  // the run closes the window once it has finished
    // Ignoring the event keeps the window open while the run goes on; FCloseRequested records that
    // a close was asked for.
    event->ignore();
}
