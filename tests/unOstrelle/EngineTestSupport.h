// Shared fixtures of the engine tests: a temporary working directory entered for each test, a
// stand-in lemmatiser with call counters, and a peer into the engine. The file helpers and the
// message check come from tests/support.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/unOstrelle.h"

/// Whether anything exists under `path`.
bool PathExists(const std::string &path);

/// Stand-in lemmatiser: gives the base form from a table, or the word unchanged; counts its calls.
struct TFakeLemmatiser {
    static TLemmatiser Table();
    static void Reset(std::map<std::string, std::string> baseForms = {});
    static int Loads;
    static int Frees;
    static std::vector<std::string> Asked;  // every word handed to DeInflect, in order
};

/// Each test runs in a fresh temporary folder as its working directory, left and removed afterwards.
class TTempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The full path of `name` inside the temporary folder.
    std::string PathOf(const std::string &name) const { return FFolder->PathOf(name); }
    /// Messages the engine reported, in order.
    std::vector<std::string> Messages;
    TMessageSink Sink()
    {
        return [this](const std::string &m) { Messages.push_back(m); };
    }
    /// An engine over `words` as base list (one per line), the stand-in lemmatiser and an empty ignore list.
    std::unique_ptr<TOstrelle> MakeEngine(const std::string &wordListBytes,
                                          std::map<std::string, std::string> baseForms = {});

private:
    std::optional<TTempFolder> FFolder;
    std::optional<TWorkingFolder> FEntered;
};

/// Reaches the engine's sentence analysis, which is private to the engine.
struct TOstrelleTestPeer {
    /// Marks `sentence` as ProcessFile would, with the sentence record reset first.
    static TSentInfo Mark(TOstrelle &engine, const std::string &sentence);
    static const TStringList &Tokens(const TOstrelle &engine) { return engine.FAnalyser->Tokens(); }
    static int32_t Tokenize(TOstrelle &engine, const std::string &sentence)
    {
        return engine.FAnalyser->Tokenize(sentence);
    }
    /// Gives the engine's sentence analysis `shared` to remember verdicts in, as its threads do.
    static void ShareVerdicts(TOstrelle &engine, std::shared_ptr<TSharedVerdicts> shared)
    {
        engine.FAnalyser->ShareVerdicts(std::move(shared));
    }
    static const TMarkOptions &Options(const TOstrelle &engine) { return engine.FOptions; }
    static const THashedStringList &WordList(const TOstrelle &engine) { return *engine.FWordList; }
    static const THashedStringList &IgnoreList(const TOstrelle &engine) { return *engine.FIgnoreList; }
};
