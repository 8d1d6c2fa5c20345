#pragma once

// The tool window of the background scan's calibration: the user lays the
// wall editor's reference line over a dimension printed on the scan, types
// that dimension's real length and presses Set; closing the window ends the
// calibration. It stays open beside the plan, which takes input meanwhile.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QDialogButtonBox;

class CHmBkgScanCalibDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmBkgScanCalibDlg(QWidget* parent);
    ~CHmBkgScanCalibDlg() override;

    QLineEdit* EdScaleLen = nullptr;
    QLabel* LbScaleLenUnit = nullptr;
    QPushButton* BtnScaleSet = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void BtnScaleSetClick();
    void reject() override;
};
