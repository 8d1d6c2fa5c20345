#include "foundation/Units.h"

#include "foundation/ALocalize.h"

const double CHmUnits::dUnitCal[kUnitCount] = {0.1, 1.0, 2.54, 10.0, 30.48, 91.44, 100.0, 100000.0};

const CHmString CHmUnits::sUnitEngText[kUnitCount] = {"mm", "cm", "\"", "dm", "ft", "yd", "m", "km"};

CHmString CHmUnits::wsUnitText[kUnitCount] = {"mm", "cm", "\"", "dm", "ft", "yd", "m", "km"};

CHmString CHmUnits::wsUnitName[kUnitCount] = {"mm", "cm", "inches", "dm", "ft", "yd", "m", "km"};

CHmString CHmUnits::wsAreaUnitText[kUnitCount];

namespace {
// English names, the defaults of every lookup.
const char* const kUnitNameDefaults[CHmUnits::kUnitCount] = {"mm", "cm", "inches", "dm", "ft", "yd", "m", "km"};
}

int CHmUnits::GetUnitEngTextIdx(const CHmString& token)
{
    for (int i = 0; i < kUnitCount; ++i)
        if (sUnitEngText[i] == token)
            return i;
    return eCentimeter;
}

double CHmUnits::ConvertLength(double length, EUnit from, EUnit to)
{
    return length * dUnitCal[from] / dUnitCal[to];
}

void CHmUnits::LocalizeUnits()
{
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->GetDlgIndex("Units");
    for (int i = 0; i < kUnitCount; ++i)
        wsUnitName[i] = loc->LocalizeDlgString(section, i + 1, kUnitNameDefaults[i]);
    // The inch keeps its mark after numbers whatever its name is.
    for (int i = 0; i < kUnitCount; ++i)
        if (i != eInch)
            wsUnitText[i] = wsUnitName[i];
    for (int i = 0; i < kUnitCount; ++i)
        wsAreaUnitText[i] = loc->LocalizeDlgString(section, 11 + i, wsUnitText[i] + "\xC2\xB2");
}
