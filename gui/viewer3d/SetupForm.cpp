/*
 * Builds and runs a panel over three kinds of data: the project's viewpoints, some project
 * settings and the program options. Changes to the list go to the viewpoints editor, and FillList
 * copies the project's list back into the rows, so row number and viewpoint index are the same.
 * Project settings are written as the user changes them, while options are loaded in showEvent and
 * stored in hideEvent. m_bUpdating marks changes made by the code itself, so that the row and wall
 * style slots ignore them; methods that can run inside one another save its value and put it back.
 */
#include "viewer3d/SetupForm.h"

#include "viewer3d/TimeAndPosDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"
#include "widgets/FileDialog.h"

namespace
{
// Looked up on each call, so the form never holds a pointer to a project that has since been
// replaced. Null without a core or a project, which callers have to test.
CHmProject* Project()
{
    CHmAppCore* core = HM_GetCore();
    return core ? core->m_pProject : nullptr;
}

// Null without a core or while the core has no editor; the list buttons then do nothing.
CHmViewpointsEditor* Editor()
{
    CHmAppCore* core = HM_GetCore();
    return core ? core->m_pViewpointsEditor : nullptr;
}

QLineEdit* SmallEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(50);
    return edit;
}

// Hands the widget back with its own type, so that it can be created, named and stored or placed
// in one expression.
template <class TWidget>
TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

// Every widget gets the form or the options box as parent, so Qt deletes them along with the form.
// The English texts last until Localize replaces them at the end of the constructor; the unit
// labels are not kept in members and stay as they are.
void Ui_CHm3dSetupForm::setupUi(QWidget* form)
{
    form->setObjectName("CHm3dSetupForm");
    auto* outer = new QVBoxLayout(form);
    // Kept as a member because the constructor later puts the tool bar into this row.
    LayoutListTop = new QHBoxLayout();
    LbList = Named(new QLabel("List of Viewpoints", form), "LbList");
    LayoutListTop->addWidget(LbList);
    outer->addLayout(LayoutListTop);
    LsCoords = Named(new QListWidget(form), "LsCoords");
    // Makes Qt emit customContextMenuRequested, which the constructor connects to the form's own
    // menu.
    LsCoords->setContextMenuPolicy(Qt::CustomContextMenu);
    // The stretch of 1 gives spare height to the list rather than to the options below.
    outer->addWidget(LsCoords, 1);

    BoxOptions = Named(new QGroupBox("Options", form), "BoxOptions");
    auto* box = new QVBoxLayout(BoxOptions);
    CbOpenTarget = Named(new QComboBox(BoxOptions), "CbOpenTarget");
    ChkAllFloors = Named(new QCheckBox("All floors", BoxOptions), "ChkAllFloors");
    ChkIncludeStdViews = Named(new QCheckBox("Include top views", BoxOptions), "ChkIncludeStdViews");
    ChkRotate3dViewDown = Named(new QCheckBox("Tilt 3D viewpoints 10 deg down", BoxOptions), "ChkRotate3dViewDown");
    ChkGlobalShadow = Named(new QCheckBox("Sun shadow", BoxOptions), "ChkGlobalShadow");
    BtnShadowPos = Named(new QPushButton("Position...", BoxOptions), "BtnShadowPos");
    for (QWidget* w : std::initializer_list<QWidget*>{CbOpenTarget, ChkAllFloors, ChkIncludeStdViews,
                                                      ChkRotate3dViewDown, ChkGlobalShadow, BtnShadowPos})
        box->addWidget(w);
    auto* grid = new QGridLayout();
    LbAvararHeight = Named(new QLabel("Look from height: ", BoxOptions), "LbAvararHeight");
    EdAvatarHeight = SmallEdit(BoxOptions, "EdAvatarHeight");
    grid->addWidget(LbAvararHeight, 0, 0);
    grid->addWidget(EdAvatarHeight, 0, 1);
    grid->addWidget(Named(new QLabel("cm", BoxOptions), "label_4"), 0, 2);
    LbFieldOfView = Named(new QLabel("Field of view:", BoxOptions), "LbFieldOfView");
    EdFieldOfView = SmallEdit(BoxOptions, "EdFieldOfView");
    grid->addWidget(LbFieldOfView, 1, 0);
    grid->addWidget(EdFieldOfView, 1, 1);
    grid->addWidget(Named(new QLabel(QString::fromUtf8("\xC2\xB0"), BoxOptions), "label_2"), 1, 2);
    LbWallsTransp = Named(new QLabel("Walls transparency:", BoxOptions), "LbWallsTransp");
    CbWallsTransp = Named(new QComboBox(BoxOptions), "CbWallsTransp");
    grid->addWidget(LbWallsTransp, 2, 0);
    // Spans two columns, since this row has no unit label in the third.
    grid->addWidget(CbWallsTransp, 2, 1, 1, 2);
    box->addLayout(grid);
    ChkWalkThroughWalls = Named(new QCheckBox("Walk though walls", BoxOptions), "ChkWalkThroughWalls");
    box->addWidget(ChkWalkThroughWalls);
    auto* last = new QHBoxLayout();
    LbZoom = Named(new QLabel("Zoom:", BoxOptions), "LbZoom");
    EdZoom = SmallEdit(BoxOptions, "EdZoom");
    last->addWidget(LbZoom);
    last->addWidget(EdZoom);
    last->addWidget(Named(new QLabel("%", BoxOptions), "label_6"));
    // Takes up the free width, which pushes the Help button to the right edge.
    last->addStretch();
    BtnHelp = Named(new QPushButton("Help", BoxOptions), "BtnHelp");
    last->addWidget(BtnHelp);
    box->addLayout(last);
    outer->addWidget(BoxOptions);
}

// Creates the widgets, then the empty combo rows, the connections and the tool bar, and localizes
// last because Localize writes to all of them.
CHm3dSetupForm::CHm3dSetupForm(QWidget* parent) : QWidget(parent), ui(new Ui_CHm3dSetupForm)
{
    ui->setupUi(this);
    m_bUpdating = true;
    // The rows must exist before Localize, which sets their texts by index. That index is also the
    // value stored in the options and the project, so the order of the rows must not change.
    for (int i = 0; i < 4; ++i)
        ui->CbOpenTarget->addItem(QString());
    for (int i = 0; i < 3; ++i)
        ui->CbWallsTransp->addItem(QString());

    connect(ui->LsCoords, &QListWidget::currentRowChanged, this, &CHm3dSetupForm::LsCoordsClick);
    connect(ui->LsCoords, &QListWidget::doubleClicked, this, &CHm3dSetupForm::LsCoordsDblClick);
    connect(ui->LsCoords, &QListWidget::customContextMenuRequested, this,
            &CHm3dSetupForm::on_LsCoords_customContextMenuRequested);
    // The check boxes use clicked, which setChecked does not emit, so their slots need no
    // m_bUpdating test when showEvent fills them. currentIndexChanged of the combo boxes does fire
    // for changes made in code.
    connect(ui->ChkAllFloors, &QCheckBox::clicked, this, &CHm3dSetupForm::ChkAllFloorsClick);
    connect(ui->ChkIncludeStdViews, &QCheckBox::clicked, this, &CHm3dSetupForm::CkhIncludeStdViewsClick);
    connect(ui->BtnHelp, &QPushButton::clicked, this, &CHm3dSetupForm::BtnHelpClick);
    connect(ui->ChkGlobalShadow, &QCheckBox::clicked, this, &CHm3dSetupForm::on_ChkGlobalShadow_clicked);
    connect(ui->CbOpenTarget, &QComboBox::currentIndexChanged, this,
            &CHm3dSetupForm::on_CbOpenTarget_currentIndexChanged);
    connect(ui->BtnShadowPos, &QPushButton::clicked, this, &CHm3dSetupForm::on_BtnShadowPos_clicked);
    connect(ui->CbWallsTransp, &QComboBox::currentIndexChanged, this,
            &CHm3dSetupForm::on_CbWallsTransp_currentIndexChanged);

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(14, 14));
    // A widget does not own the style it is given: the bar does here.
    if (QStyle* style = QStyleFactory::create("windows"))
    {
        style->setParent(m_pToolBar);
        m_pToolBar->setStyle(style);
    }
    // Icons, slots and m_pActions share one order: add, remove, up, down. Localize gives the texts
    // by the same four indexes, so a change here has to be made there too.
    const char* icons[4] = {":/icons/svg/LayerAdd.svg", ":/icons/svg/LayerRemove.svg", ":/icons/svg/LayerUp.svg",
                            ":/icons/svg/LayerDown.svg"};
    void (CHm3dSetupForm::*slots[4])() = {&CHm3dSetupForm::BtnItemAddClick, &CHm3dSetupForm::BtnItemRemoveClick,
                                          &CHm3dSetupForm::BtnItemUpClick, &CHm3dSetupForm::BtnItemDownClick};
    for (int i = 0; i < 4; ++i)
    {
        m_pActions[i] = m_pToolBar->addAction(QIcon(icons[i]), QString());
        connect(m_pActions[i], &QAction::triggered, this, slots[i]);
    }
    // Position 1 is directly after the list's label.
    ui->LayoutListTop->insertWidget(1, m_pToolBar);
    // Has no parent, so the destructor deletes it.
    m_pContextMenu = new QMenu();
    m_bUpdating = false;
    Localize();
}

// Deleting ui frees the struct of pointers alone; the widgets are children of the form and go when
// the QWidget base is destroyed.
CHm3dSetupForm::~CHm3dSetupForm()
{
    delete m_pContextMenu;
    delete ui;
}

// Replaces the menu's whole content with one action. The menu does not take ownership of it, so
// clear() leaves it alive for its owner. Null leaves the menu empty, and a right click then shows
// nothing.
void CHm3dSetupForm::SetPropertiesAction(QAction* action)
{
    m_pContextMenu->clear();
    if (action)
        m_pContextMenu->addAction(action);
}

// May run again at any time: texts are replaced in place by index, so the chosen combo rows and
// the list selection stay as they are.
void CHm3dSetupForm::Localize()
{
    CHmLocalize* loc = HM_GetLoc();
    const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
    const int layers = loc->m_nSectionIdx[CHmLocalize::eLayersWindow];
    const auto text = [&](int item, const char* english) { return QString(loc->LocalizeDlgString(explore, item, english)); };
    ui->LbList->setText(text(13, "List of Viewpoints"));
    ui->BoxOptions->setTitle(text(7, "Options"));
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    ui->CbOpenTarget->setItemText(0, "Vellomar 3D Viewer");
    ui->CbOpenTarget->setItemText(1, text(19, "Open in web browser") + " - X_ITE");
    ui->CbOpenTarget->setItemText(2, text(19, "Open in web browser") + " - X3DOM");
    ui->CbOpenTarget->setItemText(3, text(46, "App associated with .X3D files"));
    ui->CbWallsTransp->setItemText(0, text(3, "Solid"));
    ui->CbWallsTransp->setItemText(1, text(4, "Invisible"));
    ui->CbWallsTransp->setItemText(2, text(40, "Halved"));
    m_bUpdating = updating;
    ui->ChkAllFloors->setText(text(18, "All floors"));
    ui->ChkIncludeStdViews->setText(text(17, "Include top views"));
    // This text is in the options dialog's section, which the text helper, bound to the explore
    // section, does not reach.
    ui->ChkRotate3dViewDown->setText(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eOptionsDlg], 30, "Tilt 3D viewpoints 10 deg down"));
    ui->ChkGlobalShadow->setText(text(28, "Sun shadow"));
    ui->BtnShadowPos->setText(text(29, "Location and Time") + "...");
    ui->LbAvararHeight->setText(text(11, "Look from height: "));
    ui->LbFieldOfView->setText(text(27, "Field of view:"));
    ui->LbWallsTransp->setText(text(2, "Walls transparency:"));
    ui->ChkWalkThroughWalls->setText(text(45, "Walk though walls"));
    ui->LbZoom->setText(text(6, "Zoom:"));
    ui->BtnHelp->setText(QString(loc->LocalizeMessage(4, "Help")));
    m_pActions[0]->setText(text(12, "Add Viewpoint"));
    m_pActions[1]->setText(QString(loc->LocalizeDlgString(layers, 4, "Remove")));
    m_pActions[2]->setText(QString(loc->LocalizeDlgString(layers, 8, "Move Up")));
    m_pActions[3]->setText(QString(loc->LocalizeDlgString(layers, 9, "Move Down")));
    setWindowTitle(text(1, "Explore in 3D - Setup"));
    // The dock shows a title of its own, so it gets a copy; with any other parent, or none, the
    // form's own title is all that is set.
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        dock->setWindowTitle(windowTitle());
}

// The stored dock width wins over the layout's when it is positive: 320 stored and an own size of
// 250 by 600 give 320 by 600. The height is always the layout's.
QSize CHm3dSetupForm::sizeHint() const
{
    const int width = HM_GetOptions()->nRightDockWidth;
    const QSize own = QWidget::sizeHint();
    return QSize(width > 0 ? width : own.width(), own.height());
}

// Works on the parent, as hiding the form alone would leave an empty dock behind. Raising brings
// it to the front when it shares its place with other docks.
void CHm3dSetupForm::ShowDocker(bool show)
{
    QWidget* dock = parentWidget();
    if (!dock)
        return;
    dock->setVisible(show);
    if (show)
        dock->raise();
}

// Matches the rows to the project's viewpoints, reusing those that exist. A select of -1 clears
// the current row, and anything lower, such as the -2 from showEvent, leaves it alone.
void CHm3dSetupForm::FillList(int select)
{
    CHmViewpointsEditor* editor = Editor();
    const CHmProject* project = Project();
    if (!editor || !project)
        return;
    const bool updating = m_bUpdating;
    // Removing rows or setting the current one emits currentRowChanged, which would otherwise
    // reach the editor as a choice by the user.
    m_bUpdating = true;
    const int n = static_cast<int>(project->m_Viewpoints.m_Viewpoints.size());
    for (int i = 0; i < n; ++i)
    {
        const QString name = editor->GetItemName(i);
        if (i < ui->LsCoords->count())
            ui->LsCoords->item(i)->setText(name);
        else
            ui->LsCoords->addItem(name);
    }
    // takeItem hands over ownership, so the item has to be deleted here. With five rows and three
    // viewpoints, row 3 is taken twice.
    while (ui->LsCoords->count() > n)
        delete ui->LsCoords->takeItem(n);
    if (select >= -1)
        ui->LsCoords->setCurrentRow(select);
    m_bUpdating = updating;
}

// Loads the widgets from the project and the options each time the panel appears, so changes made
// elsewhere while it was hidden are picked up.
void CHm3dSetupForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FillList(-2);
    const CHmOptions* options = HM_GetOptions();
    const CHmProject* project = Project();
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    // Keeps a stored value within the four rows: 7 selects row 3 and -1 selects row 0.
    ui->CbOpenTarget->setCurrentIndex(std::clamp(options->nOpen3DViewMode, 0, ui->CbOpenTarget->count() - 1));
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // shadow controls would then keep their old state.
    on_CbOpenTarget_currentIndexChanged(ui->CbOpenTarget->currentIndex());
    if (project)
    {
        ui->ChkAllFloors->setChecked(project->m_Viewpoints.m_bAllFloors);
        ui->ChkIncludeStdViews->setChecked(project->m_Viewpoints.m_bIncludeStd);
        ui->ChkGlobalShadow->setChecked(project->m_GlobalShadow.Enabled);
        // This does emit a change, and m_bUpdating keeps the slot from writing it back to the
        // project.
        ui->CbWallsTransp->setCurrentIndex(project->m_nWalls3dStyle);
    }
    ui->EdZoom->setText(QString::number(options->n3DZoom));
    ui->EdAvatarHeight->setText(CHmString(options->d3DAvatarHeight));
    ui->EdFieldOfView->setText(HM_DblFormat(options->d3DFieldOfView, eHmDblPlain));
    ui->ChkRotate3dViewDown->setChecked(options->b3DViewRotatedDown);
    ui->ChkWalkThroughWalls->setChecked(options->b3DWalkThroughWalls);
    // From here on the widgets hold loaded values. Without this mark, a hide before the first show
    // would store their initial state in the options.
    m_bShown = true;
    m_bUpdating = updating;
}

// The one place where this form writes the options, so edits to those fields take effect when the
// panel is hidden, not while typing.
void CHm3dSetupForm::hideEvent(QHideEvent* event)
{
    if (m_bShown)
    {
        CHmOptions* options = HM_GetOptions();
        // The combo box was loaded from the project, so the option takes on the style last shown;
        // the project's own value was written by the index slot.
        options->n3DWallsTransp = ui->CbWallsTransp->currentIndex();
        options->n3DZoom = static_cast<int>(DblRead(ui->EdZoom, options->n3DZoom));
        // Entries are forced into range: a height of 0 becomes 1 cm, a field of view of 5 becomes
        // 10 and one of 200 becomes 180.
        options->d3DAvatarHeight = std::max(1.0, DblRead(ui->EdAvatarHeight, options->d3DAvatarHeight));
        options->d3DFieldOfView = std::clamp(DblRead(ui->EdFieldOfView, options->d3DFieldOfView), 10.0, 180.0);
        options->nOpen3DViewMode = ui->CbOpenTarget->currentIndex();
        options->b3DViewRotatedDown = ui->ChkRotate3dViewDown->isChecked();
        options->b3DWalkThroughWalls = ui->ChkWalkThroughWalls->isChecked();
    }
    QWidget::hideEvent(event);
}

// Passes the user's choice of row to the editor as a viewpoint index. Changes of row made by
// FillList or by a removal stop at the flag.
void CHm3dSetupForm::LsCoordsClick()
{
    if (m_bUpdating)
        return;
    if (CHmViewpointsEditor* editor = Editor())
        editor->SelectItem(ui->LsCoords->currentRow());
}

void CHm3dSetupForm::LsCoordsDblClick()
{
    // No row goes along: the press that starts a double click has already made its row current,
    // and a changed row has gone through LsCoordsClick.
    HM_GetCore()->DoMainToolbarButtonAction(HmCmd_Properties);
}

void CHm3dSetupForm::on_LsCoords_customContextMenuRequested(const QPoint&)
{
    if (!m_pContextMenu->isEmpty())
        m_pContextMenu->exec(QCursor::pos());
}

// Asks for a name and gives the editor a viewpoint on the current floor, with the constructor's
// values for the rest. No row is added here, unlike in removal, which takes its row out itself. A
// cancelled dialog changes nothing.
void CHm3dSetupForm::BtnItemAddClick()
{
    CHmViewpointsEditor* editor = Editor();
    CHmProject* project = Project();
    if (!editor || !project)
        return;
    const CHmLocalize* loc = HM_GetLoc();
    CHmString name;
    if (!CHmRenameDialog::exec(window(),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 12,
                                                      "Add Viewpoint"),
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2,
                                                      "Enter new name"),
                               CHmString(), name))
        return;
    CHmViewpoint vp(name);
    vp.m_nFloor = project->m_nCurrentFloor;
    editor->AddItem(vp);
}

void CHm3dSetupForm::BtnItemRemoveClick()
{
    // Read before the row is taken out, because takeItem can move the current row and the editor
    // needs the old index.
    const int row = ui->LsCoords->currentRow();
    CHmViewpointsEditor* editor = Editor();
    if (row < 0 || !editor)
        return;
    {
        // Taking the current row makes a neighbour current. Without the flag, that would select an
        // item in the editor while it still holds the viewpoint being removed, with all later
        // indexes one off.
        const bool updating = m_bUpdating;
        m_bUpdating = true;
        delete ui->LsCoords->takeItem(row);
        m_bUpdating = updating;
    }
    editor->RemoveItem(row);
}

// The editor does the swap, with true for up and false for down; the rows are not rearranged here.
void CHm3dSetupForm::BtnItemUpClick()
{
    if (CHmViewpointsEditor* editor = Editor())
        editor->SwapItem(ui->LsCoords->currentRow(), true);
}

void CHm3dSetupForm::BtnItemDownClick()
{
    if (CHmViewpointsEditor* editor = Editor())
        editor->SwapItem(ui->LsCoords->currentRow(), false);
}

// The plan is redrawn at once, which the other check boxes do not ask for. The 3D viewer reads the
// same flag to decide whether its viewpoint indexes can be matched to the project's records.
void CHm3dSetupForm::ChkAllFloorsClick()
{
    if (CHmProject* project = Project())
        project->m_Viewpoints.m_bAllFloors = ui->ChkAllFloors->isChecked();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHm3dSetupForm::CkhIncludeStdViewsClick()
{
    if (CHmProject* project = Project())
        project->m_Viewpoints.m_bIncludeStd = ui->ChkIncludeStdViews->isChecked();
}

void CHm3dSetupForm::on_ChkGlobalShadow_clicked()
{
    if (CHmProject* project = Project())
        project->m_GlobalShadow.Enabled = ui->ChkGlobalShadow->isChecked();
}

void CHm3dSetupForm::on_CbWallsTransp_currentIndexChanged(int index)
{
    // Without this test, filling the combo box in showEvent would count as an edit of the project.
    if (m_bUpdating)
        return;
    if (CHmProject* project = Project())
        project->m_nWalls3dStyle = index;
}

// Has no m_bUpdating test, as it touches widgets alone, and showEvent counts on that by calling it
// while the flag is set. The shadow controls are enabled for the first target only; the choice
// itself is stored in hideEvent.
void CHm3dSetupForm::on_CbOpenTarget_currentIndexChanged(int index)
{
    ui->ChkGlobalShadow->setEnabled(index == 0);
    ui->BtnShadowPos->setEnabled(index == 0);
}

void CHm3dSetupForm::on_BtnShadowPos_clicked()
{
    CHmProject* project = Project();
    if (!project)
        return;
    CHmTimeAndPosDlg dialog(project->m_GlobalShadow, true, true, false, this);
    // The result replaces the whole of m_GlobalShadow, Enabled included, and is copied while the
    // dialog that supplies the pointer still exists. After a cancel nothing is assigned.
    if (dialog.exec() == QDialog::Accepted)
        project->m_GlobalShadow = *dialog.GetResult();
}

void CHm3dSetupForm::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(26);
}
