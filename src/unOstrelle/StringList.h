// TStringList: the engine's ordered list of 8-bit strings.
#pragma once

#include <string>
#include <vector>

/// An ordered list of 8-bit strings that keeps duplicates and is never sorted.
using TStringList = std::vector<std::string>;
