#pragma once

// The document: one design with its floors, its project-wide records and
// settings, and a private storage folder holding copies of every file that
// the design refers to.
//
// Sources: VEProject.cpp (model, storage folder, queries), VEProjectFile.cpp
// (the file in both forms, the deep copy), VEProjectTransform.cpp (whole-
// project move, scale, unit change, rotation and mirror).

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "document/Attachments.h"
#include "document/Floor.h"
#include "document/Viewpoints.h"
#include "foundation/CoreState.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserNumbers.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"
#include "graphics/PicResizeCache.h"
#include "walls/Terrain.h"

class CHmFloorPlan;

struct SHmFilePair
{
    CHmString m_sSource;  // the outside file as the project first referred to it
    CHmString m_sStored;  // its copy in the storage folder
};

class CHmProject : public IHmReadIniClient
{
public:
    static constexpr int kFileVersion = 1110;
    // Load flags (OR-ed into the reader's).
    static constexpr int kLoadNoVersionMessage = 0x1;
    static constexpr int kLoadMainTextOnly = 0x2;
    static constexpr int kLoadSkipObjects = 0x4;
    static constexpr int kLoadKeepStorageFolder = 0x8000;

    CHmProject();
    ~CHmProject() override;
    CHmProject(const CHmProject&) = delete;
    CHmProject& operator=(const CHmProject&) = delete;

    void Reset();

    // ---- Floors ----
    CHmFloor* GetFloor();
    CHmFloor* GetSafeFloor(int index);
    size_t GetFloorCount() const { return m_Floors.size(); }
    bool IsModified() const { return m_bModified; }

    // ---- Units and rounding ----
    void SetDefaultsForUnit(int unit);
    static double GetDeafaultBaseZoom(int unit);
    static int GetStatisticalUnitForUnit(int unit);
    int GetStatisticalUnit() const { return GetStatisticalUnitForUnit(m_nUnit); }
    CHmUnitSettings GetUnitSettings() const;
    void SubUnitCorrection(double& x, double& y, EHmDblFormat format) const;
    void SubUnitCorrection(double& value, EHmDblFormat format) const;
    void SubUnitCorrection(CHmDPoint* point, EHmDblFormat format) const;

    // ---- Geometry ----
    double GetTotalWidth() const { return m_dWidth + m_Margins.left + m_Margins.right; }
    double GetTotalHeight() const { return m_dHeight + m_Margins.top + m_Margins.bottom; }
    void RebuildAllFloorsWalls();
    double GetFloorZOffset(int n);
    CHmDRect GetUnionWallBoundRect();
    CHmDRect GetCoveringBBox();
    bool HasSkyBox() const;
    double GetTotalZHeight();
    void GetSunDirection(CHm3DPoint& out, CHmGlobalShadow* shadow);
    void GetSunDirection(CHm3DPoint& out, int day, int minutes, double latitude, double longitude);
    CHmAppearance* GetTileSizeFoundInProject(const CHmString& texturePath);
    void CopyDefProjectAttributes(CHmFloor* floor) const;

    // ---- Whole-project transforms ----
    void MoveAllObjects(double dx, double dy, double dz);
    void ScaleAllObjects(double sx, double sy, double sz, bool keepSettings, bool scaleAppearances);
    void ConvertUnit(int fromUnit, int toUnit, CHmFloorPlan* plan);
    void RotateAllObjects(int angle);
    void MirrorAllObjects(bool topBottom);
    // Snaps every floor's objects to its walls. The plan of the current
    // floor, when the caller has just made it from the same walls, serves
    // that floor; every other floor makes one of its own.
    void ResnapAllParts(CHmFloorPlan* currentFloorPlan = nullptr);
    // Moves this project by (dx, dy) and the other by (otherDx, otherDy),
    // then takes the other's floors: appended as new floors, or merged floor
    // by floor (only the current floors when the counts differ). Merged
    // objects land on the other floor's layers, added after this floor's.
    // The plan size and the space around grow to hold both projects.
    void MergeProject(CHmProject& other, double dx, double dy, double otherDx, double otherDy, bool newFloors);

    // ---- Storage folder ----
    void VerifyStoragePathExists();
    // A file the user chose in a dialog is taken whatever it holds; one that
    // a project, an object, a library or a list names only when the
    // document may carry it (CHmCompressIniWriter::MayCarryFile), so a file
    // of the user's that a document sent by someone names is never copied in.
    // documentFolder, when given, is the folder of the file that names it by
    // a path within that folder: its files are the document's own too.
    CHmString AddFileToProject(const CHmString& path, bool chosenByUser = false,
                               const CHmString& documentFolder = CHmString());
    void RemoveTempFiles();
    bool OnPathTransformToAbsolute(CHmString& out, const CHmString& storedPath, const CHmString& baseFolder) override;
    // OnPathTransformToAbsolute for the floors of a parallel load: adding a
    // file changes the storage folder and so the names of files added after
    // it, which waitForTurn keeps in the order of the file. The caller
    // serializes the calls (waitForTurn may let others in meanwhile).
    bool TransformPathToAbsolute(CHmString& out, const CHmString& storedPath, const CHmString& baseFolder,
                                 const std::function<void()>& waitForTurn);

    // ---- File ----
    // A save never replaces a good file with a broken one: the file is written
    // beside the target and put in its place only when complete; a failure is
    // reported through the callback's message box (unless quiet).
    bool SaveToFile(const CHmString& path, bool archive, CHmMissingFileList* missingFiles);
    bool WriteCompressedFileHeader(FILE* archive);
    // Loads into a fresh project and takes its content only on success: a
    // file that cannot be read, is cut short or is corrupt leaves this project
    // as it was (the failure goes to the callback's message box).
    bool LoadFromFile(const CHmString& path, CHmMissingFileList* missingFiles, CHmString* baseFolder,
                      bool keepFolder, int loadFlags);
    bool LoadFromCompressedFile(CHmIniFileReader* reader, CHmMissingFileList* missingFiles, int loadFlags,
                                const CHmString& archiveFolder);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
    void CopyTo(CHmProject* target) const;

    // Called by a floor before it reads each object: false once the file's
    // bytes justify no more objects (the load then fails).
    bool AllowLoadedObject();

    // Why the last load or save failed; empty after a success.
    const CHmString& GetLastError() const { return m_sLastError; }
    // Message boxes on failures are on by default; tools and threads turn them off.
    bool m_bReportErrors = true;
    // The files the last archive save did not embed (outside the document's
    // folders, or not what their names say); the caller tells the user.
    std::vector<CHmString> m_FilesLeftOut;

    // ---- Members ----
    std::vector<CHmFloor*> m_Floors;
    int m_nCurrentFloor = 0;
    CHmViewpointSet m_Viewpoints;
    CHmTerrain m_Terrain;
    CHmGlobalShadow m_GlobalShadow;
    CHmAttachments m_Attachments;
    CHmPicureResizeCache m_PicResizeCache;
    int m_nWalls3dStyle = 0;
    double m_dWidth = 500.0;
    double m_dHeight = 300.0;
    unsigned m_nGridColor = 0xE0E0E0;
    double m_dGridSize = 50.0;
    int m_nGridLineStyle = 0;
    CHmDRect m_Margins{60.0, 60.0, 60.0, 60.0};
    int m_nUnit = 1;
    bool m_bSubUnitMoves = false;
    int m_nDecimalPrecision = 2;
    int m_nInchesPrecision = 4;
    double m_dBaseZoom = 1.0;
    bool m_bUserCoord = false;
    bool m_bBkgScanVisible = false;
    CHmString m_sPrintSetup;
    CHmString m_sPrintTitle;
    CHmString m_sPrintNote1;
    CHmString m_sPrintNote2;
    CHmString m_sPrintTitleFont;
    CHmString m_sPrintNotesFont;
    CHmFont m_CaptionFont;
    CHmFont m_CaptionPrintFont;
    bool m_bModified = false;
    double m_dGroundPosZ = 0.0;
    CHmAppearance m_GroundAppear;
    unsigned m_nSkyColor = 0xFF0000;
    CHmString m_sSkyBox[6];  // left, right, front, back, top, bottom
    CHmString m_sComments;
    CHmString m_sStoragePath;
    CHmString m_sThumbnailPath;
    std::list<SHmFilePair> m_FilePairs;
    unsigned m_nLegacyFloorColor = 0;
    unsigned m_nLegacyWallsColor = 0;
    unsigned m_nLegacyWalls3DColor = 0xFFFFFF;
    double m_dLegacyWallThickness = 10.0;
    double m_dLegacyWallZHeight = 265.0;
    bool m_bCompressed = false;

private:
    bool LoadRaw(const CHmString& path, CHmMissingFileList* missingFiles, CHmString* baseFolder, bool keepFolder,
                 int loadFlags);
    void SwapContent(CHmProject& other);
    bool SaveText(CHmIniWriter* writer);
    void Fail(const CHmString& message);
    void DeleteFloors();

    CHmString m_sLastError;

    // What the load under way may still make. A file's bytes bound what it can
    // ask for, so that a small file cannot take the memory or the disk.
    struct SLoadBudget
    {
        int nArchiveDepth = 0;        // archives unpacked on the way to the text being read
        uint64_t nExtractedBytes = 0; // by all of them together
        uint64_t nTextBytes = 0;      // of the text being read
        // Counted by the floors of a parallel load at once.
        std::atomic<uint64_t> nObjects{0};
        uint64_t nFloors = 0;
        std::atomic<bool> bOverBudget{false};
    };
    SLoadBudget m_Load;
    bool AllowLoadedFloor();
    bool CountLoadedObjects(uint64_t count);
    // The calling thread's objects are counted in `batch` until the end,
    // which hands in the rest (false when that was over the budget).
    void BeginObjectBatch(uint64_t& batch);
    bool EndObjectBatch();

    // What OnPathTransformToAbsolute answered during the load under way, by
    // stored path, base folder and storage folder. Objects of a project share
    // a few textures and models; each answer costs several file look-ups and
    // may compare whole files, and it does not change within one load.
    struct SResolvedPath
    {
        bool bTransformed = false;
        CHmString sPath;
    };
    std::map<std::string, SResolvedPath> m_ResolvedPaths;
    // What a stored path resolves to without adding a file to the storage
    // folder: nothing, `out` as the answer, or `full` to be added.
    enum class EResolvedPath { Missing, Answered, ToAdd };
    EResolvedPath ResolvePathWithoutAdding(CHmString& out, CHmString& full, const CHmString& storedPath,
                                 const CHmString& baseFolder);

    // One of the project's own sections, when the reader is at one: false
    // for any other section.
    bool ReadProjectSection(CHmIniFileReader& reader);
    // The checks that end a plain load, in this order: the first that fails
    // names the error.
    bool CheckLoadedText(const CHmString& path, bool complete, bool whole, bool lineTooLong);
    // The plain text read whole, its floors loaded on several threads; false
    // (nothing read, nothing changed) when the text does not split cleanly.
    bool TryLoadFloorsInParallel(const CHmString& path, const CHmIniFileReader& setup,
                                 CHmMissingFileList* missingFiles, bool& loaded);
};

// The skeleton of the archive header and of "Room" is shared with tests.
extern const char* const g_szProjectSkyBoxKeys[6];
