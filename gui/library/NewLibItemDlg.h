#pragma once

// "Save to Library": the name an object is kept under in the user library and
// the user page that receives it. The caller refuses an empty name.

#include <QDialog>

#include "foundation/hmString.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;
class CHmPart;

class Ui_CHmNewLibItemDlg
{
public:
    void setupUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* LbName = nullptr;
    QLineEdit* EdName = nullptr;
    QLabel* LbUserLibs = nullptr;
    QListWidget* LvUserLibs = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

class CHmNewLibItemDlg : public QDialog
{
    Q_OBJECT
public:
    CHmNewLibItemDlg(const CHmString& name, QWidget* parent);
    ~CHmNewLibItemDlg() override;

    // The name typed and the user page chosen (its index; 0 when none is).
    void GetParams(CHmString& name, int& page) const;

private:
    Ui_CHmNewLibItemDlg* ui;
};

// The Save to Library command of an object of the open project: asks for the
// name and the user page, refuses an empty name, and keeps a copy of the
// object there. True when the object was added.
bool HM_SaveObjectToUserLibrary(const CHmPart& part, QWidget* parent);
