#pragma once

// What the page geometry needs to know of projects: the live project's plan
// size, print fonts and comment, and the page area of a page-layout project.
// Kept apart so that the geometry itself can be computed and tested on its own.

#include "foundation/hmString.h"

struct SHmPrintProjectInfo
{
    double m_dTotalWidth = 0.0;    // plan plus the margins around it
    double m_dTotalHeight = 0.0;
    double m_dMarginLeft = 0.0;    // the margins left and above the plan
    double m_dMarginTop = 0.0;
    CHmString m_sTitleFont;        // font text forms
    CHmString m_sNotesFont;
    CHmString m_sComment;
};

// From the project the core holds; false, with everything zero and empty,
// when it holds none.
bool HM_GetPrintProjectInfo(SHmPrintProjectInfo& info);
// The unit of the core's project (centimetres without one).
int HM_PrintProjectUnit();

struct SHmPageAreaInfo
{
    int m_nUnit = 1;               // the layout project's unit
    double m_dPlanWidth = 0.0;     // the layout project's plan
    double m_dPlanHeight = 0.0;
    double m_dX = 0.0;             // the page area object, plan units
    double m_dY = 0.0;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
};

// Loads the layout project into a temporary project, takes the first page
// area object in use of its current floor and removes the temporary files.
// False when the file cannot be read or holds no such object.
bool HM_ReadLayoutPageArea(const CHmString& layoutFile, SHmPageAreaInfo& info);
