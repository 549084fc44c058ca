// The program: the splash window, then the start-up wizard, then the main window.

#include "config.h"
#include "linkstate.h"
#include "startup.h"
#include "welcome.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // The previous run's language, device type and port; English when there is none.
    Read_Config_File();
    Set_Interface_Font(nCfgLanguage == 0);

    welcome splash;
    splash.setVisible(true);
    splash.Start_Login();
    return app.exec();
}
