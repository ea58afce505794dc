#pragma once
// The help in a window of the program's own, for a desktop that cannot open an HTML file (no web
// browser, or none registered for HTML): the same Help.html, with its contents links, in a text
// browser. One window serves every call; it shows the file asked for last.

#include <QMainWindow>

class QTextBrowser;

namespace ostrel {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `helpFile` and brings the window forward. False, and nothing shown, when the file
    // cannot be read.
    bool showHelp(const QString& helpFile);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// Whether the desktop has a program for HTML files: xdg-open is there and a handler for text/html
// is registered (xdg-mime). Without one, opening the help by the desktop would start xdg-open and
// show nothing.
bool desktopOpensHtml();

} // namespace ostrel
