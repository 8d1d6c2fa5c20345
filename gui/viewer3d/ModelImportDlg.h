#pragma once

// Bringing an external 3D model in as a new object: the model is scanned for
// prototypes and measured by the engine, the object's size proposed from the
// measured size in the project's unit; the user picks the type the object
// has on the plan, a quarter-turn rotation, the size (with or without the
// model's proportions) and the textures. OK places it at the centre of the
// plan view as one undo step.

#include <QDialog>

#include <functional>
#include <memory>

#include "foundation/hmString.h"
#include "objects/Parts.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class CHmModelMeasurer;
struct SHmModelMeasureResult;

// What the dialog asks of the window that opens it.
struct SHm3dModelImportHost
{
    // Adds the library object with that index at the centre of the plan
    // view (with the undo snapshot), giving its index on the current floor
    // or -1.
    std::function<int(int libraryIndex)> addObject;
    // Offers the object types below the button; the chosen library index, or
    // -1 when nothing was chosen.
    std::function<int(QWidget* button)> chooseType;
};

struct Ui_CHm3dModelImportDlg
{
    QGroupBox* boxModel;
    QLabel *LbFilename, *LbMeasure, *LbWrlProto;
    QComboBox* CbWrlProtoName;
    QLabel *LbWrlOffset, *LbWrlOffX, *LbWrlOffY, *LbWrlOffZ, *LbWrlOffsetUnit;
    QLineEdit *EdWrlOffX, *EdWrlOffY, *EdWrlOffZ;
    QLabel *LbWrlProtoSize, *LbWrlProtoSizeUnit;
    QLineEdit *EdWrlWidth, *EdWrlHeight, *EdWrlZHeight;
    QLabel* LbWrlTextureFiles;
    QListWidget* LsWrlTextureFiles;
    QToolButton *BtnWrlTexFileAdd, *BtnWrlTexFileRemove;
    QLabel *LbShape2D, *LbType;
    QToolButton* BtnChangeType;
    QLabel* LbWrlRotation;
    QComboBox* CbWrlRotation;
    QLabel *LbWidth, *LbHeight, *LbZHeight, *LbUnit1, *LbUnit2, *LbUnit3;
    QLineEdit *EdWidth, *EdHeight, *EdZHeight;
    QToolButton* BtnKeepAspect;
    QLabel* ImgPreview;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* dialog);
};

class CHm3dModelImportDlg : public QDialog
{
    Q_OBJECT
public:
    CHm3dModelImportDlg(const CHmString& file, QWidget* parent, SHm3dModelImportHost host = {});
    ~CHm3dModelImportDlg() override;

    Ui_CHm3dModelImportDlg* Ui() { return m_pUi.get(); }
    const CHmPart& Part() const { return m_Part; }

    bool isWHRotationSwitched() const;
    // Starts measuring the model through the engine, in the measuring
    // helper; the size is proposed when the box comes, and what went wrong is
    // said in the dialog. OK waits for the answer.
    void detectModelSize(const CHmString& file, const CHmString& protoName);
    // Whether a measuring is in progress.
    bool IsMeasuring() const;
    // The proposal from a measured box (x, y vertical, z); a box that is
    // empty or flat keeps the model size as it was.
    void ApplyMeasuredBox(bool measured, float xMin, float xMax, float yMin, float yMax, float zMin, float zMax);
    // The library object at that index as the object's type.
    void ApplyLibraryType(int libraryIndex);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the dialog stops a measuring in progress.
    void done(int result) override;

public Q_SLOTS:
    void on_CbWrlRotation_currentIndexChanged(int index);
    void on_CbWrlProtoName_currentIndexChanged(int index);
    void on_BtnChangeType_clicked();
    void on_EdWidth_textEdited(const QString& text);
    void on_BtnKeepAspect_clicked(bool checked);
    void on_BtnWrlTexFileAdd_clicked();
    void on_BtnWrlTexFileRemove_clicked();
    void on_CHm3dModelImportDlg_accepted();
    // Appends texture files (full paths) the way the add button does.
    void AddTextureFiles(const QStringList& files);

private:
    void ShowSize(QLineEdit* except);
    void UpdatePreview();
    void AspectFactors(double& c, double& d) const;
    void EnableTextureRemove();
    void OnMeasured(const SHmModelMeasureResult& result);
    void ShowMeasureText(const QString& text);

    std::unique_ptr<Ui_CHm3dModelImportDlg> m_pUi;
    int m_nLibIndex = 0;
    CHmPart m_Part;
    bool m_bInitialising = true;
    SHm3dModelImportHost m_Host;
    int m_nUnit = 1;
    // Last, so that a measuring in progress is stopped first.
    std::unique_ptr<CHmModelMeasurer> m_pMeasurer;
};
