#include "platform/FileDownloaderQt.h"

#include "foundation/ALocalize.h"
#include "foundation/TraceLog.h"
#include "platform/SaveFileQt.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>

namespace {

std::atomic<qint64> g_nMaxDownloadBytes{CHmQtFileDownloader::kDefaultMaxBytes};

// A reply that is no file to store: anything but a plain 200-series answer
// with a body (a 204, a partial answer, a redirect not followed).
bool IsStorableStatus(int status)
{
    return status >= 200 && status < 300 && status != 204 && status != 205 && status != 206;
}

// Why a transfer failed, in the user's language.
QString Said(int nMessage, const char* english)
{
    return QString(HM_GetLoc()->LocalizeMessage(nMessage, english));
}

CHmFileDownloader* MakeQtDownloader(IHmFileDownloaderDelegate* delegate)
{
    CHmQtFileDownloader* downloader = new CHmQtFileDownloader();
    downloader->SetDelegate(delegate);
    return downloader;
}

} // namespace

bool CHmQtFileDownloader::IsAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Literal addresses only: a name could be made to resolve anywhere.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

void CHmQtFileDownloader::SetMaxDownloadBytes(qint64 bytes)
{
    g_nMaxDownloadBytes = bytes > 0 ? bytes : kDefaultMaxBytes;
}

qint64 CHmQtFileDownloader::GetMaxDownloadBytes()
{
    return g_nMaxDownloadBytes;
}

namespace
{
std::atomic<int> g_nLiveThreads{0};
} // namespace

int CHmQtFileDownloader::LiveThreads()
{
    return g_nLiveThreads.load();
}

CHmQtFileDownloader::CHmQtFileDownloader() = default;

void CHmQtFileDownloader::InstallAsFactory()
{
    CHmFileDownloader::SetFactory(&MakeQtDownloader);
}

void CHmQtFileDownloader::DownloadUrl_low(const CHmString& url)
{
    HmTrace("SSL supported: %s, library build version: %s, SSL library runtime version: %s\n",
            QSslSocket::supportsSsl() ? "YES" : "NO",
            QSslSocket::sslLibraryBuildVersionString().toUtf8().constData(),
            QSslSocket::sslLibraryVersionString().toUtf8().constData());

    if (!IsAllowedUrl(QUrl(QString(url), QUrl::TolerantMode)))
    {
        HmTrace("Download refused (only https addresses are fetched): %s\n", url.c_str());
        // Still exactly one completion, and never before this call returns.
        QMetaObject::invokeMethod(this, "OnFileDownloaded", Qt::QueuedConnection, Q_ARG(bool, false),
                                  Q_ARG(QString, Said(274, "only https addresses are fetched")));
        return;
    }

    QThread* thread = new QThread();
    ++g_nLiveThreads;
    connect(thread, &QObject::destroyed, [] { --g_nLiveThreads; });
    CHmDlWorker* worker = new CHmDlWorker(url, m_sTargetFile, GetMaxBytes());
    worker->moveToThread(thread);
    connect(worker, &CHmDlWorker::fileDownloaded, this, &CHmQtFileDownloader::OnFileDownloaded,
            Qt::QueuedConnection);
    connect(thread, &QThread::started, worker, &CHmDlWorker::process);
    connect(worker, &CHmDlWorker::finished, thread, &QThread::quit);
    // The worker goes as its thread ends, when the thread deletes what was
    // left to it. Deleted from within its own last event, it was at times
    // left over with its network manager once the thread had quit.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

qint64 CHmQtFileDownloader::GetMaxBytes() const
{
    const qint64 common = GetMaxDownloadBytes();
    return m_nMaxBytes > 0 && m_nMaxBytes < common ? m_nMaxBytes : common;
}

void CHmQtFileDownloader::OnFileDownloaded(bool bSuccess, const QString& error)
{
    m_sLastError = bSuccess ? QString() : (error.isEmpty() ? Said(275, "the transfer failed") : error);
    SendFinalizeCallback(bSuccess);
    Q_EMIT fileDownloaded();
}

// ---- Worker --------------------------------------------------------------------

namespace
{
std::atomic<int> g_nStallTimeoutMs{30000};
} // namespace

void CHmQtFileDownloader::SetStallTimeout(int milliseconds)
{
    g_nStallTimeoutMs.store(milliseconds > 0 ? milliseconds : 30000);
}

int CHmQtFileDownloader::GetStallTimeout()
{
    return g_nStallTimeoutMs.load();
}

namespace
{
std::atomic<int> g_nDeadlineMs{0};

QString DeadlineText(qint64 milliseconds)
{
    return Said(271, "the transfer took longer than %1 seconds").arg(milliseconds / 1000.0, 0, 'g', 4);
}

// The deadline of a transfer of up to bytes; held to the longest one when
// the size is only a bound, not announced.
qint64 DeadlineOf(qint64 bytes, bool announced)
{
    qint64 deadline = CHmQtFileDownloader::DeadlineFor(bytes);
    if (!announced)
        deadline = std::min<qint64>(deadline, CHmQtFileDownloader::kDefaultDeadlineMs);
    if (const int shorter = g_nDeadlineMs.load(); shorter > 0)
        deadline = std::min<qint64>(deadline, shorter);
    return deadline;
}
} // namespace

qint64 CHmQtFileDownloader::DeadlineFor(qint64 bytes)
{
    const qint64 carried = std::max<qint64>(bytes, 0);
    // No overflow for the largest sizes: whole seconds of transfer first.
    return kDeadlineStartMs + carried / kSlowestBytesPerSecond * 1000 +
           carried % kSlowestBytesPerSecond * 1000 / kSlowestBytesPerSecond;
}

void CHmQtFileDownloader::SetDeadline(int milliseconds)
{
    g_nDeadlineMs.store(milliseconds > 0 ? milliseconds : 0);
}

int CHmQtFileDownloader::GetDeadline()
{
    const int shorter = g_nDeadlineMs.load();
    return shorter > 0 ? shorter : kDefaultDeadlineMs;
}

void CHmQtFileDownloader::BoundReply(QNetworkReply* reply, qint64 maxBytes, qint64 sentBytes)
{
    if (!reply)
        return;
    reply->setReadBufferSize(kReadBufferBytes);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    const qint64 limit = DeadlineOf(maxBytes + std::max<qint64>(sentBytes, 0), false);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, limit] {
        reply->setProperty("hmLimit", DeadlineText(limit));
        reply->abort();
    });
    deadline->start(static_cast<int>(std::min<qint64>(limit, INT_MAX)));
    auto received = std::make_shared<qint64>(0);
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, received, maxBytes] {
        *received += reply->readAll().size();
        if (*received > maxBytes)
        {
            reply->setProperty("hmLimit", Said(276, "the answer is larger than %1 bytes").arg(maxBytes));
            reply->abort();
        }
    });
}

CHmDlWorker::CHmDlWorker(const CHmString& url, const CHmString& target, qint64 maxBytes)
    : m_sUrl(url), m_sTargetFile(target), m_nMaxBytes(maxBytes > 0 ? maxBytes : CHmQtFileDownloader::GetMaxDownloadBytes())
{
}

CHmDlWorker::~CHmDlWorker()
{
    // An unfinished file is dropped: the target keeps what it had.
    delete m_pFile;
    delete m_pManager;
}

void CHmDlWorker::process()
{
    m_pManager = new QNetworkAccessManager();
    connect(m_pManager, &QNetworkAccessManager::finished, this, &CHmDlWorker::OnFileDownloaded);

    // The reply is written into a new file beside the target that replaces it
    // only once complete; a target that cannot be written fails at once.
    m_pFile = new QSaveFile(QString(m_sTargetFile));
    if (m_sTargetFile.IsEmpty() || !m_pFile->open(QIODevice::WriteOnly))
    {
        HmTrace("Download target cannot be written: %s\n", m_sTargetFile.c_str());
        Finish(false, Said(277, "the file cannot be written"));
        return;
    }

    QNetworkRequest request(QUrl(QString(m_sUrl), QUrl::TolerantMode));
    request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; ARM64) AppleWebKit/537.36 (KHTML, "
                                       "like Gecko) Chrome/120.0.0.0 Safari/537.36");
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("Accept-Language", "en-US,en;q=0.9");
    request.setRawHeader("Connection", "keep-alive");
    request.setTransferTimeout(CHmQtFileDownloader::GetStallTimeout());
    // A body in memory waits for this worker's read, never more than this.
    // The toolkit's rule (never from https down to http) and ours (only
    // allowed addresses), checked for every hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

    m_pReply = m_pManager->get(request);
    m_pReply->setReadBufferSize(CHmQtFileDownloader::kReadBufferBytes);
    // A server that drips its bytes restarts the stall time-out with each:
    // the whole transfer has a deadline of its own.
    // Until the answer says its length, the largest one allowed sets it.
    m_pDeadline = new QTimer(m_pReply);
    m_pDeadline->setSingleShot(true);
    connect(m_pDeadline, &QTimer::timeout, this, [this] {
        if (!m_pReply)
            return;
        HmTrace("Download aborted: past its deadline of %lld ms\n", (long long)m_nDeadlineMs);
        m_bPastDeadline = true;
        m_bWriteFailed = true;
        m_pReply->abort();
    });
    m_Started.start();
    m_nDeadlineMs = DeadlineOf(m_nMaxBytes, false);
    m_pDeadline->start(static_cast<int>(std::min<qint64>(m_nDeadlineMs, INT_MAX)));
    const QUrl start = request.url();
    connect(m_pReply, &QNetworkReply::redirected, this, [this, start](const QUrl& next) {
        const bool downgrade = start.scheme().toLower() == QLatin1String("https") &&
                               next.scheme().toLower() != QLatin1String("https");
        if (!downgrade && CHmQtFileDownloader::IsAllowedUrl(next))
            Q_EMIT m_pReply->redirectAllowed();
        else
        {
            HmTrace("Download redirect refused: %s\n", next.toString().toUtf8().constData());
            m_pReply->abort();
        }
    });
    connect(m_pReply, &QIODevice::readyRead, this, &CHmDlWorker::OnReadyRead);
    // A body announced larger than allowed is refused before it comes.
    connect(m_pReply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_pReply ? m_pReply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid() && length.toLongLong() > m_nMaxBytes)
            RefuseTooLarge();
        else if (length.isValid() && length.toLongLong() >= 0 && m_pDeadline)
        {
            // The announced length sets the time the transfer may take.
            m_nDeadlineMs = DeadlineOf(length.toLongLong(), true);
            const qint64 left = std::max<qint64>(m_nDeadlineMs - m_Started.elapsed(), 0);
            m_pDeadline->start(static_cast<int>(std::min<qint64>(left, INT_MAX)));
        }
    });
}

void CHmDlWorker::RefuseTooLarge()
{
    if (m_bWriteFailed || !m_pReply)
        return;
    HmTrace("Download refused: larger than %lld bytes\n", (long long)m_nMaxBytes);
    m_bWriteFailed = true;
    m_bTooLarge = true;
    m_pReply->abort();
}

void CHmDlWorker::OnReadyRead()
{
    if (!m_pReply || !m_pFile)
        return;
    if (m_bWriteFailed)
        return;
    const QByteArray chunk = m_pReply->readAll();
    m_nReceived += chunk.size();
    // A body past the limit, or one the disk does not take, ends the
    // transfer at once: the rest would only fill the disk and the memory.
    if (m_nReceived > m_nMaxBytes)
    {
        RefuseTooLarge();
        return;
    }
    if (m_pFile->write(chunk) != chunk.size())
    {
        HmTrace("Download aborted: the file cannot be written (%lld bytes allowed)\n", (long long)m_nMaxBytes);
        m_bWriteFailed = true;
        m_pReply->abort();
    }
}

void CHmDlWorker::OnFileDownloaded(QNetworkReply* pReply)
{
    const int status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    HmTrace("File downloaded, HTTP status: %d, Error string: %s\n", status,
            pReply->errorString().toUtf8().constData());
    pReply->deleteLater();
    if (pReply != m_pReply)
        return;
    bool ok = pReply->error() == QNetworkReply::NoError && !m_bWriteFailed;
    QString error;
    if (m_bPastDeadline)
        error = DeadlineText(m_nDeadlineMs);
    else if (m_bTooLarge)
        error = Said(278, "the file is larger than %1 bytes").arg(m_nMaxBytes);
    else if (m_bWriteFailed)
        error = Said(277, "the file cannot be written");
    else if (pReply->error() == QNetworkReply::OperationCanceledError ||
             pReply->error() == QNetworkReply::TimeoutError)
        // Nothing of ours aborted it: the transfer time-out did.
        error = Said(279, "no data arrived for %1 seconds")
                    .arg(CHmQtFileDownloader::GetStallTimeout() / 1000.0, 0, 'g', 3);
    else if (pReply->error() != QNetworkReply::NoError)
        error = pReply->errorString();
    if (ok && !IsStorableStatus(status))
    {
        HmTrace("Download refused: HTTP status %d is no file\n", status);
        error = Said(280, "the server answered %1").arg(status);
        ok = false;
    }
    if (ok)
    {
        OnReadyRead();
        // A body shorter than announced is a broken transfer, whatever the
        // connection said. (A compressed body is announced in its packed size.)
        const QVariant length = pReply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && !pReply->hasRawHeader("Content-Encoding") && length.toLongLong() != m_nReceived)
        {
            HmTrace("Download incomplete: %lld of %lld bytes\n", (long long)m_nReceived, length.toLongLong());
            error = Said(281, "the transfer was cut short");
            ok = false;
        }
        if (m_bWriteFailed)
        {
            ok = false;
            error = m_bTooLarge ? Said(278, "the file is larger than %1 bytes").arg(m_nMaxBytes)
                                : Said(277, "the file cannot be written");
        }
        // An empty body never replaces a file.
        if (ok && m_nReceived == 0)
        {
            HmTrace("Download refused: the answer has no body\n");
            error = Said(282, "the server sent nothing");
            ok = false;
        }
    }
    if (ok && !HM_CommitSaveFile(*m_pFile))
    {
        HmTrace("Downloaded file could not be stored: %s\n", m_sTargetFile.c_str());
        error = Said(277, "the file cannot be written");
        ok = false;
    }
    m_pReply = nullptr;
    Finish(ok, error);
}

void CHmDlWorker::Finish(bool success, const QString& error)
{
    if (m_pFile && !success)
        m_pFile->cancelWriting();
    Q_EMIT fileDownloaded(success, error);
    // The toolkit's network thread lets go of a finished request's last
    // pieces (its reply, after a redirect too) through calls it queues to
    // itself. Deleting the manager at once stops that thread, at times before
    // it has run them, and they are never freed. So this thread, and the
    // manager with it, ends a moment later; the caller has its answer now.
    QTimer::singleShot(kSettleMs, this, &CHmDlWorker::finished);
}
