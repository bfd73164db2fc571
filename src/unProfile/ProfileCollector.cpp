// Collecting the profile: counts per file and for the run, the glossary and the kept sentences.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/WordList.h"
#include "unProfile/ProfileCollector.h"
#include "unProfile/ProfileText.h"

const char *NewCountClassName(size_t newCountClass)
{
    static const char *const kNames[kNewCountClasses] = {"0", "1", "2", "3+"};
    return kNames[std::min(newCountClass, kNewCountClasses - 1)];
}

std::optional<double> Coverage(const TProfileCounts &counts)
{
    if (counts.RunningWords <= 0)
        return std::nullopt;
    return static_cast<double>(counts.RunningWords - counts.NewTokens) /
        static_cast<double>(counts.RunningWords);
}

std::string CoverageText(const TProfileCounts &counts)
{
    const std::optional<double> coverage = Coverage(counts);
    if (!coverage)
        return "\xE2\x80\x93";  // en dash
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", std::round(*coverage * 1000.0) / 10.0);
    return text;
}

TProfileCollector::TProfileCollector(TBaseFormOf baseFormOf, TSentenceKeeping keeping)
    : FBaseFormOf(std::move(baseFormOf)), FKeeping(keeping)
{
}

void TProfileCollector::BeginFile(const std::string &path)
{
    TFileProfile file;
    file.Path = path;
    file.Name = FileNamePart(path);
    FProfile.Files.push_back(std::move(file));
}

void TProfileCollector::AddSentence(int64_t line, const TSentInfo &sentence, TTextEncoding encoding)
{
    if (FProfile.Files.empty())
        BeginFile(sentence.FileName);
    TFileProfile &file = FProfile.Files.back();
    const uint32_t fileIndex = static_cast<uint32_t>(FProfile.Files.size() - 1);
    for (TProfileCounts *counts : {&file.Counts, &FProfile.Total}) {
        ++counts->Sentences;
        counts->RunningWords += sentence.SenLen;
        counts->NewTokens += sentence.NewWordCount;
        ++counts->ByNewCount[NewCountClass(sentence.NewWordCount)];
    }
    file.Utf8 = encoding == TTextEncoding::Utf8;

    if (sentence.NewWordCount > 0)
        HoldWords(line, sentence);

    const size_t newCountClass = NewCountClass(sentence.NewWordCount);
    TSentenceStore &store = FProfile.Kept[newCountClass];
    const bool keep = newCountClass == 1 ? store.Size() < FKeeping.MaxReadable : FKeeping.KeepOthers;
    if (!keep) {
        store.LeaveOut();
        return;
    }
    store.Add(fileIndex, line, sentence.Sentence, sentence.NewWordList);
    KeepWithinBudget();
}

bool TProfileCollector::SameWord(uint32_t position, std::string_view word) const
{
    const TWordTally &tally = FTallies[position];
    if (tally.Length != TWordTally::kLong)
        return tally.Length == word.size() && UpperEqual(std::string_view(tally.Upper, tally.Length), word);
    return UpperEqual(FOrigins[position].Upper(), word);
}

void TProfileCollector::HoldWords(int64_t line, const TSentInfo &sentence)
{
    const uint32_t at = static_cast<uint32_t>(FHeldSentences.size());
    FHeldSentences.push_back(THeldSentence{
        FProfile.Total.Sentences - 1, line, static_cast<uint32_t>(FProfile.Files.size() - 1),
        static_cast<uint32_t>(FHeldText.size()), static_cast<uint32_t>(sentence.Sentence.size()), nullptr});
    FHeldText += sentence.Sentence;
    std::string_view list = sentence.NewWordList;
    for (;;) {
        const size_t bar = list.find('|');
        const std::string_view word = list.substr(0, bar);
        FHeldWords.push_back(THeldWord{UpperHash(word), at, static_cast<uint32_t>(FHeldText.size()),
                                       static_cast<uint32_t>(word.size())});
        FHeldText += word;
        if (bar == std::string_view::npos)
            break;
        list.remove_prefix(bar + 1);
    }
    if (FHeldWords.size() >= kHeldWords)
        CountHeldWords();
}

void TProfileCollector::CountHeldWords()
{
    // The index slots of all held words are fetched together, then the counts they most likely
    // lead to, so that the cache misses of many words overlap.
    for (const THeldWord &word : FHeldWords)
        FIndex.Prefetch(word.Hash);
    for (const THeldWord &word : FHeldWords)
        if (const uint32_t likely = FIndex.Likely(word.Hash); likely != TOpenIndex::kNone)
            __builtin_prefetch(&FTallies[likely]);
    for (const THeldWord &word : FHeldWords)
        AddWord(std::string_view(FHeldText).substr(word.Begin, word.Length), word.Hash,
                FHeldSentences[word.Sentence]);
    FHeldWords.clear();
    FHeldSentences.clear();
    FHeldText.clear();
}

void TProfileCollector::AddWord(std::string_view word, uint64_t hash, THeldSentence &sentence)
{
    uint32_t position = FIndex.Find(hash, [&](uint32_t at) { return SameWord(at, word); });
    if (position == TOpenIndex::kNone)
        position = AddGlossaryWord(word, hash, sentence);
    TWordTally &tally = FTallies[position];
    ++tally.Occurrences;
    if (tally.LastSentence != sentence.Index) {
        tally.LastSentence = sentence.Index;
        ++tally.Sentences;
    }
    if (tally.LastFile != sentence.File) {
        tally.LastFile = sentence.File;
        ++tally.Files;
        ++FProfile.Files[sentence.File].Counts.DistinctNew;
    }
}

uint32_t TProfileCollector::AddGlossaryWord(std::string_view word, uint64_t hash, THeldSentence &sentence)
{
    const uint32_t position = static_cast<uint32_t>(FTallies.size());
    FUpper.assign(word);
    for (char &c : FUpper)
        c = static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
    std::string base;
    if (FBaseFormOf) {
        FLowered.assign(word);
        for (char &c : FLowered)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        base = FBaseFormOf(FLowered);
        if (base == FLowered)
            base.clear();
    }
    if (sentence.Kept == nullptr)
        sentence.Kept =
            FProfile.GlossaryText.Add({std::string_view(FHeldText).substr(sentence.Begin, sentence.Length)});
    FOrigins.push_back(TWordOrigin{FProfile.GlossaryText.Add({word, FUpper, base}),
                                   static_cast<uint32_t>(word.size()), static_cast<uint32_t>(base.size()),
                                   sentence.Kept, sentence.Length, sentence.File, sentence.Line});
    TWordTally &tally = FTallies.emplace_back();
    tally.Length = word.size() <= TWordTally::kInline ? static_cast<uint8_t>(word.size()) : TWordTally::kLong;
    if (tally.Length != TWordTally::kLong)
        std::memcpy(tally.Upper, FUpper.data(), FUpper.size());
    FIndex.Insert(hash, position, [this](uint32_t p) { return UpperHash(FOrigins[p].Upper()); });
    ++FProfile.Total.DistinctNew;
    return position;
}

void TProfileCollector::KeepWithinBudget()
{
    auto keptBytes = [this] {
        size_t bytes = 0;
        for (const TSentenceStore &store : FProfile.Kept)
            bytes += store.Bytes();
        return bytes;
    };
    for (size_t newCountClass : {0, 3, 2}) {
        if (keptBytes() <= FKeeping.BudgetBytes)
            return;
        FProfile.Kept[newCountClass].Drop();
    }
    if (keptBytes() > FKeeping.BudgetBytes)
        FKeeping.MaxReadable = FProfile.Kept[1].Size();
}

TProfile TProfileCollector::Finish(TRunInfo run)
{
    CountHeldWords();
    // By occurrences (most first), then by the word upper-cased, then by its spelling.
    std::vector<uint32_t> order(FTallies.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        if (FTallies[a].Occurrences != FTallies[b].Occurrences)
            return FTallies[a].Occurrences > FTallies[b].Occurrences;
        const TWordOrigin &x = FOrigins[a], &y = FOrigins[b];
        if (const int byUpper = x.Upper().compare(y.Upper()); byUpper != 0)
            return byUpper < 0;
        return x.Word() < y.Word();
    });
    TProfile profile = std::move(FProfile);
    profile.Run = std::move(run);
    profile.Glossary.reserve(order.size());
    for (uint32_t i : order) {
        const TWordTally &tally = FTallies[i];
        const TWordOrigin &origin = FOrigins[i];
        profile.Glossary.push_back(
            TGlossaryEntry{origin.Word(), origin.BaseForm(), tally.Occurrences, tally.Sentences, tally.Files,
                           origin.FirstFile, origin.FirstLine,
                           std::string_view(origin.FirstSentence, origin.FirstSentenceLength)});
    }

    FProfile = TProfile();
    std::deque<TWordTally>().swap(FTallies);
    std::deque<TWordOrigin>().swap(FOrigins);
    FIndex = TOpenIndex();
    return profile;
}
