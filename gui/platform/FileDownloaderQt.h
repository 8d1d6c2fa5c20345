#pragma once

// The downloader over the toolkit's network access: each transfer runs on a
// thread of its own with one worker, and its completion reaches the delegate
// on the GUI thread. The target file is written only when the whole reply has
// arrived; until then the old file, if any, stays as it was.

#include "document/FileDownloader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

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
    // How long a whole transfer may take (milliseconds), however steadily
    // the server drips its bytes: each byte restarts the stall time-out. The
    // deadline follows what the request may carry: a start for the
    // connection and the answer's first bytes, and the time its bytes take
    // at a slow but working rate. A small answer (the version file, a
    // report's reply) fails within seconds; an answer that announces its
    // length gets the time that length needs; one that does not is held to
    // at most kDefaultDeadlineMs.
    static constexpr int kDeadlineStartMs = 8000;
    static constexpr qint64 kSlowestBytesPerSecond = 16 * 1024;
    static constexpr int kDefaultDeadlineMs = 30 * 60 * 1000;
    static qint64 DeadlineFor(qint64 bytes);
    // A shorter deadline for every transfer (0: none), for tests of large
    // downloads that cannot wait for theirs.
    static void SetDeadline(int milliseconds);
    static int GetDeadline();
    // The download threads not yet gone: a completion is reported before
    // its thread has let go of its connection, and a program (or test)
    // that ends must wait for these.
    static int LiveThreads();
    // What a reply may hold in memory before it is read.
    static constexpr qint64 kReadBufferBytes = qint64(1) << 20;
    // The limits every request of the program keeps, for requests made
    // outside the downloader (a report's post): the read buffer, the stall
    // time-out and the deadline, and at most maxBytes of answer, which is
    // read and dropped as it comes. The reply ends with an error when one
    // is passed; the reply's "hmLimit" property then names it.
    // The deadline follows the bytes sent and the largest answer.
    static void BoundReply(QNetworkReply* reply, qint64 maxBytes, qint64 sentBytes = 0);

    // A smaller limit for this downloader's next transfers (0: the common
    // one): a list or an answer has no business being as large as a library.
    void SetMaxBytes(qint64 bytes) { m_nMaxBytes = bytes; }
    qint64 GetMaxBytes() const;
    // Why the last transfer failed, in words for the user; empty after a success.
    const QString& GetLastError() const { return m_sLastError; }

Q_SIGNALS:
    void fileDownloaded();

public Q_SLOTS:
    void OnFileDownloaded(bool bSuccess, const QString& error = QString());

protected:
    void DownloadUrl_low(const CHmString& url) override;

private:
    qint64 m_nMaxBytes = 0;
    QString m_sLastError;
};

class CHmDlWorker : public QObject
{
    Q_OBJECT
public:
    CHmDlWorker(const CHmString& url, const CHmString& target, qint64 maxBytes);
    ~CHmDlWorker() override;

Q_SIGNALS:
    void finished();
    void fileDownloaded(bool bSuccess, const QString& error);

public Q_SLOTS:
    void process();
    void OnFileDownloaded(QNetworkReply* pReply);

private:
    void OnReadyRead();
    void Finish(bool success, const QString& error = QString());
    void RefuseTooLarge();

    static constexpr int kSettleMs = 250; // from the answer to the thread's end
    QNetworkAccessManager* m_pManager = nullptr; // owned, made on the worker's thread
    CHmString m_sUrl;
    CHmString m_sTargetFile;
    QSaveFile* m_pFile = nullptr;                // owned; the reply goes here as it arrives
    QNetworkReply* m_pReply = nullptr;           // owned by the manager
    bool m_bWriteFailed = false;
    bool m_bTooLarge = false;
    bool m_bPastDeadline = false;
    QTimer* m_pDeadline = nullptr;               // child of the reply
    QElapsedTimer m_Started;
    qint64 m_nDeadlineMs = 0;
    qint64 m_nReceived = 0;
    qint64 m_nMaxBytes = 0;
};
