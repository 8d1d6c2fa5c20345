/*
 * Shows dialogs to a visitor in two ways. HmForEveryDialog builds dialogs on the stack one after
 * another and calls the visitor directly, so each is gone before the next is built.
 * HmForEveryDialogTheWindowOpens drives a real main window and queues the visitor in
 * CHmModalAnswers, whose timer calls it once the dialog is up in its modal loop. Both work on the
 * one global core and need a project with a current floor, since neither pointer is checked.
 */
#pragma once

// Every dialog of the program built once, for the tests that look at all of
// them (the language files' keys, the first sizes). A new dialog gets a line
// here; the visitor shows it, looks at it and closes it.

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

#include <functional>

#include "app/AppCore.h"
#include "colour/ColorPickerDlg.h"
#include "colour/ColorSwatchDlg.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/SpecialEditorInterface.h"
#include "library/ImportObjectsDlg.h"
#include "library/LibraryFilesDlg.h"
#include "library/NewLibItemDlg.h"
#include "library/UserLibEditDlg.h"
#include "library/UserLibExportDlg.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/TouchMoverDlg.h"
#include "print/PartListExportDlg.h"
#include "print/PrintDlg.h"
#include "project/AboutDlg.h"
#include "project/AutoSaveThumbDlg.h"
#include "project/BkgScanCalibDlg.h"
#include "project/CrashDumpsDlg.h"
#include "project/LanguageDlg.h"
#include "project/MergeProjectDlg.h"
#include "project/MissingFilesDlg.h"
#include "project/NewProjectDlg.h"
#include "project/NewRoomDlg.h"
#include "project/OptionsDlg.h"
#include "project/ProjPropertiesDlg.h"
#include "project/ProjectBrowserDlg.h"
#include "project/RoomMngDlg.h"
#include "project/SideSelectDlg.h"
#include "properties/ObjAdvPropDlg.h"
#include "properties/ObjPropDialog.h"
#include "properties/TextPropDlg.h"
#include "properties/ThumbSelectDlg.h"
#include "properties/TransformDlg.h"
#include "properties/WallEdgeDlg.h"
#include "properties/WallHoleDlg.h"
#include "properties/WallVertexDlg.h"
#include "viewer3d/ExportHtml3DDlg.h"
#include "viewer3d/SkyBoxDlg.h"
#include "viewer3d/TimeAndPosDlg.h"
#include "viewer3d/ViewpointPropDlg.h"
#include "walls/PartTypeNames.h"
#include "support/WaitFor.h"
#include "widgets/CalculatorDlg.h"

using HmDialogVisit = std::function<void(QDialog& dialog, const char* name)>;

// A rectangle on the current floor, for the dialogs that edit an object.
inline CHmPart* HmNewRectangleOnFloor(int type = HM_PT_RECTANGLE)
{
    // Each call adds another part to the floor and nothing here removes it: one pass of
    // HmForEveryDialog leaves three behind, two rectangles and a label. A test that counts used
    // parts has to allow for them.
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, true);
    // Only the used flag, the type and the size are set; position and all other fields stay as
    // GetNewObject left them.
    part->m_bUsed = true;
    part->m_nType = static_cast<int16_t>(type);
    part->m_dWidth = 100.0;
    part->m_dHeight = 60.0;
    return part;
}

// Builds each dialog in turn and hands it to the visitor with a name for
// its pictures.
inline void HmForEveryDialog(const HmDialogVisit& visit)
{
    { CHmOptionsDlg d(nullptr); visit(d, "options_dlg"); }
    { CHmProjPropertiesDlg d(nullptr); visit(d, "project_properties_dlg"); }
    { CHmPrintDlg d(nullptr); visit(d, "print_dlg"); }
    { CHmTransformDlg d(nullptr); visit(d, "transform_dlg"); }
    { CHmRoomMngDlg d(nullptr); visit(d, "room_mng_dlg"); }
    { CHmNewProjectDlg d(nullptr); visit(d, "new_project_dlg"); }
    { CHmNewRoomDlg d(1, nullptr); visit(d, "new_room_dlg"); }
    { CHmMergeProjectDlg d(nullptr); visit(d, "merge_project_dlg"); }
    { CHmExportHtml3DDlg d(nullptr); visit(d, "export_html_3d_dlg"); }
    { CHmPartListExportDlg d(nullptr); visit(d, "part_list_export_dlg"); }
    { CHmWallEdgeDlg d(0, nullptr); visit(d, "wall_edge_dlg"); }
    { CHmWallHoleDlg d(nullptr); visit(d, "wall_hole_dlg"); }
    { CHmWallVertexDlg d(nullptr); visit(d, "wall_vertex_dlg"); }
    { CHmCalculatorDlg d(nullptr); visit(d, "calculator_dlg"); }
    { CHmSkyBoxDlg d(nullptr, HM_GetCore()->m_pProject); visit(d, "sky_box_dlg"); }
    { CHmMissingFilesDlg d(nullptr); visit(d, "missing_files_dlg"); }
    { CHmSideSelectDlg d(nullptr); visit(d, "side_select_dlg"); }
    { CHmBkgScanCalibDlg d(nullptr); visit(d, "bkg_scan_calib_dlg"); }
    { CHmLanguageDlg d(nullptr); visit(d, "language_dlg"); }
    { CHmObjPropDialog d(HmNewRectangleOnFloor(), false, nullptr); visit(d, "object_properties_dlg"); }
    {
        CHmObjAdvPropDlg d(false, HmNewRectangleOnFloor(), false, false, false, false, nullptr);
        visit(d, "object_advanced_properties_dlg");
    }
    { CHmTextPropDlg d(HmNewRectangleOnFloor(HM_PT_LABEL), false, nullptr); visit(d, "label_properties_dlg"); }
    { CHmNewLibItemDlg d(CHmString("Armchair"), nullptr); visit(d, "save_to_library_dlg"); }
    {
        // The dialog is given the address of the request, so the request is declared first and is
        // destroyed after the dialog.
        CHmColorDialogParams request;
        request.m_bShowAppearance = true;
        request.m_bShowTexture = true;
        request.m_bShowTransparency = true;
        CHmColorPickerDlg d(&request, nullptr);
        visit(d, "colour_dlg");
    }
    { CHmAboutDlg d(CHmString("Vellomar"), nullptr); visit(d, "about_dlg"); }
    { CHmCrashDumpsDlg d(true, nullptr); visit(d, "crash_dumps_dlg"); }
    { CHmLibraryFilesDlg d(nullptr); visit(d, "library_files_dlg"); }
    { CHmImportObjectsDlg d(nullptr); visit(d, "import_objects_dlg"); }
    { CHmUserLibEditDlg d(nullptr, nullptr); visit(d, "user_lib_edit_dlg"); }
    { CHmUserLibExportDlg d(&HM_GetCore()->m_UserLibrary, nullptr); visit(d, "user_lib_export_dlg"); }
    { CHmProjectBrowserDlg d(nullptr, [](const CHmString&) { return false; }); visit(d, "project_browser_dlg"); }
    { CHmTouchMoverDlg d(nullptr); visit(d, "touch_mover_dlg"); }
    { CHmAutoSaveThumbDlg d(CHmString(), nullptr); visit(d, "auto_save_thumb_dlg"); }
    { CHmThumbSelectDlg d(nullptr); visit(d, "thumb_select_dlg"); }
    { CHmColorSwatchDlg d(0x808080, nullptr); visit(d, "colour_swatch_dlg"); }
    { CHmTimeAndPosDlg d(CHmGlobalShadow(), true, true, false, nullptr); visit(d, "time_and_pos_dlg"); }
    { CHmTimeAndPosPresetDlg d(nullptr); visit(d, "time_and_pos_preset_dlg"); }
    { CHmViewpointPropDlg d(CHmViewpoint(), nullptr); visit(d, "viewpoint_prop_dlg"); }
}

// The dialogs that open only in the middle of what a person does in the
// window, reached the way the person reaches them, each shown modally to
// the visitor, which closes it. The window is shown at its default size.
inline void HmForEveryDialogTheWindowOpens(CHmWindowUnderTest& window, const HmDialogVisit& visit)
{
    CHmMainWindow* main = window.Window();
    // A window the caller has already shown keeps its size, and its late start is not waited for
    // here.
    if (!main->isVisible())
    {
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
        // Until the late start is done, the timer of CHmWindowUnderTest rejects a language dialog
        // that comes up. Waiting for it keeps that start question from mixing with the dialogs
        // opened below.
        EXPECT_TRUE(HmWaitFor([&] { return main->IsLateStartDone(); }, 10000));
    }
    // Makes an answer for CHmModalAnswers. The visitor is held by reference and the name as a bare
    // pointer, so the answers must not outlive this call and the names are string literals.
    const auto visitModal = [&visit](const char* name) {
        return [&visit, name](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            // A message box is a QDialog too, so the cast alone would let one through. Returning
            // false leaves the answer at the head of the queue; if the box stays up for
            // kUnexpectedMs, the test fails and the box is closed.
            if (!dialog || qobject_cast<QMessageBox*>(modal))
                return false;
            visit(*dialog, name);
            return true;
        };
    };
    {
        // Rooms in the Project, the arrow under the totals, Insert Areas to
        // Project: the question of the areas' precision.
        CHmModalAnswers answers;
        // Three answers are used up in order, so Pending() goes 3, 2, 1, 0: the rooms dialog, the
        // precision dialog on top of it, then the rooms dialog again.
        answers.Custom([](QWidget* modal) {
            auto* arrow = modal->findChild<QToolButton*>("BtnStatisticsMenu");
            if (!arrow || !arrow->menu())
                return false;
            // The first entry is taken unless the loop finds one with the localised text.
            QAction* insert = arrow->menu()->actions().value(0);
            for (QAction* action : arrow->menu()->actions())
                if (action->text() == QString(HM_GetLoc()->LocalizeDlgString(
                                          HM_GetLoc()->m_nSectionIdx[CHmLocalize::eRoomMngDlg], 12,
                                          "Insert Areas to Project")))
                    insert = action;
            // Triggering the action directly would run the next dialog's modal loop inside this
            // answer, which leaves the queue only once it has returned true. The zero timer lets
            // it return first.
            QTimer::singleShot(0, insert, &QAction::trigger);
            return true;
        });
        answers.Custom(visitModal("area_precision_dlg"));
        // The rooms dialog is still open beneath the precision dialog. Poll passes over the window
        // it answered last, so this answer waits until the precision dialog has gone and the rooms
        // dialog is the active one again.
        answers.Custom([](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog)
                dialog->reject();
            return dialog != nullptr;
        });
        // Armed before the command is pressed, because a modal loop begun inside the command would
        // otherwise hold the test with no answer running.
        answers.Arm();
        EXPECT_TRUE(HmPressCommand(main, HmCmd_RoomsInProject));
        // An empty queue means only that the last answer has returned; its dialog may still be
        // closing, so the absence of a modal window is checked as well.
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 10000));
    }
    {
        // A new point of the terrain editor, placed with the Add tool at the
        // default zoom: its Control Point Properties.
        CHmModalAnswers answers;
        answers.Custom(visitModal("terrain_new_point_dlg"));
        answers.Arm();
        QWidget* plan = main->GetPlanWidget();
        EXPECT_TRUE(HmPressCommand(main, HmCmd_TerrainEditor));
        // Checked before the tool is chosen, so that a failure to enter the editor shows here and
        // not only as a dialog that never came.
        EXPECT_TRUE(HM_GetCore()->IsEditorActive(HmEditor_Terrain));
        EXPECT_TRUE(HmPressCommand(main, 51));
        const CHmProject* project = HM_GetCore()->m_pProject;
        // The point is a fraction of the project's size, so it lies inside a plan of any size:
        // 1000 by 800 gives (610, 296).
        HmClickAt(plan, HmPlanPoint(main, project->m_dWidth * 0.61, project->m_dHeight * 0.37));
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 10000));
        // Leaves the editor only after the point's dialog has closed, so the caller does not get
        // the window back in terrain editing.
        HM_GetCore()->ActivateTerrainEditor(false, true);
    }
}
