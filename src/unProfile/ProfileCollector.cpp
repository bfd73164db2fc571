// Collecting the profile: counts per file and for the run, the glossary and the kept sentences.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <span>
#include <system_error>
#include <thread>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ByteHash.h"
#include "unOstrelle/PathParts.h"
#include "unProfile/Excerpt.h"
#include "unProfile/GlossaryOrder.h"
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

TProfileCollector::TBaseFormsOf
TProfileCollector::EachBaseForm(std::function<std::string(std::string_view lowered)> baseFormOf)
{
    return [baseFormOf = std::move(baseFormOf)](std::span<TBaseFormQuery> queries) {
        for (TBaseFormQuery &query : queries)
            query.Base = baseFormOf(query.Lower);
    };
}

TProfileCollector::TProfileCollector(TBaseFormsOf baseFormsOf, TSentenceKeeping keeping)
    : FBaseFormsOf(std::move(baseFormsOf)), FKeeping(keeping)
{
}

void TProfileCollector::BeginFile(const std::string &path)
{
    TFileProfile file;
    file.Path = path;
    file.Name = FileNamePart(path);
    FProfile.Files.push_back(std::move(file));
}

void TProfileCollector::AddSentence(int64_t line, const TMarkedSentence &sentence, TTextEncoding encoding)
{
    if (FProfile.Files.empty())
        BeginFile(std::string(sentence.FileName));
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
        CountWords(line, sentence);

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

TProfileCollector::TShortKey TProfileCollector::TShortKey::Of(std::string_view word)
{
    TShortKey key;
    if (word.size() > kInline) {
        key.Length = kLong;
        return key;
    }
    key.Length = static_cast<uint8_t>(word.size());
    std::memcpy(key.Upper, word.data(), word.size());
    // The key eight bytes at a time (its length byte, below 32, is no letter): ASCII letters a to
    // z become A to Z, as the upper-case table has them; a group with a byte above 127 goes
    // through the table.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const std::array<unsigned char, 256> &upperOf = AnsiUpperTable();
    for (size_t at = 0; at <= word.size(); at += 8) {
        uint64_t group;
        char *const bytes = reinterpret_cast<char *>(&key) + at;
        std::memcpy(&group, bytes, 8);
        if (group & kHighs) {
            for (size_t i = 0; i < 8; ++i)
                bytes[i] = static_cast<char>(upperOf[static_cast<unsigned char>(bytes[i])]);
            continue;
        }
        const uint64_t fromA = group + kOnes * (0x80 - 'a');  // high bit set from 'a' on
        const uint64_t pastZ = group + kOnes * (0x7F - 'z');  // high bit set past 'z'
        group ^= (fromA & ~pastZ & kHighs) >> 2;              // 0x20 off the lower-case letters
        std::memcpy(bytes, &group, 8);
    }
    return key;
}

uint64_t TProfileCollector::TShortKey::Hash(std::string_view upper) const
{
    return Length == kLong ? HashBytes(upper)
                           : HashBytes(std::string_view(reinterpret_cast<const char *>(this), 32));
}

void TProfileCollector::CountWords(int64_t line, const TMarkedSentence &sentence)
{
    TCountedSentence counted{FProfile.Total.Sentences - 1, line,
                             static_cast<uint32_t>(FProfile.Files.size() - 1), sentence.Sentence};
    // A word whose piece's number is known waits to be counted with others; any other is looked up
    // now, while its sentence is there to be kept as its first. Either way its count comes in order.
    // A sentence of one new word has the whole list for it, whatever "|" it holds. In any other the
    // list is split at each "|", and the numbers stand for the words only when it splits into one
    // word for each; a new word with a "|" of its own splits into more, and is then taken by its
    // letters alone.
    std::string_view list = sentence.NewWordList;
    const bool whole = sentence.NewWordCount == 1;
    const size_t parts = whole ? 1 : static_cast<size_t>(std::count(list.begin(), list.end(), '|')) + 1;
    const std::span<const uint32_t> slots =
        sentence.NewWordSlots.size() == parts ? sentence.NewWordSlots : std::span<const uint32_t>();
    for (size_t i = 0;; ++i) {
        const size_t end = whole ? std::string_view::npos : list.find('|');
        const uint32_t slot = i < slots.size() ? slots[i] : 0;
        if (slot != 0 && SlotKnown(slot)) {
            FPending.push_back(TPendingWord{counted.Index, counted.File, slot, 0});
        } else {
            const uint32_t position = LookUp(list.substr(0, end), counted);
            RememberSlot(slot, position);
            FPending.push_back(TPendingWord{counted.Index, counted.File, 0, position});
        }
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    if (FPending.size() >= kPendingWords)
        CountPending();
}

void TProfileCollector::CountPending()
{
    // The positions of the pieces' words are fetched together, then the counts they lead to.
    const uint32_t *const positionsBySlot = reinterpret_cast<const uint32_t *>(FPositionsBySlot.get());
    for (const TPendingWord &word : FPending)
        if (word.Slot != 0)
            __builtin_prefetch(positionsBySlot + word.Slot);
    for (TPendingWord &word : FPending) {
        if (word.Slot != 0)
            word.Position = positionsBySlot[word.Slot];
        __builtin_prefetch(&FTallies[word.Position]);
    }
    for (const TPendingWord &word : FPending) {
        TWordTally &tally = FTallies[word.Position];
        ++tally.Occurrences;
        if (tally.LastSentence != word.Sentence) {
            tally.LastSentence = word.Sentence;
            ++tally.Sentences;
        }
        if (tally.LastFile != word.File) {
            tally.LastFile = word.File;
            ++tally.Files;
            ++FProfile.Files[word.File].Counts.DistinctNew;
        }
    }
    FPending.clear();
}

uint32_t TProfileCollector::LookUp(std::string_view word, TCountedSentence &sentence)
{
    const TShortKey key = TShortKey::Of(word);
    std::string_view upper(key.Upper, key.Length);
    if (key.Length == TShortKey::kLong) {
        FUpper = AnsiUpperCase(word);
        upper = FUpper;
    }
    const uint64_t hash = key.Hash(upper);
    const uint32_t position = FIndex.Find(hash, [&](uint32_t at) {
        return FKeys[at] == key && (key.Length != TShortKey::kLong || FOrigins[at].Upper() == upper);
    });
    return position != TOpenIndex::kNone ? position : AddGlossaryWord(word, upper, hash, sentence);
}

void TProfileCollector::RememberSlot(uint32_t slot, uint32_t position)
{
    if (slot == 0)
        return;
    if (slot >= FSlotsKnown) {
        // Room for twice the numbers met so far; pieces are numbered by where a memo holds them,
        // so the room soon reaches the memo's size and stays.
        const size_t known = std::max<size_t>(size_t{1} << 16, std::bit_ceil(size_t{slot} + 1));
        TLargeBlock grown = NewLargeBlock(known * sizeof(uint32_t));
        PopulateForWriting(grown.get(), known * sizeof(uint32_t));
        if (FSlotsKnown > 0)
            std::memcpy(grown.get(), FPositionsBySlot.get(), FSlotsKnown * sizeof(uint32_t));
        FPositionsBySlot = std::move(grown);
        FSlotsSeen.resize(known / 64);
        FSlotsKnown = known;
    }
    reinterpret_cast<uint32_t *>(FPositionsBySlot.get())[slot] = position;
    FSlotsSeen[slot / 64] |= uint64_t{1} << (slot % 64);
}

uint32_t TProfileCollector::AddGlossaryWord(std::string_view word, std::string_view upper, uint64_t hash,
                                            TCountedSentence &sentence)
{
    const uint32_t position = static_cast<uint32_t>(FTallies.size());
    if (sentence.Kept == nullptr)
        sentence.Kept = FMemory.Add({sentence.Text});
    // Where the word stands, for the excerpt of a long sentence shown with it.
    size_t at = 0;
    if (sentence.WordsFrom != std::string_view::npos) {
        const size_t found = FindWholeWord(sentence.Text, word, sentence.WordsFrom);
        sentence.WordsFrom = found == std::string_view::npos ? found : found + word.size();
        at = found == std::string_view::npos ? 0 : found;
    }
    const bool holdsUpper = word.size() > TShortKey::kInline;
    FOrigins.push_back(TWordOrigin{FMemory.Add({word, holdsUpper ? upper : std::string_view()}),
                                   static_cast<uint32_t>(word.size()), static_cast<uint32_t>(at),
                                   sentence.Kept, static_cast<uint32_t>(sentence.Text.size()), sentence.File,
                                   sentence.Line});
    FTallies.emplace_back();
    TShortKey &key = FKeys.emplace_back();
    key.Length = upper.size() <= TShortKey::kInline ? static_cast<uint8_t>(upper.size()) : TShortKey::kLong;
    if (key.Length != TShortKey::kLong)
        std::memcpy(key.Upper, upper.data(), upper.size());
    FHashes.push_back(hash);
    FIndex.Insert(hash, position, [this](uint32_t p) { return FHashes[p]; });
    ++FProfile.Total.DistinctNew;
    AskBaseForms(false);
    return position;
}

std::string_view TProfileCollector::UpperOf(uint32_t position) const
{
    const TShortKey &key = FKeys[position];
    return key.Length == TShortKey::kLong ? FOrigins[position].Upper()
                                          : std::string_view(key.Upper, key.Length);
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

void TProfileCollector::AskBaseForms(bool all)
{
    // A batch of words at a time, their lower-case forms side by side in FLowered.
    while (FOrigins.size() - FBases.size() >= (all ? 1 : kBaseFormBatch)) {
        const size_t first = FBases.size();
        const size_t count = std::min(kBaseFormBatch, FOrigins.size() - first);
        if (!FBaseFormsOf) {
            for (size_t i = 0; i < count; ++i)
                FBases.emplace_back();
            continue;
        }
        // A word longer than any the lemmatiser knows is its own base form: it is not asked (nor
        // copied to be asked).
        const auto asked = [this](size_t position) { return FOrigins[position].Length <= kLongestShownWord; };
        FQueries.resize(kBaseFormBatch);
        size_t bytes = 0;
        for (size_t i = 0; i < count; ++i)
            bytes += asked(first + i) ? FOrigins[first + i].Length : 0;
        FLowered.resize(bytes);
        char *at = FLowered.data();
        for (size_t i = 0; i < count; ++i) {
            const std::string_view word = asked(first + i) ? FOrigins[first + i].Word() : std::string_view();
            for (size_t k = 0; k < word.size(); ++k)
                at[k] = word[k] >= 'A' && word[k] <= 'Z' ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
            FQueries[i].Lower = std::string_view(at, word.size());
            FQueries[i].Known = false;
            at += word.size();
        }
        const std::span<TBaseFormQuery> batch(FQueries.data(), count);
        FBaseFormsOf(batch);
        for (const TBaseFormQuery &query : batch)
            FBases.push_back(query.Base != query.Lower ? FMemory.Add(query.Base) : std::string_view());
    }
}

void TProfileCollector::Settle()
{
    if (FSettled)
        return;
    FSettled = true;
    CountPending();
    // By occurrences (most first), then by the upper-case form (which no two words share): sorted
    // by count and the form's first eight bytes, then the words equal in both by their whole forms.
    // The keys lie in the collector's arena, whose last block mostly has room for them.
    const size_t words = FTallies.size();
    AskBaseForms(true);
    // While the words are sorted, a thread of its own makes the sorted glossary's room, its pages
    // backed with one call (a page fault for each of its pages would cost more than the sort).
    TProfile &profile = FProfile;
    const auto prepare = [&] {
        profile.Glossary.reserve(words);
        PopulateForWriting(profile.Glossary.data(), words * sizeof(TGlossaryEntry));
    };
    std::exception_ptr prepareError;
    std::jthread preparer;  // joined however the sort ends
    try {
        preparer = std::jthread([&] {
            try {
                prepare();
            } catch (...) {
                prepareError = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
        prepare();
    }
    auto room = [this, words] {
        return std::span<TGlossaryOrderKey>(
            reinterpret_cast<TGlossaryOrderKey *>(
                FMemory.Allocate(words * sizeof(TGlossaryOrderKey), alignof(TGlossaryOrderKey))),
            words);
    };
    const std::span<TGlossaryOrderKey> order = room();
    for (size_t i = 0; i < words; ++i) {
        const auto position = static_cast<uint32_t>(i);
        ::new (&order[i])
            TGlossaryOrderKey(TGlossaryOrderKey::Of(FTallies[i].Occurrences, UpperOf(position), position));
    }
    SortByCountAndPrefix(order, room());
    for (size_t first = 0, last; first < words; first = last) {
        for (last = first + 1; last < words && order[last].Occurrences == order[first].Occurrences &&
             order[last].Prefix == order[first].Prefix;
             ++last) { }
        if (last - first > 1)
            std::sort(order.begin() + static_cast<ptrdiff_t>(first),
                      order.begin() + static_cast<ptrdiff_t>(last),
                      [this](const TGlossaryOrderKey &a, const TGlossaryOrderKey &b) {
                          return UpperOf(a.Position) < UpperOf(b.Position);
                      });
    }
    if (preparer.joinable())
        preparer.join();
    if (prepareError)
        std::rethrow_exception(prepareError);
    // How much of its first sentence each word shows: less when many words were first met in one
    // long sentence (their positions are side by side), so that the reports stay in proportion.
    std::vector<uint32_t> shownLengths(words);
    for (size_t first = 0, last; first < words; first = last) {
        for (last = first + 1; last < words && FOrigins[last].FirstSentence == FOrigins[first].FirstSentence;
             ++last) { }
        const TWordOrigin &origin = FOrigins[first];
        const std::string_view sentence(origin.FirstSentence, origin.FirstSentenceLength);
        const bool utf8 = profile.Utf8(origin.FirstFile);
        for (size_t i = first; i < last; ++i)
            shownLengths[i] =
                static_cast<uint32_t>(ExcerptLength(sentence, utf8, FOrigins[i].Length, last - first));
    }
    // The words are read in the glossary's order, far apart: those a few places on are fetched ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < words; ++i) {
        if (i + kAhead < words) {
            __builtin_prefetch(&FTallies[order[i + kAhead].Position]);
            __builtin_prefetch(&FOrigins[order[i + kAhead].Position]);
        }
        const TGlossaryOrderKey &key = order[i];
        const TWordTally &tally = FTallies[key.Position];
        const TWordOrigin &origin = FOrigins[key.Position];
        profile.Glossary.push_back(TGlossaryEntry{
            origin.Word(), FBases[key.Position], tally.Occurrences, tally.Sentences, tally.Files,
            origin.FirstFile, origin.FirstAt, origin.FirstLine,
            std::string_view(origin.FirstSentence, origin.FirstSentenceLength), shownLengths[key.Position]});
    }

    // The texts the glossary shows stay where they were collected: the profile takes the arena,
    // instead of copying them into fresh memory; the counts in it are no longer needed.
    profile.GlossaryText = std::move(FMemory);
    FMemory = TByteArena();
    FTallies = TChunkedArray<TWordTally>(FMemory);
    FKeys = TChunkedArray<TShortKey>(FMemory);
    FOrigins = TChunkedArray<TWordOrigin>(FMemory);
    FHashes = TChunkedArray<uint64_t>(FMemory);
    FBases = TChunkedArray<std::string_view>(FMemory);
    FIndex = TOpenIndex();
    FSlotsSeen.clear();
    FPositionsBySlot.reset();
    FSlotsKnown = 0;
}

TProfile TProfileCollector::Finish(TRunInfo run)
{
    Settle();
    TProfile profile = std::move(FProfile);
    profile.Run = std::move(run);
    FProfile = TProfile();
    FSettled = false;
    return profile;
}
