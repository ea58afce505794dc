/*
 * Manages the session's one in-memory drawing and its DXF file. ConnectToAcad either keeps the
 * current file or, through chooseFile, takes a new path and resets the drawing with startDrawing.
 * ZoomAll then writes the whole drawing and records how many entities the file holds. An empty
 * path_ means no connection, so clearing it after a failed first save makes the next connection
 * ask for a file again.
 */
#include "platform/CadSession.h"

#include "platform/CadDrawingDxf.h"

#include <QDir>
#include <QFileInfo>

namespace ostrel {

namespace {

const QString kTitle = QStringLiteral("保存CAD图形");
// The drawings' dialog opens where the last drawing of the run went (the sheet's or the points').
const QString kCommand = QStringLiteral("CAD");

} // namespace

CadSession::CadSession(Prompter& prompter, std::function<void(const QString& path)> openFile)
    : prompter_(prompter), openFile_(std::move(openFile)) {}

std::optional<QString> CadSession::chooseFile() {
    const std::optional<QString> chosen = prompter_.saveFile(
        {kTitle, QStringLiteral("DXF图形(*.dxf)|*.dxf|所有文件(*.*)|*.*"), {}, {}, kCommand});
    // A cancelled dialog and an empty name both count as no choice.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    QString path = *chosen;
    // Example: "plan" becomes "plan.dxf", while "plan.v2" keeps its suffix and is used as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dxf");
    if (QFileInfo::exists(path) &&
        !prompter_.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), kTitle))
        return std::nullopt;
    return path;
}

std::optional<bool> CadSession::askAddToDrawing() {
    const QString question =
        QStringLiteral("是否将图形添加到本次的CAD图形文件中?\n%1\n"
                       "选\u201c是\u201d添加到该文件,选\u201c否\u201d新建一个CAD图形文件。")
            .arg(QDir::toNativeSeparators(path_));
    switch (prompter_.message(
        {question, kTitle, MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes})) {
    case MessageAnswer::Yes:
        return true;
    case MessageAnswer::No:
        return false;
    default:
        return std::nullopt;
    }
}

void CadSession::startDrawing(const QString& path) {
    drawing_.clear();
    path_ = path;
    savedCount_ = 0;
    saved_ = false;
    shown_ = false;
}

bool CadSession::ConnectToAcad() {
    if (connected()) {
        // With a file attached, Yes keeps adding to it, No falls through to choosing a new file,
        // and Cancel ends the connection.
        const std::optional<bool> add = askAddToDrawing();
        if (!add)
            return false;
        if (*add)
            return true;
    }
    const std::optional<QString> path = chooseFile();
    if (!path)
        return false;
    // The old drawing is dropped only once a path is chosen; a cancelled dialog leaves it and its
    // path as they were.
    startDrawing(*path);
    return true;
}

QString CadSession::ZoomAll() {
    if (!connected())
        return QStringLiteral("没有CAD图形文件");
    const QString error = writeDxfFile(drawing_, path_);
    if (!error.isEmpty()) {
        // Drops what was added after the last save, so the drawing again matches the file.
        drawing_.truncate(savedCount_);
        if (!saved_)
            path_.clear();
        return error;
    }
    savedCount_ = drawing_.size();
    saved_ = true;
    // shown_ is set before the call, so each drawing file is opened at most once.
    if (!shown_ && openFile_) {
        shown_ = true;
        openFile_(path_);
    }
    return QString();
}

QString CadSession::savedStatus() const {
    return QStringLiteral("CAD图形已保存到：%1").arg(QDir::toNativeSeparators(path_));
}

} // namespace ostrel
