// RegExprReplace: matches are taken left to right without overlap; after a match of the empty
// text the next search starts one byte further on while the copied text still starts at the match.
#include "ComFunc/RegExprReplace.h"

#include <cstring>

namespace {

constexpr size_t kNoGroup = SIZE_MAX;

/// Calls onMatch(gapStart, caps) for every match, then returns where the text after the last match begins.
template <class TOnMatch>
size_t ForEachMatch(const TRegProgram &program, std::string_view text, TOnMatch onMatch)
{
    TRegCaptures caps;
    size_t pos = 0;
    size_t from = 0;
    if (program.SequenceOnly && program.Insts.size() == 2 && program.Insts[0].Op == TRegOp::Char) {
        // One byte (a split at spaces): every occurrence is a match, found without the matcher.
        caps.Count = 0;
        while (const void *hit = std::memchr(text.data() + from, program.Insts[0].A, text.size() - from)) {
            caps.Start[0] = static_cast<size_t>(static_cast<const char *>(hit) - text.data());
            caps.End[0] = caps.Start[0] + 1;
            onMatch(pos, caps);
            pos = from = caps.End[0];
        }
        return pos;
    }
    while (RegSearch(program, text, from, caps)) {
        onMatch(pos, caps);
        pos = caps.End[0];
        from = caps.End[0] == caps.Start[0] ? caps.End[0] + 1 : caps.End[0];
    }
    return pos;
}

/// Reads a group reference after "$" at `at` ("&", digits, either in braces); kNoGroup when there is none.
/// On success `at` moves behind it.
size_t ReadReference(std::string_view templ, size_t &at)
{
    size_t k = at;
    bool braces = k < templ.size() && templ[k] == '{';
    if (braces)
        ++k;
    size_t group = 0;
    if (k < templ.size() && templ[k] == '&') {
        ++k;
    } else if (k < templ.size() && templ[k] >= '0' && templ[k] <= '9') {
        while (k < templ.size() && templ[k] >= '0' && templ[k] <= '9') {
            if (group <= kMaxGroups)
                group = group * 10 + static_cast<size_t>(templ[k] - '0');
            ++k;
        }
    } else if (!braces) {
        return kNoGroup;
    }
    if (braces) {
        if (k >= templ.size() || templ[k] != '}')
            return kNoGroup;
        ++k;
    }
    at = k;
    return group;
}

}  // namespace

void RegExpandTemplate(std::string_view templ, std::string_view text, const TRegCaptures &caps,
                       std::string &out)
{
    size_t k = 0;
    while (k < templ.size()) {
        char c = templ[k++];
        if (c == '$') {
            size_t group = ReadReference(templ, k);
            if (group == kNoGroup)
                out += '$';
            else if (group <= static_cast<size_t>(kMaxGroups) && caps.Took(static_cast<int>(group)))
                out.append(text.substr(caps.Start[group], caps.End[group] - caps.Start[group]));
        } else if (c == '\\' && k < templ.size()) {
            out += templ[k++];
        } else {
            out += c;
        }
    }
}

void RegReplaceAll(const TRegProgram &program, std::string_view text, std::string_view replacement,
                   bool isTemplate, std::string &out)
{
    out.clear();
    size_t rest = ForEachMatch(program, text, [&](size_t gap, const TRegCaptures &caps) {
        out.append(text.substr(gap, caps.Start[0] - gap));
        if (isTemplate)
            RegExpandTemplate(replacement, text, caps, out);
        else
            out.append(replacement);
    });
    out.append(text.substr(rest));
}

void RegSplitAll(const TRegProgram &program, std::string_view text, std::vector<std::string> &pieces)
{
    size_t rest = ForEachMatch(program, text, [&](size_t gap, const TRegCaptures &caps) {
        pieces.emplace_back(text.substr(gap, caps.Start[0] - gap));
    });
    pieces.emplace_back(text.substr(rest));
}

void RegSplitAll(const TRegProgram &program, std::string_view text, std::vector<std::string_view> &pieces)
{
    size_t rest = ForEachMatch(program, text, [&](size_t gap, const TRegCaptures &caps) {
        pieces.push_back(text.substr(gap, caps.Start[0] - gap));
    });
    pieces.push_back(text.substr(rest));
}
