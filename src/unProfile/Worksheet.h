// The pre-teaching worksheet of a profile: the new words a class learns before it reads, with
// their definitions and the first sentence each occurs in, as a printable page (NAME-worksheet.html)
// and as flashcards that Anki imports (NAME-cards.txt). Tested by tests/unProfile/WorksheetTest.cpp
// and, printed by a browser, by tests/unProfile/WorksheetPrintTest.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "unProfile/Profile.h"
#include "unProfile/ProfileReport.h"
#include "unWordNet/DefinitionTable.h"

/// The most words a worksheet takes by the coverage rule: more than a class can pre-teach at once.
inline constexpr size_t kWorksheetMostWords = 40;
/// The coverage the default choice of words aims to bring the run to.
inline constexpr double kWorksheetCoverageAim = 0.95;

struct TWorksheetWord {
    const TGlossaryEntry *Entry = nullptr;  // the word in the profile's glossary
    std::optional<TDefinition> Definition;  // a view into the definition table; none when WordNet lacks it
};

struct TWorksheet {
    std::string Title;                   // the page's header: the worksheet's name
    std::vector<TWorksheetWord> Words;   // most frequent first
    std::optional<double> Coverage;      // the run's coverage; none without running words
    std::optional<double> CoverageWith;  // the coverage once the words are learnt
};

/// The worksheet of `profile` titled `title`: its `wordCount` most frequent new words when given;
/// else the most frequent new words until they bring the run to kWorksheetCoverageAim, at most
/// kWorksheetMostWords (the kWorksheetMostWords most frequent when the run is there already). Each
/// word's definition from `definitions`, which must outlive the worksheet.
TWorksheet MakeWorksheet(const TProfile &profile, const TDefinitionTable &definitions,
                         std::optional<size_t> wordCount, std::string title);

/// The worksheet as one printable HTML page (A4 or Letter): its title and the coverage its words
/// bring at the head of every page, one row per word that never breaks across pages: the word,
/// its part of speech, definition, first sentence with the word marked, and an empty column
/// "My language".
bool WriteWorksheetHtml(const TProfile &profile, const TWorksheet &worksheet, const TReportSink &sink);
/// The words as an Anki text file: UTF-8 without a byte-order mark, the headers "#separator:tab",
/// "#html:true" and "#columns:Front\tBack", then one line per word: the word and its part of speech,
/// a TAB, the definition and the first sentence with the word in bold; texts HTML-escaped.
bool WriteFlashCards(const TProfile &profile, const TWorksheet &worksheet, const TReportSink &sink);

/// Saves NAME-worksheet.html and NAME-cards.txt as the profile's files are saved; when either would
/// replace a file of the run, neither is written. False when either could not be saved.
bool SaveWorksheet(const TProfile &profile, const TWorksheet &worksheet, const std::string &name,
                   const TMessageSink &onMessage);
/// The two files' paths for NAME.
std::string WorksheetPath(const std::string &name);
std::string FlashCardsPath(const std::string &name);
