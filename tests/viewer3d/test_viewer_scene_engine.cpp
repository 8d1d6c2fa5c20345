// The tool pane changes the loaded scene in place, by the DEF names the core
// writes. These cases run the viewer against a recording stand-in of the
// engine and hold: which switch nodes get which choice after a load and on a
// change, the halved walls that follow the floor above, a name the scene does
// not have, the ground and sun fields, and what the settings menu sends.

#include "RecordedViewerTest.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

#include "foundation/Options.h"
#include "viewer3d/Viewer3dForm.h"

using ViewerScene = RecordedViewerTest;

TEST_F(ViewerScene, ALoadSendsEveryFloorAndLayerSwitchByName)
{
    CHm3DFloorLayerVis vis = Floors({2, 1});
    // Hides the only layer of the second floor, so one switch must differ from the rest:
    // whichChoice 0 shows a node's first child, -1 shows none.
    vis.m_listFloors[1].listLayers[0].bVisible = false;
    Load(vis);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_00 whichChoice 0"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_LAYER_F00L00 whichChoice 0"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_LAYER_F00L01 whichChoice 0"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_01 whichChoice 0"));
    // Floor and layer numbers in the names count from 0 and have two digits, so floor 1, layer 0
    // is F01L00. Its floor switch above stays at 0, as the two are independent.
    EXPECT_TRUE(engine.Has("SFInt32 HM_LAYER_F01L00 whichChoice -1"));
}

TEST_F(ViewerScene, UncheckingAFloorHidesItsNodeAndDisablesItsLayers)
{
    Load(Floors({2, 2}));
    QTreeWidget* tree = viewer->GetForm()->treeWidget;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // The top floor is listed first.
    QTreeWidgetItem* ground = tree->topLevelItem(1);
    // The item carries its floor's index as data. Its row in the tree cannot serve for that,
    // because the tree runs from the top floor down.
    EXPECT_EQ(ground->data(0, Qt::UserRole).toInt(), 0);
    engine.Clear();
    ground->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_00 whichChoice -1"));
    // Hiding a floor only disables the layer items beneath it; their own flags survive, so showing
    // the floor again can bring back the same layers.
    EXPECT_TRUE(ground->child(0)->isDisabled());
    EXPECT_FALSE(viewer->GetVisibility().m_listFloors[0].bVisible);
    // The layers keep their own flags.
    EXPECT_TRUE(viewer->GetVisibility().m_listFloors[0].listLayers[0].bVisible);

    engine.Clear();
    // Both levels are listed in reverse: the first top-level item is floor 1 and its first child
    // is layer 1, hence F01L01.
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    // Children are listed from the last layer.
    EXPECT_TRUE(engine.Has("SFInt32 HM_LAYER_F01L01 whichChoice -1"));
}

TEST_F(ViewerScene, AOneFloorProjectListsItsFloorWithoutACheckBox)
{
    Load(Floors({2}));
    QTreeWidgetItem* floor = viewer->GetForm()->treeWidget->topLevelItem(0);
    ASSERT_NE(floor, nullptr);
    EXPECT_FALSE(floor->flags() & Qt::ItemIsUserCheckable);
    // The flag alone is not enough. Qt draws a check box as soon as an item has check state data,
    // so that data must be absent as well.
    EXPECT_FALSE(floor->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(floor->child(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(floor->child(0)->data(0, Qt::CheckStateRole).isValid());
}

TEST_F(ViewerScene, HalvedWallsAreFullHeightOnlyBelowAShownFloor)
{
    CHm3DFloorLayerVis vis = Floors({1, 1, 1});
    // Style 2 is the halved one, in which the upper wall group of a floor depends on whether the
    // floor above is shown.
    vis.m_nWallsStyle = 2;
    Load(vis);
    engine.Clear();
    // A layer index of -1 means the whole floor. Hiding floor 1 must also update the walls of
    // floor 0, since floor 0 now has no shown floor above it.
    viewer->OnFloorLayerVisibilityChanged(1, -1, false);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_01 whichChoice -1"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_WALLS_F00H0 whichChoice 0"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_WALLS_F00H1 whichChoice -1"));
    // Floor 1 is hidden itself, but its upper walls still follow floor 2, which is shown; only the
    // floor above counts.
    EXPECT_TRUE(engine.Has("SFInt32 HM_WALLS_F01H1 whichChoice 0"));
    // The top floor's upper walls are hidden in the halved style whatever.
    EXPECT_TRUE(engine.Has("SFInt32 HM_WALLS_F02H1 whichChoice -1"));
}

TEST_F(ViewerScene, TheWallStyleTableCoversEveryStyle)
{
    struct Case
    {
        int style;
        bool nextVisible;
        // Style 0 shows both groups and style 1 hides both. Style 2 keeps the lower group and lets
        // the upper one follow the next floor. An unknown style such as 7 keeps the lower group
        // and hides the upper one, even with the next floor shown.
        int lower, upper;
    } cases[] = {{0, false, 0, 0}, {1, true, -1, -1}, {2, true, 0, 0}, {2, false, 0, -1}, {7, true, 0, -1}};
    for (const Case& c : cases)
    {
        // Neither output can rightly be 9, so one that the function failed to set would show up.
        int lower = 9, upper = 9;
        HM_WallGroupChoices(c.style, c.nextVisible, lower, upper);
        EXPECT_EQ(lower, c.lower) << c.style;
        EXPECT_EQ(upper, c.upper) << c.style;
    }
}

TEST_F(ViewerScene, ChoosingAWallStyleWritesTheOptionAndTheProjectButFillingDoesNot)
{
    HM_GetOptions()->n3DWallsTransp = 0;
    project->m_nWalls3dStyle = 0;
    CHm3DFloorLayerVis vis = Floors({1});
    vis.m_nWallsStyle = 1;
    Load(vis);
    // Filling the combo box from the scene's style leaves both alone.
    EXPECT_EQ(viewer->GetForm()->CbWallsTransp->currentIndex(), 1);
    // The scene came with style 1, yet the option is still 0: filling the combo box must not count
    // as a choice by the user.
    EXPECT_EQ(HM_GetOptions()->n3DWallsTransp, 0);
    engine.Clear();
    viewer->GetForm()->CbWallsTransp->setCurrentIndex(2);
    EXPECT_EQ(HM_GetOptions()->n3DWallsTransp, 2);
    EXPECT_EQ(project->m_nWalls3dStyle, 2);
    // The only floor has none above it, so the halved style hides its upper walls.
    EXPECT_TRUE(engine.Has("SFInt32 HM_WALLS_F00H1 whichChoice -1"));
}

TEST_F(ViewerScene, AFloorTheSceneDoesNotHaveIsStillPassedToTheEngine)
{
    Load(Floors({1}));
    engine.Clear();
    // The node name is built from the numbers given, without checking them against the loaded
    // floors, while the stored set is changed only for a floor and layer it holds.
    viewer->OnFloorLayerVisibilityChanged(9, -1, false);
    viewer->OnFloorLayerVisibilityChanged(0, 7, false);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_09 whichChoice -1"));
    EXPECT_TRUE(engine.Has("SFInt32 HM_LAYER_F00L07 whichChoice -1"));
    // The stored set is unchanged.
    EXPECT_TRUE(viewer->GetVisibility().m_listFloors[0].bVisible);
    EXPECT_TRUE(viewer->GetVisibility().m_listFloors[0].listLayers[0].bVisible);
}

TEST_F(ViewerScene, ARefreshOfTheSameProjectKeepsTheFloorsTheUserHid)
{
    Load(Floors({1, 1}));
    viewer->OnFloorLayerVisibilityChanged(1, -1, false);
    engine.Clear();
    // The second argument marks a reload of the same project. The incoming set has both floors
    // visible, but the flags kept from before the reload win.
    Load(Floors({1, 1}), true);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_01 whichChoice -1"));
    // Another project takes the set the scene was written with.
    engine.Clear();
    Load(Floors({1, 1}), false);
    EXPECT_TRUE(engine.Has("SFInt32 HM_FLOOR_01 whichChoice 0"));
}

TEST_F(ViewerScene, APlainGroundChangesTheBackgroundAndTerrainFieldsInPlace)
{
    Load(Floors({1}));
    // A precondition: the case is about a ground of one plain colour. The texture is cleared below
    // so that the new appearance stays plain too.
    ASSERT_TRUE(CHmTerrain::HasSimpleGroundColor(project, false));
    engine.Clear();
    CHmColorDialogParams params;
    params.m_Appearance = project->m_GroundAppear;
    params.m_Appearance.m_Material1.m_nColor = 0x0000FF;  // red, as 0x00BBGGRR
    params.m_Appearance.m_Material1.m_sTexture.Clear();
    viewer->ColorDialogFinalize(&params);
    // The leading 2 is the number of colours in the field, followed by two RGB triples. Red sits
    // in the low byte of 0x0000FF, so each triple is 1 0 0.
    EXPECT_TRUE(engine.Has("MFVec3f HM_BACKGROUND groundColor 2 1 0 0 1 0 0"));
    EXPECT_TRUE(engine.Has("SFVec3f HM_TERRAIN_MAT emissiveColor 1 0 0"));
    EXPECT_EQ(project->m_GroundAppear.m_Material1.m_nColor, 0x0000FFu);
}

TEST_F(ViewerScene, TheSunMovesOnlyWhileTheProjectHasShadowsOn)
{
    Load(Floors({1}));
    engine.Clear();
    CHmGlobalShadow& shadow = project->m_GlobalShadow;
    shadow.Enabled = false;
    viewer->OnSunShadowTimeOrPosChanged(&shadow);
    // With shadows off not a single call may go out, not even one for the visible sun object.
    EXPECT_TRUE(engine.Calls().empty());

    shadow.Enabled = true;
    shadow.Day = 172;
    // The time is counted in minutes from midnight, so this is noon.
    shadow.Time = 12 * 60;
    shadow.ShowSunObject = true;
    viewer->OnSunShadowTimeOrPosChanged(&shadow);
    // Exactly one call for each field: one change of the sun must not send the same field twice.
    EXPECT_EQ(engine.Calls("SFVec3f HM_THE_SUN projectionLocation").size(), 1u);
    EXPECT_EQ(engine.Calls("SFVec3f HM_THE_SUN direction").size(), 1u);
    EXPECT_EQ(engine.Calls("SFVec3f HM_SUN_OBJ translation").size(), 1u);
    EXPECT_TRUE(engine.Has("SFInt32 HM_SUN_VIS whichChoice 0"));
    shadow.ShowSunObject = false;
    viewer->OnSunShadowTimeOrPosChanged(&shadow);
    EXPECT_TRUE(engine.Has("SFInt32 HM_SUN_VIS whichChoice -1"));
}

TEST_F(ViewerScene, TheSettingsMenuSendsItsEffectsToTheEngine)
{
    engine.Clear();
    QAction* edges = viewer->GetMenuAction(CHm3dViewer::eMenuEdgeEnhance);
    edges->trigger();
    EXPECT_TRUE(engine.Has("SFBool HM_EDGE_ENHANCE_EFFECT enabled 1"));
    // The menu and the pane show the same switch, so triggering the menu entry must also tick the
    // pane's check box. The SSAO box below checks the opposite way, from pane to menu.
    EXPECT_TRUE(viewer->GetForm()->ChkEffectEdgeEnhance->isChecked());
    viewer->MenuFloorLayerSwitchClick();  // the pane's check boxes take clicks when shown
    viewer->GetForm()->ChkEffectSSAO->click();
    // The effect was on before the click, so the click turns it off and 0 is sent.
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 1 0"));
    EXPECT_FALSE(viewer->GetMenuAction(CHm3dViewer::eMenuSoftShadows)->isChecked());
    viewer->GetMenuAction(CHm3dViewer::eMenuOcclusionCulling)->trigger();
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 9 0"));
    viewer->GetMenuAction(CHm3dViewer::eMenuLegacyRendering)->trigger();
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 10 1"));
    EXPECT_TRUE(HM_GetOptions()->b3DUsePhongShaderPipeline);
}

TEST_F(ViewerScene, TheSceneIsExportedThroughTheEngineWithTheFormatByExtension)
{
    viewer->SaveSceneToFile("/tmp/out scene.stl");
    // The ".stl" ending selects format 4, and the space in the path reaches the engine unchanged.
    EXPECT_TRUE(engine.Has("CGE_SaveSceneToFile /tmp/out scene.stl 4"));
}

TEST_F(ViewerScene, TheLogStartsWithTheEngineVersionAndDropsTheChatter)
{
    // Starting up writes the version line to the log and sends the switches; occlusion culling,
    // variable 9, is on by default.
    viewer->Castle3DAfterInitialized();
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 9 1"));
    viewer->AddNewWarning("Triangulator: not convex");
    viewer->AddNewWarning("Texture missing: wood.jpg");
    ASSERT_NE(viewer->GetLogText(), nullptr);
    const QStringList lines = viewer->GetLogText()->toPlainText().split('\n');
    // A dropped message must not leave an empty line behind, so just the version and the texture
    // warning remain.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Castle Engine version: recording 1.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Texture missing: wood.jpg"));
}

TEST_F(ViewerScene, TheDaySliderSetsTheProjectsDayAndItsCalendarDateInAYearWithoutLeapDay)
{
    Load(Floors({1}));
    CHmGlobalShadow& shadow = project->m_GlobalShadow;
    // shadow refers to the project's own object, so switching it here affects what the sliders do
    // next.
    shadow.Enabled = false;
    engine.Clear();
    viewer->GetForm()->SliderDate->setValue(59);
    EXPECT_EQ(shadow.Day, 59);
    // Days count from 0 for 1 January. January's 31 and February's 28 days make 59, so day 59 is 1
    // March; in a leap year it would be 29 February.
    EXPECT_EQ(viewer->GetForm()->EdDate->date(), QDate(2001, 3, 1));
    // Shadows off: the project changes, the scene does not.
    EXPECT_TRUE(engine.Calls().empty());
    shadow.Enabled = true;
    // 8 * 60 + 30 is 510 minutes. With shadows on again, the same kind of slider change now
    // reaches the scene, and just once.
    viewer->GetForm()->SliderTime->setValue(8 * 60 + 30);
    EXPECT_EQ(shadow.Time, 510);
    EXPECT_EQ(viewer->GetForm()->EdTime->time(), QTime(8, 30));
    EXPECT_EQ(engine.Calls("SFVec3f HM_THE_SUN direction").size(), 1u);
}
