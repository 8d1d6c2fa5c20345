/*
 * Builds the popup menu for one toolbar command and carries out the entry the user picks. The
 * constructor creates two stacked pages, lets FillPages add the rows that belong to the command
 * code, then sizes the dialog and places it beside its anchor if there is one. Rows that stand for
 * a command, a layer or a sample keep a number in m_nUserValue; the click slots get the row from
 * sender() and read that number back. Those slots close the menu before they pass the choice to
 * the main window.
 */
#include "mainwindow/TouchMenuOtherDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "mainwindow/CoreCommands.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "objects/Parts.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

void Ui_CHmTouchMenuOtherDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmTouchMenuOtherDlg");
    dialog->resize(400, 300);
    dialog->setWindowTitle("More Functions");
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(4, 4, 4, 4);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    btnBack = new QPushButton("< Back", dialog);
    btnBack->setObjectName("btnBack");
    horizontalLayout->addWidget(btnBack);
    lbTitle = new QLabel(dialog);
    lbTitle->setObjectName("lbTitle");
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setSizePolicy(QSizePolicy::Expanding, lbTitle->sizePolicy().verticalPolicy());
    horizontalLayout->addWidget(lbTitle);
    verticalLayout->addLayout(horizontalLayout);
    line = new QFrame(dialog);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    verticalLayout->addWidget(line);
    stackedWidget = new QStackedWidget(dialog);
    stackedWidget->setObjectName("stackedWidget");
    // The pages are made without a parent; addWidget hands them to the stack, which then owns
    // them. Their order matters: the slots switch by number, 0 for the main page and 1 for the
    // second one.
    page = new QWidget();
    page->setObjectName("page");
    stackedWidget->addWidget(page);
    pageFloor = new QWidget();
    pageFloor->setObjectName("pageFloor");
    stackedWidget->addWidget(pageFloor);
    verticalLayout->addWidget(stackedWidget);
}

namespace
{
CHmMainWindow* Window()
{
    return CHmMainWindow::GetInstance();
}

// Null when a slot was called directly instead of by a signal, or when the sender is another kind
// of object, so the slots test the result.
CHmHomeFormClickableLabel* Item(QObject* sender)
{
    return qobject_cast<CHmHomeFormClickableLabel*>(sender);
}

// The layer the place-to-layer menu marks: that of the first selected
// object, or the floor's active layer when nothing is selected.
int HighlightedLayer(CHmAppCore* core, CHmFloor* floor)
{
    // A negative index means that nothing is selected. An index that SafeGetPart finds no part for
    // also ends at the active layer.
    const int first = core->GetFirstSelected();
    if (const CHmPart* part = first >= 0 ? floor->SafeGetPart(first) : nullptr)
        return part->m_nLayer;
    return floor->m_Layers.GetActiveLayer();
}
} // namespace

// The order of the steps counts. Both pages need their layouts before FillPages, because AddItem
// and AddMenuItem add to page->layout(), and the page titles must be set before the first call of
// on_stackedWidget_currentChanged, which copies them to the header.
CHmTouchMenuOtherDlg::CHmTouchMenuOtherDlg(EHmMainToolbarButtonCode code, QWidget* anchor, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmTouchMenuOtherDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The slot names follow the pattern of QMetaObject::connectSlotsByName, but the connections
    // are made by hand; calling that function as well could make a slot run twice for one signal.
    connect(ui->btnBack, &QPushButton::clicked, this, &CHmTouchMenuOtherDlg::on_btnBack_clicked);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this,
            &CHmTouchMenuOtherDlg::on_stackedWidget_currentChanged);

    // The title keeps the height of the Back button, so the header does not shrink on the first
    // page, where that button is hidden.
    ui->lbTitle->setMinimumHeight(ui->btnBack->sizeHint().height());
    QFont bold = ui->lbTitle->font();
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    ui->lbTitle->setFont(bold);
    CHmLocalize* loc = HM_GetLoc();
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eMessages], 88, ui->btnBack);
    ui->page->setWindowTitle(QString(hm_commands::PlainCaption(code, false)));
    for (QWidget* page : {ui->page, ui->pageFloor})
    {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    FillPages(code);

    // The stack is as large as its larger page, so the shorter one has room to spare. The spacer
    // takes it up and keeps the rows at the top; it has to come after FillPages to be the last
    // item.
    for (QWidget* page : {ui->page, ui->pageFloor})
        static_cast<QVBoxLayout*>(page->layout())
            ->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Adding the first page made it current before the signal was connected, and selecting it
    // again would emit nothing, so the slot is called directly to set the title and hide Back.
    on_stackedWidget_currentChanged(0);
    // Doubles the margins from setupUi, 4 to 8 on each side. This must precede PlaceAtAnchor, or
    // the room it adds for the arrow would be doubled too.
    const QMargins margins = ui->verticalLayout->contentsMargins();
    ui->verticalLayout->setContentsMargins(2 * margins.left(), 2 * margins.top(), 2 * margins.right(),
                                           2 * margins.bottom());
    adjustSize();
    if (anchor)
        PlaceAtAnchor(code, anchor);
}

CHmTouchMenuOtherDlg::~CHmTouchMenuOtherDlg()
{
    // Only the struct of pointers is freed here; the widgets are children of the dialog and go
    // with it.
    delete ui;
}

CHmHomeFormClickableLabel* CHmTouchMenuOtherDlg::AddItem(QWidget* page, const QString& text, const char* slot,
                                                         bool arrow)
{
    auto* item = new CHmHomeFormClickableLabel(text, page, true);
    item->m_bArrow = arrow;
    // The slot is a SLOT() string that Qt looks up at run time, so a misspelt name still compiles
    // and leaves a row that does nothing. With a null slot the row is not connected.
    if (slot)
        connect(item, SIGNAL(clicked()), this, slot);
    page->layout()->addWidget(item);
    return item;
}

CHmHomeFormClickableLabel* CHmTouchMenuOtherDlg::AddMenuItem(QWidget* page, int code)
{
    auto* item = new CHmHomeFormClickableLabel(QString(hm_commands::PlainCaption(code, false)), page, true);
    // The code travels with the row, so one slot, on_GenericItemClicked, serves every command row.
    item->m_nUserValue = code;
    connect(item, &CHmClickableLabel::clicked, this, &CHmTouchMenuOtherDlg::on_GenericItemClicked);
    page->layout()->addWidget(item);
    return item;
}

void CHmTouchMenuOtherDlg::AddFloorItems(QWidget* page)
{
    for (int code : {73, 74})
        AddMenuItem(page, code);
    // Swapping needs a floor above or below.
    const CHmProject* project = HM_GetCore()->m_pProject;
    const int floor = project ? project->m_nCurrentFloor : 0;
    const int floors = project ? project->GetFloorCount() : 1;
    // With two floors, floor 0 enables only 75 (0 < 1) and floor 1 only 76. Without a project the
    // values are 0 of 1, which disables both.
    AddMenuItem(page, 75)->setEnabled(floor < floors - 1);
    AddMenuItem(page, 76)->setEnabled(floor != 0);
}

// Fills the pages for the code the menu was opened with. The second page is shared: it holds the
// floor commands for 37 and the samples for 3, and its title is set here, while the constructor
// titles the first page. For the other codes the second page stays empty and no row leads to it;
// an unlisted code gives a menu without rows.
void CHmTouchMenuOtherDlg::FillPages(int code)
{
    CHmLocalize* loc = HM_GetLoc();
    CHmAppCore* core = HM_GetCore();
    switch (code)
    {
    case 37:
        AddItem(ui->page, QString(loc->LocalizeMessage(115, "Floor")), SLOT(on_MenuFloorClicked()), true);
        AddItem(ui->page,
                QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 3, "Add Layer")),
                SLOT(on_AddLayerClicked()), false);
        for (int item : {79, 101, 102, 96, 104, 105, 106, 107, 12, 24, 69})
            AddMenuItem(ui->page, item);
        ui->pageFloor->setWindowTitle(QString(loc->LocalizeMessage(115, "Floor")));
        AddFloorItems(ui->pageFloor);
        break;
    case 72:
        AddFloorItems(ui->page);
        break;
    case 36:
        for (int item : {6, 7, 83, 84, 85, 86})
            AddMenuItem(ui->page, item);
        break;
    case 3:
    {
        for (int item : {1, 2, 80})
            AddMenuItem(ui->page, item);
        const QString samples = QString(loc->LocalizeMessage(184, "Samples"));
        // Despite its name, on_MenuFloorClicked just shows the second page, so it serves the
        // samples as well.
        AddItem(ui->page, samples, SLOT(on_MenuFloorClicked()), true);
        ui->pageFloor->setWindowTitle(samples);
        const QDir folder(QString(core->GetSamplesFolder()));
        for (const QFileInfo& file : folder.entryInfoList(QStringList() << "*.vep"))
        {
            CHmHomeFormClickableLabel* item =
                AddItem(ui->pageFloor, file.completeBaseName(), SLOT(on_OpenSampleClicked()), false);
            // The path is appended first, so size() - 1 is its own index: the third sample finds a
            // size of 3 and gets 2. m_SamplePaths must keep this order while the menu is open.
            m_SamplePaths.append(file.filePath());
            item->m_nUserValue = m_SamplePaths.size() - 1;
        }
        break;
    }
    case 144:
    {
        CHmProject* project = core->m_pProject;
        if (!project)
            break;
        CHmFloor* floor = project->GetFloor();
        const int highlighted = HighlightedLayer(core, floor);
        // Runs from the highest layer down, so three layers are listed as 2, 1, 0. The row stores
        // the layer's index, not its position in the menu.
        for (int layer = floor->m_Layers.GetLayerCount() - 1; layer >= 0; --layer)
        {
            CHmHomeFormClickableLabel* item = AddItem(ui->page, QString(floor->m_Layers.GetLocalizedLayerName(layer)),
                                                      SLOT(on_LayerClicked()), false);
            item->m_nUserValue = layer;
            if (layer == highlighted)
                item->setHighlighted(true);
        }
        break;
    }
    default:
        break;
    }
}

// Puts the menu to the left of the anchor for 144, above it for 72 and below it otherwise. The
// position is worked out in the parent's coordinates, or in screen coordinates without a parent.
void CHmTouchMenuOtherDlg::PlaceAtAnchor(int code, QWidget* anchor)
{
    QWidget* parent = parentWidget();
    const int a = static_cast<int>(10 * CHmMainToolbar::DpiScaleFactor());
    QMargins margins = ui->verticalLayout->contentsMargins();
    // Room for the popover's arrow on the side that faces the anchor.
    if (code == 144)
        margins.setRight(margins.right() + a);
    else if (code == 72)
        margins.setBottom(margins.bottom() + a);
    else
        margins.setTop(margins.top() + a);
    ui->verticalLayout->setContentsMargins(margins);
    // The size is measured only after the margin has grown; otherwise w and h would leave out the
    // arrow's room.
    adjustSize();
    const int w = frameSize().width();
    const int h = frameSize().height();
    const QPoint corner = parent ? anchor->mapTo(parent, QPoint(0, 0)) : anchor->mapToGlobal(QPoint(0, 0));
    const int x = corner.x();
    const int y = corner.y();
    const int lastColumn = x + anchor->width() - 1;
    const int lastRow = y + anchor->height() - 1;
    // Centres the menu on the anchor: an anchor at x 100, 40 wide, ends at column 139, so a menu
    // 200 wide starts at 119 - 100 = 19.
    int left = (x + lastColumn) / 2 - w / 2;
    int top = lastRow;
    int bottom = top + h;
    if (code == 144)
    {
        left = x - w;
        top = (y + lastRow) / 2 - h / 2;
        bottom = top + h;
    }
    else if (code == 72)
    {
        top = y - h;
        bottom = y;
    }
    if (parent)
    {
        const int parentLastColumn = parent->width() - 1;
        const int parentLastRow = parent->height() - 1;
        // In a parent 800 wide the last column is 799, so a menu 200 wide that would start at 650
        // is moved back to 599.
        if (left + w > parentLastColumn)
            left = parentLastColumn - w;
        if (bottom > parentLastRow)
            top = parentLastRow - h;
    }
    // This limit comes last, so a menu larger than its parent keeps its top left corner in view
    // and runs over at the right or bottom.
    left = std::max(left, 0);
    top = std::max(top, 0);
    // The dialog is a window of its own, so move() needs screen coordinates.
    move(parent ? parent->mapToGlobal(QPoint(left, top)) : QPoint(left, top));
}

void CHmTouchMenuOtherDlg::on_GenericItemClicked()
{
    CHmHomeFormClickableLabel* item = Item(sender());
    if (!item)
        return;
    // The code is read before the menu closes, so nothing after reject() touches the row. The
    // dialog's result is Rejected even when a command was picked; the action is started here, not
    // by whoever opened the menu.
    const int code = static_cast<int>(item->m_nUserValue);
    reject();
    if (CHmMainWindow* window = Window())
        window->DoMainToolbarAction(hm_commands::Code(code), -1);
}

void CHmTouchMenuOtherDlg::on_MenuFloorClicked()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void CHmTouchMenuOtherDlg::on_btnBack_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void CHmTouchMenuOtherDlg::on_stackedWidget_currentChanged(int index)
{
    // The index is -1 for an empty stack; widget() then returns null and the titles stay as they
    // are.
    if (QWidget* page = ui->stackedWidget->widget(index))
    {
        ui->lbTitle->setText(page->windowTitle());
        setWindowTitle(page->windowTitle());
    }
    ui->btnBack->setVisible(index > 0);
    adjustSize();
}

void CHmTouchMenuOtherDlg::on_AddLayerClicked()
{
    CHmAppCore* core = HM_GetCore();
    if (!core->m_pProject)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int count = core->m_pProject->GetFloor()->m_Layers.GetLayerCount();
    // The proposal uses the present number of layers: with three of them it is "Layer 3".
    const CHmString proposed = loc->LocalizeMessage(56, "Layer") + " " + CHmString(count);
    CHmString name;
    // Cancelling the name dialog changes nothing and leaves the menu open.
    if (!CHmRenameDialog::exec(
            this, loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 3, "Add Layer"),
            loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2, "Enter new name"), proposed, name))
        return;
    core->AddNewLayer(name.IsEmpty() ? proposed : name);
    // The layers submenu, the main toolbar's buttons and the context toolbar are refreshed after
    // the layer has been added, so that they take the new layer into account.
    g_pAppHelper->BuildLayersSubMenu(true);
    if (CHmMainWindow* window = Window())
        window->UpdateMainToolbarButtonsVisibility();
    g_pAppHelper->RebuildContextToolbar();
    reject();
}

void CHmTouchMenuOtherDlg::on_LayerClicked()
{
    CHmHomeFormClickableLabel* item = Item(sender());
    if (!item)
        return;
    const int layer = static_cast<int>(item->m_nUserValue);
    reject();
    // Runs the same command code the layer menu was opened with, now with the chosen layer in
    // place of the -1 that on_GenericItemClicked passes.
    if (CHmMainWindow* window = Window())
        window->DoMainToolbarAction(hm_commands::Code(144), layer);
}

void CHmTouchMenuOtherDlg::on_OpenSampleClicked()
{
    CHmHomeFormClickableLabel* item = Item(sender());
    // The stored number is checked against the list before it is used as an index.
    if (!item || item->m_nUserValue < 0 || item->m_nUserValue >= m_SamplePaths.size())
        return;
    const QString path = m_SamplePaths[static_cast<int>(item->m_nUserValue)];
    reject();
    if (CHmMainWindow* window = Window())
        window->OpenSampleFile(CHmString(path));
}
