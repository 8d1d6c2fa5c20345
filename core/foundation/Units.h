#pragma once

#include "foundation/hmString.h"

// The one table of length units. Every unit field of the program (a project's
// unit, a reader's unit, the unit arguments of the number formats) holds an
// index into these arrays, so the order below is part of every file format.
class CHmUnits
{
public:
    enum EUnit
    {
        eMillimeter = 0,
        eCentimeter = 1,
        eInch = 2,
        eDecimeter = 3,
        eFoot = 4,
        eYard = 5,
        eMeter = 6,
        eKilometer = 7,
    };
    static constexpr int kUnitCount = 8;

    // Centimetres per unit; fixed.
    static const double dUnitCal[kUnitCount];
    // The token files carry; fixed and never localised.
    static const CHmString sUnitEngText[kUnitCount];
    // Text written after a number; the file token until localised.
    static CHmString wsUnitText[kUnitCount];
    // Name shown in lists and combo boxes.
    static CHmString wsUnitName[kUnitCount];
    // Text written after an area; empty until localised.
    static CHmString wsAreaUnitText[kUnitCount];

    // The unit arguments must be valid indexes (0 to 7); they are not checked,
    // as every caller holds a unit read through GetUnitEngTextIdx.
    static double GetUnitCal(int unit) { return dUnitCal[unit]; }
    static CHmString GetUnitText(int unit) { return wsUnitText[unit]; }
    // Index of the first token equal to the text (byte for byte); centimetre
    // when none is, so an unknown token in a file never leaves a bad index.
    static int GetUnitEngTextIdx(const CHmString& token);
    static double ConvertLength(double length, EUnit from, EUnit to);
    // Refills names, number texts and area texts from the selected language.
    static void LocalizeUnits();
};
