// The About page's controls and its text.
#include "Unit1/AboutPage.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "Unit1/Anchors.h"
#include "Unit1/Fonts.h"
#include "Unit1/AppIcon.h"
#include "Unit1/Labels.h"

namespace {

// UTF-8 bytes, converted by AboutText; paragraphs are split by "\n\n", and the memo wraps long
// lines itself.
const char kAboutText[] =
    "Ostrelle 1.0 was programmed and designed by the Ostrelle developers.\n"
    "\n"
    "Ostrelle is a by-product of Tessaline, made for teachers of English. It finds the difficult "
    "words of texts against a base word list, which you load first with the \"Choose WordList\" "
    "button, and lists those words at the end of each sentence. By default the results are saved "
    "in the folder of each input file, with the extension \".mrk\". Descriptive statistics "
    "(sentence length, number of new words per sentence, file names) are included when the "
    "corresponding boxes of the Settings area are checked. Alternatively, the results can be "
    "saved as an index file (\".idx\"), the input database of Tessaline.\n"
    "\n"
    "If Ostrelle helps your work, please cite it as follows:\n"
    "The Ostrelle developers (2010). Ostrelle 1.0. Published by the Ostrelle project.\n"
    "\n"
    "Ostrelle is freeware. It is provided on an \"as is\" basis, without warranty of any kind, "
    "and its authors accept no liability for any damage resulting from its use.\n"
    "\n"
    "Please report problems through the project's issue tracker.";

// The colour goes into the WindowText role, which a QLabel paints its text with. The translucent
// background lets the page show through behind the raised text.
TRaisedLabel *VersionLabel(QWidget *page, const char *name, const QString &text, const QColor &colour)
{
    auto *label = new TRaisedLabel(text, page);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(WindowFont("Tahoma", 13, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

/// `width`, or more when the label's first line would not fit in it.
int WidthFor(const QLabel *label, int width)
{
    // Only the text before the first '\n' is measured, plus 4 pixels. If that line measures 170
    // pixels, the width becomes max(163, 174) = 174. If it measures 120, it stays 163. The date
    // label's trailing blank lines therefore never widen it.
    return std::max(width, label->fontMetrics().horizontalAdvance(label->text().section('\n', 0, 0)) + 4);
}

}  // namespace

QString AboutText()
{
    return QString::fromUtf8(kAboutText);
}

void FillAboutPage(QWidget *page, TAnchors &anchors)
{
    // The 32-pixel icon is centred in a 37×37 box, leaving a small margin on each side.
    auto *image = new QLabel(page);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DrawAppIcon(32));
    image->setAlignment(Qt::AlignCenter);
    anchors.Place(image, {8, 12, 37, 37}, akLeft | akTop);

    // Anchored on all four sides, the memo grows and shrinks with the page while the other
    // controls keep their distances.
    auto *memo = new QPlainTextEdit(AboutText(), page);
    memo->setObjectName(QStringLiteral("memoInfo"));
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFont(WindowFont("Arial", 15, false));
    QPalette palette = memo->palette();
    // Base is the memo's background and Text its glyph colour, set through the palette so the
    // read-only look keeps them.
    palette.setColor(QPalette::Base, QColor(250, 249, 250));
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    memo->setPalette(palette);
    anchors.Place(memo, {51, 21, 690, 380}, akLeft | akTop | akRight | akBottom);

    // Both labels are anchored left and bottom, so they follow the page's bottom edge. TAnchors
    // keeps an unstretched child's own width on resize, so the width from WidthFor lasts.
    auto *version = VersionLabel(page, "RzLabel4", QString::fromUtf8("Version：1.0.9"), QColor(255, 0, 0));
    anchors.Place(version, {15, 410, WidthFor(version, 97), 16}, akLeft | akBottom);
    auto *date =
        VersionLabel(page, "RzLabel3", QStringLiteral("Release Date: 2010-3-21\n\n "), QColor(0, 0, 255));
    // The 48-pixel height fits the three lines of the date text, the last two blank.
    anchors.Place(date, {15, 428, WidthFor(date, 163), 48}, akLeft | akBottom);
}
