#include "platform/QtPrompter.h"

#include "platform/DialogOwner.h"
#include "platform/FileFilter.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace ostrel {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

MessageAnswer fromQtButton(int button, MessageButtons offered) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    default:
        // Closing the box: cancel where there is a cancel, else the answer that changes nothing.
        if (offered == MessageButtons::YesNo)
            return MessageAnswer::No;
        if (offered == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return MessageAnswer::Cancel;
    }
}

// Room beside the title for the window frame's icon and buttons, pixels.
constexpr int kTitleFrameAllowance = 140;

// A message box is only as wide as its text needs, so a long title would be cut off: an empty item
// as wide as the title (in a bold face, as frames draw it) keeps the box wide enough.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || title.isEmpty())
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleFrameAllowance;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

// The file list of Qt's file dialog with its size and date columns in the interface's language
// (QLocale's default), where Qt itself takes the system's locale: "2024/5/6 14:03", not "6 May
// 2024 14:03". The types of files come from the MIME database in the interface's language already;
// a folder is named here.
class InterfaceLocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            if (files->isDir(source))
                break;
            return QLocale().formattedDataSize(files->size(source));
        case kTypeColumn:
            // Qt's Chinese texts lack its word for a folder; the types of files are Chinese already.
            if (files->isDir(source))
                return QStringLiteral("文件夹");
            break;
        case kDateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Columns of QFileSystemModel.
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;
};

// A dialog made for the window it belongs to, which may close while the dialog is open and take the
// dialog with it (the section editor closes itself when a graph data file handed over by a second
// start replaces its tables): the dialog is then gone, and counts as cancelled.
template <class Dialog> class HeldDialog {
public:
    explicit HeldDialog(Dialog* dialog) : dialog_(dialog) {}
    ~HeldDialog() { delete dialog_.data(); }
    HeldDialog(const HeldDialog&) = delete;
    HeldDialog& operator=(const HeldDialog&) = delete;

    Dialog* operator->() const { return dialog_.data(); }
    Dialog& operator*() const { return *dialog_; }
    bool gone() const { return dialog_.isNull(); }

private:
    QPointer<Dialog> dialog_;
};

// The chosen file of a dialog that has been set up, or nothing when the user cancelled.
std::optional<QString> chosenPath(const HeldDialog<QFileDialog>& dialog) {
    if (dialog->exec() != QDialog::Accepted || dialog.gone() || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {
    // From the start, so that a window's own dialog before the first of the prompter's names the
    // command's window too.
    followCommandWindows();
}

MessageAnswer QtPrompter::message(const MessageRequest& request) {
    const HeldDialog<QMessageBox> box(new QMessageBox(toQtIcon(request.icon), request.title, request.text,
                                                      toQtButtons(request.buttons), dialogOwner(parent_)));
    if (request.defaultButton)
        box->setDefaultButton(toQtButton(*request.defaultButton));
    makeRoomForTitle(*box, request.title);
    const int button = box->exec();
    return fromQtButton(box.gone() ? QMessageBox::Cancel : button, request.buttons);
}

std::optional<QString> QtPrompter::openFile(const FileRequest& request) {
    const HeldDialog<QFileDialog> dialog(new QFileDialog(dialogOwner(parent_)));
    prepareFileDialog(*dialog, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const std::optional<QString> path = chosenPath(dialog);
    if (path)
        folders().remember(request.command, *path);
    return path;
}

std::optional<QString> QtPrompter::saveFile(const FileRequest& request) {
    const std::optional<FileChoice> choice = saveFileChoice(request, 1, QString());
    if (!choice)
        return std::nullopt;
    return choice->path;
}

std::optional<FileChoice> QtPrompter::saveFileChoice(const FileRequest& request, int filterIndex,
                                                     const QString& defaultExtension) {
    const HeldDialog<QFileDialog> dialog(new QFileDialog(dialogOwner(parent_)));
    prepareFileDialog(*dialog, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The program asks its own overwrite question, with its own text.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDefaultSuffix(defaultExtension);
    const QStringList entries = dialog->nameFilters();
    if (filterIndex >= 1 && filterIndex <= entries.size())
        dialog->selectNameFilter(entries.at(filterIndex - 1));
    const std::optional<QString> path = chosenPath(dialog);
    if (!path)
        return std::nullopt;
    folders().remember(request.command, *path);
    const int selected = static_cast<int>(entries.indexOf(dialog->selectedNameFilter())) + 1;
    return FileChoice{withDefaultExtension(*path, defaultExtension), selected >= 1 ? selected : filterIndex};
}

void QtPrompter::prepareFileDialog(QFileDialog& dialog, const FileRequest& request) {
    // Qt's own dialog, whose file list matches the name filters regardless of case (a desktop's
    // dialog may not): "*.krv" lists FILE.KRV, and each filter shows its patterns once.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(qtFileFilterEntries(request.filter));
    const QString folder = request.folder.isEmpty() ? folders().folderFor(request.command) : request.folder;
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Qt's own file list writes sizes and dates in the system's locale; they follow the interface.
    dialog.setProxyModel(new InterfaceLocaleFileColumns(&dialog));
}

std::optional<QString> QtPrompter::input(const QString& prompt, const QString& title,
                                         const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogOwner(parent_), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace ostrel
