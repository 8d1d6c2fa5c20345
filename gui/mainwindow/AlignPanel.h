#pragma once

// CHmAlignToolForm: the palette of alignment, distribution and stacking
// commands. Its buttons are the main toolbar's own actions of those codes, so
// captions, icons, enabled and checked states and the dispatch are the
// command registry's.

#include <QWidget>

class QToolBar;
class QVBoxLayout;
class CHmMainToolbar;

class CHmAlignToolForm : public QWidget
{
    Q_OBJECT

public:
    // registry: the toolbar whose actions the palette shows; null takes the
    // main window's.
    explicit CHmAlignToolForm(QWidget* parent = nullptr, CHmMainToolbar* registry = nullptr);

    static CHmAlignToolForm* CreateAndAddToMainWindow();

    virtual QSize minimumSize() const;
    QSize sizeHint() const override;
    bool IsVisible() const;
    void ShowDocker(bool show);
    void Localize();
    void AdaptForTouch();
    void SaveOptions();

    QToolBar* GetUpperToolbar() const { return m_pUpperToolbar; }
    QToolBar* GetLowerToolbar() const { return m_pLowerToolbar; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    QToolBar* m_pUpperToolbar = nullptr;  // children of the form
    QToolBar* m_pLowerToolbar = nullptr;
};
