#pragma once

// The touch menus: a popover of large text items in place of a drop-down
// menu, for the new/open, export, more-functions, floor and place-to-layer
// buttons. One optional sub-page is entered through an item with an arrow
// and left through the back button.

#include <QDialog>
#include <QStringList>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class CHmHomeFormClickableLabel;
enum EHmMainToolbarButtonCode : int;

// The menu's form: the back button and the title over two pages.
class Ui_CHmTouchMenuOtherDlg
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnBack = nullptr;
    QLabel* lbTitle = nullptr;
    QFrame* line = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    QWidget* pageFloor = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmTouchMenuOtherDlg : public QDialog
{
    Q_OBJECT
public:
    // The anchor (may be null) is the button the menu points at; the parent
    // is the main window.
    CHmTouchMenuOtherDlg(EHmMainToolbarButtonCode code, QWidget* anchor, QWidget* parent);
    ~CHmTouchMenuOtherDlg() override;

    // An item with the text; when the slot is given, its click goes there.
    CHmHomeFormClickableLabel* AddItem(QWidget* page, const QString& text, const char* slot, bool arrow);
    // An item that runs the command through the window's dispatcher.
    CHmHomeFormClickableLabel* AddMenuItem(QWidget* page, int code);

    Ui_CHmTouchMenuOtherDlg* GetForm() const { return ui; }
    const QStringList& GetSamplePaths() const { return m_SamplePaths; }

public Q_SLOTS:
    void on_GenericItemClicked();
    void on_MenuFloorClicked();
    void on_btnBack_clicked();
    void on_stackedWidget_currentChanged(int index);
    void on_AddLayerClicked();
    void on_LayerClicked();
    void on_OpenSampleClicked();

private:
    void FillPages(int code);
    void AddFloorItems(QWidget* page);
    void PlaceAtAnchor(int code, QWidget* anchor);

    Ui_CHmTouchMenuOtherDlg* ui;
    QStringList m_SamplePaths;
};
