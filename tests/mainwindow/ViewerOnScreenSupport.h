#pragma once

// The 3D viewer on a real display with a window manager (the manager is
// OnScreenTestSupport's): F5 pressed as a person presses it, with the
// viewer's picture kept among the artefacts.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"

// Presses F5 on the active window as a person does and, five seconds later,
// keeps the viewer's picture under that name in the artefacts; the viewer,
// or null when F5 opened none or its engine did not start.
inline CHm3dViewer* HmPressF5AndKeepThePicture(CHmWindowUnderTest& window, const char* name, QImage& picture)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.Window(), 5000));
    EnsureCGELibraryLoaded(false);
    EXPECT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.Window();
    QTest::keyClick(focus, Qt::Key_F5);
    CHm3dViewer* viewer = window->m_p3dViewer;
    if (!viewer)
        return nullptr;
    HmWait(5000);
    if (!viewer->GetGLWidget() || !viewer->GetGLWidget()->IsAfterInit())
        return nullptr;
    const QString file = QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png";
    QFile::remove(file);
    viewer->SaveScreenshotToFile(CHmString(file));
    picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    return viewer;
}
