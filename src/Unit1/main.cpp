// ostrelle: the start-up sequence. Takes no arguments and stores no settings.
// Tested end to end on the installed program by tests/install/install_test.sh.
#include <QApplication>

#include "Unit1/AppIcon.h"
#include "Unit1/QtDialogs.h"
#include "Unit1/Unit1.h"
#include "unOstrelle/Lemmatiser.h"
#include "unOstrelle/ErrorBoxText.h"
#include "MyDLL/MyDLL.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(kAppTitle));
    QApplication::setApplicationDisplayName(QLatin1String(kAppTitle));
    QApplication::setWindowIcon(AppIcon());
    QtDialogs dialogs;
    // Without its base-form table the lemmatiser is useless: the reason goes to the standard error
    // box (a start from the menu shows no terminal) and the program ends.
    if (const char *problem = CheckArrays()) {
        dialogs.ShowError(ErrorBoxText(problem));
        return 1;
    }
    // Held while the window lives, so that every run shares the one loaded table.
    const TLemmatiserSession lemmatiser(TLemmatiser::Library());
    QtClock clock;
    TForm1 Form1(dialogs, clock);
    dialogs.SetOwner(&Form1);
    Form1.show();
    return QApplication::exec();
}
