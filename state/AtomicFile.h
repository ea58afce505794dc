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
// A kill in the middle of a save can leave its temporary file behind. Start-up removes those of the
// program folder; every save removes those of its own folder once they are a day old, so a folder
// the user saves into (a drawing, a workbook, a bitmap beside other files) does not collect them.
//
// Writers that let a library write the file itself (a workbook, an image) take a temporary path
// with temporaryPathBeside(), let the library write there, and call moveIntoPlace() (or
// discardTemporary() when the library failed).

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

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

// New files created together in one folder, each whole or not at all and never over an existing file,
// like createFileExclusively(), but with one flush to the disk for the whole batch instead of one per
// file: the import creates thousands of section files, and a flush per file took most of its time.
//
//   StagedCreations batch(folder);
//   batch.stage(path, bytes);         for every file: written into a temporary file, not yet flushed
//   batch.flushAll();                 every staged byte reaches the disk (one call for all of them)
//   batch.linkIntoPlace(i, path, &e); for each file in turn: its name appears, never over a file
//
// Why it is as safe as createFileExclusively(): a staged file has only its temporary name (which no
// listing shows) until it is linked; no file can be linked before flushAll() has put its bytes on the
// disk; and the link is the same rename that never replaces a file. So a kill or a power cut at any
// moment leaves each file absent or whole. Temporaries that are never linked (a failure, a cancel) are
// removed by discardUnlinked() or at the latest when the batch ends; only a kill can leave them, as it
// can leave the temporary of a single save.
class StagedCreations {
public:
    // The folder every file of the batch is created in.
    explicit StagedCreations(const QString& folder);
    ~StagedCreations();
    StagedCreations(const StagedCreations&) = delete;
    StagedCreations& operator=(const StagedCreations&) = delete;

    // Writes `bytes` into a new temporary file in the folder, to be linked as `path` (a file in the
    // folder) later. Returns an error text naming `path` ("无法创建文件：…（磁盘已满）") or an empty
    // text; on failure nothing is staged and no temporary file stays.
    QString stage(const QString& path, const QByteArray& bytes);
    // How many files were staged (linked ones included); they are numbered 0.. in staging order.
    int size() const { return static_cast<int>(files_.size()); }

    // Puts every staged byte on the disk. Returns an error text naming the first file not linked, or an
    // empty text; on failure every temporary not linked is removed, and none of them can be linked.
    QString flushAll();

    enum class Link {
        Linked,    // the file has its name now
        NameTaken, // a file of that name exists (it stays untouched); the staged file stays for another name
        Failed,    // `error` says why; the staged file is removed
    };
    // Links staged file `index` under `path`: the path it was staged for, or another name in the same
    // folder (after NameTaken). Only a file that flushAll() has put on the disk can be linked.
    Link linkIntoPlace(int index, const QString& path, QString* error);

    // Removes every temporary file that was not linked.
    void discardUnlinked();

private:
    struct File {
        QByteArray temporary; // its path while not linked; empty once linked or removed
        QString target;       // the path it was staged for, named in the error texts
        bool onDisk = false;  // flushed by flushAll()
    };
    QByteArray temporaryTemplate_; // the path of a new temporary file in the folder, for mkostemp
    int folderDescriptor_ = -1;    // open from the start: the flush reports write errors since then
    unsigned newFileMode_ = 0;     // 0666 without the process's umask, as any new file gets
    std::vector<File> files_;
};

// A new empty temporary file in the folder of `target`, for a library that writes the file itself.
// Returns its path, or an empty text with `error` set.
QString temporaryPathBeside(const QString& target, QString* error);

// Flushes `temporaryPath` to the disk and renames it over `target`. On failure the temporary file
// is removed and the error text (naming `target`) returned; the old target stays as it was.
QString moveIntoPlace(const QString& temporaryPath, const QString& target);

// Removes a temporary file that will not be used.
void discardTemporary(const QString& temporaryPath);

// Removes the temporary files that a killed run left in `folder`: regular files named ".ostrel-" and
// six more characters, last changed before `changedBefore`. A save in progress is seconds old and an
// import waiting on a name question minutes, so callers pass a time well before that. Any other file
// stays, and so does a leftover that cannot be removed. Returns how many were removed.
int removeLeftoverTemporaries(const QString& folder, const QDateTime& changedBefore);

// The time before which a temporary file counts as left behind: a day before now. Start-up and every
// save remove the leftovers older than that.
QDateTime leftoverTemporaryCutoff();

// The reason of a failed file operation in plain words, from the system's error number; never the
// system's own (English) text.
QString fileErrorReason(int errorNumber);

// The message of a failed save: "无法保存文件：<path>（<reason>）".
QString saveFailureText(const QString& path, const QString& reason);

} // namespace ostrel
