/*
 * Shows the current floor's layers as a checkable list with a toolbar to add, remove, rename,
 * reorder, merge and fade them. The top row is the highest layer index, so rows and indices run in
 * opposite directions and LayerOfRow converts between them. RefillList copies the floor into the
 * list, while the list's signals carry selection and check marks back. Code that changes the list
 * itself raises m_bUpdating so that those signals are not taken for user input. Toolbar commands
 * that edit the floor call CatchUndoRoom first and change the layers afterwards.
 */
#include "mainwindow/LayersPanel.h"

#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PanelSupport.h"
#include "widgets/FileDialog.h"

namespace
{

constexpr int kShowLayersCommand = 65;
// A smaller stored width is raised to this: 120 becomes 174.
constexpr int kMinFloatingWidth = 174;

// Null when there is no project or the project gives no floor. It is asked afresh for each command
// rather than kept, so a command works on the floor that is current at that moment.
CHmFloor* CurrentFloor()
{
    CHmProject* project = HM_GetCore()->m_pProject;
    return project ? project->GetFloor() : nullptr;
}

struct SActionRow
{
    CHmLayersForm::EAction action;
    const char* text;
    const char* icon;
    // The text's number in the layers window section of the language data; Localize looks it up
    // there, with the English text above as the fallback.
    int item;
};

// Toolbar order; 0 rows are separators.
const SActionRow kToolbarRows[] = {
    {CHmLayersForm::ActAdd, "Add Layer", "LayerAdd", 3},
    {CHmLayersForm::ActRemove, "Remove", "LayerRemove", 4},
    {CHmLayersForm::ActRename, "Rename", "LayerRename", 5},
    {CHmLayersForm::ActMoveUp, "Move Up", "LayerUp", 8},
    {CHmLayersForm::ActMoveDown, "Move Down", "LayerDown", 9},
    {CHmLayersForm::ActOpacity, "Opacity", "LayerTransp", 11},
    {CHmLayersForm::ActCount, nullptr, nullptr, 0},
    {CHmLayersForm::ActMergeAll, "Merge All", "LayerMergeAll", 6},
    {CHmLayersForm::ActMergeVisible, "Merge Visible", "LayerMergeVis", 7},
    {CHmLayersForm::ActCount, nullptr, nullptr, 0},
    {CHmLayersForm::Act3D, "Show Hidden Layers in 3D", "Layer3D", 10},
};

// These texts are also the data: both the tick and the chosen value are read from their leading
// digits, so an entry must begin with its percentage.
const char* const kOpacityEntries[] = {"100%", "80%", "65%", "50%", "30%", "20%", "10%"};

QString IconPath(const char* name)
{
    return QString(":/icons/svg/%1.svg").arg(QLatin1String(name));
}

// The leading integer of an entry's text ("65%" -> 65); 0 when none.
int LeadingNumber(const QString& text)
{
    int value = 0;
    for (QChar c : text)
    {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

QString RowText(const CHmViewLayers& layers, int layer)
{
    // Layers store transparency while the user sees opacity: transparency 35 gives "Name [65%]". A
    // fully opaque layer gets no suffix.
    QString text = QString(layers.GetLocalizedLayerName(layer));
    const int transparency = layers.GetLayerTransparency(layer);
    if (transparency > 0)
        text += QString(" [%1%]").arg(100 - transparency);
    return text;
}

}  // namespace

CHmLayersForm::CHmLayersForm(QWidget* parent) : QWidget(parent), m_pUi(std::make_unique<SUi>())
{
    if (objectName().isEmpty())
        setObjectName("CHmLayersForm");
    resize(296, 128);
    setWindowTitle("Form");
    m_pUi->verticalLayout = new QVBoxLayout(this);
    m_pUi->verticalLayout->setObjectName("verticalLayout");
    m_pUi->verticalLayout->setSpacing(2);
    m_pUi->verticalLayout->setContentsMargins(2, 2, 2, 2);
    m_pLvLayers = m_pUi->LvLayers = new QListWidget(this);
    m_pLvLayers->setObjectName("LvLayers");
    m_pUi->verticalLayout->addWidget(m_pLvLayers);
    connect(m_pLvLayers, &QListWidget::currentRowChanged, this, &CHmLayersForm::LvLayersSelectItem);
    connect(m_pLvLayers, &QListWidget::itemChanged, this, &CHmLayersForm::LvLayersChange);

    // The menu has no parent widget; the unique_ptr owns it. One slot serves all the entries and
    // tells them apart by their text.
    m_pOpacityMenu = std::make_unique<QMenu>();
    for (const char* entry : kOpacityEntries)
        connect(m_pOpacityMenu->addAction(entry), &QAction::triggered, this, &CHmLayersForm::Opacity100Click);

    m_pToolbar = new QToolBar(this);
    const int iconSize = static_cast<int>(std::lround(14 * CHmMainToolbar::DpiScaleFactor()));
    m_pToolbar->setIconSize(QSize(iconSize, iconSize));
    for (const SActionRow& row : kToolbarRows)
    {
        // Skipping here also keeps a separator's ActCount from being used as an index into
        // m_pActions.
        if (!row.text)
        {
            m_pToolbar->addSeparator();
            continue;
        }
        // Only the 3D icon is drawn differently in dark mode, which is why
        // UpdateButtonsWithAutoDarkIcons renews that one alone.
        const bool dark = row.action == Act3D;
        QAction* action = m_pToolbar->addAction(
            QIcon(CHmMainToolbar::DpiScaledPixmap(IconPath(row.icon), 14, dark && g_pMainWnd &&
                                                      g_pMainWnd->IsGuiDarkMode(), false)),
            row.text);
        m_pActions[row.action] = action;
    }
    m_pActions[Act3D]->setCheckable(true);
    connect(m_pActions[ActAdd], &QAction::triggered, this, &CHmLayersForm::BtnAddClick);
    connect(m_pActions[ActRemove], &QAction::triggered, this, &CHmLayersForm::BtnRemoveClick);
    connect(m_pActions[ActRename], &QAction::triggered, this, &CHmLayersForm::BtnRenameClick);
    connect(m_pActions[ActMergeAll], &QAction::triggered, this, &CHmLayersForm::BtnMergeAllClick);
    connect(m_pActions[ActMergeVisible], &QAction::triggered, this, &CHmLayersForm::BtnMergeVisibleClick);
    connect(m_pActions[ActMoveUp], &QAction::triggered, this, &CHmLayersForm::BtnMoveUpClick);
    connect(m_pActions[ActMoveDown], &QAction::triggered, this, &CHmLayersForm::BtnMoveDownClick);
    connect(m_pActions[Act3D], &QAction::triggered, this, &CHmLayersForm::Btn3DAllClick);
    connect(m_pActions[ActOpacity], &QAction::triggered, this, &CHmLayersForm::OpacityPopupPopup);
    m_pUi->verticalLayout->insertWidget(0, m_pToolbar);
    // Must follow the toolbar loop, because it sets texts on the actions stored there.
    Localize();

    const CHmOptions* options = HM_GetOptions();
    int numbers[5] = {};
    // The numbers are an unused first one, then x, y, width and height. Unlike in the comments
    // panel, the dock state is not among them; it has an option of its own, nLayerFormDocked.
    if (options->sLayerFormOptions.Length() > 9 && hm_panels::ReadFiveNumbers(options->sLayerFormOptions, numbers))
    {
        int x = numbers[1];
        int y = numbers[2];
        const int width = std::max(numbers[3], kMinFloatingWidth);
        const int height = numbers[4];
        hm_panels::KeepRectOnScreen(x, y, width, height, this);
        m_nX = x;
        m_nY = y;
        m_nHeight = height;
        setMaximumHeight(height);
        resize(width, height);
    }
}

CHmLayersForm::~CHmLayersForm() = default;

CHmLayersForm* CHmLayersForm::CreateAndAddToMainWindow()
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    auto* form = new CHmLayersForm();
    QDockWidget* dock = hm_panels::WrapInDock(form, "LayersDock", Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    const int docked = HM_GetOptions()->nLayerFormDocked;
    if (window)
        window->addDockWidget(docked == 2 ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, dock);
    // Docked state 0 floats at the restored position; 2 is the right side and other values the
    // left.
    if (docked == 0)
    {
        dock->setFloating(true);
        dock->move(form->m_nX, form->m_nY);
    }
    return form;
}

int CHmLayersForm::LayerOfRow(int row) const
{
    // With 4 rows, row 0 is layer 3 and row 3 is layer 0. The formula is its own inverse, so it
    // also turns a layer into its row. It counts the rows of the list, so it holds only while the
    // list has as many rows as the floor has layers.
    return m_pLvLayers->count() - 1 - row;
}

// Rewrites existing rows in place, appends the ones that lack and drops the surplus, then selects
// the active layer. Without a floor the count is 0 and the list ends up empty.
void CHmLayersForm::RefillList()
{
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    CHmFloor* floor = CurrentFloor();
    const int count = floor ? floor->m_Layers.GetLayerCount() : 0;
    for (int row = 0; row < count; ++row)
    {
        // Worked out from the floor's count, since LayerOfRow would use the list's, which may
        // still be wrong while rows are being added.
        const int layer = count - 1 - row;
        if (m_pLvLayers->count() <= row)
            m_pLvLayers->addItem(QString());
        QListWidgetItem* item = m_pLvLayers->item(row);
        // Text, flags and check state can each emit itemChanged; m_bUpdating keeps LvLayersChange
        // from writing them back as visibility changes.
        item->setText(RowText(floor->m_Layers, layer));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(floor->m_Layers.IsLayerVisible(layer) ? Qt::Checked : Qt::Unchecked);
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    while (m_pLvLayers->count() > count)
        delete m_pLvLayers->takeItem(m_pLvLayers->count() - 1);
    if (floor && count > 0)
    {
        // Layer to row: with 3 layers, active layer 0 selects row 2, the bottom one.
        const int row = count - 1 - floor->m_Layers.GetActiveLayer();
        m_pLvLayers->setCurrentRow(row);
        if (QListWidgetItem* item = m_pLvLayers->item(row))
            m_pLvLayers->scrollToItem(item);
    }
    // setChecked does not emit triggered, so this does not run Btn3DAllClick and makes no undo
    // step.
    m_pActions[Act3D]->setChecked(floor && floor->m_Layers.Get3DVisibility());
    // Needed explicitly, because the selection slot returns early while m_bUpdating is set.
    EnableButtons();
    m_bUpdating = updating;
}

void CHmLayersForm::EnableButtons()
{
    const int row = m_pLvLayers->currentRow();
    // Without a selected row the four commands that need one are switched off; the other actions
    // keep their state.
    if (row < 0)
    {
        for (EAction action : {ActRemove, ActOpacity, ActMoveUp, ActMoveDown})
            m_pActions[action]->setEnabled(false);
        return;
    }
    // The last remaining layer cannot be removed. With 3 rows, row 0 cannot move up and row 2
    // cannot move down; a single row can do neither.
    m_pActions[ActRemove]->setEnabled(m_pLvLayers->count() > 1);
    m_pActions[ActOpacity]->setEnabled(true);
    m_pActions[ActMoveUp]->setEnabled(row != 0);
    m_pActions[ActMoveDown]->setEnabled(row != m_pLvLayers->count() - 1);
}

void CHmLayersForm::SaveOptions()
{
    CHmOptions* options = HM_GetOptions();
    const int state = hm_panels::DockState(this, m_nX, m_nY);
    // The leading 0 only fills the first place, which the constructor skips; leaving it out would
    // shift the other four numbers.
    options->sLayerFormOptions = hm_panels::WriteFiveNumbers(0, m_nX, m_nY, width(), height());
    options->nLayerFormDocked = state;
    hm_panels::SaveDockWidth(this, state);
}

void CHmLayersForm::Localize()
{
    const CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eLayersWindow];
    setWindowTitle(QString(loc->LocalizeDlgString(section, 1, CHmString("Layers"))));
    for (const SActionRow& row : kToolbarRows)
    {
        CHmString text;
        // A text missing from the language data leaves the action's present caption. Testing
        // row.text first keeps separators out of the lookup and out of m_pActions.
        if (row.text && loc->LocalizeDlgStringEx(section, row.item, text))
            m_pActions[row.action]->setText(QString(text));
    }
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setWindowTitle(windowTitle());
}

bool CHmLayersForm::IsVisible() const
{
    return parentWidget() && parentWidget()->isVisible();
}

void CHmLayersForm::ShowDocker(bool show)
{
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setVisible(show);
}

void CHmLayersForm::EnableLayersModification(bool enable)
{
    // Disables the toolbar only; selecting a layer and ticking its check box in the list still
    // work.
    m_pToolbar->setEnabled(enable);
}

void CHmLayersForm::AdaptForTouch()
{
    CHmMainWindow::AdaptToolbarForTouch(m_pToolbar, 22, 34);
    setMinimumWidth(m_pToolbar->sizeHint().width() + 2 * m_pUi->verticalLayout->spacing());
    // Starts from the form's font, not the list's, so calling this again does not enlarge the list
    // a second time.
    QFont listFont = font();
    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        // A font set in pixels reports no positive point size, so its pixel size is scaled
        // instead: 10 points become 15, 12 pixels become 18.
        if (listFont.pointSizeF() > 0)
            listFont.setPointSizeF(listFont.pointSizeF() * 1.5);
        else
            listFont.setPixelSize(static_cast<int>(std::lround(listFont.pixelSize() * 1.5)));
    }
    m_pLvLayers->setFont(listFont);
}

void CHmLayersForm::UpdateButtonsWithAutoDarkIcons()
{
    const bool dark = g_pMainWnd && g_pMainWnd->IsGuiDarkMode();
    m_pActions[Act3D]->setIcon(QIcon(CHmMainToolbar::DpiScaledPixmap(IconPath("Layer3D"), 14, dark, false)));
}

// Lends this same form to a temporary dialog and returns it to its dock afterwards, so the list
// and its state are shared and no second form is built.
void CHmLayersForm::ShowInModalDialog(QWidget* anchor)
{
    QDockWidget* dock = hm_panels::ParentDock(this);
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    // Goes on only while the dock really holds the form, since the end of the method puts it back
    // there.
    if (!dock || dock->widget() != this)
        return;
    QDialog dialog(window);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(dock->windowTitle());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes the dialog the form's parent until it is handed back below.
    layout->addWidget(this);
    if (anchor && window)
    {
        layout->setContentsMargins(0, 10, 0, 0);
        dialog.adjustSize();
        // The anchor is measured in window coordinates and converted to screen coordinates at the
        // end. The dialog is centred under it: a centre at x 500 and a frame 300 wide put the left
        // edge at 350. adjustSize comes first so that the width is the final one.
        const QRect rect(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
        const QPoint topLeft(rect.center().x() - dialog.frameGeometry().width() / 2, rect.bottom());
        dialog.move(window->mapToGlobal(topLeft));
    }
    if (window)
        window->ShowDialogAsPopover(&dialog, anchor);
    else
        dialog.exec();
    // The dialog lives on the stack and deletes its children when it goes, so the form must be
    // back in the dock before this method returns.
    layout->removeWidget(this);
    dock->setWidget(this);
}

QSize CHmLayersForm::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    const int width = hm_panels::DockWidthHint(HM_GetOptions()->nLayerFormDocked == 1 ? 1 : 2);
    return QSize(width, m_nHeight > 0 ? m_nHeight : base.height());
}

void CHmLayersForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list is rebuilt at each showing, which picks up layer changes made while the panel was
    // hidden.
    RefillList();
    // RefillList only restores the flag's earlier value, so it is cleared here to let the user's
    // clicks through.
    m_bUpdating = false;
    hm_panels::CheckCommandButton(kShowLayersCommand, true);
}

void CHmLayersForm::hideEvent(QHideEvent* event)
{
    hm_panels::UncheckUnlessExiting(kShowLayersCommand);
    QWidget::hideEvent(event);
}

void CHmLayersForm::LvLayersSelectItem()
{
    // Rows selected by code, as in RefillList, must not set the active layer again.
    if (m_bUpdating || hm_panels::IsAppExiting())
        return;
    if (CHmFloor* floor = CurrentFloor())
        floor->m_Layers.SetActiveLayer(LayerOfRow(m_pLvLayers->currentRow()));
    EnableButtons();
}

void CHmLayersForm::LvLayersChange(QListWidgetItem* item)
{
    if (m_bUpdating || hm_panels::IsAppExiting() || !item)
        return;
    // itemChanged reports more than check marks: new text from a rename also arrives here, with
    // the check state unchanged.
    HM_GetCore()->SetLayerVisible(LayerOfRow(m_pLvLayers->row(item)), item->checkState() == Qt::Checked);
}

// Common frame for merging and moving: undo step, operation on the current floor, layers submenu,
// redraw. m_bUpdating stays set throughout, so list signals raised meanwhile do not reach the
// floor. The operation gets a reference to a floor already checked for null.
template <typename Operation>
void CHmLayersForm::RunLayerCommand(Operation operation)
{
    CHmFloor* floor = CurrentFloor();
    if (!floor)
        return;
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    // Comes before the operation so that the undo step holds the layers as they were.
    HM_GetCore()->CatchUndoRoom(true);
    operation(*floor);
    g_pAppHelper->BuildLayersSubMenu(true);
    g_pAppHelper->DrawRoom(nullptr);
    m_bUpdating = updating;
}

void CHmLayersForm::BtnMergeAllClick()
{
    RunLayerCommand([](CHmFloor& floor) { floor.MergeAllLayers(); });
}

void CHmLayersForm::BtnMergeVisibleClick()
{
    RunLayerCommand([](CHmFloor& floor) { floor.MergeVisibleLayers(); });
}

void CHmLayersForm::BtnMoveUpClick()
{
    RunLayerCommand([](CHmFloor& floor) {
        const int active = floor.m_Layers.GetActiveLayer();
        // Up in the list means a higher index: with 4 layers, active layer 1 in row 2 trades
        // places with layer 2 in row 1. There is no range check here; EnableButtons disables the
        // action on the top row, where active + 1 would equal the layer count.
        floor.SwitchLayers(active, active + 1);
    });
}

void CHmLayersForm::BtnMoveDownClick()
{
    RunLayerCommand([](CHmFloor& floor) {
        const int active = floor.m_Layers.GetActiveLayer();
        // The mirror of moving up: active layer 2 trades places with layer 1. The action is
        // disabled on the bottom row, where the index would become -1.
        floor.SwitchLayers(active, active - 1);
    });
}

void CHmLayersForm::BtnAddClick()
{
    CHmFloor* floor = CurrentFloor();
    if (!floor)
        return;
    const CHmLocalize* loc = HM_GetLoc();
    // Taken before the layer is added, so it serves as the new layer's index below, while count +
    // 1 numbers the proposed name: 3 layers propose "Layer 4" at index 3.
    const int count = floor->m_Layers.GetLayerCount();
    const CHmString proposed =
        CHmString(QString("%1 %2").arg(QString(loc->LocalizeMessage(56, CHmString("Layer")))).arg(count + 1));
    CHmString name;
    if (!CHmRenameDialog::exec(CHmMainWindow::GetInstance(),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 3,
                                                      CHmString("Add Layer")),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2,
                                                      CHmString("Enter new name")),
                               proposed, name))
        return;
    // Confirming an empty name accepts the proposed one, whereas leaving the dialog without
    // confirming has already returned, before any undo step.
    if (name.IsEmpty())
        name = proposed;
    HM_GetCore()->CatchUndoRoom(true);
    floor->m_Layers.AddLayer(name);
    floor->m_Layers.SetActiveLayer(count);
    g_pAppHelper->BuildLayersSubMenu(false);

    const bool updating = m_bUpdating;
    m_bUpdating = true;
    auto* item = new QListWidgetItem(QString(name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(floor->m_Layers.IsLayerVisible(count) ? Qt::Checked : Qt::Unchecked);
    // The highest index belongs in the top row. The rows below move down by one as the count grows
    // by one, so they still match their layers and need no refill.
    m_pLvLayers->insertItem(0, item);
    m_pLvLayers->setCurrentRow(0);
    m_pLvLayers->scrollToItem(item);
    EnableButtons();
    m_bUpdating = updating;
}

void CHmLayersForm::BtnRenameClick()
{
    CHmFloor* floor = CurrentFloor();
    QListWidgetItem* item = m_pLvLayers->currentItem();
    if (!floor || !item)
        return;
    // Read before the dialog opens; the same index supplies the name shown and receives the new
    // one.
    const int layer = LayerOfRow(m_pLvLayers->currentRow());
    const CHmLocalize* loc = HM_GetLoc();
    CHmString name;
    if (!CHmRenameDialog::exec(CHmMainWindow::GetInstance(),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 5,
                                                      CHmString("Rename")),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2,
                                                      CHmString("Enter new name")),
                               floor->m_Layers.GetLocalizedLayerName(layer), name) ||
        name.IsEmpty())
        return;
    item->setText(QString(name));
    HM_GetCore()->CatchUndoRoom(true);
    floor->m_Layers.SetLayerName(layer, name);
}

void CHmLayersForm::BtnRemoveClick()
{
    CHmFloor* floor = CurrentFloor();
    if (!floor)
        return;
    const int active = floor->m_Layers.GetActiveLayer();
    // An empty layer goes without a question; the warning is for layers whose objects would be
    // lost.
    if (!floor->IsLayerEmpty(active))
    {
        const CHmLocalize* loc = HM_GetLoc();
        const CHmString text = loc->LocalizeDlgString(
            loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 2,
            CHmString("This command will also remove all objects on that layer\n(consider using one of the Merge "
                      "commands).\nDo you want to continue?"));
        if (g_pAppHelper->MsgBox(text, loc->LocalizeMessage(33, CHmString("Warning")),
                                 HM_MB_ICONWARNING | HM_MB_YES | HM_MB_NO, this, HmMsgButton_None,
                                 HmMsgButton_None) == HM_MSG_NO)
            return;
    }
    HM_GetCore()->CatchUndoRoom(true);
    // When the floor does not remove the layer, the list keeps its row.
    if (!floor->RemoveLayer(active))
        return;
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    // The list still holds the removed layer's row, so its old count gives the right place: with 4
    // rows, layer 1 is in row 2.
    delete m_pLvLayers->takeItem(m_pLvLayers->count() - 1 - active);
    int next = active;
    // The layer that takes over the removed index becomes active. After removing the top layer
    // there is none: index 3 of 4 is clamped to 2.
    if (next >= floor->m_Layers.GetLayerCount())
        next = floor->m_Layers.GetLayerCount() - 1;
    floor->m_Layers.SetActiveLayer(next);
    // Here LayerOfRow turns a layer into a row; it fits because the list has already lost its row.
    m_pLvLayers->setCurrentRow(LayerOfRow(next));
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->BuildLayersSubMenu(false);
    EnableButtons();
    m_bUpdating = updating;
}

void CHmLayersForm::OpacityPopupPopup()
{
    CHmFloor* floor = CurrentFloor();
    const int row = m_pLvLayers->currentRow();
    if (!floor || row < 0)
        return;
    // Transparency 35 ticks "65%". A value without an entry, such as opacity 40, leaves them all
    // unticked.
    const int opacity = 100 - floor->m_Layers.GetLayerTransparency(LayerOfRow(row));
    for (QAction* entry : m_pOpacityMenu->actions())
    {
        entry->setCheckable(true);
        // Set anew at each opening, since clicking a checkable entry also toggles its tick.
        entry->setChecked(LeadingNumber(entry->text()) == opacity);
    }
    m_pOpacityMenu->exec(QCursor::pos());
}

void CHmLayersForm::Opacity100Click()
{
    // The clicked entry is known only through sender(), so a direct call outside a signal finds
    // none and does nothing.
    auto* entry = qobject_cast<QAction*>(sender());
    CHmFloor* floor = CurrentFloor();
    const int row = m_pLvLayers->currentRow();
    if (!entry || !floor || row < 0)
        return;
    const int value = LeadingNumber(entry->text());
    if (value <= 0)
        return;
    HM_GetCore()->CatchUndoRoom(true);
    // The entry names opacity and the floor stores transparency: "80%" is saved as 20, "100%" as
    // 0.
    floor->m_Layers.SetLayerTransparency(LayerOfRow(row), 100 - value);
    g_pAppHelper->BuildLayersSubMenu(true);
    g_pAppHelper->DrawRoom(nullptr);
}

// Showing hidden layers in 3D is stored with the floor, so switching it is
// an edit of the project like any other: one undo step, project modified.
void CHmLayersForm::Btn3DAllClick()
{
    CHmFloor* floor = CurrentFloor();
    if (!floor)
        return;
    HM_GetCore()->CatchUndoRoom(true);
    floor->m_Layers.Set3DVisibility(!floor->m_Layers.Get3DVisibility());
    // The click has already toggled the button; this makes it show what the floor stored, even if
    // the two had differed before.
    m_pActions[Act3D]->setChecked(floor->m_Layers.Get3DVisibility());
}
