#pragma once

// CHmAutoSaveThumbDlg: asks whether an automatically saved project is to be
// loaded, and on request shows a picture of it, drawn by
// CHmAutoSaveThumbreader on a thread of its own while the question stays open.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QThread>

#include <atomic>
#include <memory>

#include "foundation/hmString.h"

namespace Ui
{
class CHmAutoSaveThumbDlg;
}

class CHmAutoSaveThumbreader : public QThread
{
    Q_OBJECT

public:
    CHmAutoSaveThumbreader(const CHmString& path, const QSize& size);

    // Asks the drawing to stop; nothing is sent then.
    void Cancel() { m_bCancel = true; }

Q_SIGNALS:
    void thumbLoaded(const QImage& aImage);

protected:
    void run() override;

private:
    // The drawing polls it; set from the GUI thread.
    std::atomic<bool> m_bCancel{false};
    QSize m_Size;
    CHmString m_sPath;
};

class CHmAutoSaveThumbDlg : public QDialog
{
    Q_OBJECT

public:
    CHmAutoSaveThumbDlg(const CHmString& path, QWidget* parent);
    ~CHmAutoSaveThumbDlg() override;

private Q_SLOTS:
    void on_btnLoadPreview_clicked();
    void onThumbLoaded(const QImage& aImage);

private:
    Ui::CHmAutoSaveThumbDlg* ui;
    CHmString m_sPath;
    QPointer<CHmAutoSaveThumbreader> m_pReader;
};
