// The library panel in the main window: it shows the start page with its
// steps and one number per storey, it lists and searches the library (one
// character does not filter, case and accents do not matter), a drop from its
// list places the object where it is dropped as one undo step, its popup menu
// is offered only on the user's own pages, and the window's command and keys
// reach it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QDir>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <set>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "library/LibraryForm.h"
#include "library/NewLibItemDlg.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanelTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "properties/ObjPropDialog.h"
#include "support/FullDiskScope.h"
#include "support/WaitFor.h"
#include "widgets/CustomWidgets.h"

namespace
{

// The panel is tested inside a whole main window that has the sample project open. The
// LibraryPanel fixture starts the window and keeps a pointer to its panel; the tests reach widgets
// by object name through Child(), read the shown objects as library indexes through Listed(), and
// check the effects in the core's project, undo manager and user library. Answers to a modal
// dialog or menu are queued or armed before the call that opens it, because that call returns only
// once it is closed. Where positions on screen matter, the window is shown and events are
// processed first.
template <class T>
T* Child(QWidget* panel, const char* name)
{
    return panel->findChild<T*>(QString::fromLatin1(name));
}

QListWidget* LibView(CHmLibraryForm* panel)
{
    return Child<QListWidget>(panel, "LibView");
}

// The library indexes the object list shows, in order.
std::vector<int> Listed(CHmLibraryForm* panel)
{
    // The value under Qt::UserRole is the index that SafeGetPart() of the user library takes. It
    // is not the row number, as a search or a page shows only some of the objects.
    std::vector<int> indexes;
    QListWidget* list = LibView(panel);
    for (int row = 0; row < list->count(); ++row)
        indexes.push_back(list->item(row)->data(Qt::UserRole).toInt());
    return indexes;
}

// The sample's first object from the library.
CHmPart* FirstLibraryObject(CHmFloor* floor)
{
    // Unused slots stay in m_Parts, so m_bUsed is checked along with the type. The pointer
    // returned leads into m_Parts and holds only while its elements stay in place.
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_nType == HM_PT_LIBRARYOBJECT)
            return &part;
    return nullptr;
}

// Counts the slots in use instead of taking the size of m_Parts, which includes unused ones and
// need not change when an object is removed.
int UsedObjects(CHmFloor* floor)
{
    int count = 0;
    for (const CHmPart& part : floor->m_Parts)
        count += part.m_bUsed ? 1 : 0;
    return count;
}

void SaveArtefact(QWidget* widget, const char* name)
{
    // Saving a pixmap does not create folders, so the path is made first.
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    widget->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name);
}

// The panel belongs to the window, so m_pPanel is valid only as long as m_pWindow keeps that
// window. A test that restarts the window has to fetch the pointer again.
class LibraryPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list stands for a command line: the program name comes first, then the project to
        // open.
        m_pWindow = std::make_unique<CHmWindowUnderTest>(QStringList{"vellomar", HmSampleProjectPath()});
        (*m_pWindow)->resize(1200, 900);
        m_pPanel = (*m_pWindow)->m_pLibraryForm;
        ASSERT_NE(m_pPanel, nullptr);
    }
    void TearDown() override { m_pWindow.reset(); }

    CHmMainWindow* Window() const { return m_pWindow->Window(); }
    static CHmAppCore* Core() { return HM_GetCore(); }
    // Types the text into the search field as the user would.
    void Search(const QString& text) { Child<QLineEdit>(m_pPanel, "EdLibSearch")->setText(text); }

    std::unique_ptr<CHmWindowUnderTest> m_pWindow;
    CHmLibraryForm* m_pPanel = nullptr;
};

TEST_F(LibraryPanel, TheDockedPanelShowsTheStartPageItsStepsAndTheCurrentFloorHighlighted)
{
    auto* dock = qobject_cast<QDockWidget*>(m_pPanel->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(Window()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_EQ(m_pPanel->windowTitle(), "Start Page");
    EXPECT_EQ(dock->windowTitle(), "Start Page");
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbNewProject")->text(), "1. Start New Project");
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbEditWalls")->text(), "2. Edit Walls");
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbEditRooms")->text(), "3. Rooms Tuning");
    // One storey: no floor row.
    EXPECT_TRUE(Child<QWidget>(m_pPanel, "BoxFloor")->isHidden());

    // Adding a floor asks a question in a modal box, so the answer has to be armed before the
    // command runs.
    CHmModalAnswers answers;
    answers.Button(HM_MSG_NO);  // keep the inner walls on the new floor
    answers.Arm();
    Core()->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(73));  // add a floor
    ASSERT_EQ(Core()->m_pProject->GetFloorCount(), 2u);
    // Makes the first floor the current one whichever floor the command left current, since the
    // highlight is expected on " 1 ".
    Core()->GoToFloor(0);
    Window()->show();
    QApplication::processEvents();

    QWidget* box = Child<QWidget>(m_pPanel, "BoxFloor");
    ASSERT_FALSE(box->isHidden());
    QLayout* row = box->layout();
    // The two numbers are followed by at least one more item in the row.
    ASSERT_GE(row->count(), 3);
    auto* first = qobject_cast<QLabel*>(row->itemAt(0)->widget());
    auto* second = qobject_cast<QLabel*>(row->itemAt(1)->widget());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), " 1 ");
    EXPECT_EQ(second->text(), " 2 ");
    EXPECT_TRUE(first->styleSheet().contains("rgb(160, 200, 230)"));
    EXPECT_FALSE(second->styleSheet().contains("rgb(160, 200, 230)"));
    const QImage shot = m_pPanel->grab().toImage();
    // The label's text starts with a blank, so a point two pixels from its left edge shows the
    // background and not the digit. This checks the painted colour, where the style sheet test
    // above checks only the text of the style.
    const QPoint inFirst = first->mapTo(m_pPanel, QPoint(2, first->height() / 2));
    EXPECT_EQ(QColor(shot.pixel(inFirst)), QColor(160, 200, 230));
    SaveArtefact(m_pPanel, "library-panel-start-page.png");
}

TEST_F(LibraryPanel, ADropFromTheListAddsOneObjectAtTheDropPointAsOneUndoStep)
{
    Window()->show();
    QApplication::processEvents();
    Search("sofa");
    QListWidget* list = LibView(m_pPanel);
    ASSERT_GT(list->count(), 0);
    list->setCurrentRow(0);
    CHmFloor* floor = Core()->m_pProject->GetFloor();
    const int before = UsedObjects(floor);
    // Taken right before the drop, so an increase of exactly one shows that placing and selecting
    // the object make a single undo step.
    const int snapshots = Core()->m_pUndoManager->GetCurrentIndex();

    // A free spot of the living room, (300, 130) cm, in view pixels.
    CHmMainRenderArea* view = Window()->GetRenderArea();
    const double zoom = Core()->m_dZoom;
    // A plan position becomes pixels by scaling it and adding the margin and the view's origin. At
    // a zoom of 2, x = 300 cm lies 600 pixels right of the margin.
    const QPointF drop(view->GetViewOrigin().x() + Core()->m_nLeftMarginPix + 300 * zoom,
                       view->GetViewOrigin().y() + Core()->m_nTopMarginPix + 130 * zoom);
    view->DropFromList(list, drop);

    EXPECT_EQ(UsedObjects(floor), before + 1);
    EXPECT_EQ(Core()->m_pUndoManager->GetCurrentIndex(), snapshots + 1);
    ASSERT_EQ(Core()->GetSelCount(), 1);
    const CHmPart* placed = nullptr;
    // The selection count was checked to be 1, so the one selected object in use is the one just
    // dropped.
    for (const CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_bSelected)
            placed = &part;
    ASSERT_NE(placed, nullptr);
    const CHmPart* source = Core()->m_UserLibrary.SafeGetPart(list->item(0)->data(Qt::UserRole).toInt());
    EXPECT_EQ(placed->m_nLibObjID, source->m_nLibObjID);
    // m_dPosX is the left edge, so half the width is added: the object is centred on the drop
    // point. A 70 cm wide one would sit at about 265.
    EXPECT_NEAR(placed->m_dPosX + placed->m_dWidth / 2, 300.0, 3.0);
    EXPECT_NEAR(placed->m_dPosY + placed->m_dHeight / 2, 130.0, 3.0);

    Core()->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(18));  // undo
    // The floor is asked for again, as undo need not keep the old pointer valid.
    EXPECT_EQ(UsedObjects(Core()->m_pProject->GetFloor()), before);
}

TEST_F(LibraryPanel, OneCharacterDoesNotFilterAndCaseAndAccentsDoNotMatter)
{
    // -1 stands for the top category, where no single page is shown and the object list is hidden.
    EXPECT_EQ(m_pPanel->GetCurPage(), -1);
    EXPECT_TRUE(LibView(m_pPanel)->isHidden());
    // Search mode starts with the first character, but the list and the caption change only with
    // the second.
    Search("c");
    EXPECT_TRUE(m_pPanel->IsSearchMode());
    EXPECT_TRUE(LibView(m_pPanel)->isHidden()) << "one character leaves the top category on screen";
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbLibSelect")->text(), "Add Object");

    Search("ch");
    // Serves as the reference: an upper-case form and two forms with an accented first letter must
    // give the same indexes in the same order.
    const std::vector<int> plain = Listed(m_pPanel);
    EXPECT_FALSE(LibView(m_pPanel)->isHidden());
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbLibSelect")->text(), "Search");
    ASSERT_FALSE(plain.empty());
    for (const QString& variant : {QString("CH"), QString::fromUtf8("\xC4\x8C" "h"), QString::fromUtf8("\xC3\x87H")})
    {
        Search(variant);
        EXPECT_EQ(Listed(m_pPanel), plain) << variant.toStdString();
    }
    // Every object found names the text in its caption or its custom id.
    for (int index : plain)
    {
        const CHmPart* part = Core()->m_UserLibrary.SafeGetPart(index);
        const QString caption = QString(Core()->LibGetPartViewCaption(part, false, false)).toLower();
        EXPECT_TRUE(caption.contains("ch") || QString(part->m_sCustomID).toLower().contains("ch"))
            << caption.toStdString();
    }
}

TEST_F(LibraryPanel, ACategoryListsItsObjectsAndSelectingOneLeavesSearchMode)
{
    Search("sofa");
    ASSERT_TRUE(m_pPanel->IsSearchMode());
    // The user's pages are numbered before the built-in ones, so their count is the index of the
    // first built-in page. With two user pages, 0 and 1 are theirs and 2 is built in.
    const int users = static_cast<int>(Core()->m_UserLibrary.m_Pages.size());
    m_pPanel->LibSelectPage(users);  // the first built-in page
    EXPECT_FALSE(m_pPanel->IsSearchMode());
    EXPECT_TRUE(Child<QLineEdit>(m_pPanel, "EdLibSearch")->text().isEmpty());
    const CHmLibraryPage* page = m_pPanel->LibGetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbLibSelect")->text(), QString(page->GetLocalName()));
    const std::vector<int> listed = Listed(m_pPanel);
    ASSERT_FALSE(listed.empty());
    // Membership is one bit per page: a page with ID 3 lists the parts whose mask has the value 8
    // set.
    for (int index : listed)
        EXPECT_TRUE(Core()->m_UserLibrary.SafeGetPart(index)->m_nLibraryMask & (1u << page->GetID()));
    for (int row = 0; row < LibView(m_pPanel)->count(); ++row)
    {
        QListWidgetItem* item = LibView(m_pPanel)->item(row);
        EXPECT_TRUE(item->flags() & Qt::ItemIsDragEnabled);
        EXPECT_FALSE(item->icon().isNull());
    }
    // The back button on a top-level page leads to the top category.
    Q_EMIT m_pPanel->findChild<CHmClickableLabel*>("ImgLibObjBackBtn")->clicked();
    EXPECT_EQ(m_pPanel->GetCurPage(), -1);
    EXPECT_TRUE(LibView(m_pPanel)->isHidden());
}

TEST_F(LibraryPanel, ThePopupMenuIsOfferedOnlyOnTheUsersOwnPagesWithTheShownPageTicked)
{
    QMenu* menu = m_pPanel->GetLibPopupMenu();
    bool shown = false;
    // The watcher is told which menu came up, or null if there was none, so shown also ends up
    // right when nothing opens.
    auto watch = [&shown](QMenu* opened) { shown = opened != nullptr; };

    const int users = static_cast<int>(Core()->m_UserLibrary.m_Pages.size());
    ASSERT_GE(users, 1);
    m_pPanel->LibSelectPage(users);
    HmCloseNextPopup(watch);
    m_pPanel->ShowLibPopupMenu(QPoint());
    // With no menu there is no popup loop in which the watcher could run. Processing events gives
    // it its turn now, before the next one is set for the user page.
    QApplication::processEvents();
    EXPECT_FALSE(shown) << "a built-in page has no popup menu";

    m_pPanel->LibSelectPage(0);
    HmCloseNextPopup(watch);
    m_pPanel->ShowLibPopupMenu(QPoint());
    EXPECT_TRUE(shown);
    const QList<QAction*> pages = m_pPanel->GetTransferMenu()->actions();
    // The transfer menu has one entry per user page, with the page index as its data, so the
    // ticked entry 0 is the page selected above.
    ASSERT_EQ(pages.size(), users);
    EXPECT_TRUE(pages[0]->isChecked());
    EXPECT_EQ(pages[0]->data().toInt(), 0);
    EXPECT_EQ(menu->actions().size(), 12);  // ten entries and two separators
}

TEST_F(LibraryPanel, TheShowLibraryCommandTogglesTheDockAndTheSearchKeyFocusesTheField)
{
    EXPECT_FALSE(HM_IsPendingCommand(62));
    Window()->show();
    QApplication::processEvents();
    // The command toggles, so the dock has to be visible at the start for the first call to hide
    // it.
    ASSERT_TRUE(m_pPanel->IsVisible());
    Window()->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(62), -1);
    EXPECT_FALSE(m_pPanel->IsVisible());
    Window()->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(62), -1);
    EXPECT_TRUE(m_pPanel->IsVisible());

    // The keys go to the plan's scroll area and not to the panel, which shows that the window
    // passes them on.
    QWidget* plan = Window()->GetScrollArea();
    QKeyEvent search(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(plan, &search);
    // Ctrl+F alone turns search mode on, before any text is typed, and F2 then leads back to the
    // top category.
    EXPECT_TRUE(m_pPanel->IsSearchMode());
    QKeyEvent home(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(plan, &home);
    EXPECT_FALSE(m_pPanel->IsSearchMode());
    EXPECT_EQ(m_pPanel->GetCurPage(), -1);
}

TEST_F(LibraryPanel, TheAdditionalLibrariesLabelShowsTheCountOfNewLibraries)
{
    auto* label = Child<QLabel>(m_pPanel, "LbAdditionalLibs");
    EXPECT_EQ(label->text(), "Additional Libraries...") << "before the check ends, spelled as after it";
    // The cases run in order on one panel. The negative count must leave the label alone, so its
    // expected text is the "(3)" set by the case before it.
    const struct
    {
        int count;
        const char* text;
    } cases[] = {{0, "Additional Libraries..."}, {3, "Additional Libraries... (3)"}, {-1, "Additional Libraries... (3)"}};
    for (const auto& c : cases)
    {
        // The slot is called directly, so the test does not depend on a real check coming to an
        // end.
        m_pPanel->on_DownloadCheckFinished(c.count);
        EXPECT_EQ(label->text(), c.text) << c.count;
    }
}

TEST_F(LibraryPanel, AWallAsEditTargetShowsThePickerWithoutTheProperties)
{
    auto* picker = Child<QWidget>(m_pPanel, "ImgEditPicker");
    auto* properties = Child<QWidget>(m_pPanel, "LbEditProperties");
    // UpdateEditSection() reads this value, so it is set before the call: 4 brings the picker up
    // and 0 hides it again. The properties link stays hidden both times, as the second text is
    // empty.
    Core()->m_nHomePickerWidget = 4;
    m_pPanel->UpdateEditSection("Wall", "");
    EXPECT_FALSE(picker->isHidden());
    EXPECT_TRUE(properties->isHidden());
    EXPECT_EQ(Child<QLabel>(m_pPanel, "LbEditCaption")->text(), "Wall");
    Core()->m_nHomePickerWidget = 0;
    m_pPanel->UpdateEditSection("", "");
    EXPECT_TRUE(picker->isHidden());
    EXPECT_TRUE(properties->isHidden());
    EXPECT_TRUE(Child<QWidget>(m_pPanel, "LbEditCaption")->isHidden());
}

TEST_F(LibraryPanel, ClickingARollupTwiceRestoresTheBoxAndTheSetting)
{
    auto* button = Child<QToolButton>(m_pPanel, "BtnBuildRollup");
    QWidget* box = Child<QWidget>(m_pPanel, "BoxBuild");
    // The starting state is recorded and not assumed, because the section may begin open or
    // closed. The second click also leaves the option as the test found it.
    const bool stored = HM_GetOptions()->bHomeHideBuildSection;
    const bool hidden = box->isHidden();
    button->click();
    EXPECT_NE(box->isHidden(), hidden);
    EXPECT_NE(HM_GetOptions()->bHomeHideBuildSection, stored);
    button->click();
    EXPECT_EQ(box->isHidden(), hidden);
    EXPECT_EQ(HM_GetOptions()->bHomeHideBuildSection, stored);
}

TEST_F(LibraryPanel, ThePageLayoutEditorLeavesOnlyTheStepsAndThe3DButtonToSwitch)
{
    Window()->EnableLibraryPanelForEditor(static_cast<EHmEditorCode>(4), true);
    EXPECT_EQ(m_pPanel->GetCurPage(), static_cast<int>(Core()->m_UserLibrary.m_Pages.size()));
    // 0xFFFF & ~3 is 0xFFFC: only the two lowest flags are cleared. Leaving the editor has to
    // bring back the full 0xFFFF.
    EXPECT_EQ(m_pPanel->GetEnabledFlags(), 0xFFFF & ~3);
    EXPECT_FALSE(Child<QWidget>(m_pPanel, "LbNewProject")->isEnabled());
    EXPECT_TRUE(LibView(m_pPanel)->isEnabled());
    Window()->EnableLibraryPanelForEditor(static_cast<EHmEditorCode>(4), false);
    EXPECT_EQ(m_pPanel->GetEnabledFlags(), 0xFFFF);
    EXPECT_TRUE(Child<QWidget>(m_pPanel, "LbNewProject")->isEnabled());
}

TEST_F(LibraryPanel, TheAddObjectsCommandShowsThePanelAsAPopoverAndPutsItBackInItsDock)
{
    Window()->show();
    QApplication::processEvents();
    QDockWidget* dock = qobject_cast<QDockWidget*>(m_pPanel->parentWidget());
    ASSERT_NE(dock, nullptr);
    QString title;
    bool masked = false;
    // Runs inside the popover's own event loop, while the panel's parent is the dialog and not the
    // dock. If no dialog holds the panel, title stays empty and the check below fails.
    QTimer::singleShot(0, [&]() {
        if (auto* dialog = qobject_cast<QDialog*>(m_pPanel->parentWidget()))
        {
            title = dialog->windowTitle();
            masked = !dialog->mask().isEmpty();
            // Closes the popover, without which the command below would not return.
            dialog->reject();
        }
    });
    const int before = UsedObjects(Core()->m_pProject->GetFloor());
    Window()->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(25), -1);
    EXPECT_EQ(title, "Add Objects");
    // It points at the Add Object button where the toolbar shows one.
    EXPECT_EQ(masked, Window()->GetMainToolbar()->ToolButtonForAction(25) != nullptr);
    // The panel has to come back to the very dock it left, and the dock has to know it as its
    // widget again.
    EXPECT_EQ(m_pPanel->parentWidget(), dock);
    EXPECT_EQ(dock->widget(), m_pPanel);
    EXPECT_EQ(UsedObjects(Core()->m_pProject->GetFloor()), before) << "a rejected popover adds nothing";
}

TEST_F(LibraryPanel, SaveToLibraryInTheObjectDialogKeepsTheObjectOnAUserPageTheListShows)
{
    CHmFloor* floor = Core()->m_pProject->GetFloor();
    CHmPart* object = FirstLibraryObject(floor);
    ASSERT_NE(object, nullptr);
    // The save dialog starts on the first page, so the panel must show page 0 for the new object
    // to appear in its list.
    m_pPanel->LibSelectPage(0);
    const size_t before = Listed(m_pPanel).size();
    CHmObjPropDialog dialog(object, false, Window());
    QTimer::singleShot(0, []() {
        auto* save = qobject_cast<CHmNewLibItemDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(save, nullptr);
        save->findChild<QLineEdit*>("EdName")->setText("My sofa");
        save->accept();
    });
    dialog.Ui()->BtnSaveUserLib->click();
    // Nothing selects the page again after the click, so the longer list shows that saving
    // refreshed the panel by itself. The new object is the last one listed.
    const std::vector<int> listed = Listed(m_pPanel);
    ASSERT_EQ(listed.size(), before + 1);
    EXPECT_EQ(Core()->m_UserLibrary.SafeGetPart(listed.back())->m_sCaption, CHmString("My sofa"));
    EXPECT_TRUE(QFile::exists(QString(Core()->m_UserLibrary.GetUserLibraryFile())));
}

// The same on a full disk: the save of the user library fails, and the
// user is told so while the object stays on the page for the next save;
// the file on disk is as it was.
TEST_F(LibraryPanel, SaveToLibraryOnAFullDiskSaysSoAndKeepsTheObjectOnThePage)
{
    CHmFloor* floor = Core()->m_pProject->GetFloor();
    CHmPart* object = nullptr;
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_nType == HM_PT_LIBRARYOBJECT)
        {
            object = &part;
            break;
        }
    ASSERT_NE(object, nullptr);
    const QString file = QString(Core()->m_UserLibrary.GetUserLibraryFile());
    // A complete save comes first, so there is a file with known bytes to compare with after the
    // failed one.
    ASSERT_TRUE(Core()->m_UserLibrary.SaveUserLibrary());
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    // Closed before the next save, and opened again by name later, so that the later reads see
    // what is then on disk.
    stored.close();
    m_pPanel->LibSelectPage(0);
    const size_t listedBefore = Listed(m_pPanel).size();
    CHmObjPropDialog dialog(object, false, Window());
    // Two windows follow each other: the name dialog, which is confirmed, and then the message
    // about the failed save. The answers are given in that order.
    CHmModalAnswers answers;
    HmAnswerModal<CHmNewLibItemDlg>(answers, [](CHmNewLibItemDlg* save) {
        save->findChild<QLineEdit*>("EdName")->setText("Sofa on a full disk");
        save->accept();
    });
    answers.Button(HM_MSG_OK);
    answers.Arm();
    {
        // Half the stored size is too little for a whole save: a file of 2000 bytes would leave
        // room for 1000. The scope covers the click alone, so the later save has its room back.
        CHmFullDiskScope full(before.size() / 2);
        dialog.Ui()->BtnSaveUserLib->click();
    }
    EXPECT_EQ(answers.Pending(), 0u);
    // Entry 0 is the name dialog and entry 1 the message.
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].text.startsWith("The user library could not be saved")) << answers.Seen()[1].text.toStdString();
    const std::vector<int> listed = Listed(m_pPanel);
    ASSERT_EQ(listed.size(), listedBefore + 1);
    EXPECT_EQ(Core()->m_UserLibrary.SafeGetPart(listed.back())->m_sCaption, CHmString("Sofa on a full disk"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Byte for byte the same as before, so a save that breaks off must not have touched the
    // existing file.
    EXPECT_EQ(stored.readAll(), before);
    stored.close();
    // With room again, the next save writes the kept change.
    EXPECT_TRUE(Core()->m_UserLibrary.SaveUserLibrary());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("Sofa on a full disk"));
}

TEST_F(LibraryPanel, ALockedObjectSavedToTheLibraryIsDroppedBackMovableOnTheActiveLayer)
{
    Window()->show();
    QApplication::processEvents();
    CHmFloor* floor = Core()->m_pProject->GetFloor();
    CHmPart* object = FirstLibraryObject(floor);
    ASSERT_NE(object, nullptr);
    // Layer index 2 is used below, which takes at least three layers.
    while (floor->m_Layers.GetLayerCount() < 3)
        floor->m_Layers.AddLayer("");
    // Without a caption the dialog has to offer the name of the object's type. Caption, lock and
    // layer are set before the property dialog is built, so that it starts from them.
    object->m_sCaption.Clear();
    // 3 sets the two lowest bits. The kept copy is checked only for the lowest, which is the
    // position lock.
    object->m_nLocked = 3;
    object->m_nLayer = 2;
    const CHmString libraryName = CHmPart::TypeLocalNameFromID(object->m_nType, object->m_nLibObjID);
    ASSERT_FALSE(libraryName.IsEmpty());

    m_pPanel->LibSelectPage(0);
    CHmObjPropDialog dialog(object, false, Window());
    QString offered;
    QTimer::singleShot(0, [&offered]() {
        auto* save = qobject_cast<CHmNewLibItemDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(save, nullptr);
        offered = save->findChild<QLineEdit*>("EdName")->text();
        ASSERT_TRUE(HmPressDialogOk(save));
    });
    QTest::mouseClick(dialog.Ui()->BtnSaveUserLib, Qt::LeftButton);
    EXPECT_EQ(offered, QString(libraryName.c_str())) << "an object without a caption is offered under its library name";
    // Rejecting the property dialog does not take back what was already saved to the library.
    dialog.reject();
    const std::vector<int> listed = Listed(m_pPanel);
    ASSERT_FALSE(listed.empty());
    const CHmPart* kept = Core()->m_UserLibrary.SafeGetPart(listed.back());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_nLocked & 1, 0) << "the plan's position lock stays with the plan";
    EXPECT_EQ(kept->m_nLayer, 0);

    QListWidget* list = LibView(m_pPanel);
    // The object saved last is the last row, the same one that listed.back() gives.
    list->setCurrentRow(list->count() - 1);
    CHmMainRenderArea* view = Window()->GetRenderArea();
    const double zoom = Core()->m_dZoom;
    const QPointF drop(view->GetViewOrigin().x() + Core()->m_nLeftMarginPix + 300 * zoom,
                       view->GetViewOrigin().y() + Core()->m_nTopMarginPix + 130 * zoom);
    view->DropFromList(list, drop);
    CHmPart* placed = nullptr;
    for (CHmPart& part : Core()->m_pProject->GetFloor()->m_Parts)
        if (part.m_bUsed && part.m_bSelected)
            placed = &part;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_nLayer, floor->m_Layers.GetActiveLayer());

    QWidget* plan = Window()->GetPlanWidget();
    const double startX = placed->m_dPosX;
    // The distance from the first element turns the pointer into the index HmObjectCentre() needs.
    const QPoint from = HmObjectCentre(Window(), static_cast<int>(placed - &floor->m_Parts[0]));
    const QPoint to = from + QPoint(60, 0);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    // The drag goes in six steps of ten pixels, so step 3 lies 30 pixels from the start. The plan
    // thus gets a run of moves and not one jump.
    for (int step = 1; step <= 6; ++step)
    {
        const QPoint at = from + (to - from) * step / 6;
        // A move names no button as its cause but the left one as held down. Without the held
        // button it would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_GT(placed->m_dPosX, startX + 10.0) << "the dropped copy moves with the mouse";
}

TEST_F(LibraryPanel, ChangeTypeOffersTheLibraryPagesWithThumbnailsAndTakesTheObjectChosenThere)
{
    Window()->show();
    QApplication::processEvents();
    const int index = HmAddSelectedBox(Core());
    CHmPart* box = Core()->m_pProject->GetFloor()->SafeGetPart(index);
    CHmObjPropDialog dialog(box, false, Window());
    dialog.show();

    QStringList pages;
    int chosen = -1;
    bool thumbnail = false;
    // The menu runs its own event loop during the click below, so the keyboard steps are queued
    // beforehand. The results go into variables outside the lambda and are checked once the menu
    // has closed.
    QTimer::singleShot(0, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            pages << action->text();
        // Into the first page with the keyboard, down to its first object, and Enter.
        QTest::keyClick(menu, Qt::Key_Down);
        QMenu* level = menu;
        // Goes down one submenu per round until the active entry has none. The limit of four ends
        // the loop even if the menus go on.
        for (int depth = 0; depth < 4 && level->activeAction() && level->activeAction()->menu(); ++depth)
        {
            QTest::keyClick(level, Qt::Key_Right);
            QMenu* next = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(next, nullptr);
            ASSERT_NE(next, level);
            level = next;
            // A submenu may open with no entry active, and the loop needs one to see whether it
            // leads further down.
            if (!level->activeAction())
                QTest::keyClick(level, Qt::Key_Down);
        }
        ASSERT_NE(level->activeAction(), nullptr);
        // The data has to be read before Return, which closes the menus.
        chosen = level->activeAction()->data().toInt();
        thumbnail = !level->activeAction()->icon().isNull();
        QTest::keyClick(level, Qt::Key_Return);
    });
    QTest::mouseClick(dialog.Ui()->BtnChangeType, Qt::LeftButton);

    ASSERT_FALSE(pages.isEmpty());
    EXPECT_LT(pages.size(), 20) << pages.join(", ").toStdString();
    for (const char* raw : {"Shapes3D", "Library"})
        EXPECT_FALSE(pages.contains(QString(raw))) << "a raw library key: " << raw;
    std::set<QString> captions;
    // Starts at 1, so the caption of the first built-in page is not among those allowed. Sub-pages
    // are left out because they belong in submenus.
    for (size_t i = 1; i < Core()->m_LibraryPages.size(); ++i)
        if (Core()->m_LibraryPages[i].m_sParentPage.IsEmpty())
            captions.insert(QString(Core()->m_LibraryPages[i].GetLocalName().c_str()));
    for (const CHmLibraryPage& page : Core()->m_UserLibrary.m_Pages)
        if (page.m_sParentPage.IsEmpty())
            captions.insert(QString(page.GetLocalName().c_str()));
    for (const QString& page : pages)
        EXPECT_TRUE(captions.count(page)) << "not a page of the library: " << page.toStdString();
    const CHmPart* source = Core()->m_UserLibrary.SafeGetPart(chosen);
    ASSERT_NE(source, nullptr) << chosen;
    EXPECT_TRUE(thumbnail) << "each object in the menu shows its thumbnail";
    // The choice first changes only the dialog's temporary part, and the box on the plan takes it
    // over when OK is clicked.
    EXPECT_EQ(dialog.GetTempPart()->m_nType, source->m_nType);
    EXPECT_EQ(dialog.GetTempPart()->m_nLibObjID, source->m_nLibObjID);
    dialog.BtnOKClick();
    EXPECT_EQ(box->m_nLibObjID, source->m_nLibObjID);
}

} // namespace

// A library someone sends names a photo and a text file of the user's from
// an unrelated folder. Placed from the panel and saved as a project archive,
// neither is copied into the project or embedded, the object keeps its other
// looks, and the first save names both files in one message; the next says
// nothing more.
TEST_F(LibraryPanel, AnObjectNamingAPhotoAndATextFileOfTheUsersIsSavedWithoutThemAndTheUserIsToldOnce)
{
    const QString root = QString(m_pWindow->Host().RootPath());
    // The bytes end in plain words that the archive is searched for below.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF a holiday photo";
    const QString photo = root + "home/Pictures/holiday.jpg";
    const QString notes = root + "home/notes/plan.stl";
    for (const auto& [path, bytes] :
         {std::pair{photo, jpeg}, std::pair{notes, std::string("solid notes: call the joiner\n")}})
    {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const QString shared = QString(CHmUtils::GetUserAppDataPath()) + "Shared/";
    QDir().mkpath(shared);
    {
        // The inner block ends the file's life and so writes it out completely before the window
        // is started again.
        QFile file(shared + "sent.vel");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The part names the photo in AppearFill and the text file in WrlProto, both with full
        // paths outside the library's folder. The colour 0x3366AA in the same record is the look
        // that must survive.
        file.write(QString("[LibSetup]\nFileVersion=1110\nLibName=Sent\nPage0=Sent\nUniquePageName0=sent.page\n\n"
                           "[Part1]\nType=Box\nCaption=Sentcupboard\nWidth=80\nHeight=40\nZHeight=120\nUserLibID=0\n"
                           "AppearFill=" +
                           photo +
                           "||0|0|0|0|-1|0|0|0|0|0|0|0x3366AA|0xFFFFFF|0xFFFFFF|0x000000|"
                           "0xEFDEDEDE|0|0|0|\nWrlProto=" +
                           notes + "\n")
                       .toUtf8());
    }
    // The sent library was written after the fixture had started its window, so a new start is
    // needed to load it.
    m_pWindow->Restart({"vellomar", HmSampleProjectPath()});
    // The old panel went away with the old window.
    m_pPanel = (*m_pWindow)->m_pLibraryForm;
    Window()->resize(1200, 900);
    Window()->show();
    // Part of the start runs after the window is up, so the search waits until that is done, for
    // 30 seconds at most.
    ASSERT_TRUE(HmWaitFor([&] { return Window()->IsLateStartDone(); }, 30000));
    Search("Sentcupboard");
    QListWidget* list = LibView(m_pPanel);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    CHmMainRenderArea* view = Window()->GetRenderArea();
    const double zoom = Core()->m_dZoom;
    view->DropFromList(list, QPointF(view->GetViewOrigin().x() + Core()->m_nLeftMarginPix + 300 * zoom,
                                     view->GetViewOrigin().y() + Core()->m_nTopMarginPix + 130 * zoom));
    const CHmPart* placed = nullptr;
    for (const CHmPart& part : Core()->m_pProject->GetFloor()->m_Parts)
        if (part.m_bUsed && part.m_sCaption == CHmString("Sentcupboard"))
            placed = &part;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_AppearFill.m_Material1.m_nColor, 0x3366AAu) << "the object keeps its colour";

    const QString saved = QString(m_pWindow->Host().DocsFolder()) + "flat.vep";
    // Gives the project its path directly, so both saves write to flat.vep.
    Core()->m_sProjectPath = CHmString(saved);
    // Kept outside the loop to gather the messages of both saves: one entry in all means that the
    // second save was silent.
    QStringList told;
    for (int save = 0; save < 2; ++save)
    {
        CHmModalAnswers answers;
        answers.Custom(
            [&told](QWidget* modal)
            {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box)
                    return false;
                told << box->text();
                // Queued, so that the handler has returned before the box closes.
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
                return true;
            });
        answers.Arm();
        ASSERT_TRUE(Window()->DoProjectSave()) << save;
        QApplication::processEvents();
    }
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(photo)) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(notes)) << told[0].toStdString();

    QFile archive(saved);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    // The raw bytes are searched for the photo's words as well as for both file names, so a copy
    // would show up by content or by name.
    const QByteArray bytes = archive.readAll();
    EXPECT_FALSE(bytes.contains("holiday photo"));
    EXPECT_FALSE(bytes.contains("Name=holiday.jpg"));
    EXPECT_FALSE(bytes.contains("Name=plan.stl"));
    // The project's storage folder is checked as well, since a file could be copied there without
    // getting into the archive.
    const QDir storage(QString(Core()->m_pProject->m_sStoragePath));
    EXPECT_FALSE(storage.exists("holiday.jpg"));
    EXPECT_FALSE(storage.exists("plan.stl"));
}
