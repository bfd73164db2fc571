// Byte-exact file reading and writing for test fixtures. A file that cannot be written or read
// raises std::runtime_error naming it and the reason, which fails the test that asked for it.
#pragma once

#include <string>

/// Writes `bytes` to `path` exactly, replacing what was there and creating missing folders.
void WriteFileBytes(const std::string &path, const std::string &bytes);
/// The bytes of `path`, read up to its end (files of /proc included).
std::string ReadFileBytes(const std::string &path);
