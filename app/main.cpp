// Ostrel: survey control of tunnel excavation.
//
// Start-up: first decide who runs (InstanceLink): hand the command line to the instance that is
// already running and end, or say that it is busy and end, or become the running instance. Only then
// the program folder, the defaults, the project tree and the title block; then show the main window
// and open the graph data file the command line names.

#include "app/ChineseTranslations.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "platform/ButtonKeys.h"
#include "platform/DialogOwner.h"
#include "platform/InstanceLink.h"
#include "platform/QtPrompter.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    if (const QString error = ostrel::loadChineseTranslations(app); !error.isEmpty())
        std::fprintf(stderr, "Ostrel: %s\n", qPrintable(error));
    ostrel::useChineseInterfaceLocale();
    ostrel::pressFocusedButtonsOnEnter(app);

    // Who runs is decided before anything can show, a message of start-up included.
    const QString commandLine = ostrel::commandLineFromArguments(QApplication::arguments());
    ostrel::InstanceLink link;
    const ostrel::InstanceLink::Decision decision = link.decide(ostrel::handOffStrings(commandLine));
    if (decision.role == ostrel::InstanceLink::Role::HandedOff)
        return 0; // the running instance has it
    if (decision.role == ostrel::InstanceLink::Role::Busy) {
        std::fprintf(stderr, "Ostrel: %s\n", qPrintable(ostrel::InstanceLink::busyMessage()));
        ostrel::QtPrompter prompter;
        prompter.inform(ostrel::InstanceLink::busyMessage(), QStringLiteral("Ostrel"));
        return 1;
    }
    if (!decision.listenError.isEmpty())
        std::fprintf(stderr, "Ostrel: other instances cannot hand over to this one: %s\n",
                     qPrintable(decision.listenError));

    ostrel::Session session;
    ostrel::QtPrompter prompter;
    ostrel::form1 mainWindow(session, prompter);
    prompter.setParent(&mainWindow);
    mainWindow.startUp(ostrel::programFolder());
    // A command line handed over by a second start is the main window's command.
    QObject::connect(&link, &ostrel::InstanceLink::executeReceived, &mainWindow,
                     [&mainWindow](const QString& text) {
                         const ostrel::CommandWindowScope command(&mainWindow);
                         mainWindow.Form_LinkExecute(text);
                     });

    if (const QScreen* screen = mainWindow.screen())
        mainWindow.placeOnScreen(screen->availableGeometry());
    mainWindow.show();
    if (!commandLine.isEmpty())
        mainWindow.openCommandLine(commandLine);
    return QApplication::exec();
}
