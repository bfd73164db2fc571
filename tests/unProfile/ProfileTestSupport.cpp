// Fixtures of the profile tests.
#include "ProfileTestSupport.h"

TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords)
{
    TSentInfo info;
    info.Sentence = sentence;
    info.SenLen = senLen;
    info.NewWordList = newWords;
    // One word when the list is not empty, plus one for each "|" separator; "Zyx|zyx" gives 2 and
    // "" gives 0.
    info.NewWordCount = newWords.empty() ? 0 : 1;
    for (char c : newWords)
        info.NewWordCount += c == '|';
    return info;
}

TProfile ProfileOfCounts(int64_t running, const std::vector<std::pair<std::string, int>> &newWords)
{
    TProfileCollector collector;
    collector.BeginFile("/t/counts.txt");
    int64_t line = 0, used = 0;
    for (const auto &[word, count] : newWords)
        for (int i = 0; i < count; ++i) {
            // Each marked sentence counts as one running word, so `used` tallies the running words
            // spent on new words.
            collector.AddSentence(++line, Marked("Before " + word + " after.", 1, word));
            ++used;
        }
    // The leftover running words go into one unmarked sentence of that length; 100 running with 8
    // marked leaves 92. Nothing is added when no words are left over.
    if (running > used)
        collector.AddSentence(++line, Marked("The rest.", static_cast<int32_t>(running - used)));
    return collector.Finish(TRunInfo{"2026-12-14 10:00", "w.txt", 2, "0.5"});
}
