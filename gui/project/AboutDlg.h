#pragma once

// The about box: name, version and build, the translators' credits, the
// toolkit's licence notice, the maker's links, the toolkit's own about box
// and the OpenGL report.

#include <QDialog>

#include "foundation/hmString.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;

class CHmAboutDlg : public QDialog
{
    Q_OBJECT
public:
    CHmAboutDlg(const CHmString& aboutText, QWidget* parent);
    ~CHmAboutDlg() override;

    QLabel* LbAbout = nullptr;
    QLabel* LbWebLink = nullptr;
    QLabel* LbEmailLink = nullptr;
    QPushButton* btnAboutQt = nullptr;
    QPushButton* btnOpenGL = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private Q_SLOTS:
    void on_btnAboutQt_clicked();
    void on_btnOpenGL_clicked();
};
