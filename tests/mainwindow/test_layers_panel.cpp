// The layers panel shows the floor's layers topmost first, so every row
// number is turned around into a layer index: the cases check that turn in
// both directions (listing, selecting, removing), the opacity menu's checks
// and percentages, the buttons that must not offer an impossible move or
// removal, the one question before objects are removed, that every edit is
// one undo step (the 3D switch among them, which once left the project
// unmodified) and the stored geometry kept on the screen.

#include <QListWidget>
#include <QToolBar>

#include "PanelTestSupport.h"
#include "document/Floor.h"
#include "foundation/Options.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/PanelSupport.h"

namespace
{

// Fixture whose helpers set up the floor's layers directly and then drive the form through its
// list and actions, so a test can compare rows with layer indices. The form isn't told when a test
// writes to the layers itself: call RefillList() before reading rows or action states after such a
// change.
class LayersPanel : public AppCoreTest
{
protected:
    // A floor with layers named as given, bottom first; layer 0 active.
    void MakeLayers(std::initializer_list<const char*> names)
    {
        CHmViewLayers& layers = Floor()->m_Layers;
        layers.Reset();
        bool first = true;
        for (const char* name : names)
        {
            // Reset() leaves one layer in place, so the first name goes to layer 0 and only the
            // later ones are added. Adding all of them would leave an extra layer at the bottom
            // and shift every index the tests expect.
            if (first)
                layers.SetLayerName(0, name);
            else
                layers.AddLayer(name);
            first = false;
        }
        // Set after the loop, so the starting row doesn't depend on what adding a layer does to
        // the active one.
        layers.SetActiveLayer(0);
    }
    // The panel as the user meets it: shown, so its list is filled and live.
    CHmLayersForm& Panel()
    {
        // Built on first use, so call MakeLayers() first to have the list filled from the named
        // layers. Later calls return the same form without refilling it.
        if (!m_pPanel)
        {
            m_pPanel = std::make_unique<CHmLayersForm>();
            m_pPanel->show();
        }
        return *m_pPanel;
    }
    // Reads the item texts as they stand, including the opacity suffix, and doesn't refill the
    // list.
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Panel().GetList()->count(); ++i)
            rows << Panel().GetList()->item(i)->text();
        return rows;
    }
    QAction* Act(CHmLayersForm::EAction which) { return Panel().GetAction(which); }
    // The entry the opacity menu checks when it opens; empty for none.
    QString CheckedOpacityEntry()
    {
        QString checked;
        // Must be set up before the trigger below: the handler reads the menu while it is open,
        // and its result is returned as soon as trigger() comes back.
        HmCloseNextPopup([&checked](QMenu* menu) {
            for (QAction* entry : menu->actions())
                if (entry->isChecked())
                    checked = entry->text();
        });
        Act(CHmLayersForm::ActOpacity)->trigger();
        return checked;
    }
    void ChooseOpacity(const QString& text)
    {
        // Triggers the entry directly, without opening the menu. A text that matches no entry
        // changes nothing.
        for (QAction* entry : Panel().GetOpacityMenu()->actions())
            if (entry->text() == text)
                entry->trigger();
        Panel().RefillList();  // what the window's BuildLayersSubMenu(true) does
    }

    // Null until Panel() is first called. Each test gets its own fixture, so no form carries over.
    std::unique_ptr<CHmLayersForm> m_pPanel;
};

TEST_F(LayersPanel, ListsTheTopmostLayerFirstAndSelectingARowMakesItsLayerActive)
{
    MakeLayers({"A", "B", "C"});
    EXPECT_EQ(Rows(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(Panel().GetList()->currentRow(), 2);  // layer 0 is active

    // With three layers, row r is layer 2 - r: row 1 gives layer 1, row 0 gives layer 2. The list
    // starts on row 2, so both calls really change the row and send the signal.
    Panel().GetList()->setCurrentRow(1);
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 1);
    Panel().GetList()->setCurrentRow(0);
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 2);
}

TEST_F(LayersPanel, UncheckingARowHidesItsLayerAsOneUndoStep)
{
    MakeLayers({"A", "B", "C"});
    Panel().GetList()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Floor()->m_Layers.IsLayerVisible(2));
    // Row 0 is layer 2. Layer 0 is checked too, because it would be the one hidden if the row
    // number were used as the index.
    EXPECT_TRUE(Floor()->m_Layers.IsLayerVisible(0));
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(LayersPanel, ChecksChangedBeforeTheFirstShowOrDuringARefillDoNotReachTheProject)
{
    MakeLayers({"A", "B"});
    // Made directly because Panel() would show it, and this case needs a form that has never been
    // shown.
    CHmLayersForm hidden;
    hidden.RefillList();
    ASSERT_EQ(hidden.GetList()->count(), 2);
    hidden.GetList()->item(0)->setCheckState(Qt::Unchecked);
    hidden.GetList()->setCurrentRow(0);
    // Row 0 is layer 1 here, so a change that got through would hide layer 1 and make it active.
    EXPECT_TRUE(Floor()->m_Layers.IsLayerVisible(1));
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 0);
    EXPECT_FALSE(m_pProject->IsModified());
}

TEST_F(LayersPanel, TheOpacityMenuOffersItsSevenStepsAndChecksTheLayersOpacity)
{
    MakeLayers({"Walls"});
    QStringList entries;
    for (QAction* entry : Panel().GetOpacityMenu()->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({"100%", "80%", "65%", "50%", "30%", "20%", "10%"}));

    // The floor stores transparency and the panel shows opacity: 100 - 35 = 65.
    Floor()->m_Layers.SetLayerTransparency(0, 35);
    Panel().RefillList();
    EXPECT_EQ(Rows(), QStringList({"Walls [65%]"}));
    EXPECT_EQ(CheckedOpacityEntry(), "65%");

    // Transparency 25 is 75% opacity, which isn't among the seven steps, so no entry is checked.
    // There is no refill here: the check follows the floor's value when the menu opens.
    Floor()->m_Layers.SetLayerTransparency(0, 25);
    EXPECT_EQ(CheckedOpacityEntry(), QString());
}

TEST_F(LayersPanel, ChoosingAnOpacitySetsTheTransparencyAsOneUndoStepAndShowsThePercentage)
{
    MakeLayers({"Walls"});
    Panel();
    ChooseOpacity("80%");
    EXPECT_EQ(Floor()->m_Layers.GetLayerTransparency(0), 20);
    EXPECT_EQ(Rows(), QStringList({"Walls [80%]"}));
    EXPECT_TRUE(m_pCore->CanUndo());
    EXPECT_TRUE(m_pProject->IsModified());

    // Full opacity is stored as 0, and the row then drops its suffix altogether.
    ChooseOpacity("100%");
    EXPECT_EQ(Floor()->m_Layers.GetLayerTransparency(0), 0);
    EXPECT_EQ(Rows(), QStringList({"Walls"}));
}

TEST_F(LayersPanel, RemoveIsDisabledWithOneLayerAndTheMovesAtTheEnds)
{
    MakeLayers({"Only"});
    EXPECT_FALSE(Act(CHmLayersForm::ActRemove)->isEnabled());
    EXPECT_TRUE(Act(CHmLayersForm::ActOpacity)->isEnabled());

    MakeLayers({"A", "B", "C"});
    Panel().RefillList();
    EXPECT_TRUE(Act(CHmLayersForm::ActRemove)->isEnabled());
    // Layer 0 is the bottom row: it cannot go further down.
    EXPECT_TRUE(Act(CHmLayersForm::ActMoveUp)->isEnabled());
    EXPECT_FALSE(Act(CHmLayersForm::ActMoveDown)->isEnabled());
    // Row 0 is layer 2, the top one. Selecting it is enough to update the moves, without a refill.
    Panel().GetList()->setCurrentRow(0);
    EXPECT_FALSE(Act(CHmLayersForm::ActMoveUp)->isEnabled());
    EXPECT_TRUE(Act(CHmLayersForm::ActMoveDown)->isEnabled());
}

TEST_F(LayersPanel, RemovingAnEmptyLayerAsksNothing)
{
    MakeLayers({"A", "B", "C"});
    Panel().GetList()->setCurrentRow(1);
    Act(CHmLayersForm::ActRemove)->trigger();
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_EQ(Floor()->m_Layers.GetLayerCount(), 2);
    EXPECT_EQ(Rows(), QStringList({"C", "A"}));
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(LayersPanel, RemovingTheTopLayerWithObjectsAsksOnceAndThenActivatesTheNextOneDown)
{
    MakeLayers({"A", "B", "C"});
    // m_nLayer is a layer index, so 2 puts the part on "C", which is row 0.
    AddPart(10, 10)->m_nLayer = 2;
    Panel().GetList()->setCurrentRow(0);
    // Queued before the trigger, since the question is answered while the action runs.
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Act(CHmLayersForm::ActRemove)->trigger();

    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(Floor()->m_Layers.GetLayerCount(), 2);
    // Index 2 is gone after the removal, so the active layer drops to 1, "B", which is row 0 of
    // the two left.
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 1);
    EXPECT_EQ(Rows(), QStringList({"B", "A"}));
    EXPECT_EQ(Panel().GetList()->currentRow(), 0);
}

TEST_F(LayersPanel, AnsweringNoKeepsTheLayerAndItsObjects)
{
    MakeLayers({"A", "B"});
    AddPart(10, 10)->m_nLayer = 1;
    Panel().GetList()->setCurrentRow(0);
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    Act(CHmLayersForm::ActRemove)->trigger();
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(Floor()->m_Layers.GetLayerCount(), 2);
    // A refused removal leaves no undo step, and neither do adding the part and selecting the row
    // above.
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(LayersPanel, AddingWithAnEmptyNameUsesTheProposedNameAtTheTopChecked)
{
    MakeLayers({"A", "B"});
    Panel();
    QString proposed;
    HmAnswerNextDialog([&proposed](QInputDialog* dialog) {
        proposed = dialog->textValue();
        dialog->setTextValue(QString());
        dialog->accept();
    });
    Act(CHmLayersForm::ActAdd)->trigger();
    // Two layers exist, so the proposed number is 3. The emptied field must fall back to this same
    // name.
    EXPECT_EQ(proposed, "Layer 3");
    ASSERT_EQ(Floor()->m_Layers.GetLayerCount(), 3);
    EXPECT_EQ(QString(Floor()->m_Layers.GetLayerName(2)), "Layer 3");
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 2);
    EXPECT_EQ(Rows(), QStringList({"Layer 3", "B", "A"}));
    EXPECT_EQ(Panel().GetList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Panel().GetList()->currentRow(), 0);
}

TEST_F(LayersPanel, RenamingASemiTransparentLayerProposesItsNameWithoutThePercentage)
{
    MakeLayers({"Walls"});
    Floor()->m_Layers.SetLayerTransparency(0, 35);
    Panel();
    QString proposed;
    HmAnswerNextDialog([&proposed](QInputDialog* dialog) {
        proposed = dialog->textValue();
        dialog->setTextValue("Shell");
        dialog->accept();
    });
    Act(CHmLayersForm::ActRename)->trigger();
    // The row reads "Walls [65%]". Proposing that text would let the suffix become part of the
    // stored name.
    EXPECT_EQ(proposed, "Walls");
    EXPECT_EQ(QString(Floor()->m_Layers.GetLayerName(0)), "Shell");
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(LayersPanel, MovingTheActiveLayerUpKeepsItActiveAsOneUndoStep)
{
    MakeLayers({"A", "B", "C"});
    Panel();
    Act(CHmLayersForm::ActMoveUp)->trigger();
    // "A" trades places with "B", giving B, A, C from the bottom, and the active index follows it
    // from 0 to 1.
    EXPECT_EQ(QString(Floor()->m_Layers.GetLayerName(1)), "A");
    EXPECT_EQ(Floor()->m_Layers.GetActiveLayer(), 1);
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(LayersPanel, TheThreeDSwitchMarksTheProjectModifiedAndIsUndoneLikeAnyEdit)
{
    MakeLayers({"A"});
    ASSERT_TRUE(Floor()->m_Layers.Get3DVisibility());
    EXPECT_TRUE(Act(CHmLayersForm::Act3D)->isChecked());
    ASSERT_FALSE(m_pProject->IsModified());

    Act(CHmLayersForm::Act3D)->trigger();
    EXPECT_FALSE(Floor()->m_Layers.Get3DVisibility());
    EXPECT_FALSE(Act(CHmLayersForm::Act3D)->isChecked());
    EXPECT_TRUE(m_pProject->IsModified());
    ASSERT_TRUE(m_pCore->CanUndo());

    m_pCore->MakeUndo();
    // Read through the core again, not through the fixture's pointer, so the check holds even if
    // undo puts another project object in place.
    EXPECT_TRUE(m_pCore->m_pProject->GetFloor()->m_Layers.Get3DVisibility());
}

TEST_F(LayersPanel, StoredGeometryIsWidenedAndKeptInsideTheScreen)
{
    // A saved 0~3000~50~150~400~ on a 1920-pixel screen: width raised to 174,
    // then moved back so its right edge meets the screen's.
    int x = 3000;
    int y = 50;
    // The right edge would be at 3174, so x becomes 1920 - 174 = 1746. The bottom edge at 50 + 400
    // = 450 fits within 1080, so y stays.
    hm_panels::KeepRectInArea(x, y, 174, 400, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(x, 1746);
    EXPECT_EQ(y, 50);

    // Set before the form is constructed, which is when it is read. After the leading 0 come x, y,
    // width and height.
    HM_GetOptions()->sLayerFormOptions = "0~3000~50~150~400~";
    CHmLayersForm panel;
    EXPECT_EQ(panel.width(), 174);
    EXPECT_EQ(panel.GetStoredHeight(), 400);
    EXPECT_EQ(panel.GetStoredY(), 50);
    EXPECT_LE(panel.GetStoredX() + 174, 3000);  // kept on whatever screen the test has
}

TEST_F(LayersPanel, SavingWritesTheGeometryWithALeadingZeroAndTheDockState)
{
    // Width 200 is above the 174 minimum, so the geometry comes back unchanged although the form
    // is never shown.
    HM_GetOptions()->sLayerFormOptions = "0~20~30~200~300~";
    CHmLayersForm panel;
    panel.SaveOptions();
    EXPECT_EQ(QString(HM_GetOptions()->sLayerFormOptions), "0~20~30~200~300~");
    EXPECT_EQ(HM_GetOptions()->nLayerFormDocked, 1);
}

}  // namespace
