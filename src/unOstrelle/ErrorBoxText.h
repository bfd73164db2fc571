// How an error that ends a handler or a run is shown, in the window's error box and on the
// command line alike. Tested by tests/unOstrelle/RunTextsTest.cpp.
#pragma once

#include <string>

/// The error's message with a full stop appended when its last byte sorts after ".".
inline std::string ErrorBoxText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
