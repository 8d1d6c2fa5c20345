#pragma once

// The swatch browser: colour standards and makers' collections from the
// swatch library as a grid of coloured cells. It starts on the entry nearest
// to the colour it was given; the chosen colour is the result after OK.

#include <QDialog>
#include <QStyledItemDelegate>

#include "foundation/hmString.h"

class CHmColorSwatch;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

class Ui_CHmColorSwatchDlg
{
public:
    QRadioButton* rbStandard = nullptr;
    QRadioButton* rbCommercial = nullptr;
    QComboBox* cbSwatch = nullptr;
    QComboBox* cbSubCatebory = nullptr;
    QLabel* lbSearch = nullptr;
    QLineEdit* edFilter = nullptr;
    QLabel* imgResult = nullptr;
    QTableWidget* table = nullptr;
    QLabel* lbWarning = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmColorSwatchDlg;

class CHmSwatchDrawDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CHmSwatchDrawDelegate(CHmColorSwatchDlg* dialog);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CHmColorSwatchDlg* m_pDialog;
};

class CHmColorSwatchDlg : public QDialog
{
    Q_OBJECT
public:
    CHmColorSwatchDlg(unsigned colour, QWidget* parent);
    ~CHmColorSwatchDlg() override;

    unsigned ChosenColor() const { return m_nChosenColor; }
    CHmColorSwatch* GetCurrentSwatch() const;
    Ui_CHmColorSwatchDlg* Form() const { return ui; }

public Q_SLOTS:
    void FillSwatchCombo();
    void on_cbSwatch_currentIndexChanged(int index);
    void on_cbSubCatebory_currentIndexChanged(int index);
    void on_edFilter_textChanged(const QString& text);
    void on_table_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillSwatchTable(int select);
    void RenderResult();
    // The column count and header section size for the table's width.
    void ColumnLayout(int& columns, int& section) const;

    Ui_CHmColorSwatchDlg* ui = nullptr;
    unsigned m_nInitialColor = 0;
    unsigned m_nChosenColor = 0;
    int m_nMinColumns = 7;
    int m_nCellWidth = 0;
    bool m_bFilling = false;
    CHmString m_sLastStandard;
    CHmString m_sLastBrand;
};
