#pragma once

// The viewer without its engine: the one load of the process finds nothing,
// and nothing stays bound, so every engine call has its defined answer.

#include <QString>

#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"

inline void HmStartViewerWithoutEngine()
{
    if (!HM_GetCGELoadGuard().IsStarted())
        HM_SetCGELibraryFile(QStringLiteral("/nonexistent/libcastleengine.so"));
    EnsureCGELibraryLoaded(false);
    HM_BindCGEEntryPointsForTests(nullptr);
}
