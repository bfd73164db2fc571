// Reading the definition table's records and choosing a word's definition among its parts of speech.
#include "unWordNet/DefinitionTable.h"

#include <algorithm>

#include "MyDLL/BaseForm.h"

namespace {

using mydll::TPartOfSpeech;

/// Room for a key and one byte more.
using TKeyBuffer = char[kMaxKeyLength + 1];

/// `text` lower-cased (A to Z only) into `buffer`; empty when too long.
std::string_view Lowered(std::string_view text, TKeyBuffer &buffer)
{
    if (text.size() > kMaxKeyLength)
        return {};
    for (size_t i = 0; i < text.size(); ++i)
        buffer[i] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    return std::string_view(buffer, text.size());
}

const unsigned char *BytesOf(std::string_view payload)
{
    return reinterpret_cast<const unsigned char *>(payload.data());
}

/// The parts of speech whose exception lists give `base` for the word whose payload is `payload`.
uint8_t IrregularReach(std::string_view payload, std::string_view base)
{
    const unsigned char *at = BytesOf(payload);
    const unsigned senses = *at++;
    for (unsigned i = 0; i < senses; ++i)
        at += 5 + ReadUnsigned(at + 3, 2);
    uint8_t mask = 0;
    const unsigned irregular = *at++;
    for (unsigned i = 0; i < irregular; ++i) {
        const std::string_view text(reinterpret_cast<const char *>(at + 2), at[1]);
        if (text == base)
            mask |= mydll::LemmaBit(static_cast<TPartOfSpeech>(at[0]));
        at += 2 + at[1];
    }
    return mask;
}

/// Whether `payload` is a whole definition record: every count within it, every part of speech known.
bool WellFormed(std::string_view payload)
{
    const unsigned char *at = BytesOf(payload);
    const unsigned char *const end = at + payload.size();
    if (at == end)
        return false;
    const unsigned senses = *at++;
    for (unsigned i = 0; i < senses; ++i) {
        if (end - at < 5 || at[0] >= mydll::kPartOfSpeechCount || end - at - 5 < ReadUnsigned(at + 3, 2))
            return false;
        at += 5 + ReadUnsigned(at + 3, 2);
    }
    if (at == end)
        return false;
    const unsigned irregular = *at++;
    for (unsigned i = 0; i < irregular; ++i) {
        if (end - at < 2 || at[0] >= mydll::kPartOfSpeechCount || end - at - 2 < at[1])
            return false;
        at += 2 + at[1];
    }
    return at == end;
}

/// `table` when every payload is a whole definition record; throws EKeyedTableError naming `path`.
TKeyedTable CheckedRecords(TKeyedTable table, const std::string &path)
{
    if (!table.EveryPayload(WellFormed))
        throw EKeyedTableError("cannot read definition table \"" + path + "\": not such a table, or damaged");
    return table;
}

}  // namespace

const char *PartOfSpeechAbbreviation(TPartOfSpeech pos)
{
    static const char *const kNames[] = {"n.", "v.", "adj.", "adv."};
    return kNames[static_cast<int>(pos)];
}

std::string DefinitionPayload(const TDefinitionRecord &record)
{
    std::string payload;
    AppendUnsigned(payload, static_cast<uint32_t>(record.Senses.size()), 1);
    for (const auto &sense : record.Senses) {
        AppendUnsigned(payload, static_cast<uint32_t>(sense.Pos), 1);
        AppendUnsigned(payload, std::min<uint32_t>(sense.Count, 0xFFFF), 2);
        const std::string text = sense.Text.substr(0, 0xFFFF);
        AppendUnsigned(payload, static_cast<uint32_t>(text.size()), 2);
        payload += text;
    }
    size_t irregular = 0;
    std::string bases;
    for (const auto &[pos, base] : record.IrregularBases)
        if (base.size() <= 255 && irregular < 255) {
            ++irregular;
            AppendUnsigned(bases, static_cast<uint32_t>(pos), 1);
            AppendUnsigned(bases, static_cast<uint32_t>(base.size()), 1);
            bases += base;
        }
    AppendUnsigned(payload, static_cast<uint32_t>(irregular), 1);
    return payload + bases;
}

TDefinitionTable TDefinitionTable::Load(const std::string &path)
{
    return TDefinitionTable(CheckedRecords(TKeyedTable::Load(path, kMagic, "definition table"), path));
}

TDefinitionTable TDefinitionTable::FromBytes(std::string bytes, const std::string &path)
{
    return TDefinitionTable(
        CheckedRecords(TKeyedTable::FromBytes(std::move(bytes), path, kMagic, "definition table"), path));
}

std::optional<TDefinition> TDefinitionTable::Find(std::string_view word, std::string_view baseForm) const
{
    TKeyBuffer wordBuffer, baseBuffer;
    const std::string_view lowerWord = Lowered(word, wordBuffer);
    const std::string_view base = Lowered(baseForm.empty() ? word : baseForm, baseBuffer);
    const std::optional<std::string_view> payload = FTable.Find(base);
    if (!payload || payload->empty())
        return std::nullopt;
    uint8_t allowed = 0;
    if (!lowerWord.empty() && lowerWord != base) {
        allowed = mydll::PartsOfSpeechReaching(lowerWord, base);
        if (const std::optional<std::string_view> form = FTable.Find(lowerWord))
            allowed |= IrregularReach(*form, base);
    }
    // The parts of speech that lead to the base form, where it has senses of one of them; else all.
    const unsigned char *at = BytesOf(*payload);
    const unsigned senses = at[0];
    uint8_t present = 0;
    for (unsigned i = 0, skip = 1; i < senses; ++i) {
        present |= mydll::LemmaBit(static_cast<TPartOfSpeech>(at[skip]));
        skip += 5 + ReadUnsigned(at + skip + 3, 2);
    }
    if ((allowed & present) == 0)
        allowed = 0x0F;
    std::optional<TDefinition> best;
    uint32_t bestCount = 0;
    ++at;
    for (unsigned i = 0; i < senses; ++i) {
        const auto pos = static_cast<TPartOfSpeech>(at[0]);
        const uint32_t count = ReadUnsigned(at + 1, 2);
        const uint32_t length = ReadUnsigned(at + 3, 2);
        // The senses lie in part-of-speech order, so the first of the highest count wins a tie.
        if ((allowed & mydll::LemmaBit(pos)) != 0 && (!best || count > bestCount)) {
            best = TDefinition{pos, std::string_view(reinterpret_cast<const char *>(at + 5), length)};
            bestCount = count;
        }
        at += 5 + length;
    }
    return best;
}
