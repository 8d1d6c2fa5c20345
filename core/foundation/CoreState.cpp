/*
 * Rounds lengths by the project's unit settings and counts worker-load scopes per thread, so a
 * scope on one thread leaves the others unaffected.
 */
#include "foundation/CoreState.h"

#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/Units.h"

#include <algorithm>

void CHmUnitSettings::SubUnitCorrection(double& value, EHmDblFormat format) const
{
    if (!bSubUnitMoves)
    {
        DblRound(value);
        return;
    }
    if (nUnit == CHmUnits::eInch && format != eHmDblPlain && HM_GetOptions()->bConvertFeetInEdit)
    {
        // The precision is a power of two: 4 gives d = 16, so sixteenths of an inch. The clamp
        // keeps the shift within what an int can hold.
        const double d = (double)(1 << std::clamp(nInchesPrecision, 0, 16));
        value = DblRoundx(value * d) / d;
        DblRound2(value);
        return;
    }
    const double d = nDecimalPrecision == 1 ? 10.0 : 100.0;
    value = DblRoundx(value * d) / d;
}

void CHmUnitSettings::SubUnitCorrection(double& x, double& y, EHmDblFormat format) const
{
    SubUnitCorrection(x, format);
    SubUnitCorrection(y, format);
}

void CHmUnitSettings::SubUnitCorrection(CHmDPoint* point, EHmDblFormat format) const
{
    if (point)
        SubUnitCorrection(point->x, point->y, format);
}

namespace {
// A count, not a flag: when an inner scope ends, the outer one still reads as active.
thread_local int t_nWorkerLoads = 0;
}

CHmWorkerLoadScope::CHmWorkerLoadScope()
{
    ++t_nWorkerLoads;
}

CHmWorkerLoadScope::~CHmWorkerLoadScope()
{
    --t_nWorkerLoads;
}

bool CHmWorkerLoadScope::IsActive()
{
    return t_nWorkerLoads > 0;
}
