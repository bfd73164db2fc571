// Guard: runs the body of an event handler and shows any error it raises in the standard
// error box, so that no exception crosses the event loop and the window stays usable.
#pragma once

#include <exception>
#include <utility>

#include "Unit1/Dialogs.h"
#include "unOstrelle/ErrorBoxText.h"

/// Runs `body`; a std::exception it raises is shown through `dialogs.ShowError`.
template <typename TBody> void Guard(IDialogs &dialogs, TBody &&body)
{
    try {
        std::forward<TBody>(body)();
    } catch (const std::exception &error) {
        dialogs.ShowError(ErrorBoxText(error.what()));
    }
}
