#pragma once

// The recording stand-in of the engine library, loaded once for the program
// in the engine's place, and a fixture with a fresh core and a viewer window
// (never shown, so its engine host stays uninitialised and every engine call
// comes from the viewer itself).

#include <gtest/gtest.h>

#include <QLibrary>

#include <memory>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/TestHost.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"

class CHmRecordedEngine
{
public:
    static CHmRecordedEngine& Get()
    {
        static CHmRecordedEngine engine;
        return engine;
    }
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (int i = 0; i < count(); ++i)
            calls.emplace_back(call(i));
        return calls;
    }
    // The calls whose text begins with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& c : Calls())
            if (c.compare(0, prefix.size(), prefix) == 0)
                found.push_back(c);
        return found;
    }
    bool Has(const std::string& exact) const
    {
        for (const std::string& c : Calls())
            if (c == exact)
                return true;
        return false;
    }

    void (*Clear)() = nullptr;
    void (*SetVariable)(int, int) = nullptr;
    void (*SetNavigation)(int) = nullptr;
    void (*SetViewpoints)(const char* const*, int) = nullptr;
    void (*SetViewCoords)(const float*) = nullptr;
    void (*SetBoundingBox)(const float*) = nullptr;

private:
    CHmRecordedEngine() : m_Library(QStringLiteral(VELLOMAR_RECORDING_ENGINE))
    {
        HM_SetCGELibraryFile(QStringLiteral(VELLOMAR_RECORDING_ENGINE));
        EnsureCGELibraryLoaded(false);
        m_Library.load();
        count = reinterpret_cast<int (*)()>(m_Library.resolve("HmRec_Count"));
        call = reinterpret_cast<const char* (*)(int)>(m_Library.resolve("HmRec_Call"));
        Clear = reinterpret_cast<void (*)()>(m_Library.resolve("HmRec_Clear"));
        SetVariable = reinterpret_cast<void (*)(int, int)>(m_Library.resolve("HmRec_SetVariable"));
        SetNavigation = reinterpret_cast<void (*)(int)>(m_Library.resolve("HmRec_SetNavigation"));
        SetViewpoints =
            reinterpret_cast<void (*)(const char* const*, int)>(m_Library.resolve("HmRec_SetViewpoints"));
        SetViewCoords = reinterpret_cast<void (*)(const float*)>(m_Library.resolve("HmRec_SetViewCoords"));
        SetBoundingBox = reinterpret_cast<void (*)(const float*)>(m_Library.resolve("HmRec_SetBoundingBox"));
    }
    QLibrary m_Library;
    int (*count)() = nullptr;
    const char* (*call)(int) = nullptr;
};

class RecordedViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
        ASSERT_NE(engine.Clear, nullptr);
        engine.Clear();
        engine.SetNavigation(0);
        for (int v = 0; v < 12; ++v)
            engine.SetVariable(v, 0);
        engine.SetViewpoints(nullptr, 0);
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
    CHmRecordedEngine& engine = CHmRecordedEngine::Get();
    CHmProject* project = nullptr;
    std::unique_ptr<CHm3dViewer> viewer;
};
