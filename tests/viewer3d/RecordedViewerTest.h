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
#include "support/RecordingEngine.h"
#include "support/TestHost.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"

class RecordedViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        project = HM_GetCore()->m_Project.get();
        viewer = std::make_unique<CHm3dViewer>(false);
    }
    void TearDown() override { viewer.reset(); }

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
    CHmRecordingEngine engine;
    CHmProject* project = nullptr;
    std::unique_ptr<CHm3dViewer> viewer;
};
