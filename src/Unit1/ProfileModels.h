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
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void ApplyFilter();

    std::shared_ptr<const TProfile> FProfile;
    std::vector<QString> FWords, FBaseForms, FFileNames;  // per glossary entry, as shown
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
