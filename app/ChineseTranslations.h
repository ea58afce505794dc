#pragma once
// Qt's own texts in Chinese: the standard buttons of message boxes ("确定", "是", "否", "取消"), the
// file dialogs ("查找范围", "文件名", "打开") and their messages, so that every dialog speaks the
// language of the rest of the interface. The texts come from Debian's Qt translations
// (qt6-translations-l10n), found in Qt's translations folder.

#include <QString>

class QCoreApplication;

namespace ostrel {

// Installs the Chinese translation of Qt's base texts into `app`. Returns an empty text on success,
// else why it failed (the file is missing or unreadable); the program then runs with Qt's English
// texts.
QString loadChineseTranslations(QCoreApplication& app);

// Makes Chinese (China) the locale of the interface: what Qt's own dialogs write for the user, such
// as the file types, sizes and dates of a file dialog. The program's numbers never go through a
// locale (state/NumberText), so the files it writes stay the same under any interface locale.
void useChineseInterfaceLocale();

} // namespace ostrel
