#pragma once

// The object listing: a docked panel with one row per listed object of the
// current floor (or per group of equal objects), the total price, a search
// box, column toggles, and the selection kept in step with the plan's. The
// rows are filled in PartListRows.cpp, the clipboard export lives in
// PartListExport.cpp with its options dialog in PartListExportDlg.*.

#include <QPoint>
#include <QTableWidgetItem>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/hmString.h"
#include "objects/Parts.h"

class QAction;
class QDockWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class CHmFloor;

// A table cell that sorts by the number under the user role.
class CHmPartTableWidgetNumItem : public QTableWidgetItem
{
public:
    explicit CHmPartTableWidgetNumItem(const QString& text);
    bool operator<(const QTableWidgetItem& other) const override;
};

// The floor object indexes of one group.
using CHmPartGroupIds = std::vector<int>;

class Ui_CHmPartListForm
{
public:
    void setupUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* topBar = nullptr;
    QToolButton* BtnGroupByType = nullptr;
    QLineEdit* EdFind = nullptr;
    QLabel* LbTotalPrice = nullptr;
    QToolButton* BtnColDef = nullptr;
    QTableWidget* PartView = nullptr;
};

// True when an object of a floor gets a row: in use, not a line, measure
// line, compass, angle, polyline or label, and on a visible layer.
bool HM_IsPartListed(const CHmPart& part, const CHmFloor& floor);
// Objects that share one row in grouped mode.
bool HM_ArePartsListedAlike(const CHmPart& a, const CHmPart& b);
// The grid cell of the centre of an object's bounding rectangle at zoom 1.
CHmString HM_ListingGridCell(const CHmPart& part);
// Price in cents as the listing shows it: user's locale, two decimals.
QString HM_ListingPriceText(long long cents);

class CHmPartListForm : public QWidget
{
    Q_OBJECT

public:
    enum
    {
        eColCaption = 0,
        eColID,
        eColSize,
        eColPosition,
        eColGrid,
        eColPrice,
        eColCount
    };

    // What the panel asks of the main window, which lives in a layer above
    // it; each is left empty without a main window (as in the tests).
    struct SHmWindowHooks
    {
        std::function<QAction*(int code)> findAction;      // main action of a command
        std::function<void(int code, bool check)> checkButton;
        std::function<void(int index)> rebuildContextMenu;
        std::function<bool()> isDarkMode;
        // A picture of the icon set scaled for the display, its ink
        // recoloured for a dark theme when dark is true.
        std::function<QPixmap(const QString& path, int size, bool dark)> scaledPixmap;
    };
    static SHmWindowHooks s_Hooks;

    explicit CHmPartListForm(QWidget* parent = nullptr);
    ~CHmPartListForm() override;

    static CHmPartListForm* CreateAndAddToMainWindow(QMainWindow* window);

    void ShowDocker(bool show);
    bool IsVisible() const;
    void SaveOptions();
    void AdaptForTouch();
    void UpdateButtonsWithAutoDarkIcons();
    void Localize();

    void RefreshListing();
    void MakeGrouping(CHmFloor* floor);
    void RecalculatePrice();
    void CopyToClipboard1Click();
    // The text the clipboard export writes with the stored export options.
    CHmString BuildExportText() const;

    bool IsGrouped() const;
    int ColumnMask() const { return m_nColumnMask; }
    const std::vector<int>& ColumnWidths() const { return m_ColumnWidths; }
    const std::vector<CHmPart>& GroupCopies() const { return m_GroupCopies; }
    const std::vector<CHmPartGroupIds>& GroupMembers() const { return m_GroupMembers; }
    QPoint FloatingPosition() const { return m_FloatPos; }
    Ui_CHmPartListForm* Form() const { return m_pUi.get(); }
    QMenu* ColumnMenu() const { return m_pColumnMenu.get(); }
    QMenu* ContextMenu() const { return m_pContextMenu.get(); }

public Q_SLOTS:
    void ChkGroupedClick();
    void BtnColDefClick();
    void ColumnShow1Click();
    void PartContextMenuRequested(QPoint pos);
    void PartItemSelectionChanged();
    void EdFindTextChanged();
    void EdFindReturnPressed();
    void ObjectPropertiesShortcutPressed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    QSize sizeHint() const override;

private:
    static QIcon ButtonIcon(const char* path, int size, bool dark);
    void LoadOptions();
    void FindMatchingItem(bool next);
    // The object (or the group copy) a row stands for; null when gone.
    const CHmPart* RowElement(int row, int* count) const;
    QDockWidget* Dock() const;

    std::unique_ptr<Ui_CHmPartListForm> m_pUi;
    std::unique_ptr<QMenu> m_pColumnMenu;
    std::unique_ptr<QMenu> m_pContextMenu;
    std::vector<int> m_ColumnWidths{90, 50, 120, 120, 40, 55};
    int m_nColumnMask = 5;
    std::vector<CHmPart> m_GroupCopies;
    std::vector<CHmPartGroupIds> m_GroupMembers;
    QPoint m_FloatPos;
    bool m_bSelectionGuard = false;
    bool m_bRefreshGuard = true;
};
