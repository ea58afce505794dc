/*
 * Shows the help HTML in the program's own browser window, and asks xdg-mime whether the desktop
 * has an HTML handler, so the caller can choose between the desktop and this window. The window is
 * built once, with a text browser as its central widget. showHelp loads a file into that browser
 * and brings the window forward.
 */
#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

namespace ostrel {

namespace {

constexpr int kWidth = 860;
constexpr int kHeight = 640;
// How long the question to xdg-mime may take, milliseconds; it answers at once on a working
// desktop.
constexpr int kDesktopQueryTimeout = 3000;

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("帮助"));
    setWindowFlag(Qt::Window, true);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    resize(kWidth, kHeight);
}

bool HelpWindow::showHelp(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (!info.isFile() || !info.isReadable())
        return false;
    // The file is loaded from a file URL as an HtmlResource, so relative links in the help resolve
    // against the file's folder. An empty document afterwards counts as a failure, and nothing is
    // shown.
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
    if (browser_->document()->isEmpty())
        return false;
    show();
    raise();
    activateWindow();
    return true;
}

bool desktopOpensHtml() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // A query still running after the timeout is killed and waited on, and the answer counts as no
    // handler.
    if (!process.waitForFinished(kDesktopQueryTimeout)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A handler counts as registered only when xdg-mime exits with 0 and names something on
    // standard output. Empty output means there is none.
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace ostrel
