#pragma once

// The abstract downloader through which the core and the GUI fetch one URL
// into one local file. The platform layer derives the transfer from it and
// installs its maker with SetFactory; this class keeps the request and tells
// the delegate when the transfer has ended.

#include "foundation/hmString.h"

class CHmFileDownloader;

class IHmFileDownloaderDelegate
{
public:
    virtual ~IHmFileDownloaderDelegate() = default;
    virtual void OnDownloadFinished(CHmFileDownloader* downloader, bool success) = 0;
};

class CHmFileDownloader
{
public:
    using Factory = CHmFileDownloader* (*)(IHmFileDownloaderDelegate* delegate);

    CHmFileDownloader() = default;
    virtual ~CHmFileDownloader() = default;
    CHmFileDownloader(const CHmFileDownloader&) = delete;
    CHmFileDownloader& operator=(const CHmFileDownloader&) = delete;

    // The platform downloader with this delegate, owned by the caller; null
    // while no platform has installed its maker.
    static CHmFileDownloader* Create(IHmFileDownloaderDelegate* delegate);
    static void SetFactory(Factory factory);

    // Stores the request and starts the transfer; returns at once.
    void DownloadUrl(const CHmString& url, const CHmString& targetFile);
    // Called by the platform class, on the GUI thread, when the transfer has ended.
    void SendFinalizeCallback(bool success);

    const CHmString& GetUrl() const { return m_sUrl; }
    const CHmString& GetTargetFile() const { return m_sTargetFile; }
    IHmFileDownloaderDelegate* GetDelegate() const { return m_pDelegate; }
    void SetDelegate(IHmFileDownloaderDelegate* delegate) { m_pDelegate = delegate; }

protected:
    virtual void DownloadUrl_low(const CHmString& url) = 0;

    CHmString m_sTargetFile;
    CHmString m_sUrl;
    IHmFileDownloaderDelegate* m_pDelegate = nullptr; // not owned
};
