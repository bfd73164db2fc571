// Table models of the Profile tab over one finished TProfile: the per-file table (the run's total
// always in the last row), the glossary (sortable by every column, filtered by a text) and the
// kept sentences of one file or of all, by number of new words. Texts are converted only for
// the rows shown, so a profile of a large corpus stays quick to show. Tested through
// tests/Unit1/tst_profile_page.cpp.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "unProfile/Profile.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyTable.h"

/// The role of the sentence column that gives the places of the new words: a QList<QPoint> of
/// (start, length) in the displayed text.
inline constexpr int kNewWordSpansRole = Qt::UserRole + 1;

class TFilesModel : public QAbstractTableModel {
public:
    void SetProfile(std::shared_ptr<const TProfile> profile);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    std::shared_ptr<const TProfile> FProfile;
    std::vector<uint32_t> FOrder;  // file indexes in shown order; the total row follows them
};

class TGlossaryModel : public QAbstractTableModel {
public:
    void SetProfile(std::shared_ptr<const TProfile> profile);
    /// Shows only the words whose word or base form holds `text`, letter case ignored.
    void SetFilter(const QString &text);
    /// Counts the words by family of `families` (one row per family: headword, members met), or
    /// word by word when null; the table must outlive the model or the next call.
    void ShowFamilies(const TFamilyTable *families);
    /// Shows each row's part of speech and definition from `definitions` in two more columns and as
    /// the row's tooltip; none when null.
    void ShowDefinitions(std::shared_ptr<const TDefinitionTable> definitions);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void ApplyFilter();
    /// Fills the rows, their shown texts and their order from the profile (counted by family or not).
    void MakeRows();
    /// The definition of row `position`, or nothing.
    std::optional<TDefinition> DefinitionOf(uint32_t position) const;

    std::shared_ptr<const TProfile> FProfile;
    const TFamilyTable *FFamilies = nullptr;
    std::shared_ptr<const TDefinitionTable> FDefinitions;
    std::vector<TGlossaryEntry> FFamilyRows;              // the rows by family, when counted so
    TByteArena FFamilyText;                               // their headwords and members
    const TGlossaryEntry *FRows = nullptr;                // the profile's glossary or FFamilyRows
    std::vector<QString> FWords, FBaseForms, FFileNames;  // per row, as shown
    std::vector<uint32_t> FOrder;                         // every entry, in sorted order
    std::vector<uint32_t> FShown;                         // the entries of FOrder that pass the filter
    QString FFilter;
};

class TSentencesModel : public QAbstractTableModel {
public:
    void SetProfile(std::shared_ptr<const TProfile> profile);
    /// Shows the kept sentences of `file` (-1: every file) with NewCountClass `newCountClass`.
    void Choose(int file, size_t newCountClass);
    /// Sentences of the chosen class that were not kept.
    int64_t LeftOut() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const TProfile> FProfile;
    size_t FClass = 1;
    size_t FFirst = 0, FLast = 0;  // the shown range of the class's store
};
