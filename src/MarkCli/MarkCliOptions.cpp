// Parsing of the ostrelle-mark command line: "--opt VALUE" or "--opt=VALUE", "--" ends the options.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sched.h>

#include "MarkCli/MarkCliOptions.h"

// One constant built from adjacent string literals; it is the text shown for --help and describes
// every option ParseMarkCli accepts.
const char *const kMarkCliUsage =
    "usage: ostrelle-mark --wordlist PATH|NAME [--ignore NAME] [--line-numbers] [--length] [--count]\n"
    "                     [--file-name] [--index] [--output PATH|-] [--encoding auto|utf-8|8-bit]\n"
    "                     [--profile NAME [--levels LIST,...] [--level PATH]...] [--definitions]\n"
    "                     [--families] [--worksheet NAME] [--worksheet-words N] [--jobs N]\n"
    "                     [--block-size BYTES] INPUT...\n"
    "       ostrelle-mark --list-wordlists\n"
    "\n"
    "Marks the new words of every sentence (one per line) of each INPUT against the base word list.\n"
    "  --wordlist PATH   base word list, one word per line; a NAME without \"/\" that is no file\n"
    "                    is a list that comes with the program, as in --wordlist top-2000\n"
    "  --list-wordlists  print the word lists that come with the program and where they are\n"
    "  --ignore NAME     ignore list, created empty when missing (default: basic.ini); a NAME\n"
    "                    without \"/\" that is no file is a list that comes with the program, as\n"
    "                    in --ignore names\n"
    "  --line-numbers    put the running number in front of every record\n"
    "  --length          mark records carry the sentence length\n"
    "  --count           mark records carry the number of new words\n"
    "  --file-name       mark records carry the input file name\n"
    "  --index           write index records (needs --output)\n"
    "  --output PATH|-   one combined result file (.mrk or .idx appended unless present), or - for\n"
    "                    standard output; without it every INPUT gets INPUT with its last three\n"
    "                    characters replaced by \"mrk\"\n"
    "  --encoding auto|utf-8|8-bit\n"
    "                    how the inputs and word lists are read: auto (default) takes a file as\n"
    "                    UTF-8 when it is well-formed UTF-8 with a byte above 127, else as 8-bit\n"
    "                    text; utf-8 and 8-bit take every file so\n"
    "  --profile NAME    also write the run's vocabulary profile: NAME.html (the report) and\n"
    "                    NAME.csv (the glossary of new words)\n"
    "  --definitions     the profile's glossary shows each word's part of speech and short\n"
    "                    definition from WordNet 3.0\n"
    "  --families        the profile's glossary has one row per word family (happy, happiness,\n"
    "                    unhappy): its headword, the members met and their occurrences summed\n"
    "  --worksheet NAME  also write a pre-teaching worksheet: NAME-worksheet.html (a printable\n"
    "                    page of the words with their definitions and first sentences) and\n"
    "                    NAME-cards.txt (the same words as Anki flashcards); the words are the\n"
    "                    most frequent new words until they bring the run to 95% coverage, at\n"
    "                    most 40\n"
    "  --worksheet-words N\n"
    "                    the worksheet takes the N most frequent new words instead\n"
    "  --levels LIST,... grade every running word of the profile by these word lists, easiest\n"
    "                    first (paths or names of lists that come with the program; \"bands\" is\n"
    "                    1k,2k,3k,5k,10k): adds the level table, the text in colour and\n"
    "                    NAME-levels.csv; a list may be a family list (members indented)\n"
    "  --level PATH      one more level list, for a path that holds \",\" (repeatable)\n"
    "  --jobs N, -j N    mark on N threads (default: as many as there are processors to run on);\n"
    "                    the inputs are cut at line ends into blocks that the threads mark at\n"
    "                    once, the next inputs read and marked while earlier ones are saved, and\n"
    "                    the results, messages, profile and exit status are those of --jobs 1\n"
    "  --block-size BYTES\n"
    "                    the size of those blocks (default 262144); a smaller file is one block\n"
    "  --help            print this text\n"
    "  --version         print the version of ostrelle-mark\n"
    "\n"
    "Messages go to standard error. An INPUT that cannot be read stops the run at once, as in the\n"
    "window: the inputs after it are not marked, result files already written stay, and nothing\n"
    "combined is written. Exit status: 0 done, 1 an input, the ignore list or a result could not\n"
    "be read or written, or a level list could not be used as given, 2 bad usage.\n";

namespace {

// Pairs a switch's spelling with a pointer to the byte member of TMarkOptions it sets, so the last
// step of ParseMarkCli can set any of them through options.Flags.*Flag.
struct TFlagOption {
    const char *Name;
    uint8_t TMarkOptions::*Flag;
};

// These switches take no value: "--index=1" matches no entry here and ends as "unknown option".
const TFlagOption kFlagOptions[] = {
    {"--line-numbers", &TMarkOptions::LineNo}, {"--index", &TMarkOptions::AsIdx},
    {"--length", &TMarkOptions::SenLen},       {"--count", &TMarkOptions::NewWordCount},
    {"--file-name", &TMarkOptions::FileName},
};

/// Takes the value of a value option: from "--opt=VALUE" or from the next argument.
bool TakeValue(const std::string &arg, const std::string &name, int &index, int argc, const char *const *argv,
               std::string &value, std::string &error)
{
    // The "--opt=VALUE" form: "--jobs=4" with name "--jobs" gives "4". The value may be empty, as
    // with "--output=", which ParseMarkCli rejects afterwards.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    // Otherwise the value is the next argument taken as it is, even when it starts with "-" (so
    // "--output -" gives "-"); index is advanced so the main loop does not read it again as an
    // input.
    if (index + 1 >= argc) {
        error = "option " + name + " needs a value";
        return false;
    }
    value = argv[++index];
    return true;
}

struct TEncodingName {
    const char *Name;
    TEncodingChoice Choice;
};

// The names --encoding accepts, compared exactly, so "UTF-8" is not one of them.
const TEncodingName kEncodingNames[] = {
    {"auto", TEncodingChoice::Auto}, {"utf-8", TEncodingChoice::Utf8}, {"8-bit", TEncodingChoice::EightBit}};

/// The encoding choice named `name`; false when no choice has that name.
bool EncodingNamed(const std::string &name, TEncodingChoice &choice)
{
    // Linear lookup; choice is left untouched when no name matches.
    for (const TEncodingName &known : kEncodingNames)
        if (name == known.Name) {
            choice = known.Choice;
            return true;
        }
    return false;
}

/// `text` as a whole number from `least` to `most`; false when it is not one.
template <class TNumber> bool NumberIn(const std::string &text, TNumber least, TNumber most, TNumber &number)
{
    TNumber value{};
    // from_chars reads decimal digits only: a leading "+" or space, a trailing "k" as in "4k", or
    // a number too large for TNumber all fail, and the range check then rejects, for example, "0"
    // for --jobs.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return false;
    // number is written only on success, so a failed parse keeps the option's earlier value.
    number = value;
    return true;
}

/// Whether `arg` is the value option `name`, alone or as "name=VALUE".
bool IsValueOption(const std::string &arg, const std::string &name)
{
    // When arg is not name itself but starts with it, it is longer, so arg[name.size()] is in
    // range; this keeps "--levels" from matching "--level" and "--worksheet-words" from matching
    // "--worksheet".
    return arg == name || (arg.starts_with(name) && arg[name.size()] == '=');
}

}  // namespace

// Counts the processors in the calling thread's affinity mask, not all installed ones, so a run
// pinned by taskset gets that many; 1 when the call fails or the mask is empty.
unsigned UsableProcessors()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (::sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 1;
    const int count = CPU_COUNT(&usable);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

// Walks the arguments once, options and inputs in any order, a later value option overriding an
// earlier one; returns nullopt with error set at the first bad option or failed cross-check.
std::optional<TMarkCliOptions> ParseMarkCli(int argc, const char *const *argv, std::string &error)
{
    TMarkCliOptions options;
    bool haveWordList = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A bare "-" and anything not starting with "-" is an input; after "--" every argument is
        // one, even "--help".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            options.Inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // These three only set a flag and parsing goes on, so a bad option later on the line still
        // fails.
        if (arg == "--help") {
            options.Help = true;
            continue;
        }
        if (arg == "--list-wordlists") {
            options.ListWordLists = true;
            continue;
        }
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        if (IsValueOption(arg, "--wordlist")) {
            if (!TakeValue(arg, "--wordlist", i, argc, argv, options.WordList, error))
                return std::nullopt;
            haveWordList = true;
            continue;
        }
        if (IsValueOption(arg, "--ignore")) {
            if (!TakeValue(arg, "--ignore", i, argc, argv, options.IgnoreName, error))
                return std::nullopt;
            continue;
        }
        if (IsValueOption(arg, "--output") || IsValueOption(arg, "--profile") ||
            IsValueOption(arg, "--worksheet")) {
            // One of the three names has already matched, so its prefix picks it;
            // "--worksheet-words" never gets here since IsValueOption rejected it above.
            const std::string name = arg.starts_with("--output") ? "--output"
                : arg.starts_with("--profile")                   ? "--profile"
                                                                 : "--worksheet";
            std::string value;
            // The value goes into whichever optional member matches name, so an option given twice
            // keeps the last value.
            if (!TakeValue(arg, name, i, argc, argv, value, error))
                return std::nullopt;
            (name == "--output"        ? options.Output
                 : name == "--profile" ? options.Profile
                                       : options.Worksheet) = value;
            continue;
        }
        if (IsValueOption(arg, "--worksheet-words")) {
            std::string count;
            size_t words = 0;
            if (!TakeValue(arg, "--worksheet-words", i, argc, argv, count, error))
                return std::nullopt;
            // The count must lie from 1 to 100000; the optional WorksheetWords stays unset when
            // the option is absent.
            if (!NumberIn(count, size_t{1}, size_t{100000}, words)) {
                error = "--worksheet-words needs a number from 1 to 100000, not \"" + count + "\"";
                return std::nullopt;
            }
            options.WorksheetWords = words;
            continue;
        }
        if (arg == "--definitions" || arg == "--families") {
            (arg == "--definitions" ? options.Definitions : options.Families) = true;
            continue;
        }
        if (IsValueOption(arg, "--levels") || IsValueOption(arg, "--level")) {
            // "--levels" splits its value at commas, while "--level" keeps it whole for a path
            // holding ","; the bool stored with each entry tells which of the two gave it.
            const bool listed = arg.starts_with("--levels");
            std::string value;
            if (!TakeValue(arg, listed ? "--levels" : "--level", i, argc, argv, value, error))
                return std::nullopt;
            if (!listed) {
                options.Levels.emplace_back(value, false);
                continue;
            }
            // Empty pieces are dropped: "1k,,2k," gives "1k" (start 0, comma 2), skips start 3,
            // gives "2k" (start 4, comma 6), then start 7 finds no comma, so comma becomes 7 and
            // nothing is added before start passes the end.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (comma > start)
                    options.Levels.emplace_back(value.substr(start, comma - start), true);
                start = comma + 1;
            }
            continue;
        }
        if (IsValueOption(arg, "--encoding")) {
            std::string name;
            if (!TakeValue(arg, "--encoding", i, argc, argv, name, error))
                return std::nullopt;
            if (!EncodingNamed(name, options.Encoding)) {
                error = "--encoding needs auto, utf-8 or 8-bit, not \"" + name + "\"";
                return std::nullopt;
            }
            continue;
        }
        // "-j4" carries its count in the same argument, "-j 4" and "--jobs 4" take the next one;
        // any other argument starting with "-j", such as "-jx", comes here and fails the number
        // check.
        if (IsValueOption(arg, "--jobs") || arg.starts_with("-j")) {
            std::string count;
            if (arg.starts_with("-j") && arg.size() > 2)
                count = arg.substr(2);
            else if (!TakeValue(arg, arg.starts_with("-j") ? "-j" : "--jobs", i, argc, argv, count, error))
                return std::nullopt;
            if (!NumberIn(count, 1u, 1024u, options.Jobs)) {
                error = "--jobs needs a number from 1 to 1024, not \"" + count + "\"";
                return std::nullopt;
            }
            continue;
        }
        if (IsValueOption(arg, "--block-size")) {
            std::string size;
            if (!TakeValue(arg, "--block-size", i, argc, argv, size, error))
                return std::nullopt;
            // Any block size from 1 byte up to SIZE_MAX is accepted.
            if (!NumberIn(size, size_t{1}, SIZE_MAX, options.BlockBytes)) {
                error = "--block-size needs a number of bytes from 1, not \"" + size + "\"";
                return std::nullopt;
            }
            continue;
        }
        // Every other argument starting with "-" is compared with the switch table; no match means
        // an unknown option.
        bool known = false;
        for (const TFlagOption &flag : kFlagOptions)
            if (arg == flag.Name) {
                options.Flags.*flag.Flag = 1;
                known = true;
            }
        if (!known) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Help, version and the list request skip the checks below, so "--help" alone succeeds without
    // --wordlist or inputs.
    if (options.Help || options.Version || options.ListWordLists)
        return options;
    // Checked in this order, and only the first failure is reported; an "--output=" with nothing
    // after it is caught here, not in TakeValue.
    if (!haveWordList)
        error = "--wordlist is required";
    else if (options.Inputs.empty())
        error = "no input file";
    else if (options.Flags.AsIdx && !options.Output)
        error = "--index needs --output";
    else if (options.Output && options.Output->empty())
        error = "--output needs a file name or -";
    else if (options.Profile && options.Profile->empty())
        error = "--profile needs a file name";
    else if (options.Worksheet && options.Worksheet->empty())
        error = "--worksheet needs a file name";
    else if (options.WorksheetWords && !options.Worksheet)
        error = "--worksheet-words needs --worksheet";
    else if ((options.Definitions || options.Families) && !options.Profile)
        error = std::string(options.Definitions ? "--definitions" : "--families") + " needs --profile";
    else if (!options.Levels.empty() && !options.Profile)
        error = "--levels and --level need --profile";
    // error must be empty on entry: a message left in it by the caller would make a valid command
    // line return nullopt here.
    if (!error.empty())
        return std::nullopt;
    return options;
}
