// Fixtures of the profile tests.
#include "ProfileTestSupport.h"

TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords)
{
    TSentInfo info;
    info.Sentence = sentence;
    info.SenLen = senLen;
    info.NewWordList = newWords;
    info.NewWordCount = newWords.empty() ? 0 : 1;
    for (char c : newWords)
        info.NewWordCount += c == '|';
    return info;
}
