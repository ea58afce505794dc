// Ostrel: survey control of tunnel excavation.
//
// Start-up: the program folder, the defaults, the project tree and the title block; then either hand
// the command line to an instance that is already running and end, or become the running instance,
// show the main window and open the graph data file the command line names.

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "platform/InstanceLink.h"
#include "platform/QtPrompter.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));

    ostrel::Session session;
    ostrel::QtPrompter prompter;
    ostrel::form1 mainWindow(session, prompter);
    prompter.setParent(&mainWindow);
    mainWindow.startUp(ostrel::programFolder());

    const QString commandLine = ostrel::commandLineFromArguments(QApplication::arguments());
    ostrel::InstanceLink link;
    if (link.handOff(ostrel::handOffStrings(commandLine)))
        return 0; // the running instance has it

    // No instance answered: this one runs. A failure to listen only costs the hand-off.
    const QString listenError = link.listen();
    if (!listenError.isEmpty())
        std::fprintf(stderr, "Ostrel: other instances cannot hand over to this one: %s\n",
                     qPrintable(listenError));
    QObject::connect(&link, &ostrel::InstanceLink::executeReceived, &mainWindow,
                     &ostrel::form1::Form_LinkExecute);

    mainWindow.show();
    if (!commandLine.isEmpty())
        mainWindow.openCommandLine(commandLine);
    return QApplication::exec();
}
