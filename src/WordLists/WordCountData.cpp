// Reading the frequency data (a JSON array of word counts) and a one-word-per-line dictionary.
#include <cctype>
#include <charconv>

#include "WordLists/GradedLists.h"

namespace {

/// Reads the one shape the data has: [ {"word": "...", "count": N}, ... ].
class TWordCountReader {
public:
    explicit TWordCountReader(const std::string &text) : FText(text) { }

    std::vector<TWordCount> ReadArray()
    {
        std::vector<TWordCount> counts;
        Expect('[');
        if (!Take(']')) {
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

private:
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
        while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos])))
            ++FPos;
    }
    bool Take(char c)
    {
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
        throw EWordCountFormat("word counts: " + what + " at byte " + std::to_string(FPos));
    }

    const std::string &FText;
    size_t FPos = 0;
};

}  // namespace

std::vector<TWordCount> ReadWordCounts(const std::string &json)
{
    return TWordCountReader(json).ReadArray();
}

TDictionary ReadDictionary(const std::string &text)
{
    TDictionary dictionary;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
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
