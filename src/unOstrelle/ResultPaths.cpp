// The names of result files.
#include "unOstrelle/ResultPaths.h"

std::string PerFileResultPath(const std::string &inputPath)
{
    // For "notes/a.txt" this gives "notes/a.mrk"; a path under three characters long becomes just
    // "mrk".
    return inputPath.substr(0, inputPath.size() >= 3 ? inputPath.size() - 3 : 0) + "mrk";
}

std::string WithExtension(const std::string &path, const std::string &extension)
{
    return path.ends_with(extension) ? path : path + extension;
}
