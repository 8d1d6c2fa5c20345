/*
 * Drives the base downloader through a subclass that transfers nothing, so the stored request and
 * the finish report can be checked without a network. DownloadUrl keeps the address and target,
 * then hands over to DownloadUrl_low; SendFinalizeCallback passes the outcome to the delegate set
 * at that moment. The factory is static state shared by the tests, so the second test sets it back
 * to null when done.
 */
#include "document/FileDownloader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakeDownloader : public CHmFileDownloader
{
public:
    std::vector<CHmString> started;
    CHmString targetWhenStarted;

protected:
    void DownloadUrl_low(const CHmString& url) override
    {
        started.push_back(url);
        targetWhenStarted = m_sTargetFile; // the request is stored before the transfer starts
    }
};

struct RecordingDelegate : IHmFileDownloaderDelegate
{
    std::vector<std::pair<CHmFileDownloader*, bool>> calls;
    void OnDownloadFinished(CHmFileDownloader* downloader, bool success) override
    {
        calls.emplace_back(downloader, success);
    }
};

// The delegate argument is ignored on purpose: the GetDelegate check below then proves that Create
// itself attaches the delegate.
CHmFileDownloader* MakeFake(IHmFileDownloaderDelegate*)
{
    return new FakeDownloader();
}

} // namespace

TEST(FileDownloader, StoresTheRequestAndReportsToTheDelegate)
{
    FakeDownloader d;
    d.SendFinalizeCallback(true); // no delegate: nothing happens
    d.DownloadUrl("https://example.invalid/lib.vel", "/tmp/x/lib.vel");
    ASSERT_EQ(d.started.size(), 1u);
    EXPECT_EQ(d.started[0], "https://example.invalid/lib.vel");
    EXPECT_EQ(d.targetWhenStarted, "/tmp/x/lib.vel");
    EXPECT_EQ(d.GetUrl(), "https://example.invalid/lib.vel");

    RecordingDelegate delegate;
    d.SetDelegate(&delegate);
    d.SendFinalizeCallback(false);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].first, &d);
    EXPECT_FALSE(delegate.calls[0].second);
}

TEST(FileDownloader, CreateUsesThePlatformMaker)
{
    RecordingDelegate delegate;
    CHmFileDownloader::SetFactory(nullptr);
    EXPECT_EQ(CHmFileDownloader::Create(&delegate), nullptr);

    CHmFileDownloader::SetFactory(&MakeFake);
    CHmFileDownloader* d = CHmFileDownloader::Create(&delegate);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDelegate(), &delegate);
    d->SendFinalizeCallback(true);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_TRUE(delegate.calls[0].second);
    // The object from Create belongs to the caller.
    delete d;
    CHmFileDownloader::SetFactory(nullptr);
}
