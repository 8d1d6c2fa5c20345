#include "foundation/UserNumbers.h"

#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/CoreState.h"

#include <cmath>
#include <stdexcept>

namespace {

const int kIntSentinel = -85975;
const double kEps = 1e-7;

// Fractions n/32 in lowest terms, index 0 unused.
const wchar_t* const kFractionText[32] = {
    L"0",     L"1/32",  L"1/16", L"3/32",  L"1/8",   L"5/32",  L"3/16", L"7/32",
    L"1/4",   L"9/32",  L"5/16", L"11/32", L"3/8",   L"13/32", L"7/16", L"15/32",
    L"1/2",   L"17/32", L"9/16", L"19/32", L"5/8",   L"21/32", L"11/16", L"23/32",
    L"3/4",   L"25/32", L"13/16", L"27/32", L"7/8",  L"29/32", L"15/16", L"31/32",
};

// The same with the eighths as single vulgar-fraction characters.
const wchar_t* const kFractionGlyph[32] = {
    L"0",     L"1/32",  L"1/16", L"3/32",  L"\u215B", L"5/32",  L"3/16", L"7/32",
    L"\u00BC", L"9/32", L"5/16", L"11/32", L"\u215C", L"13/32", L"7/16", L"15/32",
    L"\u00BD", L"17/32", L"9/16", L"19/32", L"\u215D", L"21/32", L"11/16", L"23/32",
    L"\u00BE", L"25/32", L"13/16", L"27/32", L"\u215E", L"29/32", L"15/16", L"31/32",
};

// Beyond this many inches the whole feet or inches no longer fit the 32-bit
// rounding; such values are shown as plain numbers.
const double kLargestFeetInchValue = 1e7;

CHmString FractionText(int n, bool glyph)
{
    return HM_StringToUTF8(CHmStringW(glyph ? kFractionGlyph[n] : kFractionText[n]));
}

// The unit and inch step of the project open in the core; while the core
// holds none, those of a new project.
int CurrentProjectUnit()
{
    const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings();
    return units.bHasProject ? units.nUnit : CHmUnits::eCentimeter;
}

int CurrentInchesPrecision()
{
    const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings();
    return units.bHasProject ? units.nInchesPrecision : 4;
}

bool FeetInchesActive(int unit)
{
    return HM_GetOptions()->bConvertFeetInEdit && unit == CHmUnits::eInch;
}

bool TryLocaleNumber(const CHmString& text, double& out)
{
    try
    {
        out = text.ToDouble();
        return true;
    }
    catch (const std::invalid_argument&)
    {
        return false;
    }
}

} // namespace

double DblRead(const CHmString& text, double def, bool* success)
{
    if (success)
        *success = true;
    double value = 0.0;
    if (TryLocaleNumber(text, value))
        return value;
    if (success)
        *success = false;
    const int leading = text.ToIntDef(kIntSentinel);
    return leading != kIntSentinel ? leading : def;
}

double HM_DblReadText(const CHmString& text, double def, bool* success, int unit)
{
    if (unit < 0)
        unit = CurrentProjectUnit();
    if (!FeetInchesActive(unit))
        return DblRound2x(DblRead(text, def, success));

    const int inchMark = text.Find('"');
    const int end = inchMark >= 0 ? inchMark : text.Length();
    int feetMark = text.Find('\'');
    const int slash = text.Find('/');
    if (feetMark < 0 && slash < 0)
        return DblRound2x(DblRead(text, def, success));
    // A feet mark after the inch mark lies in the ignored tail.
    if (feetMark >= end)
        feetMark = -1;

    CHmString measure = text.Left(end);
    // The sign belongs to the whole length, so that «-0' 6» and «-1/2» keep
    // it even though the feet (or the inches before the fraction) are zero.
    bool negative = false;
    {
        const CHmString trimmed = measure.Trim();
        if (!trimmed.IsEmpty() && trimmed[0] == '-')
        {
            negative = true;
            const int minus = measure.Find('-');
            measure = measure.Left(minus) + measure.Mid(minus + 1);
            if (feetMark > minus)
                --feetMark;
        }
    }

    CHmString feetText;
    CHmString inchText;
    if (feetMark >= 0)
    {
        feetText = measure.Left(feetMark).Trim();
        inchText = measure.Mid(feetMark + 1).Trim();
    }
    else
    {
        inchText = measure;
    }

    CHmString numText;
    CHmString denText;
    bool fractionSlash = false;
    const int fracSlash = inchText.Find('/');
    if (fracSlash > 0)
    {
        fractionSlash = true;
        // The whole inches end at the last space before the fraction.
        int space = -1;
        for (int i = fracSlash - 1; i >= 0; --i)
            if (inchText[i] == ' ')
            {
                space = i;
                break;
            }
        numText = inchText.Mid(space + 1, fracSlash - space - 1).Trim();
        denText = inchText.Mid(fracSlash + 1).Trim();
        inchText = space > 0 ? inchText.Left(space).Trim() : CHmString();
    }

    if (success)
        *success = true;
    double feet = 0.0;
    double inches = 0.0;
    double num = 0.0;
    double den = 0.0;
    bool ok = true;
    if (!feetText.IsEmpty())
        ok = ok && TryLocaleNumber(feetText, feet);
    if (!inchText.IsEmpty() && ok)
        ok = TryLocaleNumber(inchText.Trim(), inches);
    if (!numText.IsEmpty() && ok)
        ok = TryLocaleNumber(numText, num);
    if (!denText.IsEmpty() && ok)
        ok = TryLocaleNumber(denText, den);
    if (!ok)
    {
        if (success)
            *success = false;
        return DblRound2x(def);
    }

    if (!numText.IsEmpty() && !denText.IsEmpty())
    {
        if (fractionSlash && num > kEps && den > kEps)
            inches += num / den;
    }
    else if (!numText.IsEmpty() && num > kEps)
    {
        inches += num;
    }

    double result = feet > -kEps ? feet * 12.0 + inches : feet * 12.0 - inches;
    if (negative)
        result = -result;
    return DblRound2x(result);
}

CHmString HM_DblFormat(double value, EHmDblFormat format, bool inchMark, int unit)
{
    if (value == kHmDblDiffers)
        return HM_GetLoc()->LocalizeMessage(37, "differ.");
    if (unit < 0)
        unit = CurrentProjectUnit();
    if (format < eHmDblFeetInches || format > eHmDblPlain)
        format = eHmDblInches;
    if (!FeetInchesActive(unit) || format == eHmDblPlain)
        return CHmString(value);
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= kLargestFeetInchValue)
        return CHmString(value);

    const bool negative = value <= -kEps;
    const bool withFeet = format == eHmDblFeetInches || format == eHmDblFeetInchesGlyphs;
    long long feet = 0;
    double rest = 0.0;
    if (withFeet)
    {
        feet = static_cast<long long>(std::floor(magnitude / 12.0));
        rest = DblRound2x(magnitude - 12.0 * static_cast<double>(feet));
    }
    else
    {
        rest = DblRound2x(magnitude);
    }
    long long whole = static_cast<long long>(std::floor(rest));
    int n = static_cast<int>(std::floor((rest - static_cast<double>(whole)) * 32.0 + 0.5));
    if (n >= 32)
    {
        ++whole;
        n = 0;
    }
    // A remainder that rounds up to a full foot is carried into the feet:
    // 23.999 is «2' 0», never «1' 12».
    if (withFeet && whole >= 12)
    {
        feet += whole / 12;
        whole %= 12;
    }

    CHmString text;
    if (negative)
        text += "-";
    if (feet != 0)
    {
        text += CHmString(feet);
        text += "' ";
    }
    // With no fraction to show the whole inches stand even when zero, so
    // that a tiny remainder never leaves the text without a number.
    if (whole > 0 || n == 0)
        text += CHmString(whole);
    if (n >= 1 && n <= 31)
    {
        const bool glyphs = (format == eHmDblFeetInchesGlyphs || format == eHmDblInchesGlyphs) &&
                            CurrentInchesPrecision() <= 3;
        const CHmString fraction = FractionText(n, glyphs);
        if (glyphs)
        {
            if (whole > 0 && HM_StringFromUTF8(fraction).Length() > 1)
                text += " ";
        }
        else if (whole > 0)
        {
            text += " ";
        }
        text += fraction;
    }
    if (inchMark)
        text += "\"";
    return text;
}

CHmString HM_DblFormatAreaValue(double area, int unit)
{
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = unit < 0 ? CurrentProjectUnit() : CHmUnits::eCentimeter;
    int decimals = HM_GetOptions()->nAreaLabelsDecimalPrec;
    if (decimals < 0)
    {
        auto below = [area](double t) { return area - t <= -kEps; };
        int large = 0;
        int middle = 1;
        if (unit >= CHmUnits::eFoot && unit <= CHmUnits::eMeter)
            large = 1;
        else if (unit == CHmUnits::eKilometer)
            large = middle = 2;
        if (below(0.1))
            decimals = 3;
        else if (below(1.0))
            decimals = 2;
        else if (below(10.0))
            decimals = middle;
        else
            decimals = large;
    }
    const double scale = std::pow(10.0, decimals);
    const double shown = DblRoundx(area * scale) / scale;
    return CHmString(shown) + " " + CHmUnits::wsAreaUnitText[unit];
}
