/*
 * Installs Qt's base Chinese translation from Qt's own translations folder into the application,
 * and makes Chinese (China) the default locale.
 */
#include "app/ChineseTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ostrel {

QString loadChineseTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    // On failure the translator is deleted and the message names the folder with native
    // separators; on success the application owns it as its parent.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return QStringLiteral("Qt's Chinese texts (qtbase_zh_CN.qm) were not found in %1")
            .arg(QDir::toNativeSeparators(folder));
    }
    QCoreApplication::installTranslator(translator);
    return QString();
}

void useChineseInterfaceLocale() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

} // namespace ostrel
