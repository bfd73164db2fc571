// The parts of a path.
#include "unOstrelle/PathParts.h"

std::string FileNamePart(const std::string &path)
{
    size_t slash = path.rfind('/');
    // Only "/" splits: "a/b.txt" gives "b.txt", "dir/" gives "".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // A root-level path such as "/a" keeps "/" rather than an empty folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}
