#pragma once

// Puts a file written beside its target in the target's place only when
// every byte reached the disk. This toolkit's commit does not report a flush
// that failed (a full disk): it would replace the old file with a cut one.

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
