// Qt's own dialogs in Chinese: with the translations loaded as the program loads them at start-up,
// the message boxes, questions, file dialogs and input boxes that the program shows through its
// QtPrompter carry Chinese buttons and labels, and a message box leaves room for its whole title.

#include "app/ChineseTranslations.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "output/windows/QtPrintDialog.h"
#include "platform/QtPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ostrel;

namespace {

// Runs `look` on the modal dialog once it shows, then closes it with `close`.
void whenModal(std::function<void(QWidget*)> look) {
    // The dialog appears only inside the blocking call that the caller makes right after whenModal
    // returns, and a zero-delay timer fires within that dialog's own event loop, so by then
    // activeModalWidget is the new dialog. Run at once, the lambda would find nothing. `look` is
    // captured by value because the caller's frame may have moved on by then.
    QTimer::singleShot(0, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        // On failure QVERIFY records it and returns from the lambda, so `look` is skipped.
        QVERIFY(dialog);
        // `look` must accept or reject the dialog itself; every caller here does, since otherwise
        // the blocking call that showed the dialog would never return.
        look(dialog);
    });
}

// Hidden buttons and buttons with empty text are skipped. The texts are sorted by code unit so the
// comparison does not depend on how the platform orders buttons: Yes/No yields "否(&N)" (U+5426)
// before "是(&Y)" (U+662F).
QStringList buttonTexts(QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    texts.sort();
    return texts;
}

bool hasLatinLetters(const QString& text) {
    // A mnemonic such as "(&Y)" keeps its letter; what is left must not be an English word.
    QString rest = text;
    // Removes "(&" plus any one character plus ")", so "是(&Y)" becomes "是" and passes, while "Yes"
    // would still match below.
    rest.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    // Two Latin letters in a row count as a word; a lone letter such as a drive letter does not.
    return rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

} // namespace

class ChineseDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // An empty string means the translations loaded; anything else fails the whole run, since
    // initTestCase runs once before every other test.
    void initTestCase() {
        QCOMPARE(loadChineseTranslations(*qApp), QString());
        useChineseInterfaceLocale();
    }

    // The MessageButtons value is carried as an int so it fits a plain QTest column; each expected
    // list is already in buttonTexts' sorted order.
    void messageBoxesHaveChineseButtons_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("OK") << int(MessageButtons::Ok) << QStringList{QStringLiteral("确定")};
        QTest::newRow("Yes/No") << int(MessageButtons::YesNo)
                                << QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")};
        QTest::newRow("OK/Cancel") << int(MessageButtons::OkCancel)
                                   << QStringList{QStringLiteral("取消"), QStringLiteral("确定")};
        QTest::newRow("Yes/No/Cancel")
            << int(MessageButtons::YesNoCancel)
            << QStringList{QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")};
        QTest::newRow("Retry/Cancel") << int(MessageButtons::RetryCancel)
                                      << QStringList{QStringLiteral("取消"), QStringLiteral("重试")};
    }
    void messageBoxesHaveChineseButtons() {
        QFETCH(int, buttons);
        QFETCH(QStringList, expected);
        QtPrompter prompter;
        QStringList shown;
        whenModal([&](QWidget* dialog) {
            shown = buttonTexts(dialog);
            // Rejecting closes the box without picking a button, so only the texts read while it
            // was open are compared.
            qobject_cast<QMessageBox*>(dialog)->reject();
        });
        prompter.message({QStringLiteral("此操作将删除全部实测断面,是否继续?"),
                          QStringLiteral("删除全部实测断面"), MessageIcon::Exclamation,
                          static_cast<MessageButtons>(buttons), std::nullopt});
        QCOMPARE(shown, expected);
    }

    // A short text under a long title: the box is wide enough for the title and, beside it, the
    // window frame's icon and buttons (about 100 pixels).
    void messageBoxIsWideEnoughForItsTitle() {
        QtPrompter prompter;
        const QString title = QStringLiteral("设计断面未选择，请在项目树中选择一个设计断面");
        int width = 0;
        int titleWidth = 0;
        whenModal([&](QWidget* dialog) {
            QFont bold = dialog->font();
            bold.setBold(true);
            // The title's width is measured in the dialog's font made bold; with a title 300
            // pixels wide the box must be at least 400 wide.
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            width = dialog->width();
            qobject_cast<QMessageBox*>(dialog)->accept();
        });
        prompter.inform(QStringLiteral("无"), title);
        QVERIFY2(width >= titleWidth + 100,
                 qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(titleWidth)));
    }

    // The first file dialog of a run opens in the program folder, where the project is, whatever
    // folder the program was started from.
    void firstFileDialogOpensInTheProgramFolder() {
        // The current folder is moved to a second temporary folder, so a dialog that opened at the
        // current folder would differ from the program folder and fail the comparison.
        QTemporaryDir programFolder;
        QTemporaryDir startedFrom;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(startedFrom.path()));
        Session session;
        QtPrompter prompter;
        form1 window(session, prompter);
        prompter.setParent(&window);
        window.startUp(programFolder.path());
        QString shown;
        whenModal([&](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(fileDialog);
            shown = fileDialog->directory().absolutePath();
            fileDialog->reject();
        });
        window.commands->menuItem(QStringLiteral("Open"))->trigger();
        // The old folder is restored before comparing, because a failing QCOMPARE returns at once
        // and would leave the process inside a temporary folder about to be deleted.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(shown, QDir(programFolder.path()).absolutePath());
    }

    void openDialogSpeaksChinese() {
        QTemporaryDir folder;
        QtPrompter prompter;
        QStringList buttons;
        QString lookIn, fileName, fileType;
        whenModal([&](QWidget* dialog) {
            buttons = buttonTexts(dialog->findChild<QDialogButtonBox*>());
            // The labels are looked up by object name in the dialog's widget tree; if one were
            // missing this would dereference null.
            lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
            fileName = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
            fileType = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        // The filter is written as description|pattern pairs joined by '|'; the dialog is
        // rejected, so nothing is chosen.
        const auto chosen =
            prompter.openFile({QStringLiteral("打开文件"), QStringLiteral("Text(*.txt)|*.txt"), folder.path(),
                               QString(), QString()});
        QVERIFY(!chosen);
        QCOMPARE(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("打开(&O)")}));
        for (const QString& label : {lookIn, fileName, fileType}) {
            QVERIFY2(!label.isEmpty() && !hasLatinLetters(label), qPrintable(label));
        }
    }

    void saveDialogSpeaksChinese() {
        QTemporaryDir folder;
        QtPrompter prompter;
        QStringList buttons;
        whenModal([&](QWidget* dialog) {
            buttons = buttonTexts(dialog->findChild<QDialogButtonBox*>());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        prompter.saveFile({QStringLiteral("保存"), QStringLiteral("Text(*.txt)|*.txt"), folder.path(),
                           QStringLiteral("a.txt"), QString()});
        QCOMPARE(buttons, (QStringList{QStringLiteral("保存(&S)"), QStringLiteral("取消")}));
    }

    // Typing a name that does not exist in the open dialog: Qt's own warning is Chinese too.
    void missingFileWarningIsChinese() {
        QTemporaryDir folder;
        QtPrompter prompter;
        QString warningText;
        QStringList warningButtons;
        whenModal([&](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(fileDialog);
            // Accepting with a missing name raises the warning box modally from inside accept(),
            // and this nested timer fires in that box's loop. Whether or not a box appeared, a
            // further timer rejects the file dialog so openFile can return.
            QTimer::singleShot(0, [&] {
                QWidget* warning = QApplication::activeModalWidget();
                if (auto* box = qobject_cast<QMessageBox*>(warning)) {
                    warningText = box->text();
                    warningButtons = buttonTexts(box);
                    box->accept();
                }
                QTimer::singleShot(0, [fileDialog] { fileDialog->reject(); });
            });
            fileDialog->selectFile(QStringLiteral("没有的文件.txt"));
            static_cast<QDialog*>(fileDialog)->accept(); // as the 打开 button does
        });
        prompter.openFile(
            {QStringLiteral("打开文件"), QStringLiteral("Text(*.txt)|*.txt"), folder.path(), {}, {}});
        // Only the lines after the first are checked: a line carrying the typed name would match
        // on its "txt".
        QVERIFY2(!warningText.isEmpty() && !hasLatinLetters(warningText.section(u'\n', 1)),
                 qPrintable(warningText));
        QCOMPARE(warningButtons, QStringList{QStringLiteral("确定")});
    }

    // The filters of the computation windows' dialogs: "所有文件（*.*)" shows its pattern once, not
    // "所有文件（*.*) (*.*)".
    void filtersShowTheirPatternsOnce() {
        QtPrompter prompter;
        QStringList filters;
        whenModal([&](QWidget* dialog) {
            filters = qobject_cast<QFileDialog*>(dialog)->nameFilters();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        // The last field is the command key also used in eachCommandOpensWhereItLeftOff. The third
        // description ends in a full-width "（" with "*.*)", and the expected "所有文件 (*.*)" shows
        // that pattern dropped from the label and appended once with a space.
        prompter.saveFile({QStringLiteral("保存文件"),
                           QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*"), QString(),
                           QString(), QStringLiteral("zhengsuan.baocun")});
        QCOMPARE(filters, (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("CSV (*.csv)"),
                                       QStringLiteral("所有文件 (*.*)")}));
    }

    // A filter shows its pattern once, "图形数据文件 (*.krv)", and still lists the files whose
    // extension is written in capitals; files of other kinds stay out of the list.
    void filterShowsItsPatternOnceAndListsCapitals() {
        QTemporaryDir folder;
        // Five files: three end in .krv in some case, "d.txt" does not, and "E.KRV.txt" ends in
        // .txt, so a case-insensitive *.krv must list exactly three.
        for (const char* name : {"FILE.KRV", "b.krv", "c.Krv", "d.txt", "E.KRV.txt"})
            QVERIFY(writeGbkLines(QDir(folder.path()).filePath(QString::fromLatin1(name)), {"1"}).isEmpty());
        QtPrompter prompter;
        QStringList filters, shownFilters, listed;
        whenModal([&](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(fileDialog);
            filters = fileDialog->nameFilters();
            auto* kinds = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(kinds);
            for (int i = 0; i < kinds->count(); ++i)
                shownFilters << kinds->itemText(i);
            // The rows are read through the dialog's proxy, which holds what the list actually
            // shows after filtering, while the folder's index comes from the file system model
            // underneath.
            QAbstractItemModel* shown = fileDialog->proxyModel();
            auto* files = qobject_cast<QFileSystemModel*>(fileDialog->proxyModel()->sourceModel());
            QVERIFY(files);
            const QModelIndex root = fileDialog->proxyModel()->mapFromSource(files->index(folder.path()));
            // QTRY_COMPARE polls, because the file system model fills the folder asynchronously
            // and the count starts below three.
            QTRY_COMPARE(shown->rowCount(root), 3);
            for (int row = 0; row < shown->rowCount(root); ++row)
                listed << shown->index(row, 0, root).data().toString();
            fileDialog->reject();
        });
        prompter.openFile({QStringLiteral("打开图形数据文件"), QStringLiteral("图形数据文件(*.krv)|*.krv"),
                           folder.path(), QString(), QString()});
        QCOMPARE(filters, QStringList{QStringLiteral("图形数据文件 (*.krv)")});
        QCOMPARE(shownFilters, QStringList{QStringLiteral("图形数据文件 (*.krv)")});
        listed.sort();
        QCOMPARE(listed,
                 (QStringList{QStringLiteral("FILE.KRV"), QStringLiteral("b.krv"), QStringLiteral("c.Krv")}));
    }

    // Each command's dialog opens in the folder that command chose a file in last; a command that
    // has chosen nothing yet opens where the last choice of any command was.
    void eachCommandOpensWhereItLeftOff() {
        QTemporaryDir points, results;
        QVERIFY(writeGbkLines(QDir(points.path()).filePath(QStringLiteral("点.txt")), {"1,2,3,4"}).isEmpty());
        QtPrompter prompter;
        // Setting the folder and file and then accepting makes openFile return that path; the last
        // field is the key under which the prompter remembers the folder.
        const auto choose = [&](const QString& command, const QString& folder, const QString& name) {
            whenModal([folder, name](QWidget* dialog) {
                auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
                fileDialog->setDirectory(folder);
                fileDialog->selectFile(QDir(folder).filePath(name));
                static_cast<QDialog*>(fileDialog)->accept(); // as the 打开 button does
            });
            return prompter.openFile({QStringLiteral("打开文件"), QStringLiteral("Text(*.txt)|*.txt"),
                                      QString(), QString(), command});
        };
        // No start folder is passed, so the dialog opens wherever the prompter has remembered for
        // that command key.
        const auto startFolder = [&](const QString& command) {
            QString shown;
            whenModal([&shown](QWidget* dialog) {
                shown = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
                qobject_cast<QDialog*>(dialog)->reject();
            });
            prompter.saveFile({QStringLiteral("保存文件"), QStringLiteral("Text(*.txt)|*.txt"), QString(),
                               QString(), command});
            return shown;
        };
        // Both files exist before they are chosen, because accepting an open dialog on a missing
        // name raises a warning instead of returning.
        QVERIFY(writeGbkLines(QDir(results.path()).filePath(QStringLiteral("成果.txt")), {"1"}).isEmpty());
        QVERIFY(choose(QStringLiteral("daoru"), points.path(), QStringLiteral("点.txt")));
        QVERIFY(choose(QStringLiteral("fansuan.Command1"), results.path(), QStringLiteral("成果.txt")));
        QCOMPARE(startFolder(QStringLiteral("daoru")), QDir(points.path()).absolutePath());
        QCOMPARE(startFolder(QStringLiteral("fansuan.Command1")), QDir(results.path()).absolutePath());
        // zhengsuan.baocun has chosen nothing, so it falls back to the results folder, the most
        // recent choice made by any command.
        QCOMPARE(startFolder(QStringLiteral("zhengsuan.baocun")), QDir(results.path()).absolutePath());
    }

    // The file list of the dialogs speaks the interface's language: the types (a text file, a
    // folder), the sizes and the dates are Chinese, where Qt would take the system's locale
    // ("12 Dec 2026 22:26") for the dates.
    void fileListColumnsAreChinese() {
        QTemporaryDir folder;
        QVERIFY(writeGbkLines(QDir(folder.path()).filePath(QStringLiteral("点.txt")), {"1,2,3,4"}).isEmpty());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("子文件夹")));
        QtPrompter prompter;
        QMap<QString, QStringList> rows;
        whenModal([&](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QAbstractItemModel* shown = fileDialog->proxyModel();
            QVERIFY(shown);
            auto* files = qobject_cast<QFileSystemModel*>(fileDialog->proxyModel()->sourceModel());
            QVERIFY(files);
            const QModelIndex root = fileDialog->proxyModel()->mapFromSource(files->index(folder.path()));
            // Two rows are expected, the text file and the subfolder, and polling waits for the
            // model to load them.
            QTRY_COMPARE(shown->rowCount(root), 2);
            for (int row = 0; row < shown->rowCount(root); ++row) {
                QStringList columns;
                // The first four columns of the file system model are read: name, size, type and
                // date.
                for (int column = 0; column < 4; ++column)
                    columns << shown->index(row, column, root).data().toString();
                // Rows are keyed by name, so the order in which the dialog lists them does not
                // matter.
                rows[columns.first()] = columns;
            }
            fileDialog->reject();
        });
        prompter.openFile({QStringLiteral("打开文件"), QStringLiteral("所有文件（*.*)|*.*"), folder.path(),
                           QString(), QString()});
        QCOMPARE(rows.size(), 2);
        const QFileInfo file(QDir(folder.path()).filePath(QStringLiteral("点.txt")));
        const QStringList text = rows.value(QStringLiteral("点.txt"));
        // The type column must equal the MIME comment for the file, and the date column must equal
        // a Chinese-locale short date, not the system locale's.
        QCOMPARE(text.value(2), QMimeDatabase().mimeTypeForFile(file).comment());
        QCOMPARE(
            text.value(3),
            QLocale(QLocale::Chinese, QLocale::China).toString(file.lastModified(), QLocale::ShortFormat));
        for (const QStringList& columns : rows)
            for (const QString& column : columns.mid(1))
                QVERIFY2(!hasLatinLetters(column), qPrintable(columns.join(u'|')));
    }

    // The print dialog offers the command's own file for printing to a file, not Qt's "print.pdf":
    // at once on a machine without a printer, and when "Print to File (PDF)" is chosen on one with.
    void printDialogOffersTheCommandsFile() {
        // The proposed file sits in the temporary folder and has Chinese and a space in its name.
        const QString proposal = QDir(QDir::tempPath()).filePath(QStringLiteral("断面图 K12+345.000.pdf"));
        QString offered;
        whenModal([&](QWidget* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(printers && fileName);
            // The last printer entry is chosen before the file name is read, so the name checked
            // is the one offered after switching to that entry.
            printers->setCurrentIndex(printers->count() - 1);
            offered = fileName->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QPrinter printer;
        QtPrintDialog dialog(nullptr);
        // The dialog was rejected, so choosePrinter reports that no printer was chosen.
        QVERIFY(!dialog.choosePrinter(printer, proposal));
        QCOMPARE(offered, proposal);
    }

    void inputBoxHasChineseButtons() {
        QtPrompter prompter;
        QStringList buttons;
        whenModal([&](QWidget* dialog) {
            buttons = buttonTexts(dialog);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        prompter.input(QStringLiteral("断面名称"), QStringLiteral("断面名"), QString());
        QCOMPARE(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }
};

// QTEST_MAIN builds the QApplication that initTestCase loads the translations into, then runs each
// private slot, data rows included.
QTEST_MAIN(ChineseDialogsTest)
#include "ChineseDialogsTest.moc"
