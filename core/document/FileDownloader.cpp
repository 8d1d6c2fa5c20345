/*
 * Keeps one process-wide factory pointer through which downloaders are made, and stores each
 * request before the derived class starts on it.
 */
#include "document/FileDownloader.h"

namespace {
CHmFileDownloader::Factory g_pfnDownloaderFactory = nullptr;
}

void CHmFileDownloader::SetFactory(Factory factory)
{
    g_pfnDownloaderFactory = factory;
}

CHmFileDownloader* CHmFileDownloader::Create(IHmFileDownloaderDelegate* delegate)
{
    if (!g_pfnDownloaderFactory)
        return nullptr;
    CHmFileDownloader* downloader = g_pfnDownloaderFactory(delegate);
    // Set here as well, so the delegate is in place even if the maker ignores its argument.
    if (downloader)
        downloader->m_pDelegate = delegate;
    return downloader;
}

void CHmFileDownloader::DownloadUrl(const CHmString& url, const CHmString& targetFile)
{
    m_sUrl = url;
    m_sTargetFile = targetFile;
    DownloadUrl_low(url);
}

void CHmFileDownloader::SendFinalizeCallback(bool success)
{
    if (m_pDelegate)
        m_pDelegate->OnDownloadFinished(this, success);
}
