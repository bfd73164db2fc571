// The message that closes a run.
#include <cstdio>

#include "unOstrelle/ClosingMessage.h"

// "%.15G" drops trailing zeros and the point, so 2350 ms gives "2.35" and 3000 ms gives "3".
std::string FormatSeconds(int64_t elapsedMs, char decimalSeparator)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", static_cast<double>(elapsedMs) / 1000.0);
    std::string seconds = text;
    // Only the decimal point is swapped for the caller's separator.
    for (char &c : seconds)
        if (c == '.')
            c = decimalSeparator;
    return seconds;
}

std::string ClosingMessage(int32_t fileCount, const std::string &seconds)
{
    return std::to_string(fileCount) + " file(s), " + seconds + " second(s)!";
}
