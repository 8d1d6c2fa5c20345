#pragma once

// CHmFolderReader: the entries of one folder, read on a thread of its own and
// sorted as a person reads names, so that a folder of a hundred thousand
// files costs the window's thread nothing but taking the list. When the list
// is ready the reader calls a slot of its receiver, by name, on the
// receiver's thread; the receiver takes the list there. Nothing opens a file:
// the reader asks the file system for names, kinds, sizes and dates.

#include <QByteArray>
#include <QCollator>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct SHmFolderEntry
{
    QString name; // as shown: a name that is no valid UTF-8 with its invalid bytes replaced
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch, UTC
    QByteArray fsName;   // the name's bytes in the file system, which name the file
};

// The order of names in the browser: digits as numbers where the locale
// allows ("plan 2" before "plan 10"), case aside.
QCollator HmNameCollator();
bool HmNameLess(const QCollator& collator, const QString& a, const QString& b);

class CHmFolderReader
{
public:
    enum class EKind
    {
        eProjects, // project, object and .mst files: regular files, or links to them
        eFolders,  // folders, hidden ones aside
    };

    // Starts reading; slot names a slot of receiver without arguments.
    CHmFolderReader(QObject* receiver, const char* slot, const QString& folder, EKind kind);
    // Returns once the thread has ended; a reading under way stops at the
    // next entry.
    ~CHmFolderReader();
    CHmFolderReader(const CHmFolderReader&) = delete;
    CHmFolderReader& operator=(const CHmFolderReader&) = delete;

    const QString& Folder() const { return m_sFolder; }
    // On the receiver's thread: the whole list once read, false before that
    // and once it was taken.
    bool Take(std::vector<SHmFolderEntry>& entries);

    // Reads on the calling thread; a cancel ends it early with nothing.
    static std::vector<SHmFolderEntry> Read(const QString& folder, EKind kind, const std::atomic<bool>& cancel);

private:
    // Shared with the thread.
    struct SShared
    {
        std::atomic<bool> cancel{false};
        std::mutex lock; // guards what follows
        std::vector<SHmFolderEntry> entries;
        bool done = false; // entries hold the whole folder, not yet taken
    };

    QString m_sFolder;
    std::shared_ptr<SShared> m_pShared;
    std::unique_ptr<QThread> m_pThread;
};
