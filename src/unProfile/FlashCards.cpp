// The worksheet's words as an Anki text file: headers, then one note per line, its two fields
// separated by a TAB and written as HTML.
#include <algorithm>
#include <string>
#include <vector>

#include "unProfile/HtmlText.h"
#include "unProfile/ReportOutput.h"
#include "unProfile/Worksheet.h"

namespace {

/// Appends input bytes as an HTML field: shown as text and escaped, a TAB (which would end the field)
/// as a blank. No line break can be left: DisplayText shows them as symbols.
void AppendField(TReportOutput &cards, std::string_view bytes, bool utf8)
{
    char *const start = cards.Room(MostTextBytes(bytes.size()));
    char *const end = WriteText(start, bytes, utf8);
    std::replace(start, end, '\t', ' ');
    cards.Wrote(end);
}

}  // namespace

bool WriteFlashCards(const TProfile &profile, const TWorksheet &worksheet, const TReportSink &sink)
{
    TReportOutput cards(sink);
    cards.Append("#separator:tab\n#html:true\n#columns:Front\tBack\n");
    std::vector<TByteSpan> spans;
    for (const TWorksheetWord &word : worksheet.Words) {
        const TGlossaryEntry &entry = *word.Entry;
        const bool utf8 = profile.Utf8(entry.FirstFile);
        AppendField(cards, entry.Word, utf8);
        if (word.Definition) {
            cards.Append(" <i>(");
            cards.Append(PartOfSpeechAbbreviation(word.Definition->Pos));
            cards.Append(")</i>");
        }
        cards.Append("\t");
        if (word.Definition) {
            AppendField(cards, word.Definition->Text, true);
            cards.Append("<br><br>");
        }
        FindNewWordSpans(entry.FirstSentence, entry.Word, true, utf8, spans);
        size_t at = 0;
        for (const TByteSpan &span : spans) {
            AppendField(cards, entry.FirstSentence.substr(at, span.Begin - at), utf8);
            cards.Append("<b>");
            AppendField(cards, entry.FirstSentence.substr(span.Begin, span.End - span.Begin), utf8);
            cards.Append("</b>");
            at = span.End;
        }
        AppendField(cards, entry.FirstSentence.substr(at), utf8);
        cards.Append("\n");
        if (!cards.EndRow())
            return false;
    }
    return cards.End();
}
