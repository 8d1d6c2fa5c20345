#pragma once

// The downloads of the additional libraries window: the server's list of
// libraries on offer merged into the window's list, a library file fetched
// and installed when its Download or Update button is pressed, the textures
// a texture library names fetched after it one by one, and a statistics
// request after each installed library. The weekly automatic check of the
// library panel runs one of these on its own copy of the registered list.
//
// One download runs at a time; each step is tried twice at most. The window
// shows the progress (progressChanged), disables its row buttons while a
// download runs (buttonsEnabled), refills its table (libraryListChanged) and
// sets its modified flag (libraryInstalled).
//
// What the server sends is taken as hostile: only library file names become
// download targets, texture paths stay inside the download folder, every
// download has a size limit by its kind, and the values of the statistics
// request are percent-encoded.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "foundation/ExternalLibraries.h"
#include "foundation/hmString.h"
#include "libraries/TextureLibrary.h"

class CHmQtFileDownloader;
class QProgressBar;
class QWidget;

class CHmLibraryDownloads : public QObject
{
    Q_OBJECT
public:
    enum EHmDlState : int
    {
        eDlNone = 0,
        eDlListByUser = 1,    // the window's first show
        eDlListAutomatic = 2, // the weekly check
        eDlLibrary = 3,
        eDlTexture = 4,
        eDlStatistics = 5,
        eDlStateCount = 6,
    };

    // Works on the window's list (not owned), or without one on its own copy
    // of the registered libraries of the settings.
    explicit CHmLibraryDownloads(CHmExternalLibraries* libraries = nullptr, QObject* parent = nullptr);
    ~CHmLibraryDownloads() override;

    // The maker's server, scheme and host; empty (the default until the
    // program sets it) asks no server: the automatic check then answers
    // with the stored count and the window's list stays as it is.
    static void SetServer(const CHmString& base);
    static CHmString GetServer();
    // Days since 30 December 1899 (1 January 1900 is day 2).
    static int CurrentDay();

    // Where error boxes of downloads the user started go; null: none.
    void SetMessageParent(QWidget* parent) { m_pMessageParent = parent; }
    // Ties the downloads to a window: its error boxes, its progress bar
    // (shown while a download runs: busy, but counting the textures of a
    // texture library), its row buttons (off while a download runs), the
    // refill of its table and its modified flag (a library was installed).
    void Attach(QWidget* window, QProgressBar* bar, std::function<void(bool)> enableButtons,
                std::function<void()> refillTable, std::function<void()> setModified);
    // The byte limit of a kind of download.
    void SetSizeLimit(EHmDlState state, qint64 bytes);
    qint64 GetSizeLimit(EHmDlState state) const;

    void DownloadAvailableLibs(bool automatic);
    // False when a download runs already.
    bool StartDownload(const CHmString& url, const CHmString& target, EHmDlState state);
    // The Download or Update button of that entry.
    void DownloadEntry(int index);

    EHmDlState GetState() const { return m_nState; }
    // Whether any download was started yet: the window fetches the list on
    // its first show only.
    bool HasDownloader() const { return m_pDownloader != nullptr; }
    CHmExternalLibraries& Libraries() { return *m_pLibraries; }
    const CHmTextureLibraryUpdater& Updater() const { return m_Updater; }
    // What went wrong last, for the user; empty while nothing did.
    const QString& LastError() const { return m_sLastError; }

Q_SIGNALS:
    void updateCheckFinished(int nNewLibCount);
    void progressChanged(bool visible, int maximum, int value);
    void buttonsEnabled(bool enable);
    void libraryListChanged();
    void libraryInstalled();
    void downloadFailed(const QString& message);

private Q_SLOTS:
    void on_fileDownloaded();

private:
    void Finish();
    void Fail(const QString& message);
    void ListDownloaded(const CHmString& file, EHmDlState state);
    void LibraryDownloaded(const CHmString& file);
    void TextureDownloaded(const CHmString& file);
    void StartTexture();
    void SendStatistics();

    CHmExternalLibraries* m_pLibraries;
    std::unique_ptr<CHmExternalLibraries> m_pOwnLibraries;
    std::unique_ptr<CHmQtFileDownloader> m_pDownloader;
    EHmDlState m_nState = eDlNone;
    bool m_bRetry = false;
    CHmTextureLibraryUpdater m_Updater;
    unsigned m_nTexIndex = 0;
    CHmString m_sLibTitle;
    bool m_bUpdate = false;
    qint64 m_nSizeLimits[eDlStateCount];
    QWidget* m_pMessageParent = nullptr;
    QString m_sLastError;
};
