// The patterns of the engine's sentence analysis and line cleaning, written once for the engine,
// its tests and its benchmarks.
#pragma once

#include <string>

// One of ( ) [ ] < > / \, the GBK double dash 0xA1 0xAA 0xA1 0xAA, or three hyphens.
inline const std::string kBracketPattern = std::string(R"([\(\)\[\]<>/\\]|)") + "\xA1\xAA\xA1\xAA" + "|(---)";
// A mark standing alone between two spaces.
inline const std::string kLoneMarkPattern = R"( [,.?!;:'"] )";
// Up to 8 leading marks, the word (group 2), up to 8 trailing marks, between two white-space characters.
inline const std::string kEdgeMarkPattern = R"(\s(['"/\\\.]{0,8})(.*?)(['"?.!;:,/\\]{0,8})\s)";
inline const std::string kDigitPattern = R"(\d)";
inline const std::string kContractionPattern = R"(('ve|'d|'ll|n't|'m|'re)$)";
inline const std::string kNumberWords =
    "(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|"
    "sixteen|seventeen|eighteen|nineteen|twenty|thirty|forty|fifty|eighty|sixty|seventy|ninety)";
inline const std::string kOrdinals =
    "(first|second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth|eleventh|twelfth|thirteenth|"
    "fourteenth|fifteenth|sixteenth|seventeenth|eighteenth|nineteenth|twentieth|thirtieth|fortieth|"
    "fiftieth|sixtieth|seventieth|eightieth|ninetieth)";
// Hyphenated number words: "twenty-one", "twenty-first", "five-year-old".
inline const std::string kNumberCompoundPatterns[] = {
    kNumberWords + "-" + kNumberWords,
    kNumberWords + "-" + kOrdinals,
    kNumberWords + "-year-old",
};
// "<s>" in either case, "<" white space ">", or a digit, a period and a TAB.
inline const std::string kLineMarkPattern = R"((<s>|<\s>|\d\.\t))";
