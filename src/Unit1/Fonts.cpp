// WindowFont: a font family with substitutes of similar width.
#include "Unit1/Fonts.h"

#include <QStringList>

QFont WindowFont(const char *family, int pixels, bool bold)
{
    QFont font;
    // Metric-compatible or narrow substitutes first; DejaVu Sans, the usual default, is much wider.
    font.setFamilies({QLatin1String(family), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
