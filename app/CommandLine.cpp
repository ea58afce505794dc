/*
 * Joins the arguments into one command-line text, takes a path from it, and builds and reads back
 * the strings a second instance hands over.
 */
#include "app/CommandLine.h"

namespace ostrel {

QString commandLineFromArguments(const QStringList& arguments) {
    return arguments.mid(1).join(u' ');
}

std::optional<QString> pathFromCommandLine(const QString& commandLine) {
    QString path = commandLine;
    // Example: "\"a b.krv\"" becomes "a b.krv", and a bare "\"\"" becomes empty and yields
    // nothing.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (path.trimmed().isEmpty())
        return std::nullopt;
    return path;
}

QStringList handOffStrings(const QString& commandLine) {
    // The three fixed strings come first; the command line, when given, comes last.
    QStringList strings{QStringLiteral("Max"), QStringLiteral("Count"), QStringLiteral("ShowTime")};
    if (!commandLine.isEmpty())
        strings << kExecuteCommandLine + commandLine;
    return strings;
}

std::optional<QString> commandLineFromExecuteString(const QString& command) {
    if (!command.startsWith(kExecuteCommandLine))
        return std::nullopt;
    return command.mid(kExecuteCommandLine.size());
}

} // namespace ostrel
