#pragma once

// CHmSideSelectDlg: "Edit Selection from Side", four arrow buttons around an
// empty centre, one for each side of the plan. A click starts the side editor
// on the selection seen from that side, or turns a running side editor to
// it, and closes the dialog.
//
// What it needs of the main window (its window state, its icons) comes in
// as services, so that the dialog stays below the main window's library.

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <functional>

namespace Ui
{
class CHmSideSelectDlg;
}

class QToolButton;

struct SHmSideSelectServices
{
    // Called before the side editor starts, so the window can restore its
    // docks afterwards.
    std::function<void()> saveWindowState;
    // Gives the dialog the icon of a command.
    std::function<void(QWidget*, int)> setCommandIcon;
    // A resource picture at a size before screen scaling; the button icons.
    std::function<QPixmap(const QString&, int)> scaledPixmap;
    // The screen scale of the toolbar icons.
    double scaleFactor = 1.0;
};

class CHmSideSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmSideSelectDlg(QWidget* parent, const SHmSideSelectServices& services = {});
    ~CHmSideSelectDlg() override;

    // The button of a side (0 to 3), for tests and the form's order.
    QToolButton* SideButton(int side) const;

private Q_SLOTS:
    void BtnSideClick();
    void BtnHelpClick();

private:
    Ui::CHmSideSelectDlg* ui;
    SHmSideSelectServices m_Services;
};
