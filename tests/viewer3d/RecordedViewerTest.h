#pragma once

// A fixture with the recording stand-in of the engine bound in the library's
// place, a fresh core and a viewer window (never shown, so its engine host
// stays uninitialised and every engine call comes from the viewer itself).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "RecordingEngine.h"
#include "support/TestHost.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"

// The stand-in's record and script as the tests read and set them.
class CHmRecordedEngine
{
public:
    std::vector<std::string> Calls() const { return HmRecCge::g_calls; }
    // The calls whose text begins with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& c : HmRecCge::g_calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                found.push_back(c);
        return found;
    }
    bool Has(const std::string& exact) const
    {
        for (const std::string& c : HmRecCge::g_calls)
            if (c == exact)
                return true;
        return false;
    }
    void Clear() { HmRecCge::HmRec_Clear(); }
    void SetVariable(int variable, int value) { HmRecCge::HmRec_SetVariable(variable, value); }
    void SetNavigation(int type) { HmRecCge::HmRec_SetNavigation(type); }
    void SetViewpoints(const char* const* names, int count) { HmRecCge::HmRec_SetViewpoints(names, count); }
    void SetViewCoords(const float* coords) { HmRecCge::HmRec_SetViewCoords(coords); }
    void SetBoundingBox(const float* box) { HmRecCge::HmRec_SetBoundingBox(box); }
};

class RecordedViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HmRecCge::Install();
        project = HM_GetCore()->m_Project.get();
        viewer = std::make_unique<CHm3dViewer>(false);
    }
    void TearDown() override
    {
        viewer.reset();
        HM_BindCGEEntryPointsForTests(nullptr);
    }

    // A visibility set of floors, each with the given number of layers.
    static CHm3DFloorLayerVis Floors(std::initializer_list<int> layers)
    {
        CHm3DFloorLayerVis vis;
        int f = 0;
        for (int count : layers)
        {
            CHm3DFloorLayerVis::SHmFloorVis floor;
            floor.nFloor = f++;
            for (int l = 0; l < count; ++l)
                floor.listLayers.push_back({l, true});
            vis.m_listFloors.push_back(floor);
        }
        return vis;
    }
    // The scene as the host reports it loaded.
    void Load(const CHm3DFloorLayerVis& vis, bool keepView = false)
    {
        viewer->SetScene("/tmp/scene.x3d", vis, true, keepView);
        viewer->Castle3DAfterSceneLoaded();
    }

    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    CHmRecordedEngine engine;
    CHmProject* project = nullptr;
    std::unique_ptr<CHm3dViewer> viewer;
};
