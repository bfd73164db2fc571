// Definitions for the glossary's rows, and the glossary grouped by word family.
#include "unProfile/GlossaryNotes.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

// In a family's row BaseForm lists the members first met first, joined by ", ", so the text before
// the first ", " is that member; with one member find gives npos and the whole list is taken.
std::string_view FirstWordOf(const TGlossaryEntry &row, bool families)
{
    return families ? row.BaseForm.substr(0, row.BaseForm.find(", ")) : row.Word;
}

std::string_view TProfile::FirstWordOf(size_t row) const
{
    return ::FirstWordOf(Glossary[row], Families);
}

// Definitions ends with exactly one entry per glossary row, in row order. In a family's row only
// the headword is looked up, with no base form.
void AddDefinitions(TProfile &profile, std::shared_ptr<const TDefinitionTable> table)
{
    profile.Definitions.clear();
    profile.Definitions.reserve(profile.Glossary.size());
    for (const TGlossaryEntry &entry : profile.Glossary)
        profile.Definitions.push_back(profile.Families ? table->Find(entry.Word, "")
                                                       : table->Find(entry.Word, entry.BaseForm));
    // Moved only after the loop, which still reads `table`.
    profile.DefinitionTable = std::move(table);
}

std::vector<TGlossaryEntry> FamilyRows(const TProfile &profile, const TFamilyTable &families,
                                       TByteArena &text)
{
    struct TFamily {
        std::string Head;
        std::vector<const TGlossaryEntry *> Members;
    };
    std::vector<TFamily> found;
    // Maps each lowercased head to its family's index in `found`, which keeps families in the
    // order their first member appears in the glossary.
    std::map<std::string, size_t, std::less<>> byHead;
    for (const TGlossaryEntry &entry : profile.Glossary) {
        std::string base(entry.BaseForm.empty() ? entry.Word : entry.BaseForm);
        for (char &c : base)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const std::string head(families.Head(base));
        // A head seen before is not added again; `at` then points at its existing index.
        const auto [at, added] = byHead.emplace(head, found.size());
        if (added)
            found.push_back({head, {}});
        found[at->second].Members.push_back(&entry);
    }
    const auto firstMet = [](const TGlossaryEntry *a, const TGlossaryEntry *b) {
        return std::tie(a->FirstFile, a->FirstLine) < std::tie(b->FirstFile, b->FirstLine);
    };
    std::vector<TGlossaryEntry> rows;
    rows.reserve(found.size());
    for (TFamily &family : found) {
        // By file, then line; members with equal places keep glossary order.
        std::stable_sort(family.Members.begin(), family.Members.end(), firstMet);
        const TGlossaryEntry &first = *family.Members.front();
        // The row starts as a copy of the member met first, so its first sentence, file and line
        // are that member's.
        TGlossaryEntry row = first;
        // A family of its own keeps its word's spelling where its headword is the word itself (Tom).
        std::string spelled(first.Word);
        for (char &c : spelled)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // "Tom" lowercases to "tom"; if that equals the head, the spelling "Tom" stays. Otherwise
        // the head is copied into the arena, since `family.Head` dies with `found`.
        row.Word = spelled == family.Head ? first.Word : text.Add(family.Head);
        std::string members;
        row.Occurrences = row.Sentences = row.Files = 0;
        for (const TGlossaryEntry *member : family.Members) {
            members += (members.empty() ? "" : ", ") + std::string(member->Word);
            row.Occurrences += member->Occurrences;
            row.Sentences += member->Sentences;
            // The maximum rather than the sum, because members may appear in the same files.
            row.Files = std::max(row.Files, member->Files);
        }
        row.BaseForm = text.Add(members);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TGlossaryEntry &a, const TGlossaryEntry &b) {
        return a.Occurrences != b.Occurrences ? a.Occurrences > b.Occurrences : a.Word < b.Word;
    });
    return rows;
}

void GroupByFamily(TProfile &profile, const TFamilyTable &families)
{
    // Rows already grouped are not grouped again.
    if (profile.Families)
        return;
    const std::vector<TGlossaryEntry> rows = FamilyRows(profile, families, profile.GlossaryText);
    profile.Glossary.assign(rows.begin(), rows.end());
    profile.Families = true;
    // Looked up again, since the rows changed.
    if (profile.DefinitionTable)
        AddDefinitions(profile, profile.DefinitionTable);
}
