#pragma once

// Takes the file addresses the program hands the desktop to open (help pages,
// exported files) instead of a browser, in the order they come.

#include <QDesktopServices>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include <vector>

class CHmDesktopOpens
{
public:
    CHmDesktopOpens()
    {
        // Any object with a slot that takes the address will do.
        QObject::connect(&m_Catcher, &QTextBrowser::sourceChanged, [this](const QUrl& url) {
            if (!url.isEmpty())
                m_Opened.push_back(url);
        });
        QDesktopServices::setUrlHandler("file", &m_Catcher, "setSource");
    }
    ~CHmDesktopOpens() { QDesktopServices::unsetUrlHandler("file"); }
    CHmDesktopOpens(const CHmDesktopOpens&) = delete;
    CHmDesktopOpens& operator=(const CHmDesktopOpens&) = delete;

    const std::vector<QUrl>& Opened() const { return m_Opened; }
    // Forgets what was opened; the same address opened again counts anew.
    void Clear()
    {
        m_Opened.clear();
        m_Catcher.setSource(QUrl());
    }

private:
    QTextBrowser m_Catcher;
    std::vector<QUrl> m_Opened;
};
