#pragma once

// The stairs page of the object properties dialog: the number of steps (kept
// in the payload), the appearance variant (the object's sub-type, shared
// with the main page) and the height (a mirror of the main page's edit).

#include <QWidget>

#include "widgets/ObjPropSync.h"

class CHmCalculatorDlg;
class CHmSegmentedControl;
class QLabel;
class QLineEdit;
class QSpinBox;

class CHmObjStairsPropForm : public QWidget, public CHmObjPropSync
{
    Q_OBJECT
public:
    explicit CHmObjStairsPropForm(QWidget* parent);

    void RegisterSyncControls() override;
    void SyncIntValFromMain(int value, const CHmString& name) override;
    void UpdatePreview() override;
    void ReadFromPart(CHmPart* part, bool multi) override;
    void WriteToPart(CHmPart* part, bool multi) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* imgPreview = nullptr;
    QSpinBox* spinSteps = nullptr;
    QLineEdit* edZHeight = nullptr;
    QLabel* lbUnit1 = nullptr;
    CHmSegmentedControl* segmFill = nullptr;

public Q_SLOTS:
    void on_spinSteps_valueChanged(int value);
    void on_edZHeight_textEdited(const QString& text);
    void on_segmFillChanged();

private:
    void InitFillSegments();

    CHmCalculatorDlg* m_pCalculator = nullptr; // child of the page
};
