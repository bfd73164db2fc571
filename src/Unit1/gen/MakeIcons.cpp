// ostrelle_make_icons FOLDER SIZE...: writes the program's icon for the desktop's icon theme as
// FOLDER/<size>x<size>/apps/ostrelle.png, drawn by the same code as the window's icon.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "Unit1/AppIcon.h"

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: ostrelle_make_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a build needs no display
    QGuiApplication application(argc, argv);
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) || !DrawAppIcon(size).save(folder + "/ostrelle.png", "PNG")) {
            std::fprintf(stderr, "ostrelle_make_icons: cannot write the %s pixel icon to %s\n", argv[i],
                         qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
