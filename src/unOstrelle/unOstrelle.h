// TOstrelle: the marking engine. Holds the base word list and the ignore list, marks the
// sentences of input files with their new words and writes mark or index records.
// Free of any user interface: messages that are shown and survived go to a sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unOstrelle/Lemmatiser.h"
#include "unOstrelle/PieceMemo.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/WordList.h"

/// The sentence being marked.
struct TSentInfo {
    std::string Sentence;      // the line, trimmed
    int32_t SenLen = 0;        // length in words
    int32_t NewWordCount = 0;  // number of new words
    std::string NewWordList;   // new words joined by "|"
    std::string FileName;      // input file name without its folder
};

/// Twelve one-byte flags, 0 or 1; the bytes not named here are reserved.
struct TMarkOptions {
    uint8_t LineNo = 0;  // byte 0: running number in front of each saved record
    uint8_t AsIdx = 0;   // byte 1: index records instead of mark records
    uint8_t SenLen = 0;  // byte 2: mark records carry the sentence length
    uint8_t Reserved3to5[3] = {};
    uint8_t NewWordCount = 0;  // byte 6: mark records carry the number of new words
    uint8_t Reserved7to10[4] = {};
    uint8_t FileName = 0;  // byte 11: mark records carry the input file name
};
static_assert(sizeof(TMarkOptions) == 12);
static_assert(offsetof(TMarkOptions, AsIdx) == 1 && offsetof(TMarkOptions, SenLen) == 2);
static_assert(offsetof(TMarkOptions, NewWordCount) == 6 && offsetof(TMarkOptions, FileName) == 11);

/// Receives the messages that the engine shows and survives ("Can't load ...", "Can't save results to ...").
using TMessageSink = std::function<void(const std::string &)>;

/// Sees every marked sentence, in record order: its record as MarkSentence left it (FileName still
/// set whatever the options say), the path given to ProcessFile, the sentence's line in that
/// file, counted from 1 as the line-file rule splits it, and the encoding the file was read in.
using TSentenceObserver = std::function<void(const TSentInfo &sentence, const std::string &path,
                                             size_t lineNo, TTextEncoding encoding)>;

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
    bool SaveResults(const std::string &fileName);
    /// Empties the held results.
    void ClearResults();
    /// Lets `observer` see every sentence that ProcessFile marks from now on (none when empty).
    void SetSentenceObserver(TSentenceObserver observer) { FOnSentence = std::move(observer); }
    /// A copy of the records held since construction or the last ClearResults.
    TStringList Results() const { return FResults.ToStringList(); }
    /// How many records are held.
    size_t ResultCount() const { return FResults.Size(); }
    /// Numbers the held records when LineNo is on and writes them to the open descriptor `fd`.
    /// False when not every byte could be written; nothing raises.
    bool WriteResults(int fd);
    /// Lets ProcessFile mark a file larger than `blockBytes` bytes on up to `jobs` threads: the text
    /// is cut at line ends into blocks of about `blockBytes` bytes, each block is marked by one of
    /// the threads (each with its own sentence analysis, sharing the word lists and the
    /// lemmatiser), and the blocks' records are appended in order. Records, messages and errors
    /// are those of marking on one thread. With a sentence observer every file is marked on one thread.
    void SetJobs(unsigned jobs, size_t blockBytes = kDefaultBlockBytes);
    static constexpr size_t kDefaultBlockBytes = size_t{1} << 18;
    /// The encoding of the input marked last (decided when it was read).
    TTextEncoding FileEncoding() const { return FEncoding; }

private:
    friend struct TOstrelleTestPeer;  // tests reach the sentence analysis directly

    struct TWorkerOf { };
    /// A second analyser for the blocks of `owner`'s files: it shares the owner's word lists, options
    /// and lemmatiser (whose tables it holds loaded too) and has sentence analysis state of its own.
    TOstrelle(const TOstrelle &owner, TWorkerOf);
    /// Marks every sentence line of `text` (of the file `path`, lines counted from `firstLineNo`)
    /// and appends their records to `records`.
    void MarkText(std::string_view text, const std::string &path, size_t firstLineNo, TRecordList &records);
    /// MarkText of `text` cut into blocks that the worker threads mark at once; the blocks'
    /// records are appended to FResults in order, up to the first block that failed, whose error is raised.
    void MarkBlocks(std::string_view text, const std::string &path);

    /// Analyses FSentInfo.Sentence: sets SenLen and NewWordCount, appends the new words to NewWordList.
    void MarkSentence();
    /// Normalises and splits `sentence` into FTokens, classifies every entry; returns the length in words.
    int32_t Tokenize(const std::string &sentence);
    /// Cleans and classifies one piece of a split sentence, and decides whether its token is new.
    /// `entry` receives the token; the verdict's Entry refers to it.
    TPieceVerdict ClassifyPiece(const std::string &piece, std::string &entry) const;
    /// ClassifyPiece, answered from the pieces seen before when it can be; `hash` is TPieceMemo::Hash(piece).
    TPieceVerdict VerdictOf(std::string_view piece, uint64_t hash);
    /// ClassifyPiece for a piece not found among those seen before, remembered for the next time.
    TPieceVerdict ClassifyAndRemember(std::string_view piece, uint64_t hash);
    /// Whether a token that is not skipped is missing from the word list, as it stands and as its base form.
    bool IsNewWord(const std::string &word) const;
    /// Whether a cleaned piece counts towards the length but is never looked up.
    bool IsSkipped(const std::string &piece) const;
    /// The piece without up to 8 leading and trailing marks, trimmed.
    static std::string StripPunctuation(const std::string &piece);
    /// Whether a cleaned piece is a hyphenated number word ("twenty-one", "five-year-old").
    static bool IsNumberCompound(const std::string &piece);
    /// Reads one word list; a failure is reported as "Can't load ..." and leaves the list empty.
    void LoadList(std::shared_ptr<const THashedStringList> &list, const std::string &path);
    /// Appends the record of FSentInfo in the form the options select.
    void AppendMarkRecord(TRecordList &records);
    void AppendIndexRecord(TRecordList &records);
    /// Puts "N.", TAB in front of every held record when the LineNo option is on.
    void NumberResults();

    TMessageSink FOnMessage;
    TEncodingChoice FEncodingChoice;
    TTextEncoding FEncoding = TTextEncoding::EightBit;  // of the input being marked
    TSentenceObserver FOnSentence;
    TLemmatiserSession FLemmatiser;  // tables loaded before the lists exist and freed after they are gone
    std::string FText;               // bytes of the input file being marked (the buffer may hold more)
    TStringList FTokens;             // tokens of the sentence being marked ("_" for a skipped piece)
    TRecordList FResults;            // records gathered since construction or ClearResults
    std::shared_ptr<const THashedStringList> FWordList;    // the base word list
    std::shared_ptr<const THashedStringList> FIgnoreList;  // words that are never looked up
    TSentInfo FSentInfo;
    TMarkOptions FOptions;
    std::string FMapped, FNormalised,
        FPadded;                            // working buffers of Tokenize, reused from sentence to sentence
    std::vector<uint8_t> FTokenIsNew;       // for each entry of FTokens: whether it is a new word
    std::vector<std::string_view> FPieces;  // the split sentence, in FPadded
    std::vector<uint64_t> FPieceHashes;     // TPieceMemo::Hash of each of FPieces
    // A piece always gets the same verdict for one engine (its word lists and lemmatiser never
    // change), so the verdicts of pieces seen before are kept instead of working them out again;
    // the lemmatiser is then asked once for each distinct piece not found as it stands.
    TPieceMemo FPieceMemo;
    unsigned FJobs = 1;
    size_t FBlockBytes = kDefaultBlockBytes;
    std::vector<std::unique_ptr<TOstrelle>> FWorkers;  // the analysers of the other threads
    TRecordList FBlockResults;                         // the records of the blocks this analyser marked
};
