#pragma once

// The one way an export reaches the disk: the bytes go into a fresh file
// made beside the target (through a link, beside the file it points to) by
// exclusive create, which takes the target's place only when every byte,
// the flush and the sync succeeded. On any failure the old file stays as it
// was, byte for byte, and the caller reports it. Writers that take a device
// (pictures, text) write to Device(); writers that open a path themselves
// (the printer's PDF) write to TempPath().

#include <QFile>
#include <QString>

#include "foundation/MyIniFile.h"

class QImage;

class CHmSaveFile
{
public:
    explicit CHmSaveFile(const QString& target);
    ~CHmSaveFile();
    CHmSaveFile(const CHmSaveFile&) = delete;
    CHmSaveFile& operator=(const CHmSaveFile&) = delete;

    // False when the target may not be written or no file can be made beside it.
    bool IsOpen() const { return m_File.Get() != nullptr; }
    QIODevice* Device() { return &m_Device; }
    // Where a writer that opens a path itself writes: the fresh file, or the
    // target itself when that is a device written in place.
    QString TempPath() const;
    // Puts the file in the target's place; false, the old file kept, when
    // anything failed on the way (writeFailed says the writer's own view).
    bool Commit(bool writeFailed = false);

private:
    CHmReplacingFile m_File;
    QFile m_Device;
};

// A picture saved through CHmSaveFile in the format its name asks for (or
// the one given); false, the old file kept, on any failure.
bool HM_SavePictureFile(const QImage& image, const QString& path, const char* format = nullptr, int quality = -1);

// Tells the user that the file could not be written and that an old file
// of that name is kept as it was; the text alone, for callers that show it
// in their own message.
void HM_ReportFileNotWritten(const QString& path, void* parentWindow);
QString HM_FileNotWrittenText(const QString& path);

// For downloads, which keep a QSaveFile: its commit after a flush that did
// not fail.
#include <QSaveFile>

inline bool HM_CommitSaveFile(QSaveFile& file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
