// The program's icon, drawn in code: an open book with one highlighted word.
#pragma once

#include <QIcon>
#include <QPixmap>

/// The icon drawn at `size` × `size` pixels.
QPixmap DrawAppIcon(int size);
/// The icon at 16, 24, 32 and 48 pixels.
QIcon AppIcon();
