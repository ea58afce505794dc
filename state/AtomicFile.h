#pragma once
// Whole-or-nothing file writes: the one place where Ostrel puts a file on disk.
//
// Every save writes into a temporary file in the target's own folder and moves it into place only
// when every byte is written and flushed to the disk, so a failure, a kill or a power cut leaves the
// old file or the new one, never a cut one. Temporary files are named ".ostrel-XXXXXX" (a leading
// dot): the project listings skip names that begin with a dot, so a temporary file left by a kill
// never shows as a project item.
//
// Errors are texts a user understands: the path and the reason in plain words ("磁盘已满" for a full
// disk, not "Unknown error").
//
// Writers that let a library write the file itself (a workbook, an image) take a temporary path
// with temporaryPathBeside(), let the library write there, and call moveIntoPlace() (or
// discardTemporary() when the library failed).

#include <QByteArray>
#include <QString>

namespace ostrel {

// The prefix of every temporary file the program makes.
inline constexpr char kTemporaryFilePrefix[] = ".ostrel-";

// True for a file name that a project listing shows: one that does not begin with a dot.
bool isListedFileName(const QString& fileName);

// Replaces (or creates) `path` with `bytes`, whole or not at all. Returns an error text naming the
// path and the reason, or an empty text.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// Creates `path` with `bytes`; never replaces a file that exists, even one that appears between a
// check and this call. The file appears whole or not at all. Returns an error text (the file exists:
// "文件已存在"), or an empty text.
QString createFileExclusively(const QString& path, const QByteArray& bytes);

// A new empty temporary file in the folder of `target`, for a library that writes the file itself.
// Returns its path, or an empty text with `error` set.
QString temporaryPathBeside(const QString& target, QString* error);

// Flushes `temporaryPath` to the disk and renames it over `target`. On failure the temporary file
// is removed and the error text (naming `target`) returned; the old target stays as it was.
QString moveIntoPlace(const QString& temporaryPath, const QString& target);

// Removes a temporary file that will not be used.
void discardTemporary(const QString& temporaryPath);

// The reason of a failed file operation in plain words, from the system's error number.
QString fileErrorReason(int errorNumber);

} // namespace ostrel
