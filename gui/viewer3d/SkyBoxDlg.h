#pragma once

// CHmSkyBoxDlg: "Skybox", the six face pictures of the sky around the 3D
// scene, laid out as an unfolded cube. A click picks a face's picture, the
// small button on a face clears it, the arrows turn the whole box by a
// quarter, and "From single image" cuts all faces from one panorama.
//
// The dialog only edits its six paths; the caller copies them in and, after
// OK, back out. Pictures it makes itself (turned tops and bottoms) go into
// the project's storage folder.

#include <QDialog>

#include "foundation/hmString.h"

class CHmClickableLabel;
class CHmProject;
class QDialogButtonBox;
class QPushButton;
class QToolButton;

class Ui_CHmSkyBoxDlg
{
public:
    CHmClickableLabel *LbTop = nullptr, *LbLeft = nullptr, *LbFront = nullptr, *LbRight = nullptr,
                      *LbBack = nullptr, *LbBottom = nullptr;
    QPushButton *BtnSlicer = nullptr, *BtnUseDefault = nullptr;
    QToolButton *BtnRotateLeft = nullptr, *BtnRotateRight = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmSkyBoxDlg : public QDialog
{
    Q_OBJECT
public:
    // Turned pictures go into project's storage folder (the open project's
    // when null).
    explicit CHmSkyBoxDlg(QWidget* parent, CHmProject* project = nullptr);
    ~CHmSkyBoxDlg() override;

    // Left, right, front, back, top, bottom; empty: no picture.
    CHmString m_sFaces[6];

    Ui_CHmSkyBoxDlg* Form() const { return ui; }
    CHmClickableLabel* FaceLabel(int face) const { return m_pLabels[face]; }
    QToolButton* ClearButton(int face) const { return m_pClear[face]; }
    void UpdateTexLabel(int face);
    // Turns a face's picture by a quarter; false, with the face kept, when
    // the turned picture cannot be made or written.
    bool RotateTile(int face, bool counterClockwise);

public Q_SLOTS:
    void on_LabelClicked();
    void on_LabelDeleteClicked();
    void on_BtnRotateLeft_clicked();
    void on_BtnRotateRight_clicked();
    void on_BtnUseDefault_clicked();
    void on_BtnSlicer_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString AskForPicture();
    void TurnBox(bool left);

    Ui_CHmSkyBoxDlg* ui = nullptr;
    CHmProject* m_pProject = nullptr;
    CHmClickableLabel* m_pLabels[6] = {};
    QToolButton* m_pClear[6] = {};
};
