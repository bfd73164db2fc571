// TOstrelle: the marking engine. Holds the base word list and the ignore list, marks the
// sentences of input files with their new words and writes mark or index records.
// Free of any user interface: messages that are shown and survived go to a sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unOstrelle/Lemmatiser.h"
#include "unOstrelle/MarkTypes.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/StringList.h"

class TBlockMarker;
class THashedStringList;
class TRecordList;
class TResultStream;
class TSentenceAnalyser;
struct TSharedVerdicts;

class TOstrelle {
public:
    /// Loads the lemmatiser, creates the ignore-list file empty when missing and reads both lists.
    /// A list that cannot be read is reported through `onMessage` and left empty. Raises when the
    /// ignore-list file cannot be created; the lemmatiser is then freed again. `encoding` decides
    /// how the word lists and every input are taken.
    TOstrelle(const std::string &wordListPath, const std::string &ignoreListName, TMessageSink onMessage,
              const TLemmatiser &lemmatiser = TLemmatiser::Library(),
              TEncodingChoice encoding = TEncodingChoice::Auto);
    virtual ~TOstrelle();
    TOstrelle(const TOstrelle &) = delete;
    TOstrelle &operator=(const TOstrelle &) = delete;

    /// Copies all twelve option bytes.
    void SetOptions(TMarkOptions options);
    /// Marks every sentence line of the file and appends one record per line to the results.
    /// Raises the open error when the file cannot be read.
    void ProcessFile(const std::string &path);
    /// Numbers the held records when LineNo is on and writes them to `fileName`, replacing it only
    /// when every byte was written. A failure is reported through the sink; nothing raises.
    /// False when the file could not be written; a name that is empty once trimmed writes nothing.
    /// When the records stream to `fileName`, only finishes that file.
    bool SaveResults(const std::string &fileName);
    /// Lets ProcessFile write its records to `fileName` as they are made (numbered across inputs
    /// when LineNo is on) instead of holding them; the file itself is replaced only by
    /// SaveResults(fileName), and stays untouched when the engine is released or ClearResults is
    /// called first. False, with the records held as before, when `fileName` is empty once trimmed
    /// or no temporary file can be made beside it (SaveResults then reports the failure).
    bool StreamResultsTo(const std::string &fileName);
    /// Empties the held results and drops a stream of them that SaveResults has not finished.
    void ClearResults();
    /// Lets `observer` see every sentence that ProcessFile marks from now on (none when empty), on
    /// the thread that calls ProcessFile, in record order.
    void SetSentenceObserver(TSentenceObserver observer);
    /// A copy of the records held since construction or the last ClearResults (none of those
    /// written to a stream).
    TStringList Results() const;
    /// How many records were made since construction or the last ClearResults: held, or written
    /// to the file they stream to.
    size_t ResultCount() const;
    /// Numbers the held records when LineNo is on and writes them to the open descriptor `fd`.
    /// False when not every byte could be written; nothing raises.
    bool WriteResults(int fd);
    /// Lets ProcessFile mark on `jobs` threads (more than one): threads that live until the engine
    /// is released or the jobs, options or observer change, each with its own sentence analysis,
    /// sharing the word lists, the lemmatiser and the verdicts on the pieces they have seen. A file
    /// is cut at line ends into blocks of about `blockBytes` bytes that the threads mark at once;
    /// the blocks' records are appended in order.
    /// Records, messages and errors are those of marking on one thread.
    void SetJobs(unsigned jobs, size_t blockBytes = kDefaultBlockBytes);
    /// The files that ProcessFile will be asked to mark next, in this order. With more than one job
    /// those that are plain files are read and marked ahead, a few blocks' worth, while ProcessFile
    /// takes the records of the earlier ones; nothing of them reaches the results or the sentence
    /// observer before ProcessFile is called for them, and a file that cannot be read raises only
    /// then. ProcessFile called for another file forgets them. The memo of piece verdicts (of the
    /// threads, or of the one sentence analysis) is made for the size of these files, at once.
    void ExpectInputs(std::vector<std::string> paths);
    static constexpr size_t kDefaultBlockBytes = size_t{1} << 18;
    /// The base forms that the marking of the expected inputs finds, to be looked up from any
    /// thread, also once the engine is gone; empty before ExpectInputs.
    TKnownBaseForms KnownBaseForms() const;
    /// The encoding of the input marked last (decided when it was read).
    TTextEncoding FileEncoding() const { return FEncoding; }

private:
    friend struct TOstrelleTestPeer;  // tests reach the sentence analysis directly

    /// The threads that mark with more than one job, started when first needed; their shared
    /// memos are then sized for inputs of `inputBytes` bytes (0: not known).
    TBlockMarker &BlockMarker(uint64_t inputBytes = 0);
    /// Reads one word list; a failure is reported as "Can't load ..." and leaves the list empty.
    void LoadList(std::shared_ptr<const THashedStringList> &list, const std::string &path);
    /// Puts "N.", TAB in front of every held record when the LineNo option is on.
    void NumberResults();

    TMessageSink FOnMessage;
    TEncodingChoice FEncodingChoice;
    TTextEncoding FEncoding = TTextEncoding::EightBit;  // of the input being marked
    TSentenceObserver FOnSentence;
    TMarkOptions FOptions;
    TLemmatiserSession FLemmatiser;  // tables loaded before the lists exist and freed after they are gone
    std::shared_ptr<const THashedStringList> FWordList;    // the base word list
    std::shared_ptr<const THashedStringList> FIgnoreList;  // words that are never looked up
    std::string FText;                      // bytes of the input file being marked (the buffer may hold more)
    std::unique_ptr<TRecordList> FResults;  // records gathered since construction or ClearResults
    std::unique_ptr<TResultStream> FStream;  // where the records go as they are made, if anywhere
    std::unique_ptr<TSentenceAnalyser> FAnalyser;
    std::shared_ptr<TSharedVerdicts> FSharedVerdicts;  // what the analyses of the expected inputs share
    unsigned FJobs = 1;
    size_t FBlockBytes = kDefaultBlockBytes;
    std::unique_ptr<TBlockMarker>
        FBlockMarker;  // released first: its threads use the lists and the lemmatiser
};
