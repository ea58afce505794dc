#pragma once
// The command line of Ostrel and the execute strings a second instance hands to the running one.
//
// The program takes one argument, the path of a graph data file. Windows shells quote it; a Linux
// shell has removed the quotes already, so surrounding double quotes are stripped only when there.

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

inline const QString kExecuteCommandLine = QStringLiteral("CommandLine=");

// The command line as one text: the arguments after the program name, joined by blanks.
QString commandLineFromArguments(const QStringList& arguments);

// The path named by a command line: without surrounding quotes when it has them. Nothing when the
// command line names no file (empty, or only quotes).
std::optional<QString> pathFromCommandLine(const QString& commandLine);

// What a second instance sends: "Max", "Count", "ShowTime", and "CommandLine=" with its command line
// when that is not empty.
QStringList handOffStrings(const QString& commandLine);

// The command line that an execute string hands to the running instance (the text after
// "CommandLine=", compared exactly), or nothing for "Max", "Count", "ShowTime" and any other string.
std::optional<QString> commandLineFromExecuteString(const QString& command);

} // namespace ostrel
