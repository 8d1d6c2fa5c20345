/*
 * Builds the window in one call to setupUi and keeps plain pointers to its parts, so that the
 * dialog's own code can fill the lists and connect the buttons afterwards. The grid has two
 * columns and four rows: labels, lists, the library buttons, and OK with Cancel. Only the button
 * box is connected here, to the dialog's accept and reject; the lists and the three library
 * buttons do nothing until other code connects them.
 */
#pragma once

// The form of the user library editor, built in code: the page list on the
// left under its header, the object list on the right, the import and export
// buttons and OK and Cancel below.

#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>

// Holds borrowed pointers: the widgets are children of the dialog and the layouts end up under its
// grid, so Qt deletes them with the dialog and this class needs no destructor.
class Ui_CHmUserLibEditDlg
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* HeaderLayout = nullptr;
    QLabel* LbPage = nullptr;
    QLabel* LbObjects = nullptr;
    QListWidget* CbUserLibPage = nullptr;
    QListWidget* CatList = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* BtnLibImport = nullptr;
    QPushButton* BtnSaveUserLib = nullptr;
    QPushButton* BtnExport = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // To be called once for a dialog, before any of the pointers is used, as they are null until
    // then. A widget takes a single top layout, so a second call could not install its new grid.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("CHmUserLibEditDlg");
        dialog->resize(568, 456);
        dialog->setWindowTitle("User Library");
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName("gridLayout");
        // Stretch 1 to 2 gives the object list about two thirds of the width: of 540 pixels the
        // page list gets near 180 and the object list near 360.
        gridLayout->setColumnStretch(0, 1);
        gridLayout->setColumnStretch(1, 2);

        // Made without a parent; addLayout below hands it to the grid, which then owns it.
        HeaderLayout = new QHBoxLayout();
        HeaderLayout->setObjectName("HeaderLayout");
        LbPage = new QLabel("Page:", dialog);
        LbPage->setObjectName("LbPage");
        HeaderLayout->addWidget(LbPage);
        HeaderLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(HeaderLayout, 0, 0);

        LbObjects = new QLabel("Objects:", dialog);
        LbObjects->setObjectName("LbObjects");
        gridLayout->addWidget(LbObjects, 0, 1);

        CbUserLibPage = new QListWidget(dialog);
        CbUserLibPage->setObjectName("CbUserLibPage");
        gridLayout->addWidget(CbUserLibPage, 1, 0);

        CatList = new QListWidget(dialog);
        CatList->setObjectName("CatList");
        CatList->setMinimumHeight(350);
        // With this policy a right click emits customContextMenuRequested instead of opening a
        // menu, so a menu appears only if the dialog's code handles that signal.
        CatList->setContextMenuPolicy(Qt::CustomContextMenu);
        // Rows can be dragged only within this list, and a drop moves the row rather than copying
        // it, so dragging changes the order and not the number of objects.
        CatList->setDragDropMode(QAbstractItemView::InternalMove);
        CatList->setDefaultDropAction(Qt::MoveAction);
        CatList->setAlternatingRowColors(true);
        // Ctrl and Shift extend the selection, so code that reads it must expect several rows.
        CatList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        gridLayout->addWidget(CatList, 1, 1);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName("horizontalLayout_2");
        BtnLibImport = new QPushButton("Import objects...", dialog);
        BtnLibImport->setObjectName("BtnLibImport");
        BtnSaveUserLib = new QPushButton("Save my user library as...", dialog);
        BtnSaveUserLib->setObjectName("BtnSaveUserLib");
        BtnExport = new QPushButton("Export...", dialog);
        BtnExport->setObjectName("BtnExport");
        horizontalLayout_2->addWidget(BtnLibImport);
        horizontalLayout_2->addWidget(BtnSaveUserLib);
        horizontalLayout_2->addWidget(BtnExport);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(horizontalLayout_2, 2, 0, 1, 2);

        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
        buttonBox->setObjectName("buttonBox");
        gridLayout->addWidget(buttonBox, 3, 0, 1, 2);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};
