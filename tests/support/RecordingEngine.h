#pragma once

// CHmRecordingEngine: THE stand-in of the 3D engine library for the viewer's
// tests, bound through HM_BindCGEEntryPointsForTests in the library's place.
//
//   TEST(Viewer, Something)
//   {
//       CHmRecordingEngine engine;             // bound until the end of scope
//       engine.SetViewpoints({"Start", "Kitchen"});
//       ...
//       EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 1 1"));
//   }
//
// What it gives:
// - A record: every call the library gets, queries included, as one line of
//   text with its arguments as the library receives them (booleans as 0 or 1):
//   "CGE_KeyUp 18", "CGE_MouseUp 10 299 0 0 1", "CGE_GetBoundingBox",
//   "CGE_SetLibraryCallbackProc set"; the node fields by their kind:
//   "SFInt32 HM_FLOOR_00 whichChoice -1", "MFVec3f HM_BACKGROUND groundColor
//   2 1 0 0 1 0 0".
// - A script the queries answer from: viewpoints, navigation type, variables
//   (0 when not set), camera, bounding box, version and GL texts. Moving the
//   view and adding a viewpoint change the script as the engine would.
//   Like the real engine before a window or scene exists, a query whose
//   answer the script does not hold (camera, bounding box, a name past the
//   viewpoints) writes nothing into its outputs. Texts are copied like
//   strncpy: one that does not fit fills the buffer without a NUL.
// - Operations the library lacks: those named at construction stay unbound,
//   so the wrappers and HM_HasCGEOperation see a library without them.
//
// One at a time (the entry points are plain functions of one process-wide
// engine); its end unbinds everything, the state of a missing library.

#include <initializer_list>
#include <string>
#include <vector>

class CHmRecordingEngine
{
public:
    // Binds the stand-in with an empty record and a fresh script.
    explicit CHmRecordingEngine(std::initializer_list<const char*> lacking = {});
    ~CHmRecordingEngine();
    CHmRecordingEngine(const CHmRecordingEngine&) = delete;
    CHmRecordingEngine& operator=(const CHmRecordingEngine&) = delete;

    // ---- The record ----
    const std::vector<std::string>& Calls() const;
    // The calls whose text begins with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const;
    int Count(const std::string& prefix) const;
    bool Has(const std::string& exact) const;
    void Clear();

    // ---- The script ----
    void SetVariable(int variable, int value);
    void SetNavigation(int type);
    void SetViewpoints(std::vector<std::string> names);
    void SetViewCoords(const float (&coords)[12]);
    void SetBoundingBox(const float (&box)[6]);
    void SetVersion(std::string text);
};
