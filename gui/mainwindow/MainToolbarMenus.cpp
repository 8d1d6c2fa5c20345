// The main toolbar's contents for each interface, the menus of the menu bar,
// the context menus, the touch toolbars and the library object popups, all
// built from command codes through the action registry.

#include "mainwindow/MainToolbar.h"

#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include "app/AppCore.h"
#include "mainwindow/CoreCommands.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "mainwindow/MainWindow.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Gives the titles of submenus, which have no command code. They are not in the registry, so
// LocalizeAllActions does not reach them.
CHmString MainMenuText(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], item, english);
}

// The main toolbar in its fixed order; 0 is a separator, -1 the spacer.
constexpr int kToolbarCodes[] = {15, 16, 17, 0,  1,  2,  3,  5,  7,  18, 19, 20, 0,  39, 40, 41, 42, 43, 44,
                                 51, 56, 57, 58, 59, 60, 0,  52, 61, 0,  21, 22, 23, 25, 29, 35, 26, 133, 27,
                                 28, 14, 0,  30, 32, 33, 0,  62, 63, 67, 45, 47, 48, 49, 50, 53, 54, 37,  36,
                                 70, 55, 0,  68, 69, -1, 38, 71};
} // namespace

// Creates the toolbar's actions once and keeps them in m_ToolbarList in fixed order. Commands are
// not placed on the bar yet; CreateMainToolbarForInterface does that for the interface in use.
CHmMainToolbar::CHmMainToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName("mainToolbar");
    setFloatable(false);
    setMovable(false);
    // The same 25 pixel base and rounding as DpiScaledPixmap uses for size 0, so at a scale of 1.5
    // both give 38.
    const int icon = static_cast<int>(25 * DpiScaleFactor() + 0.5);
    setIconSize(QSize(icon, icon));
    setContextMenuPolicy(Qt::CustomContextMenu);

    for (int code : kToolbarCodes)
    {
        if (code < 0)
        {
            // The expanding widget takes up the free width and pushes commands 38 and 71 to the
            // far end. CheckRedundantSeperators recognizes it by its object name, so the two must
            // agree.
            auto* spacer = new QWidget(this);
            spacer->setObjectName("Spacer");
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            AddToolbarAction(addWidget(spacer));
        }
        else
            AddToolbarAction(AddButton(code));
    }

    // Must follow the loop above: the action for 54 is registered there, and FindAction would give
    // null before.
    m_pImageMenu = new QMenu();
    AddMenuItem(m_pImageMenu, 127, true);
    AddMenuItem(m_pImageMenu, 128, false);
    AddMenuItem(m_pImageMenu, 129, false);
    AddMenuItem(m_pImageMenu, 130, false);
    if (CHmAction* image = FindAction(54))
        image->setMenu(m_pImageMenu);

    // The caption from the other form of the table lookup becomes a custom text, which ApplyTexts
    // prefers. SetCustomText only stores it, so the texts must be applied again.
    if (CHmAction* painter = FindAction(20))
    {
        painter->SetCustomText(hm_commands::Caption(20, true));
        painter->SetActionTexts();
    }
}

// Refills the bar from m_ToolbarList, so it can be called again whenever the interface changes.
// Separators and the spacer go in regardless of the interface, and CheckRedundantSeperators is
// what hides the ones left without commands.
void CHmMainToolbar::CreateMainToolbarForInterface(EHmInterface interfaceVariant)
{
    // Takes the actions off the bar without deleting them; m_ToolbarList still points to them.
    clear();
    const unsigned bits = static_cast<unsigned>(interfaceVariant);
    for (QAction* item : m_ToolbarList)
    {
        if (!item)
            continue;
        // CHmAction has no Q_OBJECT macro, so qobject_cast cannot be used to tell commands from
        // separators and widgets.
        auto* command = dynamic_cast<CHmAction*>(item);
        // Each bit of the interface value must be in the mask: a mask of 5 admits the value 4 (5 &
        // 4 = 4) but not 2 (5 & 2 = 0). An action whose mask was not set has 255.
        if (command && (command->GetInterfaceMask() & bits) != bits)
            continue;
        addAction(item);
    }
}

// Walks the bar from the start and shows a separator only if a visible command came after the
// previous one. With A, separator, hidden B, separator, C, the first separator stays and the
// second goes. It reads the present visibility, so it belongs after changes made by ShowButton or
// a refill of the bar.
void CHmMainToolbar::CheckRedundantSeperators()
{
    bool seen = false;
    QAction* last = nullptr;
    for (QAction* item : actions())
    {
        if (dynamic_cast<CHmAction*>(item))
        {
            if (item->isVisible())
                seen = true;
            continue;
        }
        auto* widgetItem = qobject_cast<QWidgetAction*>(item);
        QWidget* widget = widgetForAction(item);
        // The spacer ends a group just as a separator does. If nothing visible followed the last
        // separator, that one would stand alone before the gap and is hidden.
        if (widgetItem && widget && widget->objectName() == "Spacer")
        {
            if (last && !seen)
                last->setVisible(false);
            seen = false;
            continue;
        }
        // Sets the flag both ways, so a separator hidden by an earlier run comes back once its
        // group has a visible command.
        item->setVisible(seen);
        seen = false;
        last = item;
    }
    if (last && !seen)
        last->setVisible(false);
}

// ---- Menus of the menu bar ----------------------------------------------------

void CHmMainToolbar::CreateProjectMenu(QMenu* menu, QMenu*& importMenu, QMenu*& exportMenu, QMenu*& samplesMenu)
{
    // The entries are the registry's shared actions, so codes 1 and 2 here are the same objects as
    // on the toolbar. The submenus go back through the reference parameters for the caller to
    // keep.
    for (int code : {21, 22, 23, 24, 79})
        AddMenuItem(menu, code, false);
    AddMenuItem(menu, 12, true);
    // The attachment editor has no other way in.
    AddMenuItem(menu, 13, false);
    menu->addSeparator();
    for (int code : {81, 1, 2, 4, 80, 5, 6, 7})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    importMenu = menu->addMenu(MainMenuText(89, "Import"));
    AddMenuItem(importMenu, 82, false);
    exportMenu = menu->addMenu(MainMenuText(24, "Export"));
    for (int code : {83, 84, 85, 86, 87})
        AddMenuItem(exportMenu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 89, false);
    menu->addSeparator();
    for (int code : {8, 9, 10, 11})
        AddMenuItem(menu, code, false);
    // Left empty here; the caller gets the pointer and can fill it.
    samplesMenu = menu->addMenu(HM_GetLoc()->LocalizeMessage(184, "Samples"));
    menu->addSeparator();
    // The role lets Qt move the entry into the application menu on macOS. AddMenuItem creates a
    // missing action, so its result can be used directly.
    AddMenuItem(menu, 126, false)->setMenuRole(QAction::QuitRole);
}

void CHmMainToolbar::CreateEditMenu(QMenu* menu)
{
    AddMenuItem(menu, 18, false);
    AddMenuItem(menu, 19, false);
    menu->addSeparator();
    for (int code : {93, 94, 95})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 96, false);
    AddMenuItem(menu, 97, false);
}

void CHmMainToolbar::CreateViewMenu(QMenu* menu)
{
    for (int code : {31, 32, 33, 30, 34})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 68, false);
    AddMenuItem(menu, 69, false);
    AddMenuItem(menu, 62, true);
    AddMenuItem(menu, 63, true);
    // AddMenuItem sets no icon; table icons come from AddButton. Code 65 is in none of the toolbar
    // lists here, so its picture is set by hand.
    SetIconFromResource(AddMenuItem(menu, 65, true), ":/icons/svg/tbLayers.svg");
    AddMenuItem(menu, 66, true);
    menu->addSeparator();
    for (int code : {109, 108, 110, 111, 112, 113})
        AddMenuItem(menu, code, true);
}

void CHmMainToolbar::CreateObjectsMenu(QMenu* menu, QMenu*& addObjectMenu, QMenu*& alignMenu)
{
    // Handed back empty. AddObjectPopupItems can fill such a menu with the library's pages and
    // parts.
    addObjectMenu = menu->addMenu(MainMenuText(10, "Add object"));
    AddMenuItem(menu, 98, false);
    AddMenuItem(menu, 99, false);
    menu->addSeparator();
    for (int code : {100, 102, 101})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    alignMenu = menu->addMenu(MainMenuText(48, "Align or Distribute"));
    for (int code : {169, 170, 171, 172, 173, 174})
        AddMenuItem(alignMenu, code, false);
    alignMenu->addSeparator();
    AddMenuItem(alignMenu, 175, false);
    AddMenuItem(alignMenu, 176, false);
    alignMenu->addSeparator();
    AddMenuItem(alignMenu, 177, false);
    AddMenuItem(alignMenu, 178, false);
    alignMenu->addSeparator();
    for (int code : {179, 180, 181, 182, 183})
        AddMenuItem(alignMenu, code, false);
    alignMenu->addSeparator();
    AddMenuItem(alignMenu, 168, true);
    AddMenuItem(alignMenu, 167, true);
    alignMenu->addSeparator();
    // The false does not take away the check mark that the View menu's entry for 66 needs: both
    // are one action, and AddMenuItem leaves a set flag alone.
    AddMenuItem(alignMenu, 66, false);
    AddMenuItem(menu, 103, false);
    menu->addSeparator();
    for (int code : {104, 105, 106})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 107, false);
}

void CHmMainToolbar::CreateFloorMenu(QMenu* menu)
{
    for (int code : {73, 74, 75, 76})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 77, false);
    AddMenuItem(menu, 78, false);
}

void CHmMainToolbar::CreateConfigureMenu(QMenu* menu)
{
    // On macOS the role places this entry in the application menu as the preferences item.
    AddMenuItem(menu, 70, false)->setMenuRole(QAction::PreferencesRole);
    menu->addSeparator();
    AddMenuItem(menu, 115, false);
}

void CHmMainToolbar::CreateHelpMenu(QMenu* menu)
{
    AddMenuItem(menu, 116, false);
    AddMenuItem(menu, 120, false);
    menu->addSeparator();
    for (int code : {117, 119, 121, 118})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 125, false)->setMenuRole(QAction::AboutRole);
}

// ---- Context menus ---------------------------------------------------------------

void CHmMainToolbar::CreateObjectContextMenu(QMenu* menu, QMenu*& layerMenu)
{
    for (int code : {137, 145, 151, 152, 142, 131, 150, 158, 159})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    AddMenuItem(menu, 138, true);
    AddMenuItem(menu, 139, true);
    menu->addSeparator();
    AddMenuItem(menu, 132, false);
    AddMenuItem(menu, 133, false);
    menu->addSeparator();
    CHmLocalize* loc = HM_GetLoc();
    layerMenu = menu->addMenu(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPopupMenu], 8, "Place to Layer"));
    // List index 0 makes this entry a different action from the main action of 144, which the
    // touch toolbar uses: their keys are 14500000 and 14499999. Checking one does not check the
    // other.
    AddMenuItem(layerMenu, 144, true, 0);
    // These are the same actions as in the align submenu, so enabling or disabling one of them
    // shows in both places.
    for (int code : {179, 180, 181, 182, 183, 165})
        AddMenuItem(menu, code, false);
    menu->addSeparator();
    for (int code : {154, 153, 155})
        AddMenuItem(menu, code, false);
    // Neither flip command is in a toolbar list here, so no AddButton call gives them an icon.
    SetIconFromResource(AddMenuItem(menu, 156, false), ":/icons/svg/tbFlipV.svg");
    SetIconFromResource(AddMenuItem(menu, 157, false), ":/icons/svg/tbFlipH.svg");
}

void CHmMainToolbar::CreateProjectContextMenu(QMenu* menu)
{
    AddMenuItem(menu, 160, false);
    AddMenuItem(menu, 149, false);
    menu->addSeparator();
    AddMenuItem(menu, 162, false);
    SetIconFromResource(AddMenuItem(menu, 161, false), ":/icons/svg/tbRooms.svg");
    AddMenuItem(menu, 22, false);
    AddMenuItem(menu, 21, false);
}

void CHmMainToolbar::CreateSpecialEdContextMenu(QMenu* menu)
{
    // The variants show no key in this menu, while the registered actions keep theirs and still do
    // the work when a variant is chosen. Being cached, the same variants are used if the menu is
    // built again.
    for (int code : {137, 141, 131})
        menu->addAction(FindAddAction(code)->GetNoShortcutVariant());
    for (int code : {148, 149, 146, 147})
        AddMenuItem(menu, code, false);
}

void CHmMainToolbar::CreateLongPressContextMenu(QMenu* menu)
{
    // Like the special editor's menu, this one takes the variant, so the entry appears without a
    // key.
    menu->addAction(FindAddAction(95)->GetNoShortcutVariant());
}

void CHmMainToolbar::CreateNewObjContextMenu(QMenu* menu)
{
    AddMenuItem(menu, 151, false);
}

// ---- Touch toolbars ----------------------------------------------------------------

void CHmMainToolbar::SetupDefaultTouchUIToolbarStyle(QToolBar* bar)
{
    bar->setFloatable(false);
    bar->setMovable(false);
    const int icon = static_cast<int>(25 * DpiScaleFactor() + 0.5);
    bar->setIconSize(QSize(icon, icon));
    bar->setAutoFillBackground(true);
    // The colours are fixed at the time of the call; after a change of theme the style must be set
    // up again for the bar to follow.
    if (g_pAppHelper->IsGuiDarkMode())
        bar->setStyleSheet("QToolBar { border: 1px solid rgb(20, 20, 20); background-color: rgb(50, 50, 50); } "
                           "QToolButton { padding: 5px; }");
    else
        bar->setStyleSheet("QToolBar { border: 1px solid lightgray; background-color: rgb(250, 250, 250); } "
                           "QToolButton { padding: 5px; }");
}

void CHmMainToolbar::CreateContextToolbar(QToolBar* bar)
{
    SetupDefaultTouchUIToolbarStyle(bar);
    bar->setOrientation(Qt::Vertical);
    // AddButton only prepares these actions, and bar->addAction places them. The list has no 0,
    // because AddButton would put that separator on the main toolbar instead of this bar.
    for (int code : {131, 145, 151, 135, 143, 144, 132, 133, 134, 138, 139, 142, 141, 146, 147, 148, 149, 150, 136, 137})
        bar->addAction(AddButton(code));
    // Without the grab, Qt would not send the bar gesture events for taps.
    bar->grabGesture(Qt::TapGesture);
}

void CHmMainToolbar::CreateContextAlignToolbar(QToolBar* bar)
{
    SetupDefaultTouchUIToolbarStyle(bar);
    bar->setOrientation(Qt::Vertical);
    for (int code : {166, 168, 167, 0, 169, 170, 171, 172, 173, 174, 0, 175, 176, 177, 178, 0, 179, 180, 181, 182, 183})
    {
        // The separator is made on the bar itself, since AddButton(0) adds one to the main
        // toolbar.
        if (code == 0)
            bar->addSeparator();
        else
            bar->addAction(AddButton(code));
    }
    bar->grabGesture(Qt::TapGesture);
}

void CHmMainToolbar::CreateFloorToolbar(QToolBar* bar)
{
    SetupDefaultTouchUIToolbarStyle(bar);
    QAction* floor = AddButton(72);
    bar->addAction(floor);
    // The button exists only once the action is on the bar, so the styling has to come after
    // addAction.
    if (QWidget* button = bar->widgetForAction(floor))
    {
        button->setStyleSheet(CHmHomeFormClickableLabel::defaultStyleSheet(false, true));
        button->setFont(CHmHomeFormClickableLabel::defaultFont(bar));
    }
    auto* segments = new CHmSegmentedControl(bar);
    segments->setObjectName("segmFloor");
    segments->setStyleSheet("QToolButton { padding: 5px; }");
    segments->setFont(CHmHomeFormClickableLabel::defaultFont(bar));
    connect(segments, &CHmSegmentedControl::selectedSegmentChanged, this, &CHmMainToolbar::on_SegmFloorChanged);
    bar->addWidget(segments);
}

void CHmMainToolbar::on_SegmFloorChanged()
{
    // The control is found through sender(), so the slot serves each floor bar that is connected
    // to it, and a direct call does nothing. The segment's index is passed on as the floor, so the
    // segments must stand in the core's floor order.
    if (auto* segments = qobject_cast<CHmSegmentedControl*>(sender()))
        HM_GetCore()->GoToFloor(segments->selectedIndex());
}

// ---- Library objects in popups ---------------------------------------------------

void CHmMainToolbar::AddObjectPopupItems(QMenu* menu, const CHmLibraryPage* page, int pageIndex, bool detailed,
                                         bool connected)
{
    // Fills the menu depth first: submenus for the user library's pages, then for the core's
    // pages, then the parts of the page itself. A null page is the root: it takes the pages
    // without a parent name and adds no parts. The parent names must form a tree, or the recursion
    // would not end.
    CHmAppCore* core = HM_GetCore();
    CHmUserLibrary& library = core->m_UserLibrary;
    const CHmString name = page ? page->GetUniqueName() : CHmString();

    // The submenu is filled before it is judged, so a page whose subpages all turn out empty
    // vanishes as well. A user page is passed with its index in m_Pages; core pages are passed
    // with 0.
    auto addSubMenu = [&](const CHmLibraryPage& sub, int index) {
        QMenu* child = menu->addMenu(sub.GetLocalName());
        AddObjectPopupItems(child, &sub, index, detailed, connected);
        if (child->actions().isEmpty())
        {
            menu->removeAction(child->menuAction());
            delete child;
        }
    };
    for (size_t i = 0; i < library.m_Pages.size(); ++i)
        if (library.m_Pages[i].m_sParentPage == name)
            addSubMenu(library.m_Pages[i], static_cast<int>(i));
    // A copy: filling a submenu may not change the core's page list, but the
    // list is shared with the thumbnail workers.
    const std::vector<CHmLibraryPage> pages = core->m_LibraryPages;
    // Entry 0 of the core's list is left out; pages with ID 0 are matched below through the user
    // library's own page index.
    for (size_t i = 1; i < pages.size(); ++i)
        if (pages[i].m_sParentPage == name)
            addSubMenu(pages[i], 0);
    if (!page)
        return;

    CHmMainWindow* window = CHmMainWindow::GetInstance();
    const double ratio = window ? window->devicePixelRatioF() : 1.0;
    CHmString previous;
    for (size_t i = 0; i < library.m_Parts.size(); ++i)
    {
        CHmPart& part = library.m_Parts[i];
        if (!part.m_bUsed)
            continue;
        const int id = page->GetID();
        // ID 0 needs mask bit 0 and the right user page index; other IDs need their own bit, so ID
        // 5 tests for 32. The range check keeps the shift within the 32 bits of the mask, and an
        // ID outside it takes no part.
        bool take = false;
        if (id == 0)
            take = (part.m_nLibraryMask & 1u) && part.m_nUserLibID == pageIndex;
        else if (id >= 0 && id < 32)
            take = (part.m_nLibraryMask & (1u << id)) &&
                   (id != CHmLibraryPage::kNamedPageId || part.m_sLibrary == CHmString(menu->title()));
        if (!take)
            continue;
        CHmString caption = core->LibGetPartViewCaption(&part, detailed, id == 0);
        // The rotation tells turned copies of a part apart; an unturned part keeps the plain
        // caption.
        if (detailed && part.m_dRotation != 0.0)
            caption = caption + "; " + CHmString(part.m_dRotation) + "\xC2\xB0";
        // Only neighbours among the taken parts are merged: A, A, B, A becomes A, B, A. The
        // detailed form lists each of them.
        if (!detailed && caption == previous)
            continue;
        previous = caption;
        // The list index is the part's position in m_Parts, so the menu must be rebuilt when that
        // list changes. The action belongs to the menu and stays out of the registry.
        CHmAction* item = CreateGenericAction(25, static_cast<int>(i), caption, menu);
        const int side = static_cast<int>(32 * ratio);
        QImage thumb(side, side, QImage::Format_ARGB32);
        thumb.fill(Qt::transparent);
        // Set before painting, so the thumbnail is drawn in 32 by 32 logical units and still fills
        // the image: at a ratio of 1.5 it has 48 pixels a side.
        thumb.setDevicePixelRatio(ratio);
        {
            // The block ends the painter before the image is converted to a pixmap.
            QPainter painter(&thumb);
            CHmQtDC dc(&painter, true, false);
            core->LibDrawObjectThumb(&dc, &part, false, 0, 0, 32, 32);
        }
        item->setIcon(QIcon(QPixmap::fromImage(thumb)));
        // Cuts the link to the main window's handler so that the caller can react to the choice
        // itself. It must come before addAction, because QMenu connects to the action there and
        // would lose its own triggered signal.
        if (!connected)
            item->disconnect();
        menu->addAction(item);
    }
}
