#pragma once
// The Prompter that shows real message boxes and file dialogs, each in front of the window whose command
// opens it (DialogOwner.h).

#include "platform/Prompter.h"

class QFileDialog;
class QWidget;

namespace ostrel {

class QtPrompter : public Prompter {
public:
    // `parent`: the window a dialog belongs to when none of the program's windows is active.
    explicit QtPrompter(QWidget* parent = nullptr);
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFileChoice(const FileRequest& request, int filterIndex,
                                             const QString& defaultExtension) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;

private:
    // Title, filters, starting folder (the request's, else the command's last) and proposed name.
    void prepareFileDialog(QFileDialog& dialog, const FileRequest& request);

    QWidget* parent_;
};

} // namespace ostrel
