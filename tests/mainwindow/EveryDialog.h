#pragma once

// Every dialog of the program built once, for the tests that look at all of
// them (the language files' keys, the first sizes). A new dialog gets a line
// here; the visitor shows it, looks at it and closes it.

#include <QDialog>

#include <functional>

#include "app/AppCore.h"
#include "colour/ColorPickerDlg.h"
#include "colour/ColorSwatchDlg.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "library/ImportObjectsDlg.h"
#include "library/LibraryFilesDlg.h"
#include "library/NewLibItemDlg.h"
#include "library/UserLibEditDlg.h"
#include "library/UserLibExportDlg.h"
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
#include "widgets/CalculatorDlg.h"

using HmDialogVisit = std::function<void(QDialog& dialog, const char* name)>;

// A rectangle on the current floor, for the dialogs that edit an object.
inline CHmPart* HmNewRectangleOnFloor(int type = HM_PT_RECTANGLE)
{
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, true);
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
    { CHmTextPropDlg d(HmNewRectangleOnFloor(HM_PT_LABEL), false, nullptr); visit(d, "label_properties_dlg"); }
    { CHmNewLibItemDlg d(CHmString("Armchair"), nullptr); visit(d, "save_to_library_dlg"); }
    {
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
