// The encoding of a file's text: the one-pass scan for its end and its UTF-8 form, the byte-order
// mark, the choice, and the typographic marks that the analysis reads as ASCII ones.
#include "EngineTestSupport.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/Utf8.h"

using namespace std::string_literals;

namespace {

// Each case gives raw bytes, the length ScanText should report as the text's end, and whether the
// bytes before that end are judged UTF-8. The end is the first NUL or the whole string, so "NUL
// first" gives 0. Bytes after the NUL are never judged: garbage after it still gives true. Pure
// ASCII gives false; only a well-formed multi-byte character makes it true. An ill-formed byte
// does not stop the search for the NUL: "x\xE9" plus 40 ASCII bytes ends at 42.
TEST(ScanTextTest, FindsTheEndAndWhetherTheTextIsUtf8)
{
    struct TCase {
        const char *Name;
        std::string Bytes;
        size_t Length;
        bool Utf8;
    };
    // Forty ASCII bytes push the interesting byte past the first sixteen-byte blocks. For example,
    // 40 + 3 + 40 gives the length 83 of the "long ASCII, then a mark" case.
    const std::string ascii40(40, 'a');
    const TCase cases[] = {
        {"empty", "", 0, false},
        {"ASCII only", "plain text\r\nmore\r\n", 18, false},
        {"cp1252 e-acute then ASCII", "caf\xE9 au lait", 12, false},
        {"cp1252 curly quotes", "\x93quoted\x94", 8, false},
        {"GBK double dash",
         "well\xA1\xAA\xA1\xAA"
         "done",
         12, false},
        {"two-byte character", "caf\xC3\xA9", 5, true},
        {"four-byte character", "smile \xF0\x9F\x98\x80", 10, true},
        {"highest and edge code points", "\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80", 10, true},
        {"well-formed up to a NUL, garbage after it", "caf\xC3\xA9\0\xFF\xE9\xC0"s, 5, true},
        {"NUL first", "\0\xC3\xA9"s, 0, false},
        {"truncated two-byte at the end", "caf\xC3", 4, false},
        {"truncated three-byte at the end", "it\xE2\x80", 4, false},
        {"truncated four-byte at the end", "\xF0\x9F\x98", 3, false},
        {"sequence cut by a NUL", "it\xE2\x80\0\x99"s, 4, false},
        {"overlong two-byte", "\xC0\xAF", 2, false},
        {"overlong three-byte", "\xE0\x80\xAF", 3, false},
        {"overlong four-byte", "\xF0\x80\x80\xAF", 4, false},
        {"surrogate", "\xED\xA0\x80", 3, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4, false},
        {"lead byte F5", "\xF5\x80\x80\x80", 4, false},
        {"lone continuation byte", "a\x80z", 3, false},
        // Past the first blocks of sixteen bytes.
        {"long ASCII, then a mark", ascii40 + "\xE2\x80\x99" + ascii40, 83, true},
        {"long ASCII, then a NUL", ascii40 + "\0\xFF"s, 40, false},
        {"ill-formed, then a NUL further on", "x\xE9" + ascii40 + "\0z"s, 42, false},
        {"NUL at the end of a block", std::string(15, 'a') + "\0"s + ascii40, 15, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // One call yields both answers, so each case checks the length and the UTF-8 verdict
        // together.
        const TTextScan scan = ScanText(c.Bytes);
        EXPECT_EQ(scan.Length, c.Length);
        EXPECT_EQ(scan.Utf8, c.Utf8);
    }
}

// AnalysedText turns typographic marks into ASCII. Quotes and primes become ' or ", dashes and
// special spaces become one space, and the non-breaking hyphens become '-'. The ellipsis becomes
// "...", while the soft hyphen, zero-width space and U+FEFF disappear. Any other character passes
// through unchanged.
TEST(AnalysedTextTest, MapsEveryTypographicMarkAndKeepsOtherBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\u2018a\u2019 \u201Bb\u2032 c\u02BC", "'a' 'b' c'"},
        {"\u201Ca\u201D \u201Eb\u201F \u2033 \u00ABc\u00BB", "\"a\" \"b\" \" \"c\""},
        {"a\u2013b\u2014c\u2015d\u00A0e\u2007f\u2009g\u200Ah\u202Fi", "a b c d e f g h i"},
        {"twenty\u2010one twenty\u2011two", "twenty-one twenty-two"},
        {"Wait\u2026", "Wait..."},
        {"extra\u00ADordinary two\u200Bwords in\uFEFFside", "extraordinary twowords inside"},
        {"caf\u00E9 \u2122 \u00A9", "caf\u00E9 \u2122 \u00A9"},  // other characters stay
        // Ill-formed bytes are taken one by one: a cut sequence stays, a whole mark after it is mapped.
        {"caf\xE9 don\xE2\xE2\x80\x99t \xE2\x80"
         "A \xE2\x80",
         "caf\xE9 don\xE2't \xE2\x80"
         "A \xE2\x80"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        // The buffer AnalysedText may build its result in; the returned text is compared, not the
        // buffer.
        std::string mapped;
        EXPECT_EQ(AnalysedText(text, TTextEncoding::Utf8, mapped), expected);
    }
    // With nothing to map, the result must point at the input's own bytes rather than a copy.
    // Comparing data() pointers checks that no buffer was filled.
    const std::string plain = "nothing to map, caf\u00E9";
    std::string mapped;
    EXPECT_EQ(AnalysedText(plain, TTextEncoding::Utf8, mapped).data(), plain.data());
}

// For TTextEncoding::EightBit, the same marks are recognised as single Windows-1252 bytes and
// mapped to the same ASCII. Bytes standing for other characters stay, and a UTF-8 multi-byte
// sequence is never read as a mark.
TEST(AnalysedTextTest, MapsTheSameMarksOfEightBitText)
{
    // Every Windows-1252 byte whose character is a mark of UTF-8 text, and bytes that are not.
    const std::pair<std::string, std::string> cases[] = {
        {"\x91"
         "a\x92 don\x92t",
         "'a' don't"},
        {"\x93"
         "a\x94 \x84"
         "b \xAB"
         "c\xBB",
         "\"a\" \"b \"c\""},
        {"a\x96"
         "b\x97"
         "c\xA0"
         "d",
         "a b c d"},
        {"Wait\x85 extra\xAD"
         "ordinary",
         "Wait... extraordinary"},
        {"caf\xE9 \x80 \x99 \xA9 \x8B\x9B \x82\x8B", "caf\xE9 \x80 \x99 \xA9 \x8B\x9B \x82\x8B"},
        {"\xE2\x80\x99", "\xE2\x80\x99"},  // UTF-8's apostrophe read as 8-bit text holds no mark
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        std::string mapped;
        EXPECT_EQ(AnalysedText(text, TTextEncoding::EightBit, mapped), expected);
    }
    // The text holds an eight-bit letter and a UTF-8 pair, neither of which is a mark. The result
    // must therefore be the input itself, shown by the equal data() pointers.
    const std::string plain = "nothing to map, caf\xE9 \xC3\xA9";
    std::string mapped;
    EXPECT_EQ(AnalysedText(plain, TTextEncoding::EightBit, mapped).data(), plain.data());
}

// MapQuoteMarksInPlace changes the entry itself and maps only single and double quote marks,
// guillemets included. The dash and ellipsis stay in both encodings, unlike in AnalysedText.
TEST(MapQuoteMarksTest, MapsOnlyApostrophesAndDoubleQuotes)
{
    std::string entry = "o\u2019clock \u201Cx\u00BB a\u2014b\u2026";
    MapQuoteMarksInPlace(entry, TTextEncoding::Utf8);
    EXPECT_EQ(entry, "o'clock \"x\" a\u2014b\u2026");
    entry = "o\x92"
            "clock \x93x\xBB a\x97"
            "b\x85";
    MapQuoteMarksInPlace(entry, TTextEncoding::EightBit);
    EXPECT_EQ(entry,
              "o'clock \"x\" a\x97"
              "b\x85");
}

// DecodeText drops a leading byte-order mark under every choice shown and cuts the text at a NUL.
// With Auto, a mark followed by ASCII gives Utf8 while plain ASCII gives EightBit. A mark followed
// by ill-formed bytes still falls back to EightBit. An explicit Utf8 or EightBit choice is kept
// whatever the bytes are.
TEST(DecodeTextTest, DropsTheByteOrderMarkAndDecidesByTheChoice)
{
    using enum TEncodingChoice;
    struct TCase {
        std::string Bytes;
        TEncodingChoice Choice;
        std::string Text;
        TTextEncoding Encoding;
    };
    // The three-byte UTF-8 encoding of U+FEFF, the byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    const TCase cases[] = {
        {"plain", Auto, "plain", TTextEncoding::EightBit},
        {"don\u2019t", Auto, "don\u2019t", TTextEncoding::Utf8},
        {bom + "plain", Auto, "plain", TTextEncoding::Utf8},
        {bom + "caf\xE9", Auto, "caf\xE9", TTextEncoding::EightBit},
        {bom + "x\0y"s, Auto, "x", TTextEncoding::Utf8},
        {"\xEF\xBB", Auto, "\xEF\xBB", TTextEncoding::EightBit},  // not a whole mark: kept
        {"caf\xE9", Utf8, "caf\xE9", TTextEncoding::Utf8},
        {bom + "don\u2019t", EightBit, "don\u2019t", TTextEncoding::EightBit},
        {"a" + bom + "b", Auto, "a" + bom + "b", TTextEncoding::Utf8},  // only at the very start
    };
    for (const TCase &c : cases) {
        // PrintToString makes NULs and high bytes readable in the failure trace.
        SCOPED_TRACE(::testing::PrintToString(c.Bytes));
        const TDecodedText decoded = DecodeText(c.Bytes, c.Choice);
        EXPECT_EQ(decoded.Text, c.Text);
        EXPECT_EQ(decoded.Encoding, c.Encoding);
    }
}

}  // namespace
