#pragma once

// CHm3dActiveXWnd: the top-level window meant for a platform's own 3D scene
// control, beside the built-in viewer. This platform has none: the window
// keeps its geometry and texts and sends its Export and Refresh to the main
// window, but never shows a scene, and no command shows it.

#include <QWidget>

#include <functional>

#include "foundation/hmString.h"

class QAction;

class CHm3dActiveXWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CHm3dActiveXWnd(QWidget* parent = nullptr);
    ~CHm3dActiveXWnd() override;

    void SaveOptions();
    void Localize();
    void UpdateButtonsWithAutoDarkIcons();
    static bool IsAnyActiveXAvailable() { return false; }
    void CreateActiveXControl() { m_bControlCreated = true; }
    void DestroyActiveXControl() {}
    void SetScene(const std::wstring&) {}

    // The window's geometry from the two settings, kept on the screen.
    void RestoreGeometry();

    QAction *m_pRefresh, *m_pCapture, *m_pExport;
    // Called by the destructor unless the program is exiting: the main
    // window forgets its reference.
    static std::function<void(CHm3dActiveXWnd*)> s_fnDestroyed;

public Q_SLOTS:
    void BtnCaptureClick() {}
    void BtnExportClick();
    void BtnRefreshClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CHmString m_sSceneFile;
    bool m_bControlCreated = false;
};
