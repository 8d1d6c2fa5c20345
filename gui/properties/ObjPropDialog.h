#pragma once

// The object properties dialog: one main page whose controls follow the
// object's type, plus a page for the payload (stairs) and the description.
// The dialog edits a working copy of the object (the temporary part); the
// real objects change only on OK, after one undo snapshot. With several
// objects selected, values that differ show a marker and are kept unless
// the user sets one.
//
// Sources: ObjPropDialog.cpp (form, reading, writing, OK), ObjPropDialogMulti.cpp
// (several objects), ObjPropDialogTypes.cpp (controls by type, type change,
// pickers), ObjPropDialogColors.cpp (colour fields, group lock).

#include <QDialog>

#include <functional>
#include <memory>

#include "graphics/GroupColors.h"
#include "objects/Parts.h"

class CHmCalculatorDlg;
class CHmColorPickerLabel;
class CHmFloor;
class CHmObjDescForm;
class CHmObjPropSync;
class CHmSegmentedControl;
class QCheckBox;
class QComboBox;
class QMenu;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

// The controls of the main page, named as the rest of the program finds them.
struct Ui_CHmObjPropDialog
{
    QWidget* pageBasic = nullptr;
    QLabel *LbCaption, *LbActiveWidth, *LbUnitA, *LbWidth, *LbUnit1, *LbHeight, *LbUnit2;
    QLineEdit *EdCaption, *EdActiveWidth, *EdWidth, *EdHeight;
    QToolButton* BtnCaptionVars;
    QLabel *LbPos, *LbPosX, *LbUnitX, *LbPosY, *LbUnitY, *LbRotation, *LbRotUnit;
    QLineEdit *EdPosX, *EdPosY, *EdRotation;
    QLabel* LbTable;
    QWidget* BoxTableDims;
    QSpinBox *SpinTableCols, *SpinTableRows;
    QGroupBox* GroupBox3D;
    QLabel *LbPos2, *LbPosZ, *LbUnit5, *LbHeight2, *LbUnit6;
    QLineEdit *EdPosZ, *EdZHeight;
    QToolButton* BtnZTerrain;
    QPushButton* BtnSaveUserLib;
    QLabel* ImgPreview;
    QPushButton* BtnSelectImage;
    QLabel *LbSubType, *LbDoorHandleType;
    QToolButton *BtnSubType, *BtnDoorHandleType;
    QCheckBox *ChkSnap, *ChkOpened, *ChkLockGroup;
    QPushButton* BtnAdvanced;
    QGroupBox* GroupBoxColors;
    QCheckBox *ChkLine, *ChkFill, *ChkTextColor, *ChkDoorframe, *ChkFrontColor;
    CHmColorPickerLabel *ImgColor, *ImgFill, *ImgTextColor, *ImgFrontColor;
    QLabel* LbLineEnds;
    CHmSegmentedControl* SegmLineEnds;
    QLabel *LbThickness, *LbUnitThick;
    QLineEdit* EdThickness;
    QPushButton* BtnChangeType;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* dialog);
};

class CHmObjPropDialog : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    CHmObjPropDialog(CHmPart* part, bool multi, QWidget* parent);

    ~CHmObjPropDialog() override;

    CHmPart* GetTempPart() { return &m_TempPart; }
    Ui_CHmObjPropDialog* Ui() { return m_pUi.get(); }
    QTabWidget* Tabs() { return m_pTabs; }
    CHmCalculatorDlg* Calculator() { return m_pCalculator; }

    void ShowPreview();
    // A payload page's preview: the panel background and the working copy
    // drawn by its payload into the whole label.
    void PaintPayloadPreview(QLabel* label);
    void SyncAppearanceFromOtherPage(CHmAppearance* appearance, const CHmString& name);
    void SyncIntValFromOtherPage(int value, const CHmString& name);

    void ReadFromPart(CHmPart* part, bool multi);
    void MultiReadFromPart(CHmFloor* floor, CHmPart* reference);
    void ReadFromParams(CHmPart* part);
    void WriteToPart(CHmPart* target, bool multi);
    void MultiWriteToPart(CHmFloor* floor);
    void EnableControlsFromType();
    void UpdateSubTypeText();

    // For an object outside the project (a library item, a copy): OK writes
    // the given object only, with no undo step. With the library-item flag
    // position and rotation cannot be edited either.
    void SetLibraryItemMode(bool libraryItem);

    void ColorDialogFinalize(CHmColorDialogParams* params) override;

    // How "Save to Library" keeps the edited object (the dialog, the name,
    // the user page); without one the button says it is not available yet.
    static void SetSaveToLibraryHandler(std::function<bool(const CHmPart&, QWidget*)> handler);
    // Fills the Change Type menu from the library's page tree; each entry's
    // data is a library index or, for a plain shape of type t, -(t + 10).
    // Without one the menu offers the plain shapes alone.
    static void SetChangeTypeMenuFiller(std::function<void(QMenu*)> filler);

    // Merging one more object's value into a control or variable: a value
    // that differs becomes the marker, and a marker stays.
    static void SetMultPartValue(QComboBox* combo, int value);
    static void SetMultPartValue(CHmSegmentedControl* segments, int value);
    static void SetMultPartValue(QSpinBox* spin, int value);
    static void SetMultPartValue(int& current, int value);
    static void SetMultPartValue(double& current, double value);
    static void SetMultPartValue(QCheckBox* check, bool value);
    static void SetMultPartValue(QCheckBox* check, CHmColorPickerLabel* field, unsigned colour);
    static void SetMultPartValue(QLineEdit* edit, const CHmString& text);
    static void SetMultPartValue(QLineEdit* edit, double value);
    static void SetMultPartValueLen(QLineEdit* edit, double value);
    static void SetMultPartCaption(QLineEdit* edit, const CHmString& text);
    static void SetMultPartCaption(QPlainTextEdit* edit, const CHmString& text);

    // Angles are kept in [0, 360); the markers pass unchanged.
    static double NormalizeAngle(double angle);

public Q_SLOTS:
    void BtnOKClick();
    void EdCaptionChange();
    void EdRotationExit();
    void slotShowPreview() { ShowPreview(); }
    void BtnColorClick();
    void BtnSelectImageClick();
    void BtnAdvancedClick();
    void BtnSubTypeClick();
    void BtnDoorHandleTypeClick();
    void BtnSaveToLibraryClick();
    void on_BtnZTerrain_clicked();
    void on_ChkDoorframe_clicked();
    void on_ChkLockGroup_clicked();
    void on_CaptionVarsAct();
    void on_BtnChangeType_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CHmObjPropDialogTest;

    void PropFormDrawColorPicker(CHmColorPickerLabel* field);
    void ReadColors(CHmPart* part);
    // A new picture fits the object's sizes to it; those fitted sizes become
    // the old sizes the size rules scale from, so they go back through oldSizes.
    void WriteColors(CHmPart* target, bool multi, double (&oldSizes)[3]);
    void WriteGroupLock(CHmPart* target);
    void LoadLogoTexture();
    bool UnlockPasswordFits(const CHmPart& target) const;
    void ApplyTypeChange(int entry);
    CHmString LengthText(double value) const;
    void SetEditVisible(QWidget* label, QWidget* edit, QWidget* unit, bool visible);

    std::unique_ptr<Ui_CHmObjPropDialog> m_pUi;
    QTabWidget* m_pTabs = nullptr;
    CHmCalculatorDlg* m_pCalculator = nullptr; // child of the dialog
    CHmPart m_TempPart;
    CHmPart* m_pPart = nullptr;                // not owned: the edited object
    CHmObjPropSync* m_pPayloadPage = nullptr;  // child widget, or null
    CHmObjDescForm* m_pDescPage = nullptr;     // child widget
    bool m_bMulti = false;
    bool m_bLibraryItem = false;
    bool m_bWriteToProject = true;
    int m_nUnit = 1;
    CHmAppearance m_AppearFill;
    CHmAppearance m_AppearFront;
    int m_nFillStyle = 0;                      // -1 = differs
    int m_nLineStyle = 0;                      // -1 = differs
    double m_dLineThick = 0.0;                 // HM_DIFFERS = differs
    bool m_bUpdating = false;
    int m_nSubType = 0;                        // -1 = differs
    int m_nHandleType = 0;                     // -1 = differs
    bool m_bBillboardDiffers = false;
    bool m_bProtoStdDiffers = false;
    bool m_bModelMaterialDiffers = false;
    bool m_bTypeChanged = false;
    CHmString m_sUnlockPasswordDigest;         // as read, "?" = differs; replaced by locking
    CHmString m_sUnlockPassword;               // typed during this dialog; never stored
    int m_nLastLockState = 0;                  // Qt::CheckState last accepted
};
