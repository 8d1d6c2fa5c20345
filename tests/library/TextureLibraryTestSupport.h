#pragma once

// For the texture window's and the shopping cart's tests: a fresh core in a
// private host, a texture library made by the test (page 0 of the project's
// pictures, read-only library pages, the user's pages) with pictures written
// into the host's folders, mouse input on the thumbnail grid, and a grab of
// each window kept with the artefacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "libraries/TextureLibrary.h"
#include "library/TextureLibraryDlg.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"

// Pictures are loaded and drawn with the desktop's byte order.
class CHmTextureTestHost : public CHmTestHost
{
public:
    bool SwapsRGB24andRGB32Components() override { return true; }
    bool SwapColorEndians(unsigned char* first, unsigned char*, unsigned char* third) override
    {
        std::swap(*first, *third);
        return true;
    }
};

class TextureWindowTest : public testing::Test
{
protected:
    TextureWindowTest() : m_pCore(HM_GetCore())
    {
        Q_INIT_RESOURCE(vellomar);
        CHmQtDC::InstallPlatformServices();
        Library()->Reset();
        CHmTextureLibPage projectImages(true);
        projectImages.m_sName = "Images in the Project";
        projectImages.m_nLocIdx = CHmTextureLibrary::kProjectImagesMessage;
        Library()->m_Pages.push_back(projectImages);
    }
    ~TextureWindowTest() override { Library()->Reset(); }

    static CHmTextureLibrary* Library() { return HM_GetTextureLibrary(); }

    // A picture of one colour, written below the host's tree.
    CHmString Picture(const char* relativePath, int w, int h, QColor colour = QColor(180, 120, 60))
    {
        const CHmString path = m_Host.RootPath() + relativePath;
        QDir().mkpath(QString(path.ExtractFileFolder()));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        image.save(QString(path));
        return path;
    }

    static CHmTextureLibItem Item(const CHmString& file, const char* id, double widthCm, unsigned flags,
                                  const char* caption = "")
    {
        CHmTextureLibItem item;
        item.SetTextureFile(file);
        item.m_Appearance.m_sTextureName = id;
        item.m_Appearance.m_nTextureFlags = flags;
        item.m_dTileWidth = widthCm;
        item.m_sCaption = caption;
        return item;
    }

    CHmTextureLibPage& AddPage(const char* name, bool readOnly)
    {
        CHmTextureLibPage page(readOnly);
        page.m_sName = name;
        Library()->m_Pages.push_back(page);
        return Library()->m_Pages.back();
    }

    // Prepares the window as its callers do and shows it laid out; with
    // editing true it is in editing mode after.
    static void Open(CHmTextureLibraryDlg& window, bool editing = false)
    {
        window.SetParams(CHmString(), 0, 0, CHmString());
        window.show();
        QCoreApplication::processEvents();
        if (editing)
            window.BtnEditClick();
    }

    CHmTextureTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};

// Shows the window at its default size and lets it lay out.
inline void HmShowLaidOut(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
}

inline QLabel* HmGrid(QWidget* window)
{
    return window->findChild<QLabel*>("ImgThumbs");
}

inline void HmMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

inline QPoint HmCellCentre(const CHmTextureLibraryDlg& window, int index)
{
    const HmRECT cell = window.GetLibItemRect(index);
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

inline void HmKeepTextureGrab(QWidget* widget, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    widget->grab().toImage().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png");
}
