// Collecting the profile: counts per file and for the run, the glossary and the kept sentences.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ByteHash.h"
#include "unOstrelle/PathParts.h"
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
        CountNewWords(line, sentence);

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

bool TProfileCollector::SameWord(uint32_t position, std::string_view upper) const
{
    const TWordTally &tally = FTallies[position];
    if (tally.Length != TWordTally::kLong)
        return tally.Length == upper.size() && std::memcmp(tally.Upper, upper.data(), upper.size()) == 0;
    return FOrigins[position].Upper() == upper;
}

void TProfileCollector::CountNewWords(int64_t line, const TSentInfo &sentence)
{
    const int64_t sentenceIndex = FProfile.Total.Sentences - 1;
    const uint32_t fileIndex = static_cast<uint32_t>(FProfile.Files.size() - 1);
    const std::array<unsigned char, 256> &upperOf = AnsiUpperTable();
    const char *kept = nullptr;
    std::string_view list = sentence.NewWordList;
    for (;;) {
        const size_t bar = list.find('|');
        const std::string_view word = list.substr(0, bar);
        FUpper.assign(word);
        for (char &c : FUpper)
            c = static_cast<char>(upperOf[static_cast<unsigned char>(c)]);
        const uint64_t hash = HashBytes(FUpper);
        uint32_t position = FIndex.Find(hash, [this](uint32_t at) { return SameWord(at, FUpper); });
        if (position == TOpenIndex::kNone)
            position = AddGlossaryWord(word, FUpper, hash, line, sentence, kept);
        TWordTally &tally = FTallies[position];
        ++tally.Occurrences;
        if (tally.LastSentence != sentenceIndex) {
            tally.LastSentence = sentenceIndex;
            ++tally.Sentences;
        }
        if (tally.LastFile != fileIndex) {
            tally.LastFile = fileIndex;
            ++tally.Files;
            ++FProfile.Files[fileIndex].Counts.DistinctNew;
        }
        if (bar == std::string_view::npos)
            break;
        list.remove_prefix(bar + 1);
    }
}

uint32_t TProfileCollector::AddGlossaryWord(std::string_view word, std::string_view upper, uint64_t hash,
                                            int64_t line, const TSentInfo &sentence, const char *&kept)
{
    const uint32_t position = static_cast<uint32_t>(FTallies.size());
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
    if (kept == nullptr)
        kept = FProfile.GlossaryText.Add({sentence.Sentence});
    FOrigins.push_back(TWordOrigin{FProfile.GlossaryText.Add({word, upper, base}),
                                   static_cast<uint32_t>(word.size()), static_cast<uint32_t>(base.size()),
                                   kept, static_cast<uint32_t>(sentence.Sentence.size()),
                                   static_cast<uint32_t>(FProfile.Files.size() - 1), line});
    TWordTally &tally = FTallies.emplace_back();
    tally.Length =
        upper.size() <= TWordTally::kInline ? static_cast<uint8_t>(upper.size()) : TWordTally::kLong;
    if (tally.Length != TWordTally::kLong)
        std::memcpy(tally.Upper, upper.data(), upper.size());
    FIndex.Insert(hash, position, [this](uint32_t p) { return HashBytes(FOrigins[p].Upper()); });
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
    // By occurrences (most first), then by the upper-case form, then by the spelling. The first
    // eight bytes of the upper-case form, as one number, settle most ties without reading it.
    struct TOrderKey {
        int64_t Occurrences;
        uint64_t Prefix;
        uint32_t Position;
    };
    std::vector<TOrderKey> order(FTallies.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string_view upper = FOrigins[i].Upper();
        uint64_t prefix = 0;
        for (size_t k = 0; k < 8; ++k)
            prefix = prefix << 8 | (k < upper.size() ? static_cast<unsigned char>(upper[k]) : 0u);
        order[i] = TOrderKey{FTallies[i].Occurrences, prefix, static_cast<uint32_t>(i)};
    }
    std::sort(order.begin(), order.end(), [this](const TOrderKey &a, const TOrderKey &b) {
        if (a.Occurrences != b.Occurrences)
            return a.Occurrences > b.Occurrences;
        if (a.Prefix != b.Prefix)
            return a.Prefix < b.Prefix;
        const TWordOrigin &x = FOrigins[a.Position], &y = FOrigins[b.Position];
        if (const int byUpper = x.Upper().compare(y.Upper()); byUpper != 0)
            return byUpper < 0;
        return x.Word() < y.Word();
    });
    TProfile profile = std::move(FProfile);
    profile.Run = std::move(run);
    profile.Glossary.reserve(order.size());
    for (const TOrderKey &key : order) {
        const TWordTally &tally = FTallies[key.Position];
        const TWordOrigin &origin = FOrigins[key.Position];
        profile.Glossary.push_back(
            TGlossaryEntry{origin.Word(), origin.BaseForm(), tally.Occurrences, tally.Sentences, tally.Files,
                           origin.FirstFile, origin.FirstLine,
                           std::string_view(origin.FirstSentence, origin.FirstSentenceLength)});
    }

    FProfile = TProfile();
    FTallies = {};
    FOrigins = {};
    FIndex = TOpenIndex();
    return profile;
}
