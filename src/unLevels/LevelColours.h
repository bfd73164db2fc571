// The colours a text is shown in by level, the same on the page and in the window: the
// Okabe-Ito palette, which readers with any common colour-vision deficiency tell apart (its
// yellow darkened to read on white, and two of Paul Tol's for the seventh and eighth), easiest
// level first; words off every list vermillion and bold; ignored and not checked words plain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "unLevels/LevelIndex.h"

/// The level colours, easiest first, as "#RRGGBB"; levels past the last share its colour.
inline constexpr std::array<const char *, 8> kLevelColours = {
    "#0072B2", "#009E73", "#E69F00", "#CC79A7", "#56B4E9", "#8A7A00", "#332288", "#882255",
};
/// The colour of words off every list (shown bold as well).
inline constexpr const char *kOffListColour = "#D55E00";

/// The colour of class `wordClass` of `classes`, or nullptr for a word shown plain.
inline const char *LevelColour(uint16_t wordClass, const TLevelClasses &classes)
{
    if (wordClass < classes.Levels)
        return kLevelColours[wordClass < kLevelColours.size() ? wordClass : kLevelColours.size() - 1];
    return wordClass == classes.OffList() ? kOffListColour : nullptr;
}
/// Whether more levels than colours share the last colour.
inline bool LevelColoursShared(const TLevelClasses &classes)
{
    return classes.Levels > kLevelColours.size();
}
