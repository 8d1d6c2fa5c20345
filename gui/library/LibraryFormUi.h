#pragma once

// The controls of the library panel, built in code with the object names the
// plan view and the tests find them by ("LibView" above all: the plan view
// takes drops only from a list of that name).

#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class CHmClickableLabel;
class CHmColorPickerLabel;
class CHmDraggableListWidget;
class CHmHomeFormClickableLabel;

class Ui_CHmLibraryForm
{
public:
    void setupUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* LayoutFloor = nullptr;
    QLabel* LbFloor = nullptr;
    QWidget* BoxFloor = nullptr;
    CHmHomeFormClickableLabel* LbFloor1 = nullptr;
    QLabel* LbBuild = nullptr;
    QToolButton* BtnBuildRollup = nullptr;
    QWidget* BoxBuild = nullptr;
    CHmHomeFormClickableLabel* LbNewProject = nullptr;
    CHmHomeFormClickableLabel* LbEditWalls = nullptr;
    CHmHomeFormClickableLabel* LbEditRooms = nullptr;
    CHmClickableLabel* ImgLibObjBackBtn = nullptr;
    QLabel* LbLibSelect = nullptr;
    QToolButton* BtnObj3D = nullptr;
    QLineEdit* EdLibSearch = nullptr;
    QWidget* BoxAddObject = nullptr;
    QScrollArea* ScrollLibCat = nullptr;
    QWidget* ScrollLibCatContents = nullptr;
    CHmHomeFormClickableLabel* LbLibCat1 = nullptr;
    CHmDraggableListWidget* LibView = nullptr;
    CHmHomeFormClickableLabel* LbAdditionalLibs = nullptr;
    QLabel* LbEdit = nullptr;
    QToolButton* BtnEditRollup = nullptr;
    QWidget* BoxEdit = nullptr;
    QLabel* LbEditCaption = nullptr;
    CHmHomeFormClickableLabel* LbEditProperties = nullptr;
    CHmColorPickerLabel* ImgEditPicker = nullptr;
};

// Deletes the clickable labels of the layout from that position on, up to the
// first item that is none (the spacer that closes the row or column).
void HM_DeleteClickableLabelsFrom(QLayout* layout, int position);
