// TReportOutput: the bytes of a report gathered in one buffer, handed to the report's sink each
// time they fill a piece, so that a report of any size is written through the same few hundred
// KB of memory. Used by the HTML and CSV writers.
#pragma once

#include <string>

#include "unProfile/ProfileReport.h"

class TReportOutput {
public:
    static constexpr size_t kPieceBytes = 256 << 10;

    explicit TReportOutput(const TReportSink &sink) : FSink(sink) { FText.reserve(kPieceBytes + 4096); }

    /// The buffer to append to.
    std::string &Text() { return FText; }
    /// Hands the gathered bytes on once they fill a piece; called at the end of each row.
    void EndRow()
    {
        if (FText.size() >= kPieceBytes)
            Pass();
    }
    /// Hands on what is left; whether the sink took every piece.
    bool End()
    {
        Pass();
        return FTaken;
    }

private:
    void Pass()
    {
        if (FTaken && !FText.empty())
            FTaken = FSink(FText);
        FText.clear();
    }

    const TReportSink &FSink;
    std::string FText;
    bool FTaken = true;
};

/// The report that `write` gives, as one string.
inline std::string WholeReport(const TProfile &profile, TReportWriter write)
{
    std::string whole;
    write(profile, [&whole](std::string_view bytes) {
        whole += bytes;
        return true;
    });
    return whole;
}
