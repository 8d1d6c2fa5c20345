#pragma once

// CHmViewpointPropDlg: one 3D viewpoint's caption, eye height (typed or from
// the surface below it), the navigation mode the 3D view starts in there,
// its floor and the two movie timings. OK hands the edited copy to the
// viewpoints editor, which stores it as one undo step.

#include <QDialog>

#include "document/Viewpoints.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The dialog's controls, by the names the rest of the program uses for them.
struct Ui_CHmViewpointPropDlg
{
    QLabel* LbCaption = nullptr;
    QLineEdit* EdCaption = nullptr;
    QLabel* LbPosZ = nullptr;
    QLineEdit* EdPosZ = nullptr;
    QLabel* LbUnit2 = nullptr;
    QCheckBox* ChkAutoZ = nullptr;
    QToolButton* BtnNavWalk = nullptr;
    QToolButton* BtnNavFly = nullptr;
    QToolButton* BtnNavExamine = nullptr;
    QLabel* LbFloor = nullptr;
    QLineEdit* EdFloor = nullptr;
    QGroupBox* BoxMovie = nullptr;
    QLabel* LbMoviePause = nullptr;
    QLineEdit* EdMoviePause = nullptr;
    QLabel* LbUnit3 = nullptr;
    QLabel* LbMovieTransDuration = nullptr;
    QLineEdit* EdMovieTransDuration = nullptr;
    QLabel* LbUnit4 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmViewpointPropDlg : public QDialog
{
    Q_OBJECT
public:
    CHmViewpointPropDlg(const CHmViewpoint& viewpoint, QWidget* parent);
    ~CHmViewpointPropDlg() override;

    // The copy as OK left it (the dialog's state before that otherwise).
    const CHmViewpoint& Viewpoint() const { return m_Viewpoint; }
    Ui_CHmViewpointPropDlg* Ui() const { return ui; }

public Q_SLOTS:
    void BtnOKClick();
    void ChkAutoZClick();

private:
    Ui_CHmViewpointPropDlg* ui = nullptr;
    CHmViewpoint m_Viewpoint;
    int m_nOpenedFloor = 0;  // the automatic height is taken on this floor
};
