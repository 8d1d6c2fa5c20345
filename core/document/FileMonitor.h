#pragma once

// Watches the project file open in the main window and tells a real change
// of its content (another program, another instance) from a mere touch: the
// watcher only says that something happened to the file, the SHA3-512 digest
// taken when watching started says whether the content is still the same.
// The core stops watching around its own saves, so its writes are never
// reported. GUI thread only.

#include "foundation/hmString.h"

class QFileSystemWatcher;

class CHmFileChangeMonitor
{
public:
    CHmFileChangeMonitor();
    ~CHmFileChangeMonitor();
    CHmFileChangeMonitor(const CHmFileChangeMonitor&) = delete;
    CHmFileChangeMonitor& operator=(const CHmFileChangeMonitor&) = delete;

    // For connecting to its fileChanged signal.
    QFileSystemWatcher* GetWatcher() const { return m_pWatcher; }

    // Watches the file and takes its digest as the reference. A path without
    // a folder is not watched (false).
    bool StartMonitoring(const CHmString& path);
    // The reference digest stays.
    void StopMonitoring();
    // True when the file's content now has the reference digest; false when
    // there is no reference or the file cannot be read.
    bool IsMonitoringHashIdentical(const CHmString& path) const;

    bool IsMonitoring() const { return m_bMonitoring; }
    const CHmString& GetPath() const { return m_sPath; }
    const CHmString& GetDigest() const { return m_sDigest; }

    // 128 lower-case hex digits of the SHA3-512 of the whole file; empty when
    // it cannot be read.
    static CHmString GetFileHash(const CHmString& path);

private:
    CHmString m_sPath;
    bool m_bMonitoring = false;
    CHmString m_sDigest;
    QFileSystemWatcher* m_pWatcher = nullptr;
};
