// The message that closes a run: "N file(s), S second(s)!". Tested by tests/unOstrelle/RunTextsTest.cpp.
#pragma once

#include <cstdint>
#include <string>

/// Milliseconds as seconds in the general decimal form: "2.35", "3", "0.001".
std::string FormatSeconds(int64_t elapsedMs, char decimalSeparator);
/// "N file(s), S second(s)!"
std::string ClosingMessage(int32_t fileCount, const std::string &seconds);
