// The engine's seam to the lemmatiser: three C entry points, by default those of libMyDLL.so.
// Tests hand the engine a table of their own functions.
#pragma once

#include <string>
#include <string_view>

struct TLemmatiser {
    void (*Load)();
    void (*DeInflect)(const char *word, unsigned char *result);
    void (*Free)();

    /// The entry points of libMyDLL.so.
    static TLemmatiser Library();
};

/// Asks `lemmatiser` for the base form of `word` (already lower-cased) through the 68-byte buffer.
std::string BaseForm(const TLemmatiser &lemmatiser, std::string_view word);

/// Keeps the lemmatiser's tables loaded for its own lifetime: Load in the constructor, Free in the destructor.
class TLemmatiserSession {
public:
    explicit TLemmatiserSession(const TLemmatiser &lemmatiser) : FLemmatiser(lemmatiser)
    {
        FLemmatiser.Load();
    }
    ~TLemmatiserSession() { FLemmatiser.Free(); }
    TLemmatiserSession(const TLemmatiserSession &) = delete;
    TLemmatiserSession &operator=(const TLemmatiserSession &) = delete;
    /// The base form of `word` (already lower-cased).
    std::string BaseForm(std::string_view word) const { return ::BaseForm(FLemmatiser, word); }
    /// The entry points this session holds loaded.
    const TLemmatiser &EntryPoints() const { return FLemmatiser; }

private:
    TLemmatiser FLemmatiser;
};
