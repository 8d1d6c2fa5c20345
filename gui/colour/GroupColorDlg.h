#pragma once

// Asked when objects of different colours are grouped into one complex
// object: one combo per property (line colour, line style, caption colour,
// fill), each entry a small picture of its value. OK writes the choices into
// the group object; Cancel undoes the whole grouping.

#include <QDialog>

#include "graphics/GroupColors.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;

class Ui_CHmGroupColorDlg
{
public:
    QLabel* LbLine = nullptr;
    QComboBox* CbLineColor = nullptr;
    QLabel* LbLineStyle = nullptr;
    QComboBox* CbLineStyle = nullptr;
    QLabel* LbFill = nullptr;
    QComboBox* CbFillColor = nullptr;
    QLabel* LbTextColor = nullptr;
    QComboBox* CbTextColor = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmGroupColorDlg : public QDialog
{
    Q_OBJECT
public:
    CHmGroupColorDlg(CHmGroupColorMerger* merger, QWidget* parent);
    ~CHmGroupColorDlg() override;

    Ui_CHmGroupColorDlg* Form() const { return ui; }
    const CHmGroupColorMerger& Merger() const { return m_Merger; }

public Q_SLOTS:
    void BtnOKClick();
    void BtnCancelClick();
    void BtnHelpClick();

private:
    void PrepareLineColorCombo();
    void PrepareLineStyleCombo();
    void PrepareTextColorCombo();
    void PrepareFillColorCombo();

    Ui_CHmGroupColorDlg* ui = nullptr;
    CHmGroupColorMerger m_Merger;
};
