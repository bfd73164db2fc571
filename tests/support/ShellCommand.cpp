/*
 * Quotes text for a POSIX shell and runs commands through popen, collecting standard output and
 * the exit status.
 */
#include "support/ShellCommand.h"

#include <cstdio>
#include <sys/wait.h>

std::string ShellQuoted(const std::string &text)
{
    std::string quoted = "'";
    // Inside single quotes only the quote itself is special, so each ' becomes '\'' (close,
    // escaped quote, reopen): it's becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RunCommand(const std::string &command, int &status)
{
    std::string out;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int raw = ::pclose(pipe);
    // A command ended by a signal also gives -1, the same value as one that could not be started.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}
