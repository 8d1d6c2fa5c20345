// Changing the loaded scene in place: floors, layers and wall groups are
// switch nodes with known names; the ground and the sun are fields of named
// nodes. A name the scene lacks is passed all the same; the engine ignores it.

#include <QDate>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/TimeAndPosDlg.h"
#include "viewer3d/Viewer3dForm.h"

namespace
{
// A Switch node draws the child whose index whichChoice holds; 0 draws the first child and -1
// draws none.
void SetSwitch(const CHmString& node, bool shown)
{
    CGE_SetNodeFieldValue_SFInt32(node.c_str(), "whichChoice", shown ? 0 : -1);
}

// The day of the year 0 is 1 January of a year without 29 February.
const QDate kDayZero(2001, 1, 1);
} // namespace

// The wall groups of one floor under a wall style: the lower group, and the
// upper one that the halved style shows only below a shown floor.
void HM_WallGroupChoices(int style, bool nextVisible, int& lower, int& upper)
{
    // Both results are whichChoice values. Style 0 shows both groups, 1 hides both, and 2 always
    // shows the lower one and ties the upper one to nextVisible. Any other number shows the lower
    // group alone.
    switch (style)
    {
    case 0:
        lower = 0;
        upper = 0;
        break;
    case 1:
        lower = -1;
        upper = -1;
        break;
    case 2:
        lower = 0;
        upper = nextVisible ? 0 : -1;
        break;
    default:
        lower = 0;
        upper = -1;
        break;
    }
}

// Rebuilds the tree from m_Visibility; the project only supplies the layer names. Both lists run
// backwards, so the last floor of the list stands at the top. The floor and layer numbers stored
// under Qt::UserRole are what on_treeWidget_itemChanged reads back.
void CHm3dViewer::LoadFloorLayerVisFromProject()
{
    Ui_CHm3dViewer& ui = *m_pUi;
    // Filling the tree emits itemChanged, which would otherwise be taken for the user's clicks.
    // The old value is restored at the end, rather than false, so that a call from within another
    // update does not lift that update's guard.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    ui.treeWidget->clear();
    const CHmProject* project = HM_GetCore()->m_Project.get();
    const CHmString floorText = HM_GetLoc()->LocalizeMessage(115, "Floor");
    // A lone floor gets no check box, so it cannot be hidden from the tree.
    const bool single = m_Visibility.m_listFloors.size() == 1;
    for (auto f = m_Visibility.m_listFloors.rbegin(); f != m_Visibility.m_listFloors.rend(); ++f)
    {
        auto* item = new QTreeWidgetItem(ui.treeWidget);
        // Floor numbers start at 0 but are shown from 1.
        item->setText(0, QString(floorText) + QStringLiteral(" %1").arg(f->nFloor + 1));
        if (single)
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        else
        {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, f->bVisible ? Qt::Checked : Qt::Unchecked);
        }
        item->setData(0, Qt::UserRole, f->nFloor);
        // Stays null when the visibility list names a floor the project does not have; its layers
        // then get empty names instead of an index out of range.
        const CHmFloor* floor = nullptr;
        if (project && f->nFloor >= 0 && f->nFloor < static_cast<int>(project->GetFloorCount()))
            floor = project->m_Floors[f->nFloor];
        for (auto l = f->listLayers.rbegin(); l != f->listLayers.rend(); ++l)
        {
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, floor ? QString(floor->m_Layers.GetLocalizedLayerName(l->nLayer)) : QString());
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, l->bVisible ? Qt::Checked : Qt::Unchecked);
            child->setData(0, Qt::UserRole, l->nLayer);
            // Layers of a hidden floor are greyed but keep their ticks, so they come back as they
            // were when the floor is shown again.
            child->setDisabled(!f->bVisible);
        }
    }
    // Expanded before measuring, so that the indented layer rows count towards the column width.
    ui.treeWidget->expandAll();
    ui.treeWidget->resizeColumnToContents(0);
    const int width = ui.treeWidget->columnWidth(0) + 10;
    ui.treeWidget->setMinimumWidth(width);
    ui.treeWidget->resize(width, ui.treeWidget->height());
    // Still under the guard: the combo box's handler would otherwise write the options and the
    // project.
    ui.CbWallsTransp->setCurrentIndex(m_Visibility.m_nWallsStyle);
    m_bUpdating = updating;
}

// Sends the visibility of each listed floor and layer to the scene, where
// OnFloorLayerVisibilityChanged sends a single change. The wall groups are not part of it; they go
// through OnWallsVisibilityChanged.
void CHm3dViewer::ApplyFloorLayerVis()
{
    for (const auto& f : m_Visibility.m_listFloors)
    {
        SetSwitch(SHm3DExportPars::FloorNodeName(f.nFloor), f.bVisible);
        for (const auto& l : f.listLayers)
            SetSwitch(SHm3DExportPars::LayerNodeName(f.nFloor, l.nLayer), l.bVisible);
    }
}

void CHm3dViewer::on_treeWidget_itemChanged(QTreeWidgetItem* item, int)
{
    if (m_bUpdating || !item)
        return;
    // Enabling or disabling the child items below emits itemChanged again; the flag stops that
    // from re-entering.
    m_bUpdating = true;
    const int id = item->data(0, Qt::UserRole).toInt();
    const bool ticked = item->checkState(0) == Qt::Checked;
    int floor = id, layer = -1;
    // An item with a parent is a layer, and its floor number is the parent's. A top-level item is
    // a floor, marked by layer -1.
    if (item->parent())
    {
        floor = item->parent()->data(0, Qt::UserRole).toInt();
        layer = id;
    }
    else
    {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setDisabled(!ticked);
    }
    OnFloorLayerVisibilityChanged(floor, layer, ticked);
    m_bUpdating = false;
}

// Records one change in m_Visibility and then sends it to the scene. A layer of -1 means the floor
// itself. The record must come first, because the halved walls are worked out from the floors'
// bVisible.
void CHm3dViewer::OnFloorLayerVisibilityChanged(int floor, int layer, bool visible)
{
    for (auto& f : m_Visibility.m_listFloors)
    {
        if (f.nFloor != floor)
            continue;
        if (layer == -1)
            f.bVisible = visible;
        else
        {
            for (auto& l : f.listLayers)
                if (l.nLayer == layer)
                {
                    l.bVisible = visible;
                    break;
                }
        }
        break;
    }
    SetSwitch(layer == -1 ? SHm3DExportPars::FloorNodeName(floor) : SHm3DExportPars::LayerNodeName(floor, layer),
              visible);
    // Halved walls depend on the floor above.
    if (layer == -1 && m_Visibility.m_nWallsStyle == 2)
        OnWallsVisibilityChanged(2);
}

void CHm3dViewer::on_CbWallsTransp_currentIndexChanged(int index)
{
    // Qt reports -1 when the combo box has no current entry; that is not a style to store.
    if (m_bUpdating || index < 0)
        return;
    // The choice is kept in the options as well as in the project, which OnWallsVisibilityChanged
    // writes.
    HM_GetOptions()->n3DWallsTransp = index;
    m_bUpdating = true;
    OnWallsVisibilityChanged(index);
    m_bUpdating = false;
}

// Stores the style in m_Visibility and in the open project, then sets the lower and upper wall
// group of each listed floor.
void CHm3dViewer::OnWallsVisibilityChanged(int style)
{
    m_Visibility.m_nWallsStyle = style;
    if (CHmProject* project = HM_GetCore()->m_Project.get())
        project->m_nWalls3dStyle = style;
    const auto& floors = m_Visibility.m_listFloors;
    for (size_t i = 0; i < floors.size(); ++i)
    {
        // The floor above is the next list entry, and the last floor has none. With style 2 and
        // three floors of which the middle one is hidden, the first floor loses its upper walls,
        // the middle one has its upper group on, and the last loses its own.
        const bool nextVisible = i + 1 < floors.size() && floors[i + 1].bVisible;
        int lower = 0, upper = 0;
        HM_WallGroupChoices(style, nextVisible, lower, upper);
        CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::WallNodeName(floors[i].nFloor, false).c_str(), "whichChoice",
                                      lower);
        CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::WallNodeName(floors[i].nFloor, true).c_str(), "whichChoice",
                                      upper);
    }
}

// ---- Ground ----

void CHm3dViewer::BtnColorClick()
{
    // sender() is set only while a signal is being delivered, so a direct call ends here.
    auto* label = qobject_cast<CHmColorPickerLabel*>(sender());
    if (!label)
        return;
    CHmProject* project = HM_GetCore()->m_Project.get();
    CHmColorDialogParams params;
    params.m_nColor = label->GetColor();
    // The chosen colour comes back to this viewer through ColorDialogFinalize.
    params.m_pDelegate = this;
    if (label != m_pUi->ImgGroundColor || !project || !g_pAppHelper)
        return;
    params.m_sTitle = m_pUi->LbGroundColor->text();
    // The picker opens at the ground's own colour, whatever the swatch last held.
    params.m_nColor = project->m_GroundAppear.m_Material1.m_nColor;
    // The whole appearance goes along, not just the colour, and ColorDialogFinalize takes the
    // whole of it back.
    params.m_Appearance = project->m_GroundAppear;
    params.m_bShowAppearance = true;
    params.m_nFlags = 1;
    g_pAppHelper->ColorSelectDlg(&params);
}

void CHm3dViewer::ColorDialogFinalize(CHmColorDialogParams* params)
{
    if (!params)
        return;
    CHmColorPickerLabel* label = m_pUi->ImgGroundColor;
    label->SetColor(params->m_nColor);
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core->m_Project.get();
    if (project)
    {
        // Comes before the assignment, so that the state it catches still has the old ground.
        core->CatchUndoRoom(true);
        project->m_GroundAppear = params->m_Appearance;
        // A plainly coloured ground is recoloured in the loaded scene by setting two fields. When
        // either test fails, the scene is reloaded instead.
        if (CHmTerrain::HasSimpleGroundColor(project, m_bShadowsAtLoad) && m_bSimpleGround)
        {
            float rgb[3] = {};
            GMSplitColor(project->m_GroundAppear.m_Material1.m_nColor, rgb[0], rgb[1], rgb[2]);
            // The background takes a list of ground colours from straight down towards the
            // horizon; the same colour twice gives an even ground without a gradient.
            const float both[6] = {rgb[0], rgb[1], rgb[2], rgb[0], rgb[1], rgb[2]};
            CGE_SetNodeFieldValue_MFVec3f(SHm3DExportPars::BackgroundNodeName().c_str(), "groundColor", both, 2);
            // An emissive colour does not depend on the lights of the scene.
            CGE_SetNodeFieldValue_SFVec3f(SHm3DExportPars::TerrainMaterialNodeName().c_str(), "emissiveColor",
                                          rgb[0], rgb[1], rgb[2]);
        }
        else
            BtnReloadClick();
    }
    // Redraws the swatch in both cases, and also when no project is open.
    DrawThisFormColorPicker(label);
}

void CHm3dViewer::DrawThisFormColorPicker(CHmColorPickerLabel* label)
{
    CHmProject* project = HM_GetCore()->m_Project.get();
    if (label == m_pUi->ImgGroundColor && project)
    {
        // The ground's swatch is refreshed from the project and drawn with its full appearance;
        // other swatches show just the colour they hold.
        label->SetColor(project->m_GroundAppear.m_Material1.m_nColor);
        GMDrawAppearancePicker(label, project->m_GroundAppear, static_cast<EHmFillStyle>(0), 0xEEFFFFFE);
    }
    else if (label)
        GMDrawColorPicker(label);
}

// ---- Sun ----

void CHm3dViewer::LoadSunShadow(const CHmGlobalShadow* shadow)
{
    if (!shadow)
        return;
    Ui_CHm3dViewer& ui = *m_pUi;
    const bool updating = m_bUpdating;
    // The date and time setters below emit change signals whose handlers would write the values
    // back into the project.
    m_bUpdating = true;
    int day = 0, minutes = 0;
    HM_SunShownDayTime(*shadow, day, minutes);
    const QDate date = HM_SunDate(day);
    // The hour wraps, so 1440 minutes become 00:00 instead of an invalid time; 810 minutes become
    // 13:30.
    const QTime time(minutes / 60 % 24, minutes % 60);
    ui.EdDate->setDate(date);
    ui.EdTime->setTime(time);
    // The slider counts days from 0, while dayOfYear() starts at 1.
    ui.SliderDate->setValue(date.dayOfYear() - 1);
    ui.SliderTime->setValue(time.hour() * 60 + time.minute());
    // These two boxes are handled through clicked, which setChecked does not emit.
    ui.ChkDaylightSaving->setChecked(shadow->DaylightSaving);
    ui.ChkShowSunObject->setChecked(shadow->ShowSunObject);
    m_bUpdating = updating;
}

// Takes the shadow maps out of the loaded scene when it asks for shadows the OpenGL cannot draw,
// and tells the user about it once.
void CHm3dViewer::DrawShadowsTheGlCan()
{
    // The project's choice stays as the user saved it: the same file may open
    // where the shadows can be drawn. Only this scene goes without them.
    m_bShadowsUndrawable = m_bShadowsAtLoad && !CGE_CanDrawShadowMaps();
    // A load without shadows arms the message again. Reloads with shadows still on do not repeat
    // it.
    if (!m_bShadowsAtLoad)
        m_bShadowsUndrawableTold = false;
    if (!m_bShadowsUndrawable)
        return;
    CGE_SetSceneShadowMaps(false);
    HmTrace("3D: the GL cannot draw shadow maps; the scene is drawn without the sun's shadows\n");
    if (m_bShadowsUndrawableTold || !g_pAppHelper)
        return;
    // Set before the message appears, so that another load in the meantime does not queue a second
    // one.
    m_bShadowsUndrawableTold = true;
    // Not from inside the engine's start or scene load, which may run in
    // the host's first paint.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop. With the viewer as the timer's context, the message is
        // dropped if the viewer is destroyed first.
        const CHmLocalize* loc = HM_GetLoc();
        const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
        g_pAppHelper->MsgBox(loc->LocalizeDlgString(explore, 83,
                                                    "The graphics of this computer cannot draw the shadows of the "
                                                    "sun. The 3D view shows the scene without them; the project keeps "
                                                    "its sun shadow setting for a computer that can draw them."),
                             loc->LocalizeDlgString(explore, 28, "Sun shadow"), HM_MB_ICONINFORMATION | HM_MB_OK,
                             this, HmMsgButton_None, HmMsgButton_None);
    });
}

// Moves the sun of the loaded scene without a reload. The shadow passed in may be the project's
// own or a separate copy, and both it and the project's must be enabled, otherwise nothing is
// sent.
void CHm3dViewer::OnSunShadowTimeOrPosChanged(CHmGlobalShadow* shadow)
{
    CHmProject* project = HM_GetCore()->m_Project.get();
    if (!shadow || !project || !shadow->Enabled || !project->m_GlobalShadow.Enabled)
        return;
    CHm3DPoint d;
    project->GetSunDirection(d, shadow);
    // A unit number outside the table falls back to 1, so the lookup below stays in range.
    int unit = project->m_nUnit;
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = 1;
    const double k = HM_GetOptions()->n3DZoom * CHmUnits::dUnitCal[unit] / 10000.0;
    const double w = k * project->GetTotalWidth();
    const double h = k * project->GetTotalHeight();
    // Places the sun ten times the plan's width plus height away from the plan's middle.
    const double l = (w + h) * 10.0;
    // The plan's height axis z becomes the scene's y, and the plan's y becomes the scene's z. With
    // w 8, h 6 and the sun straight overhead, d is (0, 0, 1), l is 140 and the sun stands at (4,
    // 140, 3).
    const float p[3] = {static_cast<float>(d.x * l + w * 0.5), static_cast<float>(d.z * l),
                        static_cast<float>(d.y * l + h * 0.5)};
    const CHmString sun = SHm3DExportPars::SunNodeName();
    CGE_SetNodeFieldValue_SFVec3f(sun.c_str(), "projectionLocation", p[0], p[1], p[2]);
    // d points from the plan to the sun and the light travels the other way, hence the signs; a
    // sun straight overhead shines along (0, -1, 0).
    CGE_SetNodeFieldValue_SFVec3f(sun.c_str(), "direction", static_cast<float>(-d.x), static_cast<float>(-d.z),
                                  static_cast<float>(-d.y));
    CGE_SetNodeFieldValue_SFVec3f(SHm3DExportPars::SunSphereNodeName().c_str(), "translation", p[0], p[1], p[2]);
    CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::SunSwitchNodeName().c_str(), "whichChoice",
                                  shadow->ShowSunObject ? 0 : -1);
    // EditProjectSun passes the project's own shadow, which needs no copy; a separate one is taken
    // over here.
    if (shadow != &project->m_GlobalShadow)
        project->m_GlobalShadow = *shadow;
}

void CHm3dViewer::on_ChkSunShadow_clicked(bool checked)
{
    if (m_bUpdating)
        return;
    CHmProject* project = HM_GetCore()->m_Project.get();
    if (!project)
        return;
    // Turning the shadow on or off goes through a reload, unlike the date and time edits, which
    // change the loaded scene in place.
    project->m_GlobalShadow.Enabled = checked;
    CHmOptions* options = HM_GetOptions();
    // Shadows need the Phong pipeline.
    if (checked && !options->b3DUsePhongShaderPipeline)
        options->b3DUsePhongShaderPipeline = true;
    BtnReloadClick();
}

// The common path of the sun controls: edit changes the project's shadow directly, then the scene
// follows. While the sun shadow is disabled the edit is still stored, and just the scene update is
// skipped.
void CHm3dViewer::EditProjectSun(const std::function<void(CHmGlobalShadow&)>& edit)
{
    CHmProject* project = HM_GetCore()->m_Project.get();
    if (m_bUpdating || !project)
        return;
    // The twin control is mirrored inside the edit, with the handlers quiet.
    m_bUpdating = true;
    // Setting the twin control calls its handler, which comes back to this method and returns at
    // the guard. Without the flag the two controls would answer each other.
    edit(project->m_GlobalShadow);
    m_bUpdating = false;
    OnSunShadowTimeOrPosChanged(&project->m_GlobalShadow);
}

void CHm3dViewer::on_EdDate_dateChanged(const QDate& date)
{
    EditProjectSun([&](CHmGlobalShadow& shadow) {
        // Days are stored from 0: 1 February is day 32 of the year and is stored as 31.
        shadow.Day = date.dayOfYear() - 1;
        m_pUi->SliderDate->setValue(shadow.Day);
    });
}

void CHm3dViewer::on_SliderDate_valueChanged(int value)
{
    EditProjectSun([&](CHmGlobalShadow& shadow) {
        shadow.Day = value;
        // The way back from the slider: 31 gives 1 February.
        m_pUi->EdDate->setDate(kDayZero.addDays(value));
    });
}

void CHm3dViewer::on_EdTime_timeChanged(const QTime& time)
{
    EditProjectSun([&](CHmGlobalShadow& shadow) {
        // Stored as minutes since midnight, so 13:30 is 810 and seconds are dropped.
        shadow.Time = time.hour() * 60 + time.minute();
        m_pUi->SliderTime->setValue(shadow.Time);
    });
}

void CHm3dViewer::on_SliderTime_valueChanged(int value)
{
    EditProjectSun([&](CHmGlobalShadow& shadow) {
        shadow.Time = value;
        // The reverse split: 810 gives 13 hours and 30 minutes.
        m_pUi->EdTime->setTime(QTime(value / 60, value % 60));
    });
}

void CHm3dViewer::on_ChkDaylightSaving_clicked(bool checked)
{
    // There is no twin control to mirror; the sun's direction is worked out again after the edit.
    EditProjectSun([&](CHmGlobalShadow& shadow) { shadow.DaylightSaving = checked; });
}

void CHm3dViewer::on_ChkShowSunObject_clicked(bool checked)
{
    // The sun's switch node is set by the scene update that follows the edit.
    EditProjectSun([&](CHmGlobalShadow& shadow) { shadow.ShowSunObject = checked; });
}
