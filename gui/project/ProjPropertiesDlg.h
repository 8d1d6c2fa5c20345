/*
 * Declares a dialog that keeps its widgets in a separate form class and its editing state in
 * members of its own: a project, two fonts, five appearances and the wall fill styles. Help with
 * icons and scaling comes in as a struct of callbacks given to the constructor. A colour choice
 * travels in two halves: PickerRequest prepares the parameters for the colour dialog, and the
 * answer comes back through ColorDialogFinalize, which the dialog implements as the colour
 * dialog's delegate.
 */
#pragma once

// CHmProjPropertiesDlg: "Project Properties". Edits the project's size,
// unit, margins, grid, zoom, precision, caption fonts, sky and ground, and
// the current floor's wall defaults and room appearances, on a copy of the
// whole project; OK replaces the open project by the copy in one undo step.

#include <QDialog>
#include <QPixmap>

#include <functional>

#include "document/VEProject.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"

class QAbstractButton;
class CHmCalculatorDlg;
class CHmColorPickerLabel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The pointers are null until assigned, so the form is of no use before setupUi has run. There is
// no destructor: deleting this object frees no widget, and a widget with a Qt parent goes with
// that parent.
class Ui_CHmProjPropertiesDlg
{
public:
    QGroupBox *BoxProject = nullptr, *BoxSpaceAround = nullptr, *BoxWalls = nullptr, *BoxRooms = nullptr,
              *BoxGrid = nullptr;
    QLabel *LbWidth = nullptr, *LbUnit1 = nullptr, *LbHeight = nullptr, *LbUnit2 = nullptr, *LbUnitText = nullptr;
    QLineEdit *EdWidth = nullptr, *EdHeight = nullptr;
    QComboBox* CbUnitText = nullptr;
    QLabel *LbLeft = nullptr, *LbTop = nullptr, *LbRight = nullptr, *LbBottom = nullptr, *LbUnit5 = nullptr;
    QLineEdit *EdBorderLeft = nullptr, *EdBorderTop = nullptr, *EdBorderRight = nullptr, *EdBorderBottom = nullptr;
    QToolButton* BtnSameBorder = nullptr;
    QLabel *LbThick = nullptr, *LbUnit3 = nullptr, *LbWallZHeight = nullptr, *LbUnit4 = nullptr,
           *LbWallColor = nullptr, *LbFloorThickness = nullptr, *LbUnit6 = nullptr;
    QLineEdit *EdThick = nullptr, *EdWallZHeight = nullptr, *EdFloorThickness = nullptr;
    CHmColorPickerLabel *ImgWallColor = nullptr, *ImgWallContour = nullptr;
    QCheckBox* ChkWallContour = nullptr;
    QLabel *LbBackColor = nullptr, *LbCeilingColor = nullptr, *LbWallColor3D = nullptr, *LbExtWallColor = nullptr;
    CHmColorPickerLabel *ImgColor = nullptr, *ImgCeilingColor = nullptr, *ImgWallColor3D = nullptr,
                        *ImgExtWallColor = nullptr;
    QLabel *LbSkyColor = nullptr, *LbGroundColor = nullptr, *LbGroundPosZ = nullptr, *LbUnit7 = nullptr,
           *LbSkyBox = nullptr;
    CHmColorPickerLabel *ImgSkyColor = nullptr, *ImgGroundColor = nullptr;
    QLineEdit* EdGroundPosZ = nullptr;
    QPushButton *BtnSkyBox = nullptr, *BtnSkyBoxClear = nullptr;
    QCheckBox* ChkSubUnitMoves = nullptr;
    QLabel *LbDecPlaces = nullptr, *LbInchesPlaces = nullptr, *LbBaseZoom = nullptr, *LbZoomPx = nullptr,
           *LbGridSize = nullptr, *LbGridSize2 = nullptr, *LbGridColor = nullptr;
    QComboBox *CbDecPlaces = nullptr, *CbInchesPlaces = nullptr;
    QLineEdit *EdBaseZoom = nullptr, *EdGridSize = nullptr;
    CHmColorPickerLabel* ImgGridColor = nullptr;
    QLabel *LbCaptionFont = nullptr, *LbCaptionPrintFont = nullptr;
    QToolButton *BtnFont = nullptr, *BtnPrintFont = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

// A caller may leave any of these callbacks empty, and the dialog's default argument leaves them
// all so. Calling an empty std::function throws std::bad_function_call, so test each one before
// use.
struct SHmProjPropertiesServices
{
    std::function<void(QWidget*, int)> setCommandIcon;
    std::function<void(QWidget*)> scaleFixedLabels;
    // An icon file as a pixmap of a logical size for the screen, with the
    // dark theme's recolouring when asked.
    std::function<QPixmap(const QString&, int, bool)> scaledPixmap;
    // The button's icon mirrored, for right-to-left layouts.
    std::function<void(QAbstractButton*)> setMirroredIcon;
    double scaleFactor = 1.0;
};

// QDialog has to stay the first base, because Qt's moc expects the QObject side of a multiple
// inheritance to come first.
class CHmProjPropertiesDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    // The default for services is a temporary that ends with the constructor call, which is why
    // m_Services is an object and not a reference.
    explicit CHmProjPropertiesDlg(QWidget* parent, const SHmProjPropertiesServices& services = {});
    ~CHmProjPropertiesDlg() override;

    void ColorDialogFinalize(CHmColorDialogParams* params) override;
    void DrawThisFormColorPicker(CHmColorPickerLabel* picker);

    Ui_CHmProjPropertiesDlg* Form() const { return ui; }
    // Hands out the dialog's own copy, not the open project. The reference is good only as long as
    // the dialog lives.
    CHmProject& WorkingProject() { return m_Project; }
    // The request a picker's click hands to the colour dialog.
    CHmColorDialogParams PickerRequest(CHmColorPickerLabel* picker);

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void BtnSameBorderClick();
    void ChkSubUnitMovesClick();
    void BtnFontClick();
    void BtnPrintFontClick();
    void BtnColorClick();
    void on_BtnSkyBox_clicked();
    void on_BtnSkyBoxClear_clicked();

private:
    void UpdateUnitText();
    void UpdateCaptionFontText();
    // Takes the font by non-const reference, so one routine can serve either font member in place.
    void EditFont(CHmFont& font);
    QWidget* PickerCaption(CHmColorPickerLabel* picker) const;

    Ui_CHmProjPropertiesDlg* ui = nullptr;
    SHmProjPropertiesServices m_Services;
    CHmCalculatorDlg* m_pCalculator = nullptr;
    // The empty braces start both styles at the enum's zero value instead of an undefined one.
    EHmFillStyle m_nInitialWallFillStyle{};
    EHmFillStyle m_nWallFillStyle{};
    CHmAppearance m_FloorAppear, m_CeilingAppear, m_Walls3DAppear, m_WallExtAppear, m_GroundAppear;
    CHmFont m_CaptionFont, m_CaptionPrintFont;
    CHmProject m_Project;
};
