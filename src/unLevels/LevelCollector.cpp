// Collecting the level profile of a run.
#include <algorithm>

#include "unLevels/LevelCollector.h"
#include "unProfile/Profile.h"

// FFamilyFile starts with one entry per family of the set, each UINT32_MAX for "met in no file
// yet". The profile takes each level's name and family-list flag from the set, in level order, and
// Total gets one column per class.
TLevelCollector::TLevelCollector(std::shared_ptr<TLevelIndex> index)
    : FIndex(std::move(index)), FFamilyFile(FIndex->Set().Families(), UINT32_MAX)
{
    const TLevelSet &set = FIndex->Set();
    for (size_t level = 0; level < set.Size(); ++level) {
        FProfile.Names.push_back(set.Name(level));
        FProfile.FamilyLists.push_back(set.FamilyList(level));
    }
    FProfile.Total = TLevelTable(FProfile.Classes().Count());
}

// Does nothing before the first file begins. Otherwise it moves the current file's type counts to
// the end of FFileCounts, so FFileCounts[f] lines up with Files[f]. FCounts is then reset to empty
// for the next file.
void TLevelCollector::EndFile()
{
    if (FFile == UINT32_MAX)
        return;
    FFileCounts.push_back(std::move(FCounts));
    FCounts = {};
}

// EndFile must run first so the previous file's counts are stored before FFile moves on. The new
// file's number is the size of Files before the emplace; for example, the third file gets 2.
void TLevelCollector::BeginFile()
{
    EndFile();
    FFile = static_cast<uint32_t>(FProfile.Files.size());
    FProfile.Files.emplace_back(FProfile.Classes().Count());
}

// A sentence added before any BeginFile starts the first file itself.
void TLevelCollector::AddSentence(int64_t line, std::string_view sentence, TTextEncoding encoding)
{
    if (FFile == UINT32_MAX)
        BeginFile();
    const bool utf8 = encoding == TTextEncoding::Utf8;
    TLevelTable &file = FProfile.Files[FFile];
    TLevelTable &total = FProfile.Total;
    // The first sentences of the run are kept with where their words stand.
    const TLevelClasses classes = FProfile.Classes();
    // The pointer is used only inside this call, and nothing else appends to Text until the call
    // returns, so it stays valid while Split runs.
    TLevelSentence *kept = nullptr;
    if (FProfile.Text.size() < kLevelTextSentences)
        kept = &FProfile.Text.emplace_back(TLevelSentence{FFile, line, std::string(sentence), {}});
    else
        ++FProfile.TextLeftOut;
    // Spans are searched from the end of the last one found. In "the cat saw the dog", the second
    // "the" is then placed at its own occurrence, not at the first one.
    size_t cursor = 0;
    FIndex->Split(sentence, utf8, [&](std::string_view piece, uint32_t typeNumber) {
        const TLevelType &type = FIndex->Type(typeNumber);
        file.Tokens[type.Class] += type.Weight;
        if (kept != nullptr && type.Class != classes.Ignored() && type.Class != classes.NotChecked()) {
            size_t end;
            const size_t at = FindPieceWord(sentence, utf8, piece, cursor, end);
            if (at != std::string_view::npos) {
                kept->Spans.push_back(TLevelSpan{at, end, type.Class});
                cursor = end;
            }
        }
        if (typeNumber >= FTypeFile.size()) {
            // Split may create new types, so the table grows to at least Types(), or to double its
            // size when that is larger. New entries are UINT32_MAX, meaning "met in no file".
            FTypeFile.resize(std::max<size_t>(FIndex->Types(), FTypeFile.size() * 2), UINT32_MAX);
            FTypeSlot.resize(FTypeFile.size());
        }
        if (FTypeFile[typeNumber] == FFile) {
            FCounts[FTypeSlot[typeNumber]].second += type.Weight;
            return;
        }
        // First met in this file (and in the run, when met in no file before).
        if (FTypeFile[typeNumber] == UINT32_MAX)
            ++total.Types[type.Class];
        FTypeFile[typeNumber] = FFile;
        FTypeSlot[typeNumber] = static_cast<uint32_t>(FCounts.size());
        FCounts.emplace_back(typeNumber, type.Weight);
        ++file.Types[type.Class];
        // A Family of UINT32_MAX marks a type with no family; it counts only as a type. Families
        // follow the same first-in-file and first-in-run rules as types.
        if (type.Family == UINT32_MAX || FFamilyFile[type.Family] == FFile)
            return;
        if (FFamilyFile[type.Family] == UINT32_MAX)
            ++total.Families[type.Class];
        FFamilyFile[type.Family] = FFile;
        ++file.Families[type.Class];
    });
}

// Finish closes the last file. Total.Tokens is filled only here, as the sum of the files' tokens,
// because AddSentence adds tokens to the file tables alone.
std::shared_ptr<const TLevelProfile> TLevelCollector::Finish(const TProfile &profile)
{
    EndFile();
    TLevelProfile &levels = FProfile;
    const size_t classes = levels.Classes().Count();
    for (const TLevelTable &file : levels.Files)
        for (size_t c = 0; c < classes; ++c)
            levels.Total.Tokens[c] += file.Tokens[c];
    // The level of each glossary word, and the glossary row of each type that is a glossary word.
    std::vector<uint32_t> rowOfType(FIndex->Types(), UINT32_MAX);
    levels.GlossaryClasses.reserve(profile.Glossary.size());
    // A glossary word the index never met still gets a class, worked out by ClassOf without adding
    // a type. Only words the index knows get a row in rowOfType.
    for (size_t row = 0; row < profile.Glossary.size(); ++row) {
        const std::string_view word = profile.Glossary[row].Word;
        const uint32_t type = FIndex->FindType(word);
        levels.GlossaryClasses.push_back(type != UINT32_MAX ? FIndex->Type(type).Class
                                                            : FIndex->ClassOf(word));
        if (type != UINT32_MAX)
            rowOfType[type] = static_cast<uint32_t>(row);
    }
    // The files' marks: their glossary words in the glossary's order.
    std::vector<std::pair<size_t, int64_t>> rowCounts;
    // Each file's glossary-word counts are sorted by row so MarksOf sees them in glossary order.
    // The loop stops at the shorter of the two file lists.
    for (size_t f = 0; f < levels.Files.size() && f < profile.Files.size(); ++f) {
        rowCounts.clear();
        if (f < FFileCounts.size())
            for (const auto &[type, count] : FFileCounts[f])
                if (rowOfType[type] != UINT32_MAX)
                    rowCounts.emplace_back(rowOfType[type], count);
        std::sort(rowCounts.begin(), rowCounts.end());
        const TProfileCounts &counts = profile.Files[f].Counts;
        levels.FileMarks.push_back(
            MarksOf(counts.RunningWords, counts.RunningWords - counts.NewTokens, rowCounts));
    }
    levels.RunMarks = RunCoverageMarks(profile);

    // The base forms are dropped before the index is handed to the profile. The fields are then
    // reset so no state from this run remains.
    FIndex->DropBaseForms();
    levels.Index = std::move(FIndex);
    auto made = std::make_shared<const TLevelProfile>(std::move(levels));
    FProfile = TLevelProfile();
    FTypeFile.clear();
    FTypeSlot.clear();
    FFamilyFile.clear();
    FFileCounts.clear();
    FFile = UINT32_MAX;
    return made;
}
