// The sentence relay: what it is given comes out on its thread in the same order, across batches.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "unProfile/SentenceRelay.h"

TEST(SentenceRelay, TellsEverythingInOrderOnItsOwnThreadAcrossManyBatches)
{
    // Runs twice: with allTexts false, the relay tells only the text of sentences that have new
    // words and gives the others' text empty.
    for (const bool allTexts : {false, true}) {
        SCOPED_TRACE(allTexts ? "all texts" : "texts of sentences with new words");
        std::vector<std::string> expected, seen;
        std::thread::id thread;
        {
            // Each callback writes one line; FileName is appended, but the expected lines end at
            // "|", so the file name given never comes out.
            TSentenceRelay relay(
                [&](const TMarkedSentence &s, size_t lineNo, TTextEncoding encoding) {
                    thread = std::this_thread::get_id();
                    seen.push_back(std::to_string(lineNo) +
                                   (encoding == TTextEncoding::Utf8 ? " u " : " 8 ") +
                                   std::to_string(s.SenLen) + "/" + std::to_string(s.NewWordCount) + " (" +
                                   std::string(s.NewWordList) + ") " + std::string(s.Sentence) + "|" +
                                   std::string(s.FileName));
                },
                [&](size_t next) { seen.push_back("between " + std::to_string(next)); }, allTexts);
            // Enough sentences, and one long enough, to fill several batches and the queue behind them.
            for (size_t i = 0; i < 50000; ++i) {
                // A Between mark comes before every 7000th sentence, at i = 0, 7000, … 49000,
                // eight marks in all, each told in order among the sentences.
                if (i % 7000 == 0) {
                    relay.Between(i / 7000);
                    expected.push_back("between " + std::to_string(i / 7000));
                }
                const bool hasNew = i % 3 == 0;
                // Sentence 12345 carries 600000 bytes, far longer than the others.
                const std::string text =
                    i == 12345 ? std::string(600000, 'x') : "Sentence " + std::to_string(i);
                const std::string words = hasNew ? "W" + std::to_string(i) + "|w" : "";
                TMarkedSentence sentence;
                sentence.Sentence = text;
                sentence.NewWordList = words;
                sentence.FileName = "dropped.txt";
                sentence.SenLen = static_cast<int32_t>(i % 11);
                sentence.NewWordCount = hasNew ? 2 : 0;
                // Line numbers start at 1, and odd i is UTF-8 while even i is 8-bit.
                relay.Add(sentence, i + 1, i % 2 ? TTextEncoding::Utf8 : TTextEncoding::EightBit);
                expected.push_back(std::to_string(i + 1) + (i % 2 ? " u " : " 8 ") + std::to_string(i % 11) +
                                   "/" + (hasNew ? "2" : "0") + " (" + words + ") " +
                                   (hasNew || allTexts ? text : "") + "|");
            }
            // After Wait, everything given so far has been told, so the counts already agree.
            relay.Wait();
            EXPECT_EQ(seen.size(), expected.size());
            // Given after Wait: told on before the relay is gone.
            relay.Between(99);
            expected.push_back("between 99");
        }
        // Compared once the relay is gone, so the "between 99" given after Wait must already be in
        // `seen`.
        EXPECT_EQ(seen, expected);
        // The callbacks ran on a thread other than the test's own.
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}
