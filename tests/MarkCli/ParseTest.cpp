// The ostrelle-mark command line: options, values and usage errors.
#include <gtest/gtest.h>

#include "MarkCli/MarkCliOptions.h"

namespace {

// Runs ParseMarkCli over tables of argument lists, each paired with either the exact error text
// expected or, when that text is empty, the values the parsed options must hold. Each case's
// arguments are placed after a program name, so the parser sees argv as main would. The error
// string and the presence of a result must agree, because an error yields no options. TParseCase
// defaults describe a bare valid run, so a case lists values only up to the last field it changes.
// FlagLetters turns the five flag booleans into one string so that a single comparison checks them
// all.
struct TParseCase {
    // The program name is put in front of these by the loop.
    std::vector<const char *> Args;
    // Must match the parser's message character for character.
    std::string Error;  // empty: parses
    std::string WordList = "w.txt";
    std::string Ignore = "basic.ini";
    std::string Flags = "";  // letters of the flags set: n(LineNo) i(AsIdx) l(SenLen) c(Count) f(FileName)
    // nullopt means --output was not given; "-" is kept as written, as the --output=- case shows.
    std::optional<std::string> Output = std::nullopt;
    // Inputs keep their order, and they may come before options. After "--", even a dash-led name
    // such as "--odd.txt" counts as an input, and "-" is always an input name.
    std::vector<std::string> Inputs = {"a.txt"};
    TEncodingChoice Encoding = TEncodingChoice::Auto;
    std::optional<std::string> Profile = std::nullopt;
    // 0 is what the parser leaves when --jobs is absent; a given value must be from 1 to 1024.
    unsigned Jobs = 0;
    // The BlockBytes expected when --block-size is not given.
    size_t BlockBytes = TOstrelle::kDefaultBlockBytes;
};

// Letters always come out in the order n, i, l, c, f, whatever order the options had. For example,
// --line-numbers --length --count --file-name gives "nlcf"; NewWordCount is the field behind the
// letter c.
std::string FlagLetters(const TMarkOptions &flags)
{
    std::string letters;
    if (flags.LineNo)
        letters += 'n';
    if (flags.AsIdx)
        letters += 'i';
    if (flags.SenLen)
        letters += 'l';
    if (flags.NewWordCount)
        letters += 'c';
    if (flags.FileName)
        letters += 'f';
    return letters;
}

TEST(ParseTest, OptionsAndUsageErrors)
{
    // Aggregate initialisation fills fields in declaration order, so a case that sets Jobs must
    // also spell out every field before it. The cases cover "--opt value" and "--opt=value",
    // case-sensitive encoding names, an empty value after "=", a trailing option with no value,
    // and two --jobs options, where the later one wins (-j8 then --jobs=1 gives 1).
    const TParseCase cases[] = {
        {{"--wordlist", "w.txt", "a.txt"}, ""},
        {{"--wordlist=w.txt", "a.txt"}, ""},
        {{"a.txt", "--wordlist", "w.txt", "--ignore", "my.ini"}, "", "w.txt", "my.ini"},
        {{"--wordlist", "w.txt", "--line-numbers", "--length", "--count", "--file-name", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "nlcf"},
        {{"--wordlist", "w.txt", "--index", "--output", "out", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "i",
         "out"},
        {{"--wordlist", "w.txt", "--output=-", "a.txt", "b.seg"},
         "",
         "w.txt",
         "basic.ini",
         "",
         "-",
         {"a.txt", "b.seg"}},
        {{"--wordlist", "", "--", "--odd.txt", "-"},
         "",
         "",
         "basic.ini",
         "",
         std::nullopt,
         {"--odd.txt", "-"}},
        {{"--wordlist", "w.txt", "--encoding", "utf-8", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         std::nullopt,
         {"a.txt"},
         TEncodingChoice::Utf8},
        {{"--encoding=8-bit", "--wordlist", "w.txt", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         std::nullopt,
         {"a.txt"},
         TEncodingChoice::EightBit},
        {{"--wordlist", "w.txt", "--encoding", "UTF-8", "a.txt"},
         "--encoding needs auto, utf-8 or 8-bit, not \"UTF-8\""},
        {{"--wordlist", "w.txt", "--encoding=", "a.txt"}, "--encoding needs auto, utf-8 or 8-bit, not \"\""},
        {{"--wordlist", "w.txt", "a.txt", "--encoding"}, "option --encoding needs a value"},
        {{"--wordlist", "w.txt", "--bogus", "a.txt"}, "unknown option --bogus"},
        {{"--wordlist", "w.txt", "-x", "a.txt"}, "unknown option -x"},
        {{"--wordlist", "w.txt", "--jobs", "3", "--block-size=64", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         std::nullopt,
         {"a.txt"},
         TEncodingChoice::Auto,
         std::nullopt,
         3,
         64},
        {{"--wordlist", "w.txt", "-j", "2", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         std::nullopt,
         {"a.txt"},
         TEncodingChoice::Auto,
         std::nullopt,
         2},
        {{"--wordlist", "w.txt", "-j8", "--jobs=1", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         std::nullopt,
         {"a.txt"},
         TEncodingChoice::Auto,
         std::nullopt,
         1},
        {{"--wordlist", "w.txt", "--jobs", "0", "a.txt"}, "--jobs needs a number from 1 to 1024, not \"0\""},
        {{"--wordlist", "w.txt", "-j", "2x", "a.txt"}, "--jobs needs a number from 1 to 1024, not \"2x\""},
        {{"--wordlist", "w.txt", "a.txt", "-j"}, "option -j needs a value"},
        {{"--wordlist", "w.txt", "--block-size", "-1", "a.txt"},
         "--block-size needs a number of bytes from 1, not \"-1\""},
        {{"--wordlist", "w.txt"}, "no input file"},
        {{"a.txt"}, "--wordlist is required"},
        {{"a.txt", "--wordlist"}, "option --wordlist needs a value"},
        {{"--wordlist", "w.txt", "--index", "a.txt"}, "--index needs --output"},
        {{"--wordlist", "w.txt", "--output", "", "a.txt"}, "--output needs a file name or -"},
        {{"--wordlist", "w.txt", "--profile", "run", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         {},
         {"a.txt"},
         TEncodingChoice::Auto,
         "run"},
        {{"--wordlist", "w.txt", "--profile=x/y", "a.txt"},
         "",
         "w.txt",
         "basic.ini",
         "",
         {},
         {"a.txt"},
         TEncodingChoice::Auto,
         "x/y"},
        {{"--wordlist", "w.txt", "--profile", "", "a.txt"}, "--profile needs a file name"},
        {{"a.txt", "--wordlist", "w.txt", "--profile"}, "option --profile needs a value"},
    };
    for (const TParseCase &c : cases) {
        std::vector<const char *> argv = {"ostrelle-mark"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        // The cases have no names, so the printed arguments identify a failing case.
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        std::string error;
        std::optional<TMarkCliOptions> options =
            ParseMarkCli(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(error, c.Error);
        // ASSERT returns from the whole test on a mismatch, so options is never dereferenced when
        // it is empty, and later cases do not run.
        ASSERT_EQ(options.has_value(), c.Error.empty());
        // An expected error leaves no values to compare.
        if (!options)
            continue;
        EXPECT_EQ(options->WordList, c.WordList);
        EXPECT_EQ(options->IgnoreName, c.Ignore);
        EXPECT_EQ(FlagLetters(options->Flags), c.Flags);
        EXPECT_EQ(options->Output, c.Output);
        EXPECT_EQ(options->Inputs, c.Inputs);
        EXPECT_EQ(options->Encoding, c.Encoding);
        EXPECT_EQ(options->Profile, c.Profile);
        EXPECT_EQ(options->Jobs, c.Jobs);
        EXPECT_EQ(options->BlockBytes, c.BlockBytes);
        // None of these cases passes --help or --version, so both must stay false.
        EXPECT_FALSE(options->Help);
        EXPECT_FALSE(options->Version);
    }
}

// Each case already has --wordlist w.txt in front of it, so only the worksheet, definitions and
// families rules can fail. --worksheet-words needs --worksheet, while --definitions and --families
// each need --profile, even alongside a worksheet.
TEST(ParseTest, WorksheetDefinitionsAndFamilies)
{
    const struct {
        std::vector<const char *> Args;
        std::string Error;
        std::optional<std::string> Worksheet = std::nullopt;
        std::optional<size_t> Words = std::nullopt;
        bool Definitions = false, Families = false;
    } cases[] = {
        {{"--worksheet", "unit", "a.txt"}, "", "unit", std::nullopt, false, false},
        {{"--worksheet=unit", "--worksheet-words", "12", "a.txt"}, "", "unit", 12, false, false},
        {{"--profile", "p", "--definitions", "--families", "a.txt"},
         "",
         std::nullopt,
         std::nullopt,
         true,
         true},
        {{"--worksheet", "", "a.txt"}, "--worksheet needs a file name"},
        {{"--worksheet-words", "5", "a.txt"}, "--worksheet-words needs --worksheet"},
        {{"--worksheet", "u", "--worksheet-words", "0", "a.txt"},
         "--worksheet-words needs a number from 1 to 100000, not \"0\""},
        {{"--definitions", "a.txt"}, "--definitions needs --profile"},
        {{"--worksheet", "u", "--families", "a.txt"}, "--families needs --profile"},
    };
    for (const auto &c : cases) {
        std::vector<const char *> argv = {"ostrelle-mark", "--wordlist", "w.txt"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        std::string error;
        const std::optional<TMarkCliOptions> options =
            ParseMarkCli(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(error, c.Error);
        ASSERT_EQ(options.has_value(), c.Error.empty());
        if (!options)
            continue;
        EXPECT_EQ(options->Worksheet, c.Worksheet);
        EXPECT_EQ(options->WorksheetWords, c.Words);
        EXPECT_EQ(options->Definitions, c.Definitions);
        EXPECT_EQ(options->Families, c.Families);
    }
}

// Each of these options alone forms a complete command line: no word list or input is demanded,
// and only the matching field is set.
TEST(ParseTest, HelpVersionAndListWordListsNeedNothingElse)
{
    for (const char *option : {"--help", "--version", "--list-wordlists"}) {
        SCOPED_TRACE(option);
        const char *argv[] = {"ostrelle-mark", option};
        std::string error;
        std::optional<TMarkCliOptions> options = ParseMarkCli(2, argv, error);
        ASSERT_TRUE(options.has_value());
        // The comparison goes through std::string because comparing two const char* values would
        // compare pointers.
        EXPECT_EQ(options->Help, option == std::string("--help"));
        EXPECT_EQ(options->Version, option == std::string("--version"));
        EXPECT_EQ(options->ListWordLists, option == std::string("--list-wordlists"));
    }
}

}  // namespace
