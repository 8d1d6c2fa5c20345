#pragma once

// CHmExportHtml3DDlg: "Export to Web Page", the settings of the page that
// the web page export writes (texts, sizes, font, colours, folder). OK checks
// the folder, stores the settings and writes the folder; an export that
// fails says so and keeps the dialog open.
//
// What it needs of the main window (the plan picture, the command icon, the
// page opened afterwards) comes in as services, so the dialog stays below
// the main window's library.

#include <QDialog>

#include <functional>

#include "viewer3d/WebPageExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QDialogButtonBox;
class CHmColorPickerLabel;

struct SHmExportHtml3DServices
{
    std::function<QImage*()> planImage;           // the plan as the view shows it; caller deletes
    std::function<void(QWidget*)> setIcon;        // the icon of the export command
    std::function<void(const QString&)> openPage; // null: the page is opened with the desktop
};

class CHmExportHtml3DDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmExportHtml3DDlg(QWidget* parent, SHmExportHtml3DServices services = {});

    void LoadFromString(const QString& text);
    QString SaveToString() const;
    void Get2DDefImageExportSize(int& width, int& height);
    void ColorsToHTMLColors();
    // Writes the folder; false when it could not (the message is shown).
    bool DoExport(bool open);
    SHmWebPageOptions Options() const;

    // Controls, for tests.
    QLineEdit *EdTitle, *EdSubtitle, *Ed2DWidth, *Ed2DHeight, *Ed2DLabel, *Ed3DWidth, *Ed3DHeight, *Ed3DLabel,
        *EdOutputFolder;
    QLineEdit* EdColor[5];
    CHmColorPickerLabel* ImgColor[5];
    QCheckBox *ChkInclude2D, *ChkInclude3D, *ChkUseXite;
    QComboBox *Cb3DWarning, *CbFont, *CbFontSize;
    QPushButton *BtnBrowse, *BtnResetDefaults;
    QDialogButtonBox* buttonBox;

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void BtnBrowseClick();
    void BtnResetDefaultsClick();
    void ChkInclude2DClick();
    void ChkInclude3DClick();
    void EdBgColorChange();
    void Ed2DWidthChange();
    void Ed2DHeightChange();

private:
    SHmExportHtml3DServices m_Services;
    bool m_bUpdating = false;
    double m_dPlanAspect = 1.0;
    QLabel *Lb2DWidth, *Lb2DHeight, *Lb2DLabel, *Lb3DWarning, *Lb3DWidth, *Lb3DHeight, *Lb3DLabel, *LbOutputFolder;
};
