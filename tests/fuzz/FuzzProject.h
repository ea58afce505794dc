#pragma once
// What every fuzz target shares: a throw-away program folder (on /dev/shm when there is one, so the
// whole-or-nothing saves cost no disk flush), one Session that works in it, a prompter that answers
// every question with its safe default and keeps nothing (a fuzz run asks millions of times), and the
// fuzz input as file bytes or lines.
//
// The folder holds a curved intersection-point route "R" (two curves with spirals, a vertical profile
// and superelevation) and a box-shaped design section "D" positioned along it, so that the readers of
// measured points have a route and an outline to use what they read on.

#include "platform/Prompter.h"
#include "state/Session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace ostrel::fuzz {

class SilentPrompter : public Prompter {
public:
    QString savePath; // the answer to every save dialog (empty: cancel)
    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileRequest&) override;
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// The fuzz input as bytes (copied: libFuzzer's buffer is read-only and ends without a terminator).
QByteArray inputBytes(const uint8_t* data, size_t size);

// The program folder of this process, made on first use with 线路参数, 断面数据 and temp.
QString programFolder();
QString pathIn(const QString& relative);

// Writes bytes to a path in the program folder; aborts when it cannot (the harness is broken then).
void writeInput(const QString& relative, const QByteArray& bytes);

// Removes every file of 断面数据 (the outputs of the previous input).
void clearMeasuredSections();

// The one Session of the process, its state back at the start values with FilePosition set.
Session& freshSession();

// freshSession() with the route "R" selected and loaded and, when `withDesign`, the design section
// "D" selected and loaded.
Session& sessionOnRoute(bool withDesign);

} // namespace ostrel::fuzz
