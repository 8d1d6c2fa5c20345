#pragma once

// The banister stairs page of the object properties dialog. The payload
// keeps a step count and the share of the height taken by the top part; the
// page shows the two heights instead: A for each of the lower steps and B
// for the top, which with the count give the object's height, kept equal
// with the main page's.

#include <QWidget>

#include "widgets/ObjPropSync.h"

class CHmCalculatorDlg;
class QLabel;
class QLineEdit;
class QSpinBox;

class CHmObjBanStairsPropForm : public QWidget, public CHmObjPropSync
{
    Q_OBJECT
public:
    explicit CHmObjBanStairsPropForm(QWidget* parent);

    void RegisterSyncControls() override;
    void SyncControlsFromMain() override;
    void UpdatePreview() override;
    void ReadFromPart(CHmPart* part, bool multi) override;
    void WriteToPart(CHmPart* part, bool multi) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* imgPreview = nullptr;
    QLineEdit* edA = nullptr;
    QSpinBox* spinSteps = nullptr;
    QLineEdit* edB = nullptr;
    QLineEdit* edZHeight = nullptr;
    QLabel *lbUnit1 = nullptr, *lbUnit2 = nullptr, *lbUnit3 = nullptr;

public Q_SLOTS:
    void on_edA_textEdited(const QString& text);
    void on_spinSteps_valueChanged(int value);
    void on_edZHeight_textEdited(const QString& text);

private:
    CHmCalculatorDlg* m_pCalculator = nullptr; // child of the page
};
