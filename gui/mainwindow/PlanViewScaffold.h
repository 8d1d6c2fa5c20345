/*
 * Small definitions that let the main window run with a plan it can draw and zoom but not scroll
 * or export. The zoom steps set the core's zoom, rebuild the room and ask for a repaint; the
 * render area then draws the project at its stored origin. The other window methods do nothing or
 * return a fixed value. The CHmMainWindow members are not inline, so only one source file may
 * include this, and it cannot be linked together with MainWindowZoom.cpp, which defines several of
 * the same members.
 */
#pragma once

// Stands in for the plan view, the status bar and the zoom and export
// operations until their sources are in the build; removed when they are.
// Included by MainWindowView.cpp only.
#include <QAbstractScrollArea>
#include <QPainter>
#include <QImage>
#include <QApplication>
#include <QClipboard>
#include "mainwindow/MainWindow.h"
#include "app/AppCore.h"
#include "document/VEProject.h"
#include "platform/DrawingQt.h"
class CHmMainScrollArea : public QAbstractScrollArea { public: explicit CHmMainScrollArea(QWidget* p) : QAbstractScrollArea(p) {} void UpdateScrollbars() {} void KeepImageInCenter() {} };
class CHmMainRenderArea : public QWidget {
public:
  explicit CHmMainRenderArea(QWidget* p) : QWidget(p) { resize(800,600);} QPoint GetViewOrigin() const { return m_o; } void SetViewOrigin(QPoint o) { m_o = o; }
  void SetPaintEnabled(bool e) { m_b = e; } bool IsPaintEnabled() const { return m_b; } void SetMainViewCursor(EHmMouseCursor) {} bool IsTouchPanning() const { return false; }
  void UpdateReceivingGestures() {} QImage* DrawToImage() { return nullptr; }
protected:
  // Painting starts switched off, so nothing is drawn until SetPaintEnabled(true) is called.
  void paintEvent(QPaintEvent*) override { if (!m_b) return; QPainter p(this); CHmQtDC dc(&p, true, false); HmRECT r{0,0,width(),height()}; HM_GetCore()->DrawProject(&dc, m_o.x(), m_o.y(), r, HM_GetCore()->GetPartDrawFlagsFromOptions()); }
  QPoint m_o; bool m_b = false; };
void CHmMainWindow::ZoomToBestFit() { HM_GetCore()->RebuildRoom(); RepaintPlan(nullptr); }
// The argument is the new zoom itself, not a factor, and it is taken without limits.
void CHmMainWindow::ZoomStep(double z, bool) { HM_GetCore()->m_dZoom = z; HM_GetCore()->RebuildRoom(); RepaintPlan(nullptr); }
// Two steps in from 1.0 give 1.3 and then 1.69; ZoomOut divides by the same factor and so leads
// back.
void CHmMainWindow::ZoomIn() { ZoomStep(HM_GetCore()->m_dZoom * 1.3, true); }
void CHmMainWindow::ZoomOut() { ZoomStep(HM_GetCore()->m_dZoom / 1.3, true); }
void CHmMainWindow::ZoomToSelectedObjects() {}
void CHmMainWindow::AutoSizeWindow() {}
void CHmMainWindow::SaveWndState() {}
void CHmMainWindow::RestoreWndState() {}
void CHmMainWindow::HideRestoreFloaters(bool) {}
bool CHmMainWindow::IsAeroSnapped() const { return false; }
double CHmMainWindow::GetSafeExportZoom(bool, double) { return 1.0; }
// Null for any request, so a caller has to test the result before using it.
QImage* CHmMainWindow::CreateExportImage(double, bool) { return nullptr; }
void CHmMainWindow::OnExportImageToClipboard() {}
void CHmMainWindow::OnExportMoreStatsToClipboard() {}
void CHmMainWindow::OnExportImageToFile() {}
bool CHmMainWindow::ExportImageToFile(const CHmString&) { return false; }
#include <QStatusBar>
#include <QStatusBar>
#include "foundation/hmString.h"
class CHmMainStatusBar : public QStatusBar { public: explicit CHmMainStatusBar(QWidget* p) : QStatusBar(p) {} void SetStatusMessage(const CHmString& s) { m_s = s; } const CHmString& GetStatusMessage() const { return m_s; } CHmString m_s; };
