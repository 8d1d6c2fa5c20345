// The library panel: its form, its dock, the object browser of the Add Object
// section (categories, objects with thumbnails, search, dragging, the popover)
// and its texts.

#include "library/LibraryForm.h"
#include "widgets/PlainText.h"

#include <QDialog>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppCore.h"
#include "library/LibraryDownloads.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "library/LibraryFormUi.h"
#include "library/LibraryPanelHost.h"
#include "platform/DrawingQt.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Command numbers of the panel host. The first has its button checked and unchecked as the panel
// is shown and hidden; the second is run by the link below the object list.
constexpr int kShowLibraryCommand = 62;
constexpr int kAdditionalLibrariesCommand = 115;

// Each style here has a dark counterpart, and ApplyColorTheme chooses between the two. A change of
// borders or padding belongs in both, or the controls change size with the theme.
const char* const kToolButtonStyle =
    "QToolButton { background: transparent; color: black; padding: 1px; border: 1px solid rgba(0,0,0,10%); "
    "border-radius: 4px; } QToolButton:hover { background: rgba(0,0,0,10%);} QToolButton:checked { background: "
    "rgba(0,0,0,20%);}";
const char* const kToolButtonStyleDark =
    "QToolButton { background: transparent; color: rgb(235,235,235); padding: 1px; border: 1px solid "
    "rgba(255,255,255,12%); border-radius: 4px; } QToolButton:hover { background: rgba(255,255,255,10%);} "
    "QToolButton:checked { background: rgba(255,255,255,20%);}";
// The panel paints its own background (light blue, or dark grey in the dark
// theme), so its texts and fields are coloured to match it rather than left
// to the palette.
const char* const kHeadingStyle = "color:black";
const char* const kHeadingStyleDark = "color:rgb(235,235,235)";
const char* const kObjectListStyle =
    "QListView {background-color: rgb(242, 247, 255);} QListWidget::item {color:black;}";
const char* const kObjectListStyleDark =
    "QListView {background-color: rgb(40, 44, 52);} QListWidget::item {color:rgb(235,235,235);}";
const char* const kSearchStyleDark =
    "QLineEdit { background-color: rgb(35, 35, 35); color: white; border: 1px solid rgb(90, 90, 90); "
    "border-radius: 3px; }";

// The object name matters beyond debugging: connectSlotsByName at the end of setupUi finds widgets
// by it.
CHmHomeFormClickableLabel* NewClickable(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new CHmHomeFormClickableLabel(text, parent, false);
    label->setObjectName(name);
    return label;
}

QLabel* NewHeading(const QString& text, QWidget* parent, const char* name)
{
    // Headings show library page names too: plain text.
    auto* label = new QLabel(parent);
    HM_SetPlainText(label, text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    // The light colour is only a start value; ApplyColorTheme sets the style again when the panel
    // is constructed.
    label->setStyleSheet(kHeadingStyle);
    return label;
}

QToolButton* NewRollup(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(QIcon(":/icons/rollup-opened.png"));
    return button;
}

// A section heading with its roll-up button beside it.
void AddRolledHeading(QVBoxLayout* column, QLabel* heading, QToolButton* rollup)
{
    auto* row = new QHBoxLayout();
    row->addWidget(heading);
    row->addWidget(rollup);
    // The stretch takes the spare width, so the button stays next to its heading.
    row->addStretch();
    column->addLayout(row);
}

// Library text in lower case without accents, as search compares it.
CHmString SearchKey(const CHmString& text)
{
    // "Café" becomes "cafe". The typed text and the searched texts must both pass through here, or
    // an accent or a capital on one side would prevent a match.
    return text.RemoveDiacritics().LowerCase();
}

CHmString MessageText(int item, const char* english)
{
    return HM_GetLoc()->LocalizeMessage(item, english);
}

CHmString MainMenuText(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], item, english);
}
} // namespace

// ---- The form --------------------------------------------------------------

void Ui_CHmLibraryForm::setupUi(QWidget* form)
{
    form->setObjectName("CHmLibraryForm");
    form->resize(292, 617);
    form->setWindowTitle("Home");
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(4);

    LayoutFloor = new QHBoxLayout();
    LayoutFloor->setObjectName("LayoutFloor");
    LbFloor = NewHeading("Floor", form, "LbFloor");
    BoxFloor = new QWidget(form);
    BoxFloor->setObjectName("BoxFloor");
    auto* floorLayout = new QHBoxLayout(BoxFloor);
    LbFloor1 = NewClickable(" 1 ", BoxFloor, "LbFloor1");
    floorLayout->addWidget(LbFloor1);
    floorLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    LayoutFloor->addWidget(LbFloor);
    LayoutFloor->addWidget(BoxFloor);
    verticalLayout->addLayout(LayoutFloor);

    // The heading and its button are created, stored in their members and laid out in one
    // statement.
    AddRolledHeading(verticalLayout, LbBuild = NewHeading("Build", form, "LbBuild"),
                     BtnBuildRollup = NewRollup(form, "BtnBuildRollup"));

    BoxBuild = new QWidget(form);
    BoxBuild->setObjectName("BoxBuild");
    auto* buildLayout = new QVBoxLayout(BoxBuild);
    buildLayout->setSpacing(3);
    LbNewProject = NewClickable("1. Start New Project", BoxBuild, "LbNewProject");
    LbEditWalls = NewClickable("2. Edit Walls", BoxBuild, "LbEditWalls");
    LbEditRooms = NewClickable("3. Rooms Tuning", BoxBuild, "LbEditRooms");
    buildLayout->addWidget(LbNewProject);
    buildLayout->addWidget(LbEditWalls);
    buildLayout->addWidget(LbEditRooms);
    verticalLayout->addWidget(BoxBuild);

    auto* captionRow = new QHBoxLayout();
    ImgLibObjBackBtn = new CHmClickableLabel("BACK", form);
    ImgLibObjBackBtn->setObjectName("ImgLibObjBackBtn");
    LbLibSelect = NewHeading("Add Object", form, "LbLibSelect");
    BtnObj3D = new QToolButton(form);
    BtnObj3D->setObjectName("BtnObj3D");
    BtnObj3D->setText("3D");
    BtnObj3D->setCheckable(true);
    EdLibSearch = new QLineEdit(form);
    EdLibSearch->setObjectName("EdLibSearch");
    EdLibSearch->setMaximumWidth(80);
    EdLibSearch->setPlaceholderText("Search");
    EdLibSearch->setClearButtonEnabled(true);
    captionRow->addWidget(ImgLibObjBackBtn);
    captionRow->addWidget(LbLibSelect, 1);
    captionRow->addWidget(BtnObj3D);
    captionRow->addWidget(EdLibSearch);
    verticalLayout->addLayout(captionRow);

    BoxAddObject = new QWidget(form);
    BoxAddObject->setObjectName("BoxAddObject");
    auto* addLayout = new QVBoxLayout(BoxAddObject);
    ScrollLibCat = new QScrollArea(BoxAddObject);
    ScrollLibCat->setObjectName("ScrollLibCat");
    ScrollLibCat->setFrameShape(QFrame::NoFrame);
    ScrollLibCat->setWidgetResizable(true);
    ScrollLibCatContents = new QWidget();
    ScrollLibCatContents->setObjectName("ScrollLibCatContents");
    ScrollLibCatContents->setAutoFillBackground(true);
    // LibFillLibNames relies on this layout: the category labels come first, with label k at index
    // k, and the spacer follows the last of them.
    auto* categories = new QVBoxLayout(ScrollLibCatContents);
    categories->setSpacing(2);
    categories->setContentsMargins(0, 0, 0, 0);
    // This first label is reused for the first category, so its text is replaced once categories
    // are listed.
    LbLibCat1 = NewClickable("Basic objects", ScrollLibCatContents, "LbLibCat1");
    categories->addWidget(LbLibCat1);
    categories->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ScrollLibCat->setWidget(ScrollLibCatContents);
    LibView = new CHmDraggableListWidget(BoxAddObject);
    LibView->setObjectName("LibView");
    LibView->setContextMenuPolicy(Qt::CustomContextMenu);
    LibView->setFrameShape(QFrame::NoFrame);
    LibView->setDragEnabled(true);
    LibView->setDragDropMode(QAbstractItemView::DragDrop);
    // LibFillLibView reads this size back as the side of the thumbnails it draws.
    LibView->setIconSize(QSize(56, 56));
    LibView->setMovement(QListView::Free);
    LibView->setResizeMode(QListView::Adjust);
    LibView->setViewMode(QListView::IconMode);
    LibView->setWordWrap(true);
    LbAdditionalLibs = NewClickable("Additional Libraries...", BoxAddObject, "LbAdditionalLibs");
    addLayout->addWidget(ScrollLibCat);
    addLayout->addWidget(LibView, 1);
    addLayout->addWidget(LbAdditionalLibs);
    verticalLayout->addWidget(BoxAddObject, 1);

    AddRolledHeading(verticalLayout, LbEdit = NewHeading("Edit", form, "LbEdit"),
                     BtnEditRollup = NewRollup(form, "BtnEditRollup"));

    BoxEdit = new QWidget(form);
    BoxEdit->setObjectName("BoxEdit");
    BoxEdit->setMinimumHeight(68);
    auto* editGrid = new QGridLayout(BoxEdit);
    LbEditCaption = new QLabel("Change what:", BoxEdit);
    LbEditCaption->setObjectName("LbEditCaption");
    LbEditCaption->setStyleSheet(kHeadingStyle);
    LbEditProperties = NewClickable("Object Properties", BoxEdit, "LbEditProperties");
    ImgEditPicker = new CHmColorPickerLabel(BoxEdit);
    ImgEditPicker->setObjectName("ImgEditPicker");
    ImgEditPicker->setFixedSize(60, 48);
    editGrid->addWidget(LbEditCaption, 0, 0, 1, 2);
    editGrid->addWidget(LbEditProperties, 1, 0);
    editGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    editGrid->addWidget(ImgEditPicker, 0, 2, 2, 1);
    verticalLayout->addWidget(BoxEdit);

    // Must come after the widgets are created and named, since it looks for existing children. It
    // ties on_LibView_itemClicked and on_LbAdditionalLibs_clicked to "LibView" and
    // "LbAdditionalLibs"; the constructor does not connect these two, so renaming either object
    // would cut the click off without a compile error.
    QMetaObject::connectSlotsByName(form);
}

// Deletes the clickable labels from the given position up to the first item that is something
// else, or to the end. With labels A, B, C and a spacer, position 1 removes B and C and leaves A
// and the spacer. The position is not advanced, because each removal moves the next item into it.
void HM_DeleteClickableLabelsFrom(QLayout* layout, int position)
{
    while (QLayoutItem* item = layout->itemAt(position))
    {
        auto* label = qobject_cast<CHmHomeFormClickableLabel*>(item->widget());
        if (!label)
            break;
        layout->takeAt(position);
        // takeAt hands the item to the caller, and a layout item does not own its widget, so both
        // have to be deleted.
        delete item;
        delete label;
    }
}

// ---- Construction and the dock ---------------------------------------------

void CHmLibraryForm::ApplyColorTheme()
{
    // Without the application helper the light theme is used.
    const bool dark = g_pAppHelper && g_pAppHelper->IsGuiDarkMode();
    for (QLabel* heading : {ui->LbFloor, ui->LbBuild, ui->LbLibSelect, ui->LbEdit, ui->LbEditCaption})
        if (heading)
            heading->setStyleSheet(dark ? kHeadingStyleDark : kHeadingStyle);
    ui->LibView->setStyleSheet(dark ? kObjectListStyleDark : kObjectListStyle);
    // An empty style sheet gives the search field its normal look back after the dark theme.
    ui->EdLibSearch->setStyleSheet(dark ? kSearchStyleDark : "");
    for (QToolButton* button : {ui->BtnBuildRollup, ui->BtnEditRollup, ui->BtnObj3D})
        button->setStyleSheet(dark ? kToolButtonStyleDark : kToolButtonStyle);
    // The links and the floor row take their colours when they are styled.
    for (CHmHomeFormClickableLabel* label : findChildren<CHmHomeFormClickableLabel*>())
        label->restyleForTheme();
    UpdateFloorSection();
    update();
}

CHmLibraryForm::CHmLibraryForm(QWidget* parent) : QWidget(parent), ui(new Ui_CHmLibraryForm)
{
    ui->setupUi(this);
    // Only the label made in setupUi is connected here; LibFillLibNames connects the ones it adds
    // to the same slot.
    connect(ui->LbLibCat1, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbLibCateboryClick);
    connect(ui->EdLibSearch, &QLineEdit::textChanged, this, &CHmLibraryForm::EdLibSearchChange);
    connect(ui->ImgLibObjBackBtn, &CHmClickableLabel::clicked, this, &CHmLibraryForm::BtnLibCategoryUpClick);
    connect(ui->BtnObj3D, &QToolButton::clicked, this, &CHmLibraryForm::BtnLib3DClick);
    connect(ui->LibView, &QWidget::customContextMenuRequested, this, &CHmLibraryForm::ShowLibPopupMenu);
    connect(ui->LbFloor1, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbFloor1Click);
    connect(ui->LbNewProject, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbStartProjectClick);
    connect(ui->LbEditWalls, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbEditWallsClick);
    connect(ui->LbEditRooms, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbRoomsTuningClick);
    connect(ui->ImgEditPicker, &CHmClickableLabel::clicked, this, &CHmLibraryForm::ImgEditPickerClick);
    connect(ui->LbEditProperties, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbEditPropClick);
    // The cast gives the list a single element type. The panel watches its four sections and
    // itself through one event filter.
    for (QWidget* watched : {ui->BoxFloor, ui->BoxBuild, ui->BoxAddObject, ui->BoxEdit, static_cast<QWidget*>(this)})
        watched->installEventFilter(this);
    ui->LbLibCat1->m_bArrow = true;
    ui->LbEditProperties->setFont(ui->LbEditCaption->font());
    DrawLibHomeBackBtn();
    // setChecked does not emit clicked, so restoring the stored choice does not run BtnLib3DClick.
    ui->BtnObj3D->setChecked(HM_GetOptions()->bLib3DChecked);
    ui->ScrollLibCat->setStyleSheet("QScrollArea {background-color: transparent;}");
    ui->ScrollLibCatContents->setStyleSheet("background-color: transparent;");
    ApplyColorTheme();
    BuildLibPopupMenu();
    ApplyRollup(true, false);
    ApplyRollup(false, false);
    Localize();
    // The minimum width grows with the screen scale: 375 pixels at a factor of 1.5.
    setMinimumWidth(static_cast<int>(250 * HM_GetLibraryPanelHost()->DpiScaleFactor()));
    LibFillLibView();
    StartCheckingLibDownload();
}

void CHmLibraryForm::StartCheckingLibDownload()
{
    // A check of its own on a copy of the registered libraries; it answers
    // at once with the stored count while the last list is younger than a week.
    auto* check = new CHmLibraryDownloads(nullptr, this);
    // Connected before the check starts, because the answer can come during the call itself. The
    // slot also disposes of the check object.
    connect(check, &CHmLibraryDownloads::updateCheckFinished, this, &CHmLibraryForm::on_DownloadCheckFinished);
    check->DownloadAvailableLibs(true);
}

CHmLibraryForm::~CHmLibraryForm()
{
    delete m_pLibPopupMenu;
    delete ui;
}

CHmLibraryForm* CHmLibraryForm::CreateAndAddToMainWindow()
{
    auto* panel = new CHmLibraryForm(nullptr);
    auto* dock = new QDockWidget();
    dock->setObjectName("LibraryDock");
    // An empty widget as title bar removes the dock's visible title; the window title set below is
    // kept all the same.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(panel);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea);
    dock->setWindowTitle(panel->windowTitle());
    HM_GetLibraryPanelHost()->AddLeftDock(dock);
    return panel;
}

bool CHmLibraryForm::IsVisible() const
{
    // Asks the parent, normally the dock, whose visibility ShowDocker changes. Without a parent
    // the panel counts as hidden.
    return parentWidget() && parentWidget()->isVisible();
}

void CHmLibraryForm::ShowDocker(bool show)
{
    if (parentWidget())
        parentWidget()->setVisible(show);
}

QSize CHmLibraryForm::sizeHint() const
{
    // The width comes from the options, so the dock opens with the stored width; the height is
    // left to the layout.
    return QSize(HM_GetOptions()->nLeftDockWidth, QWidget::sizeHint().height());
}

void CHmLibraryForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    HM_GetLibraryPanelHost()->CheckCommandButton(kShowLibraryCommand, true);
}

void CHmLibraryForm::hideEvent(QHideEvent* event)
{
    // While the program exits, hiding the panel is not reported, so the command's button keeps its
    // state.
    if (!HM_GetCore()->m_bAppExiting)
        HM_GetLibraryPanelHost()->CheckCommandButton(kShowLibraryCommand, false);
    QWidget::hideEvent(event);
}

// ---- Pages -----------------------------------------------------------------

int CHmLibraryForm::UserPageCount() const
{
    // The number of user pages, here u, divides the page numbers. -1 is the home view, 0 to u - 1
    // are the pages of the user library, and from u on come the entries of m_LibraryPages without
    // entry 0.
    return static_cast<int>(HM_GetCore()->m_UserLibrary.m_Pages.size());
}

// Gives null for the home view and for a number past the last page. The pointer leads into a
// vector, so it must not be kept across a change of the pages.
CHmLibraryPage* CHmLibraryForm::LibGetCurrentPage() const
{
    CHmAppCore* core = HM_GetCore();
    const int u = UserPageCount();
    if (m_nCurPage < 0)
        return nullptr;
    if (m_nCurPage < u)
        return &core->m_UserLibrary.m_Pages[m_nCurPage];
    // Entry 0 is skipped: with three user pages, page 3 is entry 1 and page 5 is entry 3.
    const size_t entry = static_cast<size_t>(m_nCurPage - u + 1);
    return entry < core->m_LibraryPages.size() ? &core->m_LibraryPages[entry] : nullptr;
}

// The reverse of LibGetCurrentPage: entry j of m_LibraryPages becomes page u + j - 1. User pages
// are searched first and win when a name occurs twice. The -1 for an unknown name is also the
// number of the home view.
int CHmLibraryForm::PageIndexOfUniqueName(const CHmString& name) const
{
    CHmAppCore* core = HM_GetCore();
    const std::vector<CHmLibraryPage>& user = core->m_UserLibrary.m_Pages;
    for (size_t i = 0; i < user.size(); ++i)
        if (user[i].GetUniqueName() == name)
            return static_cast<int>(i);
    for (size_t j = 1; j < core->m_LibraryPages.size(); ++j)
        if (core->m_LibraryPages[j].GetUniqueName() == name)
            return UserPageCount() + static_cast<int>(j) - 1;
    return -1;
}

// Lists the pages whose parent is the current page, user pages first, and tells whether there are
// any. In the home view the key is empty, so the pages without a parent are listed.
bool CHmLibraryForm::LibFillLibNames()
{
    CHmAppCore* core = HM_GetCore();
    const CHmLibraryPage* current = LibGetCurrentPage();
    const CHmString key = current ? current->GetUniqueName() : CHmString();
    const int u = UserPageCount();
    const int b = static_cast<int>(core->m_LibraryPages.size());
    std::vector<std::pair<QString, int>> listed;
    for (int i = 0; i < u; ++i)
        if (core->m_UserLibrary.m_Pages[i].m_sParentPage == key)
            listed.emplace_back(core->m_UserLibrary.m_Pages[i].GetLocalName(), i);
    for (int j = 1; j < b; ++j)
        if (core->m_LibraryPages[j].m_sParentPage == key)
            listed.emplace_back(core->m_LibraryPages[j].GetLocalName(), u + j - 1);
    // Keeps the page number in range after pages have gone. With u = 3 and b = 5 there are seven
    // pages, 0 to 6, and page 7 becomes 6.
    if (m_nCurPage >= u + b - 1)
        m_nCurPage = u + b - 2;

    auto* layout = qobject_cast<QVBoxLayout*>(ui->ScrollLibCatContents->layout());
    const int count = static_cast<int>(listed.size());
    for (int k = 0; k < count; ++k)
    {
        // Existing labels are refilled in place. Where index k holds the spacer or nothing, a new
        // label is inserted there, which pushes the spacer back.
        QLayoutItem* item = layout->itemAt(k);
        auto* label = item ? qobject_cast<CHmHomeFormClickableLabel*>(item->widget()) : nullptr;
        if (!label)
        {
            label = new CHmHomeFormClickableLabel(ui->ScrollLibCatContents, false);
            label->m_bArrow = true;
            label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            connect(label, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbLibCateboryClick);
            layout->insertWidget(k, label);
        }
        label->setText(listed[k].first);
        // The page number travels with the label; LbLibCateboryClick reads it from the clicked
        // one.
        label->m_nUserValue = listed[k].second;
    }
    // The labels after the last one used go; the spacer stays last.
    if (count > 0)
        HM_DeleteClickableLabelsFrom(layout, count);
    return count > 0;
}

// True for the home view and user pages, since -1 is also below the user page count. On other
// pages the project's unit decides, with unit 1 taken when no project is open.
bool CHmLibraryForm::TwoDecimalCaptions() const
{
    if (m_nCurPage < UserPageCount())
        return true;
    const CHmProject* project = HM_GetCore()->m_pProject;
    const int unit = project ? project->m_nUnit : 1;
    // The range is tested first so that GetUnitCal is not asked for a unit outside the table.
    return unit >= 0 && unit < CHmUnits::kUnitCount && CHmUnits::GetUnitCal(unit) > 10.0;
}

// Rebuilds the browser from m_nCurPage, the search state and the options. Navigation and search
// set those and then call this, so a new way of changing the view should do the same.
void CHmLibraryForm::LibFillLibView()
{
    CHmAppCore* core = HM_GetCore();
    CHmOptions* options = HM_GetOptions();
    const int u = UserPageCount();
    // 1: the page context.
    int userPage = 0;
    // pageId is the bit number looked for in a part's library mask; -1 matches no part.
    int pageId = -1;
    if (m_nCurPage >= 0 && m_nCurPage < u)
    {
        // All user pages share one id, that of entry 0, so the number of the user page is kept as
        // well to tell their parts apart.
        userPage = m_nCurPage;
        pageId = core->m_LibraryPages.empty() ? 0 : core->m_LibraryPages[0].GetID();
    }
    else if (m_nCurPage >= u)
    {
        const size_t entry = static_cast<size_t>(m_nCurPage - u + 1);
        if (entry < core->m_LibraryPages.size())
            pageId = core->m_LibraryPages[entry].GetID();
    }
    // 2: the page's flags.
    const CHmLibraryPage* page = LibGetCurrentPage();
    // Decides whether sizes may be added to captions; the page with id 1 is excluded. Without a
    // page both this and the 3D thumbnails are allowed.
    const bool sizeRule = page ? page->m_bAddDimensions && page->GetID() != 1 : true;
    const bool thumbs3D = page ? !page->m_bHide3DThumbs : true;
    const CHmString pageName = page ? page->GetLocalName() : CHmString();
    options->nLastLibraryPage = m_nCurPage;
    // 4-5: the mode and the caption.
    const bool searching = m_bSearchMode && ui->EdLibSearch->text().length() > 1;
    const bool listShown = searching || m_nCurPage >= 0;
    if (searching)
        ui->LbLibSelect->setText(MessageText(138, "Search"));
    else if (m_nCurPage >= 0)
        ui->LbLibSelect->setText(pageName);
    else
        ui->LbLibSelect->setText(MessageText(137, "Add Object"));
    // 6-8: categories, list and back button.
    const bool hasCategories = searching ? false : LibFillLibNames();
    ui->ScrollLibCat->setVisible(hasCategories);
    // isVisibleTo gives the state the list has within the panel even while the panel itself is
    // hidden. Before the main window is ready both widgets are set in any case.
    if (ui->LibView->isVisibleTo(this) != listShown || !core->m_bMainWndReady)
    {
        ui->LibView->setVisible(listShown);
        ui->ImgLibObjBackBtn->setVisible(listShown);
    }
    // The limit is lifted first and set again only when categories and objects show together. The
    // categories then take just the height they need, plus 4, and the list gets the rest.
    ui->ScrollLibCat->setMaximumHeight(QWIDGETSIZE_MAX);
    if (hasCategories && listShown)
        ui->ScrollLibCat->setMaximumHeight(ui->ScrollLibCatContents->minimumSizeHint().height() + 4);
    // 9: the search field.
    const CHmString searchText = SearchKey(CHmString(ui->EdLibSearch->text()));
    // The home view shows the field at all times, an object list only while it holds text.
    ui->EdLibSearch->setVisible(!listShown || !searchText.IsEmpty());

    if (listShown)
    {
        ui->LibView->clear();
        CHmUserLibrary& library = core->m_UserLibrary;
        std::vector<int> listedIndexes;
        bool any3D = false;
        for (size_t i = 0; i < library.m_Parts.size(); ++i)
        {
            const CHmPart& part = library.m_Parts[i];
            // Unused slots are skipped but still counted by i, so a listed index stays the part's
            // real index in m_Parts.
            if (!part.m_bUsed)
                continue;
            bool listed = false;
            if (searching)
            {
                // The caption is compared without its size; the custom id is searched too, so
                // either one is enough for a match.
                const CHmString caption = SearchKey(core->LibGetPartViewCaption(&part, false, false));
                listed = caption.Contains(searchText) || SearchKey(part.m_sCustomID).Contains(searchText);
            }
            else if (pageId >= 0 && pageId < 32 && (part.m_nLibraryMask & (1u << pageId)))
            {
                // Parts with no real width or height are left off the pages; a search does not
                // apply this test.
                listed = part.m_dWidth >= 1e-7 && part.m_dHeight >= 1e-7;
                // User pages have the same mask bit, so the part must also belong to the user page
                // being shown.
                if (pageId == 0 && part.m_nUserLibID != userPage)
                    listed = false;
                // Id 30 alone does not settle membership: the part's library name must equal the
                // page's name as well.
                if (pageId == 30 && part.m_sLibrary != pageName)
                    listed = false;
            }
            if (!listed)
                continue;
            listedIndexes.push_back(static_cast<int>(i));
            // One part with a 3D picture is enough to offer the 3D button below.
            if ((part.HasCap(14) && part.m_nLib3DImgIdx != -1) || part.m_nType == 22)
                any3D = true;
        }
        const bool precise = TwoDecimalCaptions();
        const int s = ui->LibView->iconSize().width();
        const qreal ratio = ui->LibView->devicePixelRatioF();
        // Both the user's switch and the page must allow 3D thumbnails.
        const bool use3D = options->bLib3DChecked && thumbs3D;
        // The mark of objects that open a page of their own or a table,
        // loaded once a listed object needs it.
        QPixmap marker;
        // Objects alike by id, caption and type are told apart by their sizes.
        using TwinKey = std::tuple<int, std::string, int>;
        std::map<TwinKey, int> twins;
        auto twinKey = [](const CHmPart& part) {
            return TwinKey(part.m_nLibObjID, part.m_sCaption.str(), part.m_nType);
        };
        // Counts the parts that share id, caption and type. If three do, all three show their
        // size; a part that is alone in its group does not. Counting has to finish before the
        // first caption is made, or the first of the group would miss its size.
        if (sizeRule)
            for (int index : listedIndexes)
                ++twins[twinKey(library.m_Parts[index])];
        for (int index : listedIndexes)
        {
            CHmPart& part = library.m_Parts[index];
            const bool withSize = sizeRule && twins[twinKey(part)] > 1;
            m_bSizeInCaption = withSize;
            auto* item = new QListWidgetItem(QString(core->LibGetPartViewCaption(&part, withSize, precise)));
            // The item remembers the part's index, which the click handler and
            // LibLocalizePartCaptions read back.
            item->setData(Qt::UserRole, index);
            item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
            // The image has physical pixels: a side of 56 at a ratio of 1.5 gives 84. With the
            // ratio set on the image, the drawing below still uses coordinates from 0 to 56.
            QImage picture(static_cast<int>(s * ratio), static_cast<int>(s * ratio), QImage::Format_ARGB32);
            picture.setDevicePixelRatio(ratio);
            // A new QImage has undefined contents, so it must be cleared before painting.
            picture.fill(Qt::transparent);
            {
                // The painter lives in a block of its own so that it has ended before the picture
                // is turned into a pixmap.
                QPainter painter(&picture);
                CHmQtDC dc(&painter, true, false);
                core->LibDrawObjectThumb(&dc, &part, use3D, 0, 0, s, s);
                if (part.HasCap(21) || part.HasCap(23))
                {
                    if (marker.isNull())
                        marker = HM_GetLibraryPanelHost()->ScaledPixmap(
                            QStringLiteral(":/icons/svg/ctxProperties.svg"), s / 3, false, false);
                    // The mark fills the lower right corner: with s = 56 it is 18 wide and starts
                    // at 38.
                    painter.drawPixmap(QRect(s - s / 3, s - s / 3, s / 3, s / 3), marker);
                }
            }
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
            ui->LibView->addItem(item);
        }
        ui->BtnObj3D->setVisible(thumbs3D && any3D && core->m_bLib3DPreviewsAvailable);
    }
    else
        ui->BtnObj3D->setVisible(false);
    // Applies the state kept by EnableLibPanel, so a refill does not enable a list that an editor
    // has greyed.
    ui->LibView->setEnabled((m_nEnabledFlags & 0x4) != 0);
}

// ---- Navigation ------------------------------------------------------------

void CHmLibraryForm::LibSelectPage(int page)
{
    m_nCurPage = page;
    // Clearing the field emits textChanged. The flag makes EdLibSearchChange ignore it, so the
    // view is filled once, by the call below.
    m_bIgnoreSearchChange = true;
    m_bSearchMode = false;
    ui->EdLibSearch->setText(QString());
    LibFillLibView();
    m_bIgnoreSearchChange = false;
}

void CHmLibraryForm::LbLibCateboryClick()
{
    auto* label = qobject_cast<CHmHomeFormClickableLabel*>(sender());
    if (!label)
        return;
    LibSelectPage(static_cast<int>(label->m_nUserValue));
    // The keyboard goes back to the plan, so that keys pressed after choosing a category reach it.
    if (QWidget* plan = HM_GetLibraryPanelHost()->PlanWidget())
        plan->setFocus(Qt::OtherFocusReason);
}

// Leaves search mode, clears the field and shows page -1, again with the flag set so that clearing
// causes no second fill.
void CHmLibraryForm::BtnLibHomeClick()
{
    m_bIgnoreSearchChange = true;
    m_bSearchMode = false;
    ui->EdLibSearch->setText(QString());
    m_nCurPage = -1;
    LibFillLibView();
    if (QWidget* plan = HM_GetLibraryPanelHost()->PlanWidget())
        plan->setFocus(Qt::OtherFocusReason);
    m_bIgnoreSearchChange = false;
}

void CHmLibraryForm::LibGoToHomeCategory()
{
    BtnLibHomeClick();
}

void CHmLibraryForm::BtnLibCategoryUpClick()
{
    const CHmLibraryPage* page = LibGetCurrentPage();
    // A search, a page without a parent and a missing page all lead back to the home view.
    if (!page || page->m_sParentPage.IsEmpty() || m_bSearchMode)
    {
        BtnLibHomeClick();
        return;
    }
    // If the parent is not found this gives -1, which is the home view as well.
    m_nCurPage = PageIndexOfUniqueName(page->m_sParentPage);
    LibFillLibView();
    if (QWidget* plan = HM_GetLibraryPanelHost()->PlanWidget())
        plan->setFocus(Qt::OtherFocusReason);
}

void CHmLibraryForm::EdLibSearchChange(const QString& text)
{
    if (m_bIgnoreSearchChange)
        return;
    // The first character typed switches search mode on. Emptying the field does not switch it
    // off, but without text LibFillLibView shows the page or home view again.
    if (!m_bSearchMode && !text.isEmpty())
        m_bSearchMode = true;
    LibFillLibView();
}

void CHmLibraryForm::LibStartSearching()
{
    if (m_bSearchMode)
        return;
    // The mode is set before anything is typed; the view changes to results only once the field
    // holds two characters.
    m_bSearchMode = true;
    LibFillLibView();
    ui->EdLibSearch->setFocus(Qt::OtherFocusReason);
}

void CHmLibraryForm::BtnLib3DClick()
{
    // Kept in the options, from which the constructor sets the button the next time.
    HM_GetOptions()->bLib3DChecked = ui->BtnObj3D->isChecked();
    LibFillLibView();
}

void CHmLibraryForm::LibRebuildOnUserLibChange()
{
    CHmAppCore* core = HM_GetCore();
    if (m_nCurPage >= 0)
    {
        // Page numbers shift when user pages come or go: entry 3 is page 4 with two user pages and
        // page 5 with three. The page is therefore found again by the caption on screen, and page
        // 0 is taken when no page has it.
        const CHmString caption(ui->LbLibSelect->text());
        int found = -1;
        const std::vector<CHmLibraryPage>& user = core->m_UserLibrary.m_Pages;
        for (size_t i = 0; i < user.size() && found < 0; ++i)
            if (user[i].GetLocalName() == caption)
                found = static_cast<int>(i);
        for (size_t j = 1; j < core->m_LibraryPages.size() && found < 0; ++j)
            if (core->m_LibraryPages[j].GetLocalName() == caption)
                found = UserPageCount() + static_cast<int>(j) - 1;
        m_nCurPage = found < 0 ? 0 : found;
    }
    LibFillLibNames();
    LibFillLibView();
}

// Renews the texts of the listed items only; the thumbnails are not drawn again. In the home view
// there is nothing to do.
void CHmLibraryForm::LibLocalizePartCaptions()
{
    if (m_nCurPage < 0)
        return;
    CHmAppCore* core = HM_GetCore();
    const bool precise = TwoDecimalCaptions();
    for (int row = 0; row < ui->LibView->count(); ++row)
    {
        QListWidgetItem* item = ui->LibView->item(row);
        const CHmPart* part = core->m_UserLibrary.SafeGetPart(item->data(Qt::UserRole).toInt());
        item->setText(core->LibGetPartViewCaption(part, m_bSizeInCaption, precise));
    }
}

void CHmLibraryForm::on_LibView_itemClicked(QListWidgetItem* item)
{
    // Choosing by a click is for devices with touch only; elsewhere a click does nothing here.
    if (!item || !g_pAppHelper->IsTouchOnlyDevice())
        return;
    m_nClickedObject = item->data(Qt::UserRole).toInt();
    // The parent is a dialog only while the panel is in the popover. Accepting it returns control
    // to ShowInModalDialog, which then reads m_nClickedObject, so the index must be stored first.
    if (auto* dialog = qobject_cast<QDialog*>(parentWidget()))
        dialog->accept();
}

void CHmLibraryForm::on_LbAdditionalLibs_clicked()
{
    HM_GetLibraryPanelHost()->DoCommand(kAdditionalLibrariesCommand, -1);
}

// ---- The "Add Objects" popover ---------------------------------------------

void CHmLibraryForm::ShowInModalDialog(QWidget* anchor)
{
    // Works only while the panel sits in its dock. A second call while it is in the popover finds
    // a dialog as parent and returns.
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    if (!dock)
        return;
    IHmLibraryPanelHost* host = HM_GetLibraryPanelHost();
    const double f = host->DpiScaleFactor();
    QWidget* window = host->MainWindow();
    auto* dialog = new QDialog(window);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setWindowTitle(MessageText(137, "Add Objects"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the panel to the layout makes it a child of the dialog and takes it out of the dock.
    layout->addWidget(this);
    dialog->setMinimumWidth(static_cast<int>(370 * f));
    dialog->adjustSize();
    if (anchor)
    {
        layout->setContentsMargins(0, static_cast<int>(10 * f), 0, 0);
        dialog->adjustSize();
        QWidget* plan = host->PlanWidget();
        if (plan)
            dialog->resize(dialog->width(), std::max(100, plan->height() - 70));
        if (window)
        {
            const QPoint topLeft = anchor->mapTo(window, QPoint(0, 0));
            const int left = topLeft.x();
            const int right = left + anchor->width() - 1;
            const int bottom = topLeft.y() + anchor->height() - 1;
            // Centres the dialog under the anchor. An anchor at 400 that is 41 wide ends at 440,
            // its middle is 420, and a dialog 370 wide starts at 235.
            dialog->move(window->mapToGlobal(
                QPoint((left + right) / 2 - dialog->frameGeometry().width() / 2, bottom)));
        }
    }
    const int result = host->ShowDialogAsPopover(dialog, anchor);
    // The panel must be back in the dock before the dialog is deleted, or it would be deleted with
    // it as a child.
    layout->removeWidget(this);
    dock->setWidget(this);
    delete dialog;
    // The object is added only once the panel is back in place and the dialog is gone.
    if (result == QDialog::Accepted)
        host->AddObjectFromLibraryWithIdx(m_nClickedObject);
}

// ---- Enable groups ---------------------------------------------------------

void CHmLibraryForm::EnableLibPanel(int flags, bool enable)
{
    // Each bit stands for a group of controls, and one call can switch several groups. Groups
    // whose bit is not given keep their state.
    if (flags & 0x1000)
        setEnabled(enable);
    if (flags & 0x2)
        ui->BtnObj3D->setEnabled(enable && HM_GetCore()->m_bLib3DPreviewsAvailable);
    // The link to more libraries goes with the list of objects it adds to:
    // an editor that greys the list greys the link too.
    if (flags & 0x4)
        for (QWidget* widget : {static_cast<QWidget*>(ui->LibView), static_cast<QWidget*>(ui->LbAdditionalLibs)})
            widget->setEnabled(enable);
    if (flags & 0x1)
        for (QWidget* label : {ui->LbNewProject, ui->LbEditWalls, ui->LbEditRooms})
            label->setEnabled(enable);
    auto enableLabelsOf = [enable](QLayout* layout) {
        // Spacers have no widget; qobject_cast passes the null on, so they are skipped.
        for (int i = 0; layout && i < layout->count(); ++i)
            if (auto* label = qobject_cast<CHmHomeFormClickableLabel*>(layout->itemAt(i)->widget()))
                label->setEnabled(enable);
    };
    if (flags & 0x40)
    {
        ui->LbFloor->setEnabled(enable);
        enableLabelsOf(ui->BoxFloor->layout());
    }
    // Either bit switches the back button and the search field; only 0x8 switches the category
    // labels too.
    if (flags & (0x8 | 0x10))
    {
        ui->ImgLibObjBackBtn->setEnabled(enable);
        ui->EdLibSearch->setEnabled(enable);
        if (flags & 0x8)
            enableLabelsOf(ui->ScrollLibCatContents->layout());
    }
    if ((flags & 0x20) && !enable)
        for (QWidget* widget : {static_cast<QWidget*>(ui->LbEditCaption), static_cast<QWidget*>(ui->LbEditProperties),
                                static_cast<QWidget*>(ui->ImgEditPicker)})
            widget->setEnabled(false);
    // Remembers the state for later refills: disabling 0x4 in 0x7 leaves 0x3, and LibFillLibView
    // then keeps the list disabled.
    m_nEnabledFlags = enable ? (m_nEnabledFlags | flags) : (m_nEnabledFlags & ~flags);
    if ((flags & 0x20) && enable)
    {
        // The Edit section tells shown from hidden by its controls' enabled
        // state, which the editor changed: the editor's end sets both again
        // from the edit target, so the next selection shows its picker.
        const int kind = HM_GetCore()->m_nHomePickerWidget;
        const bool shown = kind != 0;
        // The property link goes with kinds 1 to 3; any other kind except 0 shows the picker
        // without it.
        const bool props = kind == 1 || kind == 2 || kind == 3;
        ui->ImgEditPicker->setEnabled(shown);
        ui->ImgEditPicker->setVisible(shown);
        ui->LbEditCaption->setEnabled(true);
        ui->LbEditCaption->setVisible(shown);
        ui->LbEditProperties->setEnabled(props);
        ui->LbEditProperties->setVisible(props);
        UpdateEditSection(CHmString(), CHmString());
    }
}

// ---- Texts -----------------------------------------------------------------

bool CHmLibraryForm::Localize()
{
    CHmLocalize* loc = HM_GetLoc();
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    const int mainMenu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    setWindowTitle(MessageText(139, "Start Page"));
    // The dock took its title from the panel when it was created, so it has to be given the new
    // one.
    if (parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
    loc->LocalizeDlgItem(messages, 115, ui->LbFloor);
    loc->LocalizeDlgItem(messages, 133, ui->LbBuild);
    loc->LocalizeDlgItem(mainMenu, 77, ui->LbAdditionalLibs);
    // The step numbers are added here because the translated texts come without them.
    ui->LbNewProject->setText("1. " + QString(MessageText(134, "Start New Project")));
    ui->LbEditWalls->setText("2. " + QString(MessageText(135, "Edit Walls")));
    ui->LbEditRooms->setText("3. " + QString(MessageText(136, "Rooms Tuning")));
    loc->LocalizeDlgItem(messages, 137, ui->LbLibSelect);
    ui->EdLibSearch->setPlaceholderText(MessageText(138, "Search"));
    ui->LbEdit->setText(MainMenuText(42, "Edit"));
    DrawLibHomeBackBtn();
    // Only the category names are renewed here; the captions of listed objects are the task of
    // LibLocalizePartCaptions.
    return LibFillLibNames();
}

void CHmLibraryForm::on_DownloadCheckFinished(int nNewLibCount)
{
    if (QObject* from = sender(); from && (from->inherits("CHmLibraryFilesDlg") || from->inherits("CHmLibraryDownloads")))
        from->deleteLater();
    // A negative count leaves the link's text as it is.
    if (nNewLibCount < 0)
        return;
    QString text = MainMenuText(77, "Additional Libraries...");
    // A count of 3 gives "Additional Libraries... (3)"; 0 puts back the plain text and so removes
    // an earlier number.
    if (nNewLibCount > 0)
        text += " (" + QString::number(nNewLibCount) + ")";
    ui->LbAdditionalLibs->setText(text);
}
