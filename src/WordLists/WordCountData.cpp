// Reading the data the lists are made from: the frequency data (a JSON array of word counts),
// the spelling variants (a JSON object), a one-word-per-line dictionary and WordNet's data files.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "WordLists/GradedLists.h"

namespace {

/// Reads the two shapes the data has: [ {"word": "...", "count": N}, ... ] and { "...": "...", ... }.
class TWordCountReader {
public:
    /// `what` names the data in messages.
    TWordCountReader(const std::string &text, std::string what) : FText(text), FWhat(std::move(what)) { }

    // An empty array "[]" gives no entries; any text other than blanks after the closing bracket
    // fails.
    std::vector<TWordCount> ReadArray()
    {
        std::vector<TWordCount> counts;
        Expect('[');
        if (!Take(']')) {
            // At least one object follows a non-empty opening, so a trailing comma as in
            // "[{...},]" fails when ReadObject expects '{'.
            do
                counts.push_back(ReadObject());
            while (Take(','));
            Expect(']');
        }
        SkipBlanks();
        if (FPos != FText.size())
            Fail("text after the array");
        return counts;
    }

    // Pairs keep their order, and repeated keys are all kept.
    TSpellingVariants ReadStringPairs()
    {
        TSpellingVariants pairs;
        Expect('{');
        if (!Take('}')) {
            do {
                std::string key = ReadString();
                Expect(':');
                pairs.emplace_back(std::move(key), ReadString());
            } while (Take(','));
            Expect('}');
        }
        SkipBlanks();
        if (FPos != FText.size())
            Fail("text after the object");
        return pairs;
    }

private:
    // An empty object "{}" fails because a key string is required; a repeated key overwrites the
    // earlier value, and any key other than "word" or "count" fails.
    TWordCount ReadObject()
    {
        TWordCount entry;
        bool haveWord = false, haveCount = false;
        Expect('{');
        do {
            const std::string key = ReadString();
            Expect(':');
            if (key == "word") {
                entry.Word = ReadString();
                haveWord = true;
            } else if (key == "count") {
                entry.Count = ReadCount();
                haveCount = true;
            } else
                Fail("unknown key \"" + key + "\"");
        } while (Take(','));
        Expect('}');
        if (!haveWord || !haveCount)
            Fail("an entry without word or count");
        return entry;
    }

    // Expect skips blanks before the quote, but blanks inside are kept; the value runs to the next
    // quote byte, so any backslash fails instead of being read as an escape.
    std::string ReadString()
    {
        Expect('"');
        const size_t end = FText.find('"', FPos);
        if (end == std::string::npos)
            Fail("unterminated string");
        std::string value = FText.substr(FPos, end - FPos);
        if (value.find('\\') != std::string::npos)
            Fail("escape in a string");
        FPos = end + 1;
        return value;
    }

    // from_chars accepts a leading minus, hence the sign test; a number too large for int64_t
    // gives an error and fails. For "  42," the blanks are skipped, 42 is read and FPos stops at
    // the comma; "1.5" reads 1 and the following Expect fails on the point.
    int64_t ReadCount()
    {
        SkipBlanks();
        int64_t value = 0;
        const auto [end, error] = std::from_chars(FText.data() + FPos, FText.data() + FText.size(), value);
        if (error != std::errc() || value < 0)
            Fail("a count that is not a whole number");
        FPos = end - FText.data();
        return value;
    }

    void SkipBlanks()
    {
        // The cast to unsigned char keeps bytes above 127 valid arguments for isspace.
        while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos])))
            ++FPos;
    }
    bool Take(char c)
    {
        // The position moves only when the character matches.
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }
    void Expect(char c)
    {
        if (!Take(c))
            Fail(std::string("expected '") + c + "'");
    }
    [[noreturn]] void Fail(const std::string &what) const
    {
        // The message names the data and the byte offset where reading stopped.
        throw EWordCountFormat(FWhat + ": " + what + " at byte " + std::to_string(FPos));
    }

    // A reference: the reader must not outlive the text it was given.
    const std::string &FText;
    const std::string FWhat;
    size_t FPos = 0;
};

}  // namespace

std::vector<TWordCount> ReadWordCounts(const std::string &json)
{
    return TWordCountReader(json, "word counts").ReadArray();
}

TSpellingVariants ReadSpellingVariants(const std::string &json)
{
    return TWordCountReader(json, "spelling variants").ReadStringPairs();
}

std::unordered_set<std::string> ReadCapitalisedVocabulary(const std::string &adjectives,
                                                          const std::string &nouns)
{
    constexpr std::string_view kNounOfTime = "28";  // WordNet's lexicographer file noun.time
    std::unordered_set<std::string> words;
    for (const std::string *data : {&adjectives, &nouns}) {
        std::istringstream lines(*data);
        std::string line;
        while (std::getline(lines, line)) {
            // offset lex_filenum ss_type w_cnt (word lex_id)... ; the licence lines begin with blanks.
            std::istringstream fields(line);
            std::string offset, lexFile, type, count;
            // Lines that are empty, begin with a blank, or have fewer than four fields are
            // skipped.
            if (line.empty() || line[0] == ' ' || !(fields >> offset >> lexFile >> type >> count))
                continue;
            // Types "a" and "s" are both taken as adjectives; of nouns, only those of the
            // noun-of-time file are read.
            const bool adjective = type == "a" || type == "s";
            if (!adjective && !(type == "n" && lexFile == kNounOfTime))
                continue;
            // The word count field is read in base 16: "0a" gives ten pairs.
            const unsigned long wordCount = std::stoul(count, nullptr, 16);
            std::string word, lexId;
            // The loop also stops when the line runs out of word and lex_id pairs.
            for (unsigned long i = 0; i < wordCount && fields >> word >> lexId; ++i) {
                word = word.substr(0, word.find('('));  // an adjective's position marker, "(a)" or "(p)"
                // Only one capital followed by lower-case letters counts: "Friday" gives "friday",
                // while "USA", "A" and "New_York" are left out.
                const bool capitalised = word.size() > 1 && word[0] >= 'A' && word[0] <= 'Z' &&
                    std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
                if (capitalised)
                    words.insert(static_cast<char>(word[0] - 'A' + 'a') + word.substr(1));
            }
        }
    }
    return words;
}

// Each line is one entry; a word with a capital anywhere goes, lower-cased, to Proper, so "iPod"
// becomes "ipod" there, and "Bill" and "bill" put "bill" in both sets.
TDictionary ReadDictionary(const std::string &text)
{
    TDictionary dictionary;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        // The last line needs no newline: the search then ends at the text's size.
        start = end + 1;
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        if (word.empty() || word.find('\'') != std::string::npos)
            continue;
        std::string lower = word;
        bool capital = false;
        for (char &c : lower)
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
                capital = true;
            }
        (capital ? dictionary.Proper : dictionary.Common).insert(lower);
    }
    return dictionary;
}
