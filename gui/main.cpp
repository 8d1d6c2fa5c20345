// The program's entry: the command line, the toolkit, the splash picture
// while the main window is built, and the event loop.

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QSplashScreen>

#include "foundation/HeapSettings.h"
#include "foundation/Utils.h"
#include "library/LibraryDownloads.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/MainWindow.h"

int main(int argc, char* argv[])
{
    // Read before the toolkit starts: --help, --version and a refused line
    // answer on the terminal and need no display.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const int status = CHmCommandLine::Parse(arguments).Answer();
        if (status >= 0)
            return status;
    }
    // Freed projects stay in the heap for the next load (see HeapSettings.h).
    HM_KeepFreedHeapForReuse();
    // The 3D window needs a desktop OpenGL context.
    QApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QApplication app(argc, argv);
    // The desktop groups the windows under the menu entry of this id and
    // shows the program's icon for them and its dialogs.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(CHmMainWindow::kDesktopId));
    QApplication::setWindowIcon(CHmMainWindow::ProgramIcon());
    // Only the program itself asks the maker's server for libraries on
    // offer; windows built elsewhere (the tests) ask none.
    CHmLibraryDownloads::SetServer(CHmUtils::GetWebSiteRoot());
    // A missing picture gives an empty splash; the start goes on.
    QSplashScreen splash(QPixmap(":/icons/splash.png"));
    splash.show();
    app.processEvents();
    int result = 0;
    {
        CHmMainWindow window;
        window.setUnifiedTitleAndToolBarOnMac(true);
        window.show();
        splash.finish(&window);
        result = app.exec();
    }
    return result;
}
