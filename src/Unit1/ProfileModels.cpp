// The Profile tab's table models.
#include "Unit1/ProfileModels.h"

#include <QFont>
#include <algorithm>

#include "unProfile/Excerpt.h"
#include "unProfile/GlossaryNotes.h"
#include "unProfile/ProfileText.h"

namespace {

// Converts raw bytes through DisplayText, with `utf8` chosen per file, and then turns the UTF-8
// result into a QString.
QString Shown(std::string_view bytes, bool utf8)
{
    const std::string text = DisplayText(bytes, utf8);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString ShownName(std::string_view bytes)
{
    const std::string text = DisplayName(bytes);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The cut mark is converted to a QString once here, not once per cell.
const QString kShownCutMark = QString::fromUtf8(kCutMark.data(), qsizetype(kCutMark.size()));

/// The part `part` of `text` as shown, with the cut marks.
QString ShownPart(std::string_view text, const TExcerpt &part, bool utf8)
{
    // A cut mark is added on each side where the excerpt was cut: before, after, or both.
    return (part.CutBefore ? kShownCutMark : QString()) + Shown(part.Of(text), utf8) +
        (part.CutAfter ? kShownCutMark : QString());
}

/// A word as shown: cut when it is long.
QString ShownWord(std::string_view word, bool utf8)
{
    // WordExcerpt picks the part of the word to show, so a long word is shown cut with marks.
    return ShownPart(word, WordExcerpt(word, utf8), utf8);
}

/// The sentence as shown (ShowSentence: `firstAt` and `most` as it takes them), and the places of its new words
/// in it (`oneWord`: see NewWordSpans).
QString ShownSentence(std::string_view sentence, std::string_view newWords, bool oneWord, bool utf8,
                      size_t firstAt, size_t most, QList<QPoint> &spans)
{
    // ShowSentence gives the excerpt and the byte spans of the new words relative to that excerpt.
    // Each piece is converted on its own, so the spans can be measured in QString units of the
    // shown text and not in bytes. This matters because a multi-byte letter is one byte count in
    // the source but a different count once decoded, and because the leading cut mark shifts every
    // later start.
    TShownSentence part;
    ShowSentence(sentence, newWords, oneWord, utf8, firstAt, part, most);
    const std::string_view text = part.Part.Of(sentence);
    QString shown = part.Part.CutBefore ? kShownCutMark : QString();
    size_t at = 0;
    for (const TByteSpan &span : part.Spans) {
        shown += Shown(text.substr(at, span.Begin - at), utf8);
        const QString word = Shown(text.substr(span.Begin, span.End - span.Begin), utf8);
        // The x of the point is the word's start in `shown`, which already holds the cut mark and
        // earlier pieces, and the y is its length.
        spans.append(QPoint(int(shown.size()), int(word.size())));
        shown += word;
        at = span.End;
    }
    // The tail after the last new word is added, then the closing cut mark if the excerpt was cut
    // at its end.
    return shown + Shown(text.substr(at), utf8) + (part.Part.CutAfter ? kShownCutMark : QString());
}

QVariant Header(const QStringList &captions, int section, Qt::Orientation orientation, int role)
{
    // Only horizontal display captions within range are given; every other request gets an empty
    // QVariant, so the view keeps its default for vertical headers and other roles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= captions.size())
        return {};
    return captions[section];
}

QVariant RightAligned()
{
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
}

/// Sorts `order` by `less` on its elements, stable, in `order` direction.
template <typename TLess> void SortOrder(std::vector<uint32_t> &order, Qt::SortOrder direction, TLess less)
{
    // Descending order swaps the arguments of `less` rather than reversing an ascending result, so
    // entries that compare equal keep their previous relative order in both directions.
    if (direction == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return less(b, a); });
}

// The positions match CountColumn: 0 is the name, 1 to 4 are plain counts, 5 is coverage, and 6 to
// 9 are the four entries of ByNewCount.
const QStringList kFileColumns = {
    QStringLiteral("File"),
    QStringLiteral("Sentences"),
    QStringLiteral("Running words"),
    QStringLiteral("New-word tokens"),
    QStringLiteral("Distinct new words"),
    QStringLiteral("Coverage"),
    QStringLiteral("0 new"),
    QStringLiteral("1 new"),
    QStringLiteral("2 new"),
    QStringLiteral("3+ new"),
};
const QStringList kGlossaryColumns = {
    QStringLiteral("Word"),       QStringLiteral("Base form"), QStringLiteral("Occurrences"),
    QStringLiteral("Sentences"),  QStringLiteral("Files"),     QStringLiteral("First sentence"),
    QStringLiteral("File"),       QStringLiteral("Line"),      QStringLiteral("Part of speech"),
    QStringLiteral("Definition"),
};
/// The glossary's first two columns when it counts families.
const QStringList kFamilyColumns = {QStringLiteral("Family"), QStringLiteral("Members")};
/// The glossary's columns without definitions.
constexpr int kCountColumns = 8;
// The sentence table has four columns; column 2 carries the new-word spans for the delegate.
const QStringList kSentenceColumns = {
    QStringLiteral("File"),
    QStringLiteral("Line"),
    QStringLiteral("Sentence"),
    QStringLiteral("New words"),
};

/// The number in column `column` (1 to 9, Coverage as a fraction or -1) of the per-file table.
double CountColumn(const TProfileCounts &counts, int column)
{
    // Used both to display and to sort the per-file table, so the shown numbers and the sort order
    // always agree.
    switch (column) {
    case 1:
        return double(counts.Sentences);
    case 2:
        return double(counts.RunningWords);
    case 3:
        return double(counts.NewTokens);
    case 4:
        return double(counts.DistinctNew);
    case 5:
        // A file without coverage yields -1, so in an ascending sort it comes before every file
        // that has coverage.
        return Coverage(counts).value_or(-1.0);
    default:
        // Columns 6 to 9 map to ByNewCount[0] to [3]. The clamp keeps any other column inside the
        // array; column 0, for example, gives -6, which is clamped to 0.
        return double(counts.ByNewCount[size_t(std::clamp(column - 6, 0, 3))]);
    }
}

}  // namespace

// ---- per-file table

void TFilesModel::SetProfile(std::shared_ptr<const TProfile> profile)
{
    // Resets the order to the profile's file order. With a null profile FOrder stays empty and
    // rowCount gives 0.
    beginResetModel();
    FProfile = std::move(profile);
    FOrder.clear();
    for (size_t i = 0; FProfile && i < FProfile->Files.size(); ++i)
        FOrder.push_back(uint32_t(i));
    endResetModel();
}

int TFilesModel::rowCount(const QModelIndex &parent) const
{
    // One row per file plus the total row; zero rows when no profile is set.
    return parent.isValid() || !FProfile ? 0 : int(FOrder.size() + 1);
}

int TFilesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kFileColumns.size());
}

QVariant TFilesModel::data(const QModelIndex &index, int role) const
{
    if (!FProfile || !index.isValid())
        return {};
    // Any row past the file rows is the total row, so it stays last whatever FOrder holds.
    const bool total = size_t(index.row()) >= FOrder.size();
    const TFileProfile *file = total ? nullptr : &FProfile->Files[FOrder[size_t(index.row())]];
    const TProfileCounts &counts = total ? FProfile->Total : file->Counts;
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return total ? QStringLiteral("All files") : ShownName(file->Name);
        if (column == 5)
            return QString::fromStdString(CoverageText(counts));
        // Counts are printed with no decimals. Coverage is excluded here because it has its own
        // text in column 5.
        return QString::number(CountColumn(counts, column), 'f', 0);
    }
    // Only file rows get the full path as a tooltip; the total row has no file.
    if (role == Qt::ToolTipRole && column == 0 && file)
        return ShownName(file->Path);
    if (role == Qt::TextAlignmentRole && column > 0)
        return RightAligned();
    if (role == Qt::FontRole && total) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant TFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return Header(kFileColumns, section, orientation, role);
}

// Only FOrder is permuted, so the total row stays at the bottom. Sorting by name converts both
// names on every comparison and compares them letter case ignored.
void TFilesModel::sort(int column, Qt::SortOrder order)
{
    if (!FProfile)
        return;
    const auto &files = FProfile->Files;
    beginResetModel();
    if (column == 0)
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) {
            return ShownName(files[a].Name).compare(ShownName(files[b].Name), Qt::CaseInsensitive) < 0;
        });
    else
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) {
            return CountColumn(files[a].Counts, column) < CountColumn(files[b].Counts, column);
        });
    endResetModel();
}

// ---- glossary

void TGlossaryModel::SetProfile(std::shared_ptr<const TProfile> profile)
{
    // Rows are rebuilt inside the reset, because the row count and every shown text depend on the
    // profile.
    beginResetModel();
    FProfile = std::move(profile);
    MakeRows();
    endResetModel();
}

// The model does not own the table; it keeps only the pointer. Rows are rebuilt because family
// rows replace word rows.
void TGlossaryModel::ShowFamilies(const TFamilyTable *families)
{
    beginResetModel();
    FFamilies = families;
    MakeRows();
    endResetModel();
}

// Only the column count and the definition cells change, so no rows are rebuilt; the reset is
// still needed because columnCount changes.
void TGlossaryModel::ShowDefinitions(std::shared_ptr<const TDefinitionTable> definitions)
{
    beginResetModel();
    FDefinitions = std::move(definitions);
    endResetModel();
}

// Every per-row vector is cleared together, so all of them stay the same length as the number of
// rows. FFamilyText is emptied before FamilyRows fills it again. The order returns to the natural
// row order and the filter is applied afresh. Callers wrap this call in begin/endResetModel.
void TGlossaryModel::MakeRows()
{
    FWords.clear();
    FBaseForms.clear();
    FFileNames.clear();
    FOrder.clear();
    FFamilyRows.clear();
    FFamilyText.Clear();
    FRows = nullptr;
    if (FProfile) {
        for (const TFileProfile &file : FProfile->Files)
            FFileNames.push_back(ShownName(file.Name));
        if (FFamilies)
            FFamilyRows = FamilyRows(*FProfile, *FFamilies, FFamilyText);
        // FRows points into FFamilyRows or into the profile's glossary; it stays valid until the
        // next MakeRows or profile change.
        FRows = FFamilies ? FFamilyRows.data() : FProfile->Glossary.data();
        const size_t count = FFamilies ? FFamilyRows.size() : FProfile->Glossary.size();
        for (size_t i = 0; i < count; ++i) {
            const TGlossaryEntry &entry = FRows[i];
            // Whether a row is UTF-8 is decided by the file where its word was first met.
            FWords.push_back(ShownWord(entry.Word, FProfile->Utf8(entry.FirstFile)));
            FBaseForms.push_back(ShownWord(entry.BaseForm, FProfile->Utf8(entry.FirstFile)));
            FOrder.push_back(uint32_t(i));
        }
    }
    ApplyFilter();
}

std::optional<TDefinition> TGlossaryModel::DefinitionOf(uint32_t position) const
{
    if (!FDefinitions)
        return std::nullopt;
    const TGlossaryEntry &entry = FRows[position];
    // Family rows are looked up by headword alone, with an empty base form; word rows are looked
    // up by both word and base form.
    return FFamilies ? FDefinitions->Find(entry.Word, "") : FDefinitions->Find(entry.Word, entry.BaseForm);
}

void TGlossaryModel::SetFilter(const QString &text)
{
    beginResetModel();
    FFilter = text;
    ApplyFilter();
    endResetModel();
}

// Walks FOrder, so the shown rows keep the current sort order. An empty filter shows every row.
// Callers provide the model reset.
void TGlossaryModel::ApplyFilter()
{
    FShown.clear();
    for (uint32_t entry : FOrder)
        if (FFilter.isEmpty() || FWords[entry].contains(FFilter, Qt::CaseInsensitive) ||
            FBaseForms[entry].contains(FFilter, Qt::CaseInsensitive))
            FShown.push_back(entry);
}

int TGlossaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FShown.size());
}

int TGlossaryModel::columnCount(const QModelIndex &parent) const
{
    // Definitions add columns 8 (part of speech) and 9 (definition text) to the eight count
    // columns.
    return parent.isValid() ? 0 : FDefinitions ? int(kGlossaryColumns.size()) : kCountColumns;
}

QVariant TGlossaryModel::data(const QModelIndex &index, int role) const
{
    if (!FProfile || !index.isValid())
        return {};
    // The view row is mapped through FShown to a position in FRows, which also indexes FWords,
    // FBaseForms and the other per-row vectors.
    const uint32_t position = FShown[size_t(index.row())];
    const TGlossaryEntry &entry = FRows[position];
    const bool utf8 = FProfile->Utf8(entry.FirstFile);
    // The tooltip of every column, and the display of columns 8 and 9, come from the definition. A
    // row without a definition gives an empty value.
    if (role == Qt::ToolTipRole || (role == Qt::DisplayRole && index.column() >= kCountColumns)) {
        const std::optional<TDefinition> definition = DefinitionOf(position);
        if (!definition)
            return {};
        const QString pos = QLatin1String(PartOfSpeechAbbreviation(definition->Pos));
        const QString text = QString::fromUtf8(definition->Text.data(), qsizetype(definition->Text.size()));
        if (role == Qt::ToolTipRole)
            return pos + QLatin1Char(' ') + text;
        return index.column() == kCountColumns ? pos : text;
    }
    // Columns 2 to 4 and 7 onward are right-aligned; the sentence (5) and file (6) columns are
    // not.
    if (role == Qt::TextAlignmentRole && index.column() >= 2 && index.column() != 5 && index.column() != 6)
        return RightAligned();
    // Past this point only display text is served, plus the span list for the sentence column.
    if (role != Qt::DisplayRole && !(role == kNewWordSpansRole && index.column() == 5))
        return {};
    switch (index.column()) {
    case 0:
        return FWords[position];
    case 1:
        return FBaseForms[position];
    case 2:
        return QString::number(entry.Occurrences);
    case 3:
        return QString::number(entry.Sentences);
    case 4:
        return QString::number(entry.Files);
    case 5: {
        QList<QPoint> spans;
        // The sentence is built in the same way for its text and for its spans, so the span
        // positions always match the text the delegate draws.
        const QString sentence = ShownSentence(entry.FirstSentence, FirstWordOf(entry, FFamilies != nullptr),
                                               true, utf8, entry.FirstAt, entry.FirstShown, spans);
        return role == kNewWordSpansRole ? QVariant::fromValue(spans) : QVariant(sentence);
    }
    case 6:
        return FFileNames[entry.FirstFile];
    default:
        // Column 7 is the line number.
        return QString::number(entry.FirstLine);
    }
}

QVariant TGlossaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In family mode the first two captions become "Family" and "Members"; the other columns keep
    // the glossary captions.
    if (FFamilies && section < kFamilyColumns.size())
        return Header(kFamilyColumns, section, orientation, role);
    return Header(kGlossaryColumns, section, orientation, role);
}

void TGlossaryModel::sort(int column, Qt::SortOrder order)
{
    if (!FProfile)
        return;
    const TGlossaryEntry *glossary = FRows;
    // Builds a comparer over one of the per-row text vectors, comparing letter case ignored.
    auto byText = [](const std::vector<QString> &texts) {
        return
            [&texts](uint32_t a, uint32_t b) { return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0; };
    };
    beginResetModel();
    switch (column) {
    case 0:
        SortOrder(FOrder, order, byText(FWords));
        break;
    case 1:
        SortOrder(FOrder, order, byText(FBaseForms));
        break;
    case 2:
        SortOrder(FOrder, order,
                  [&](uint32_t a, uint32_t b) { return glossary[a].Occurrences < glossary[b].Occurrences; });
        break;
    case 3:
        SortOrder(FOrder, order,
                  [&](uint32_t a, uint32_t b) { return glossary[a].Sentences < glossary[b].Sentences; });
        break;
    case 4:
        SortOrder(FOrder, order,
                  [&](uint32_t a, uint32_t b) { return glossary[a].Files < glossary[b].Files; });
        break;
    case 5:
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) {
            // Words first met in one sentence share its text: not compared byte by byte.
            const std::string_view first = glossary[a].FirstSentence, second = glossary[b].FirstSentence;
            // Entries first met in the same sentence point at the same text. Identical pointers
            // are treated as equal without comparing bytes, so the stable sort keeps their prior
            // order; different pointers are compared by content.
            return first.data() != second.data() && first < second;
        });
        break;
    case 6:
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) {
            return FFileNames[glossary[a].FirstFile].compare(FFileNames[glossary[b].FirstFile],
                                                             Qt::CaseInsensitive) < 0;
        });
        break;
    case kCountColumns:
    case kCountColumns + 1: {
        // Keys are indexed by row position, like FRows. Rows without a definition keep an empty
        // key, so they come first in an ascending sort.
        std::vector<std::string> keys(FWords.size());
        for (uint32_t i = 0; i < keys.size(); ++i)
            if (const std::optional<TDefinition> definition = DefinitionOf(i))
                keys[i] = column == kCountColumns ? PartOfSpeechAbbreviation(definition->Pos)
                                                  : std::string(definition->Text);
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        break;
    }
    default:
        // Column 7 sorts by first file, then by line within that file.
        SortOrder(FOrder, order, [&](uint32_t a, uint32_t b) {
            return std::pair(glossary[a].FirstFile, glossary[a].FirstLine) <
                std::pair(glossary[b].FirstFile, glossary[b].FirstLine);
        });
    }
    // The filter is run again so that FShown follows the new FOrder.
    ApplyFilter();
    endResetModel();
}

// ---- sentences

void TSentencesModel::SetProfile(std::shared_ptr<const TProfile> profile)
{
    FProfile = std::move(profile);
    // Keeps the chosen class and shows the sentences of every file.
    Choose(-1, FClass);
}

void TSentencesModel::Choose(int file, size_t newCountClass)
{
    beginResetModel();
    // A class past the last is clamped to the last one, which holds the sentences with three or
    // more new words.
    FClass = std::min(newCountClass, kNewCountClasses - 1);
    FFirst = FLast = 0;
    if (FProfile) {
        const TSentenceStore &store = FProfile->Kept[FClass];
        // A negative file shows the whole store of the class; otherwise RangeOf gives that file's
        // [first, last) range within the store.
        if (file < 0)
            FLast = store.Size();
        else
            std::tie(FFirst, FLast) = store.RangeOf(uint32_t(file));
    }
    endResetModel();
}

int64_t TSentencesModel::LeftOut() const
{
    return FProfile ? FProfile->Kept[FClass].LeftOut() : 0;
}

int TSentencesModel::rowCount(const QModelIndex &parent) const
{
    // The row count is capped at INT32_MAX, because Qt counts rows with int.
    return parent.isValid() ? 0 : int(std::min<size_t>(FLast - FFirst, INT32_MAX));
}

int TSentencesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kSentenceColumns.size());
}

QVariant TSentencesModel::data(const QModelIndex &index, int role) const
{
    if (!FProfile || !index.isValid())
        return {};
    // Rows are offsets from FFirst within the chosen class's store.
    const TKeptSentence sentence = FProfile->Kept[FClass].At(FFirst + size_t(index.row()));
    const bool utf8 = FProfile->Utf8(sentence.File);
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return RightAligned();
    if (role != Qt::DisplayRole && !(role == kNewWordSpansRole && index.column() == 2))
        return {};
    switch (index.column()) {
    case 0:
        return ShownName(FProfile->Files[sentence.File].Name);
    case 1:
        return QString::number(sentence.Line);
    case 2: {
        QList<QPoint> spans;
        // The word-by-word split is used only for the one-new-word class. npos leaves it to
        // ShowSentence where to start, and kLongestShownSentence caps the length.
        const QString shown = ShownSentence(sentence.Sentence, sentence.NewWords, FClass == 1, utf8,
                                            std::string_view::npos, kLongestShownSentence, spans);
        return role == kNewWordSpansRole ? QVariant::fromValue(spans) : QVariant(shown);
    }
    default:
        // A sentence of one new word shows it whole, whatever "|" it holds (cut when it is long);
        // a long list of new words is shown cut too.
        return FClass == 1
            ? ShownWord(sentence.NewWords, utf8)
            : ShownPart(sentence.NewWords, SentenceExcerpt(sentence.NewWords, 0, 0, utf8), utf8)
                  .replace(QLatin1Char('|'), QStringLiteral(", "));
    }
}

QVariant TSentencesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return Header(kSentenceColumns, section, orientation, role);
}
