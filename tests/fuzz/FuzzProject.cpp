/*
 * Gives every fuzz target one throw-away program folder per process, made on first use with route
 * "R" and design section "D" written into it, and one Session reset for each input.
 * programFolder() creates the folder lazily, so pathIn, writeInput and freshSession all work in it
 * without any setup call. sessionOnRoute builds on freshSession by loading R and optionally D, and
 * aborts when either fails to load, since the targets that use it need both. SilentPrompter
 * answers dialogs without user input, opening nothing and saving only to savePath.
 */
#include "FuzzProject.h"

#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ostrel::fuzz {

namespace {

// The lines of R.psc: an intersection-point block, a vertical-curve block and a superelevation
// block, each under its title line, with END closing the file.
const QStringList kRoute{
    QStringLiteral("交点法平曲线参数,1000"),
    QStringLiteral("1,QD,1000,500,0,0,0"),
    QStringLiteral("2,JD1,1400,800,60,500,60"),
    QStringLiteral("3,JD2,1900,850,40,250,50"),
    QStringLiteral("4,ZD,2300,1100,0,0,0"),
    QStringLiteral("竖曲线参数"),
    QStringLiteral("1,1000,100,0"),
    QStringLiteral("2,1400,104,3000"),
    QStringLiteral("3,1900,99,5000"),
    QStringLiteral("4,2400,101,0"),
    QStringLiteral("超高参数"),
    QStringLiteral("1,1000,2,2,10"),
    QStringLiteral("2,1300,2,2,10"),
    QStringLiteral("3,1400,-2,4,12"),
    QStringLiteral("4,2400,-2,4,12"),
    QStringLiteral("END"),
};

// The lines of D.she: the outline block, then the positioning block.
const QStringList kDesign{
    QStringLiteral("设计断面参数"),
    QStringLiteral("1,-3,-1.5,3,-1.5,,,"),
    QStringLiteral("2,3,-1.5,3,3,,,"),
    QStringLiteral("3,3,3,-3,3,0,0,"),
    QStringLiteral("4,-3,3,-3,-1.5,,,"),
    QStringLiteral("断面定位参数"),
    QStringLiteral("1,1000,0,1.5,2400,0.5,1.5,"),
};

// Aborts instead of returning, so a broken setup fails the run at once and is never mistaken for a
// finding in the code under test.
[[noreturn]] void harnessBroken(const QString& why) {
    std::fprintf(stderr, "fuzz harness: %s\n", qPrintable(why));
    std::abort();
}

// The caller owns the returned folder; QTemporaryDir replaces XXXXXX with a unique suffix, so
// parallel fuzz processes each get their own folder.
QTemporaryDir* makeFolder() {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    auto* dir = new QTemporaryDir(QDir(base).filePath(QStringLiteral("ostrel-fuzz-XXXXXX")));
    if (!dir->isValid())
        harnessBroken(QStringLiteral("no temporary folder"));
    for (const char* sub : {"线路参数", "断面数据", "temp"})
        QDir(dir->path()).mkpath(QString::fromUtf8(sub));
    const auto write = [&](const char* name, const QStringList& lines) {
        const QString error = writeGbkLines(QDir(dir->path()).filePath(QString::fromUtf8(name)), lines);
        if (!error.isEmpty())
            harnessBroken(error);
    };
    write("线路参数/R.psc", kRoute);
    write("线路参数/D.she", kDesign);
    return dir;
}

} // namespace

MessageAnswer SilentPrompter::message(const MessageRequest& request) {
    // Yes to an overwrite question (the target is the harness's own file), the default otherwise.
    if (request.buttons == MessageButtons::YesNo)
        return MessageAnswer::Yes;
    return request.defaultButton.value_or(MessageAnswer::Ok);
}

// An empty savePath cancels the save dialog.
std::optional<QString> SilentPrompter::saveFile(const FileRequest&) {
    if (savePath.isEmpty())
        return std::nullopt;
    return savePath;
}

QByteArray inputBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A function-local static, so the folder is made on the first call only and every later call
// returns the same path.
QString programFolder() {
    // Kept for the life of the process; QTemporaryDir removes it when the process ends normally.
    static std::unique_ptr<QTemporaryDir> folder(makeFolder());
    return folder->path();
}

QString pathIn(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

void writeInput(const QString& relative, const QByteArray& bytes) {
    QFile file(pathIn(relative));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        harnessBroken(QStringLiteral("cannot write ") + relative);
}

// Hidden and System are included so dot files are removed too; subfolders are left in place.
void clearMeasuredSections() {
    QDir folder(pathIn(QStringLiteral("断面数据")));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

// The one Session is reused across inputs; FilePosition is set after the reset, which would
// otherwise put it back to its start value.
Session& freshSession() {
    static Session session;
    session.state.resetToStartValues();
    session.state.FilePosition = programFolder();
    return session;
}

// The route is reloaded on every call, so each input starts from the same loaded R.
Session& sessionOnRoute(bool withDesign) {
    Session& session = freshSession();
    session.state.XLming = QStringLiteral("R");
    if (!LoadRouteParameters(session).loaded())
        harnessBroken(QStringLiteral("the harness route does not load"));
    if (withDesign) {
        session.state.DMming = QStringLiteral("D");
        SilentPrompter prompter;
        const DesignSectionView view{[] {}, [](const QString&) {}};
        if (LoadDesignSection(session, prompter, ScaleSetting{}, view) != DesignSectionLoad::Loaded)
            harnessBroken(QStringLiteral("the harness design section does not load"));
    }
    return session;
}

} // namespace ostrel::fuzz
