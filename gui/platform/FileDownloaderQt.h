#pragma once

// The downloader over the toolkit's network access: each transfer runs on a
// thread of its own with one worker, and its completion reaches the delegate
// on the GUI thread. The target file is written only when the whole reply has
// arrived; until then the old file, if any, stays as it was.

#include "document/FileDownloader.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

class CHmQtFileDownloader : public QObject, public CHmFileDownloader
{
    Q_OBJECT
public:
    CHmQtFileDownloader();
    ~CHmQtFileDownloader() override = default;

    // Installs the maker of this downloader as the core's downloader.
    static void InstallAsFactory();

    // The addresses a download may go to: https, and http to a loopback
    // address only (local test servers). Redirects are held to the same rule.
    static bool IsAllowedUrl(const QUrl& url);
    // No library, texture or picture is larger: a longer body is refused as
    // it arrives, before it fills the disk. Settable for tests.
    static constexpr qint64 kDefaultMaxBytes = qint64(2) << 30;
    static void SetMaxDownloadBytes(qint64 bytes);
    static qint64 GetMaxDownloadBytes();
    // How long a transfer may go without receiving anything before it fails
    // (milliseconds); a server that stalls must not hold a download forever.
    static void SetStallTimeout(int milliseconds);
    static int GetStallTimeout();

Q_SIGNALS:
    void fileDownloaded();

public Q_SLOTS:
    void OnFileDownloaded(bool bSuccess);

protected:
    void DownloadUrl_low(const CHmString& url) override;
};

class CHmDlWorker : public QObject
{
    Q_OBJECT
public:
    CHmDlWorker(const CHmString& url, const CHmString& target);
    ~CHmDlWorker() override;

Q_SIGNALS:
    void finished();
    void fileDownloaded(bool bSuccess);

public Q_SLOTS:
    void process();
    void OnFileDownloaded(QNetworkReply* pReply);

private:
    void OnReadyRead();
    void Finish(bool success);

    QNetworkAccessManager* m_pManager = nullptr; // owned, made on the worker's thread
    CHmString m_sUrl;
    CHmString m_sTargetFile;
    QSaveFile* m_pFile = nullptr;                // owned; the reply goes here as it arrives
    QNetworkReply* m_pReply = nullptr;           // owned by the manager
    bool m_bWriteFailed = false;
    qint64 m_nReceived = 0;
};
