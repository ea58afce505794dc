#include "platform/CadSession.h"

#include <QFileInfo>

namespace ostrel {

CadSession::CadSession(Prompter& prompter, std::function<void(const QString& path)> openFile)
    : prompter_(prompter), openFile_(std::move(openFile)) {}

bool CadSession::ConnectToAcad() {
    if (connected())
        return true;
    const std::optional<QString> chosen = prompter_.saveFile(
        {QStringLiteral("保存CAD图形"), QStringLiteral("DXF图形(*.dxf)|*.dxf|所有文件(*.*)|*.*"), {}, {}});
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dxf");
    if (QFileInfo::exists(path) &&
        !prompter_.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存CAD图形")))
        return false;
    path_ = path;
    return true;
}

QString CadSession::ZoomAll() {
    if (!connected())
        return QStringLiteral("没有CAD图形文件");
    const QString error = writeDxfFile(drawing_, path_);
    if (error.isEmpty() && !shown_ && openFile_) {
        shown_ = true;
        openFile_(path_);
    }
    return error;
}

} // namespace ostrel
