#pragma once

// The real engine for the tests that need it: the library the build made and
// the program's model measuring helper beside it.

#include <string>

#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/ModelMeasurer.h"

// Loads the engine library once per test program and names the measuring
// helper; empty when the engine is there, else why it is not.
inline std::string HmLoadTestEngine()
{
#ifdef VELLOMAR_ENGINE_LIBRARY
    if (!HM_GetCGELoadGuard().IsStarted())
        HM_SetCGELibraryFile(QStringLiteral(VELLOMAR_ENGINE_LIBRARY));
#endif
    EnsureCGELibraryLoaded(false);
#ifdef VELLOMAR_MODEL_SIZE_HELPER
    CHmModelMeasurer::SetHelperFile(QStringLiteral(VELLOMAR_MODEL_SIZE_HELPER));
#endif
    if (HM_IsCGELibraryLoaded())
        return std::string();
    return "no engine library: " + HM_GetCGELibraryError().toStdString();
}
