// The window's fonts: Tahoma and Arial where installed, else the closest narrow sans font,
// so that captions fit the places of the start layout.
#pragma once

#include <QFont>

/// `family` (or a substitute of similar width) `pixels` high.
QFont WindowFont(const char *family, int pixels, bool bold = false);
