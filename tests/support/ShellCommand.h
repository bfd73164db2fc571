// Running a command through the shell from a test, and quoting the words put into one.
#pragma once

#include <string>

/// `text` as one word for the shell, whatever bytes it holds.
std::string ShellQuoted(const std::string &text);
/// Runs `command` through the shell; its standard output, and its exit status in `status`
/// (-1 when it could not be started or did not exit normally).
std::string RunCommand(const std::string &command, int &status);
