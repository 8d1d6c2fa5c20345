#pragma once

// One storey of a project: its object slots, walls and floor openings,
// layers, room definitions, local origins, annotations, the defaults of new
// walls and rooms, its print area and its background scan.
//
// Objects are held by value in slots. Deleting an object clears its used
// flag and leaves the slot for GetNewObject to reuse, so indexes of other
// objects never change; every walk over the objects runs over all slots and
// skips the free ones.

#include <vector>

#include "document/Attachments.h"
#include "document/PartGrid.h"
#include "walls/FloorPlanDef.h"
#include "document/ViewLayers.h"
#include "document/Viewpoints.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "graphics/Materials.h"
#include "objects/Parts.h"
#include "walls/Walls.h"

class CHmProject;
class CHmFloorPlan;
class CHmFloorRegion;

class CHmFloor : public IHmReadIniClient
{
public:
    CHmFloor();
    CHmFloor(const CHmFloor& other);
    CHmFloor& operator=(const CHmFloor& other);
    ~CHmFloor() override;

    void Reset(CHmProject* project);

    bool SaveToFile(CHmIniWriter* writer);
    // The pieces of SaveToFile in their order: everything before the objects,
    // the objects of the slots [first, last), and the closing section. The
    // archive save makes the pieces of all floors at once (see FloorTextJobs).
    void SaveHeadToFile(CHmIniWriter* writer);
    void SavePartsToFile(CHmIniWriter* writer, size_t first, size_t last);
    static void SaveEndToFile(CHmIniWriter* writer);
    // False only when a floor that began with its "Floor" section ran into the
    // end of the file before its "EndFloor": the file is cut short.
    bool LoadFromFile(CHmIniFileReader* reader, CHmProject* project);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // ---- Slots ----
    CHmPart* GetNewObject(int* index, bool append);
    CHmPart* SafeGetPart(int index);
    const CHmPart* SafeGetPart(int index) const;
    int GetPartCount() const { return m_nPartCount; }
    int GetUsedPartCount() const;
    CHmPart* FindPartAt(double x, double y, bool plainShape, bool only3DVisible, double zoom);
    void InvalidateAllObjectsCache();
    // The spatial index of the objects as they are now (see PartGrid.h).
    std::shared_ptr<const CHmPartGridIndex> GetPartGrid(bool* rebuilt = nullptr) const
    { return m_PartGrid.Get(*this, rebuilt); }
    void ResetWallSnapSegments(CHmFloorPlan* plan);
    void ResnapAllParts(CHmFloorPlan* plan);
    double GetTotalZHeight() const;
    void SetDefaultsForUnit(double baseZoom);

    // ---- Layers ----
    bool IsLayerEmpty(int layer) const;
    bool RemoveLayer(int layer);
    void SwitchLayers(int a, int b);
    void ReorderLayer(int from, int to);
    void OrderPartsByLayers();
    void MergeAllLayers();
    void MergeVisibleLayers();
    void OrderPartsByZposition(bool ascending, bool selectedOnly);

    // ---- Whole-floor transforms ----
    void MoveAllObjects(double dx, double dy, double dz);
    void ScaleAllObjects(double sx, double sy, double sz, bool keepSettings, bool scaleAppearances);
    void RotateAllObjects(int angle);
    void MirrorAllObjects(bool topBottom);
    void SetCommonFloorAppearancesAndSave(CHmFloorPlan* plan, bool save);

    // What the room detection of this floor starts from.
    void FillPlanSource(struct SHmFloorPlanSource& source);
    // Old files kept wall looks per room: turns them into wall-side looks.
    void AssignRegionColorsToWalls();

    // ---- Statistics texts (CHmFloorStatistics of this floor) ----
    CHmString GetFloorInfoString(const CHmFloorRegion* room, int projectUnit, int lengthUnit, int areaUnit,
                                 double totalUsefulArea, double builtUpArea);
    CHmString GetWallsInfoString(const CHmFloorRegion* room, int form, int projectUnit, int outUnit, int side,
                                 double* maxHeight, double* openingsArea, double* doorsWindowsArea,
                                 double* wallArea, double* netArea, int* appearances);
    CHmString GetFloorStatisticalString(CHmFloorPlan* plan, int projectUnit, int outUnit);

    // ---- Members ----
    unsigned m_nWallsColor = 0x808080;
    unsigned m_nWallsContour = 0x404040;
    CHmAppearance m_FloorAppear;
    CHmAppearance m_CeilingAppear;
    CHmAppearance m_Walls3DAppear;
    CHmAppearance m_WallExtAppear;
    double m_dWallThickness = 10.0;
    double m_dWallZHeight = 265.0;
    CHmDRect m_PrintArea;
    bool m_bPrintArea = false;
    double m_dFloorThickness = 30.0;
    CHmString m_sBkgScan;
    CHmDRect m_BkgScanRect;
    CHmAnnotation m_Annotations;
    std::vector<CHmPart> m_Parts;
    int m_nPartCount = 0;   // equals m_Parts.size()
    CHmRoomWalls m_Walls;
    CHmViewLayers m_Layers;
    CHmFloorPlanDef m_FloorPlanDef;
    CHmLocalCoordsSet m_LocalCoords;

private:
    void MirrorPart(CHmPart& part, bool topBottom);
    mutable CHmPartGrid m_PartGrid;
    bool m_bReadFloorThickness = false;
};

// Rebuilds the nesting of objects inside complex objects and tables while a
// flat run of object sections is read.
class CHmPartVectorGrouper
{
public:
    CHmPartVectorGrouper(std::vector<CHmPart>& target, int fileVersion);

    void SetFileVersion(int version) { m_nFileVersion = version; }
    CHmPart* AddPartToVector(CHmPart&& part, int* index);
    CHmPart* GetCurrentGroupParent();
    void Finalize();

private:
    CHmPart* GroupAt(size_t depth);
    void CloseFullGroups();

    std::vector<CHmPart>& m_Target;
    int m_nFileVersion;
    size_t m_nFirstNewIndex;
    std::vector<size_t> m_OpenGroups;
};
