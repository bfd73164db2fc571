// Reading the WordNet files and writing a generated table, for the build-time generators.
#pragma once

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace mydll::gen {

// The input file at `path`, opened; throws std::runtime_error naming it when it cannot be.
inline std::ifstream OpenInput(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return in;
}

// Writes `bytes` to `path` through a temporary file beside it, so that a failed build leaves no half table.
inline void WriteFile(const std::string &path, const std::string &bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot create " + path);
}

}  // namespace mydll::gen
