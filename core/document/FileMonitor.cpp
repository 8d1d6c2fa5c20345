/*
 * Hooks one path at a time into a Qt watcher and hashes the file at that moment, so that later
 * content can be compared with this reference.
 */
#include "document/FileMonitor.h"
#include "foundation/RegularFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileSystemWatcher>

CHmFileChangeMonitor::CHmFileChangeMonitor() : m_pWatcher(new QFileSystemWatcher())
{
}

CHmFileChangeMonitor::~CHmFileChangeMonitor()
{
    if (m_bMonitoring)
        StopMonitoring();
    delete m_pWatcher;
}

bool CHmFileChangeMonitor::StartMonitoring(const CHmString& path)
{
    // A second start replaces the first, so the watcher does not keep the earlier path.
    if (m_bMonitoring)
        StopMonitoring();
    m_sPath = path;
    if (path.FromWinPath().ExtractFileFolder().IsEmpty())
        return false;
    m_bMonitoring = true;
    m_pWatcher->addPath(QString(path));
    m_sDigest = GetFileHash(path);
    return true;
}

void CHmFileChangeMonitor::StopMonitoring()
{
    if (!m_bMonitoring)
        return;
    m_pWatcher->removePath(QString(m_sPath));
    m_bMonitoring = false;
}

bool CHmFileChangeMonitor::IsMonitoringHashIdentical(const CHmString& path) const
{
    // GetFileHash answers an unreadable file with an empty string; without this check such a file
    // would equal an empty reference and pass as unchanged.
    if (m_sDigest.IsEmpty())
        return false;
    return GetFileHash(path) == m_sDigest;
}

CHmString CHmFileChangeMonitor::GetFileHash(const CHmString& path)
{
    QFile file;
    if (!HM_OpenRegularFile(file, QString(path)))
        return CHmString();
    QCryptographicHash hash(QCryptographicHash::Sha3_512);
    // Read in blocks so that a read error is seen and not hashed as an end.
    char block[65536];
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        // A partly read file yields no digest rather than the digest of its beginning.
        if (n < 0)
            return CHmString();
        if (n == 0)
            break;
        hash.addData(QByteArrayView(block, n));
    }
    return CHmString(hash.result().toHex().toStdString());
}
