// The one wrapper of the lemmatiser's 68-byte length-prefixed result buffer.
#include <cstring>

#include "unOstrelle/Lemmatiser.h"

std::string BaseForm(const TLemmatiser &lemmatiser, std::string_view word)
{
    constexpr size_t kBufferSize = 68;
    unsigned char result[kBufferSize] = {};
    char shortWord[256];
    // Words under 256 bytes are copied with their NUL into a stack buffer, so most lookups
    // allocate nothing; longer ones go through a temporary string.
    if (word.size() < sizeof shortWord) {
        std::memcpy(shortWord, word.data(), word.size());
        shortWord[word.size()] = '\0';
        lemmatiser.DeInflect(shortWord, result);
    } else {
        lemmatiser.DeInflect(std::string(word).c_str(), result);
    }
    // result[0] is the length prefix; capping it at 67 keeps the read from result + 1 inside the
    // 68 bytes, so a prefix of 200 yields 67 bytes.
    size_t length = result[0] < kBufferSize ? result[0] : kBufferSize - 1;
    return std::string(reinterpret_cast<const char *>(result + 1), length);
}
