#pragma once

// The advanced 3D properties of an object: thumbnail, sound clip, material,
// billboard, the external 3D model (file, prototype, placement, size,
// rotation, textures) and the 3D tilt. The dialog edits the object it is
// given (the properties dialog's working copy) and only on OK.
//
// Sources: ObjAdvPropDlg.cpp (form, reading, OK, thumbnail, sound, colour),
// ObjAdvPropModel.cpp (the model section and the tilt section).
// The file types and the prototype scan are viewer3d/ModelPrototypes.cpp.

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "foundation/hmString.h"
#include "graphics/GroupColors.h"

class CHmColorPickerLabel;
class CHmModelMeasurer;
class CHmPart;
struct SHmModelMeasureResult;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

struct Ui_CHmObjAdvPropDlg
{
    QGroupBox* BoxRot3D;
    QLabel *LbRotation3D, *LbUnitRot, *LbRot3DHint, *LbLength, *LbLengthVal, *LbUnit, *label, *LbDxy, *LbDz,
        *LbUnitdXY, *LbUnitdZ;
    QLineEdit *EdRotation3D, *EdRot3DdXY, *EdRot3DdZ;
    QGroupBox* BoxMaterial;
    QLabel *LbEmission, *LbShininess, *LbSpecularColor;
    QLineEdit *EdEmission, *EdShininess;
    CHmColorPickerLabel* ImgSpecular;
    QLabel* LbSoundClip;
    QLineEdit* EdSoundClip;
    QToolButton* BtnSoundClip;
    QCheckBox* ChkBillboard;
    QGroupBox* BoxShape3D;
    QLabel* LbLib3DImg;
    QLineEdit *EdLib3DImg, *EdLib3DImgIdx;
    QToolButton *BtnLib3DImg, *BtnLib3DImgIdx, *BtnLib3DImgReset;
    QLabel* Lb3DObjectFile;
    QLabel* LbWrlMeasure;
    QLineEdit* EdWrlProto;
    QToolButton *BtnWrlProtoOpen, *BtnWrlFileClear;
    QCheckBox* ChkWrlUseModelMaterial;
    QLabel* LbWrlProto;
    QLineEdit* EdWrlProtoName;
    QCheckBox* ChkWrlProtoStd;
    QLabel *LbWrlOffset, *LbWrlOffX, *LbWrlOffY, *LbWrlOffZ, *LbWrlOffsetUnit;
    QLineEdit *EdWrlOffX, *EdWrlOffY, *EdWrlOffZ;
    QLabel *LbWrlProtoSize, *LbWrlSizeX, *LbWrlSizeY, *LbWrlProtoSizeUnit;
    QLineEdit *EdWrlWidth, *EdWrlHeight, *EdWrlZHeight;
    QToolButton* BtnWrlProtoSizeDetect;
    QLabel* LbWrlRotation;
    QComboBox* CbWrlRotation;
    QToolButton* BtnWrlSizeCopyToObject;
    QLabel* LbWrlTextureFiles;
    QListWidget* LsWrlTextureFiles;
    QToolButton *BtnWrlTexFileAdd, *BtnWrlTexFileRemove;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* dialog);
};

class CHmObjAdvPropDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    CHmObjAdvPropDlg(bool userLibrary, CHmPart* part, bool multi, bool billboardUndefined, bool protoStdUndefined,
                     bool modelMaterialUndefined, QWidget* parent);
    ~CHmObjAdvPropDlg() override;

    Ui_CHmObjAdvPropDlg* Ui() { return m_pUi.get(); }

    // After an accepted run: whether each box was left partially checked,
    // and whether the user asked for the model's size as the object's size.
    bool BillboardUndefined() const { return m_bBillboardUndefined; }
    bool ProtoStdUndefined() const { return m_bProtoStdUndefined; }
    bool ModelMaterialUndefined() const { return m_bModelMaterialUndefined; }
    bool CopySizeToObject() const { return m_bCopySize; }

    // The 3D model file types, as file-name patterns separated by spaces.
    static CHmString ListOfSupported3dModelFormats();
    // The open filter for model files, built on that list.
    static QString ModelFileFilter();
    // The prototypes a VRML or X3D file declares, appended in file order
    // with whether each has an SFNode appearance field. Other files, files
    // of 8 MiB or more and unreadable ones add nothing.
    static void DetectProtosIn3dModelFile(const CHmString& path, QList<QString>& names, QList<bool>& flags);

    static bool IsMultPartValueUndef(const std::vector<CHmString>& list);
    static bool IsMultPartControlUndef(const QListWidget* list);

    // The measured box along model x, y (vertical) and z shown in the offset
    // and size edits; a box that is empty or flat changes nothing.
    bool ShowMeasuredBox(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax);

    void ColorDialogFinalize(CHmColorDialogParams* params) override;

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void BtnLib3DImgClick();
    void BtnLib3DImgIdxClick();
    void BtnLib3DImgResetClick();
    void BtnSoundClipClick();
    void BtnColorClick();
    void BtnWrlProtoOpenClick();
    void on_BtnWrlProtoSizeDetect_clicked();
    void on_BtnWrlSizeCopyToObject_clicked();
    void on_BtnWrlFileClear_clicked();
    void on_BtnWrlTexFileAdd_clicked();
    void on_BtnWrlTexFileRemove_clicked();
    void on_LsWrlTextureFiles_itemSelectionChanged();
    void on_EdRotation3D_textEdited(const QString& text);
    void on_EdRot3DdXY_textEdited(const QString& text);
    void EnableWrlControls();

    // The model file chosen (in the file dialog, or by a test): shows it and
    // takes its prototype, asking when the file declares several.
    void TakeModelFile(const CHmString& fullPath);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawRot3DHint();
    CHmString RelativeName(const CHmString& fullPath) const;
    CHmString FullName(const QString& shown) const;
    // The name to store for a shown file: changed when the user named it
    // here (taken whatever it holds), not when the object named it already
    // (taken only when the document may carry it).
    CHmString StoredName(const QString& shown, bool changed) const;
    void WriteTilt();
    void WriteModel();
    void OnModelMeasured(const SHmModelMeasureResult& result);

    std::unique_ptr<Ui_CHmObjAdvPropDlg> m_pUi;
    bool m_bBillboardUndefined = false;
    bool m_bProtoStdUndefined = false;
    bool m_bModelMaterialUndefined = false;
    bool m_bCopySize = false;
    CHmPart* m_pPart = nullptr; // not owned
    bool m_bMulti = false;
    CHmString m_sBaseFolder;
    int m_nUnit = 1;
    bool m_bTiltEdited = false;
    // Last, so that a measuring in progress is stopped first.
    std::unique_ptr<CHmModelMeasurer> m_pMeasurer;
};
