// The main window's construction, first show, late start and closing.

#include "mainwindow/MainWindow.h"

#include <QCloseEvent>

CHmMainWindow* g_pMainWnd = nullptr;

const double g_Zooms[26] = {0.025, 0.05, 0.07, 0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.75, 1.0, 1.3, 1.6,
                            2.0,   3.0,  4.0,  5.0, 6.5,  8.0, 10.0, 13.0, 16.0, 20.0, 30.0, 40.0, 50.0};

CHmMainWindow::CHmMainWindow(QWidget* parent) : QMainWindow(parent)
{
    g_pMainWnd = this;
}

CHmMainWindow::~CHmMainWindow()
{
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
}

CHmMainWindow* CHmMainWindow::GetInstance()
{
    return g_pMainWnd;
}

void CHmMainWindow::OnMainToolbarAction() {}
void CHmMainWindow::OnAutoSaveTimer() {}
void CHmMainWindow::OnStartTimer() {}
void CHmMainWindow::OnOpenedFileChangedOnDisk(const QString&) {}
void CHmMainWindow::OnOpenSampleFileClicked() {}
void CHmMainWindow::OnShowMissingFilesDlg() {}
void CHmMainWindow::Show3DModelImportDlg() {}
void CHmMainWindow::showEvent(QShowEvent* event) { QMainWindow::showEvent(event); }
void CHmMainWindow::closeEvent(QCloseEvent* event) { QMainWindow::closeEvent(event); }
void CHmMainWindow::changeEvent(QEvent* event) { QMainWindow::changeEvent(event); }
void CHmMainWindow::dragEnterEvent(QDragEnterEvent* event) { QMainWindow::dragEnterEvent(event); }
void CHmMainWindow::dropEvent(QDropEvent* event) { QMainWindow::dropEvent(event); }
bool CHmMainWindow::eventFilter(QObject* watched, QEvent* event) { return QMainWindow::eventFilter(watched, event); }
