// Deciding the encoding of a file's text, and reading word lists by it.
#include "unOstrelle/TextEncoding.h"

#include "unOstrelle/Utf8.h"
#include "unOstrelle/WordList.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

TTextEncoding Chosen(TEncodingChoice choice, bool isUtf8)
{
    switch (choice) {
    case TEncodingChoice::Utf8:
        return TTextEncoding::Utf8;
    case TEncodingChoice::EightBit:
        return TTextEncoding::EightBit;
    case TEncodingChoice::Auto:
        break;
    }
    return isUtf8 ? TTextEncoding::Utf8 : TTextEncoding::EightBit;
}

}  // namespace

TDecodedText DecodeText(std::string_view bytes, TEncodingChoice choice)
{
    const TTextScan scan = ScanText(bytes);
    std::string_view text = bytes.substr(0, scan.Length);
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return {text, Chosen(choice, scan.Utf8)};
}

std::string ReadWordListText(const std::string &path, TEncodingChoice choice)
{
    // The decoded text is cut out of the read buffer in place, so that a long list is held once.
    std::string text;
    const TDecodedText decoded = DecodeText(ReadWholeFile(path, text), choice);
    const size_t start = static_cast<size_t>(decoded.Text.data() - text.data());
    text.resize(start + decoded.Text.size());
    text.erase(0, start);
    MapQuoteMarksInPlace(text, decoded.Encoding);
    return text;
}
