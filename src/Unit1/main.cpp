// ostrelle: the start-up sequence. Takes no arguments and stores no settings.
#include <QApplication>

#include "Unit1/AppIcon.h"
#include "Unit1/QtDialogs.h"
#include "Unit1/Unit1.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(kAppTitle));
    QApplication::setApplicationDisplayName(QLatin1String(kAppTitle));
    QApplication::setWindowIcon(AppIcon());
    QtDialogs dialogs;
    QtClock clock;
    TForm1 Form1(dialogs, clock);
    dialogs.SetOwner(&Form1);
    Form1.show();
    return QApplication::exec();
}
