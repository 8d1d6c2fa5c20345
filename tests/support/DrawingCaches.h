#pragma once

// Puts every drawing cache back on when a picture check that turned some off
// ends, passed or failed, so the checks after it draw as the program does.

#include "app/AppCore.h"
#include "platform/DrawingQt.h"

struct SHmDrawingCachesRestored
{
    ~SHmDrawingCachesRestored()
    {
        CHmQtDC::SetDrawingCachesEnabled(true);
        CHmQtDC::SetTextGlyphRunsEnabled(true);
        CHmAppCore::SetPlanCachesEnabled(true);
    }
};
