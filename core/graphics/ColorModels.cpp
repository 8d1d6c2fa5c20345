/*
 * Converts packed colours, red in the lowest byte, to and from HSL, HSV, hex and NCS text, and one
 * way to XYZ and L*a*b*. NCS goes through HSV in both directions, and L*a*b* goes through XYZ. HSL
 * and HSV use whole degrees and percentages, so a round trip can shift a colour slightly. The text
 * parsers write their result only on success.
 */
#include "graphics/ColorModels.h"

#include "graphics/Materials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

inline int Round(double x)
{
    // Half is added and the rest cut off, which rounds correctly from 0 upwards. Negative values
    // are cut towards zero: -1.2 gives 0.
    return (int)(x + 0.5);
}

inline unsigned Red(unsigned c) { return c & 0xFF; }
inline unsigned Green(unsigned c) { return (c >> 8) & 0xFF; }
inline unsigned Blue(unsigned c) { return (c >> 16) & 0xFF; }

inline unsigned MakeColor(unsigned r, unsigned g, unsigned b)
{
    // Each channel is masked, so callers may pass a wider value whose low byte is the channel.
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

inline double Clamp100(double x)
{
    return std::clamp(x, 0.0, 100.0);
}

// The hexagon hue shared by HSL and HSV, in degrees before rounding. The
// later maxima override the earlier ones, so a tie between maxima gives one
// answer whichever channel is looked at first.
double HexagonHue(double r, double g, double b, double max, double d)
{
    // Callers must rule out max == min first, as d is the divisor. Only ratios count, so channels
    // may run to 1 or to 255. With r = 255, g = 0, b = 128 the first step gives -0.502, or -30.1
    // degrees, which becomes 329.9.
    double h = 0.0;
    if (r == max)
        h = (g - b) / d;
    if (g == max)
        h = (b - r) / d + 2.0;
    if (b == max)
        h = (r - g) / d + 4.0;
    h *= 60.0;
    if (h < 0.0)
        h += 360.0;
    return h;
}

} // namespace

// ---- HSL ------------------------------------------------------------------------

void HM_RGBtoHSL(unsigned color, unsigned& hue, unsigned& saturation, unsigned& lightness)
{
    const double r = Red(color) / 255.0;
    const double g = Green(color) / 255.0;
    const double b = Blue(color) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double L = (max + min) * 0.5;
    // Greys have no hue, and the formulas below would divide by zero.
    if (max == min)
    {
        hue = 0;
        saturation = 0;
        lightness = (unsigned)Round(L * 100.0);
        return;
    }
    const double d = max - min;
    const double S = L < 0.5 ? d / (max + min) : d / (2.0 - max - min);
    hue = (unsigned)Round(HexagonHue(r, g, b, max, d));
    saturation = (unsigned)Round(S * 100.0);
    lightness = (unsigned)Round(L * 100.0);
}

// One channel of the hue curve: it rises from t1 to t2 in the first sixth, holds t2 up to one
// half, falls back by two thirds and stays at t1. The higher level comes first in the parameter
// list, and swapped arguments would still compile. The position must already be wrapped into 0 to
// 1.
double HM_HSLtoRGB_Subfunction(const double& t2, const double& t1, const double& position)
{
    // The constants stay the five-digit ones the stored colours were made with.
    if (6.0 * position < 1.0)
        return t1 + (t2 - t1) * 6.0 * position;
    if (2.0 * position < 1.0)
        return t2;
    if (3.0 * position < 2.0)
        return t1 + (t2 - t1) * (0.66666 - position) * 6.0;
    return t1;
}

unsigned HM_HSLtoRGB(unsigned hue, unsigned saturation, unsigned lightness)
{
    if (saturation == 0)
    {
        const unsigned v = (unsigned)Round(lightness * 255 / 100.0);
        return MakeColor(v, v, v);
    }
    const double L = lightness / 100.0;
    const double S = saturation / 100.0;
    const double H = hue / 360.0;
    // t2 and t1 are the highest and lowest channel, with L midway between them: L = 0.5 and S = 1
    // give 1 and 0.
    const double t2 = L < 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double t1 = 2.0 * L - t2;

    // Red and blue read the same curve a third of a turn either side of green, wrapped back into 0
    // to 1.
    double red = H + 0.33333;
    if (red > 1.0)
        red -= 1.0;
    const double green = H;
    double blue = H - 0.33333;
    if (blue < 0.0)
        blue += 1.0;

    // The shortened constants can push a channel just below 0: hue 120 at full saturation and half
    // lightness gives red about -0.005, which Round still turns into 0.
    const auto byte = [](double channel) { return (unsigned)Round(channel * 255.0) & 0xFF; };
    return MakeColor(byte(HM_HSLtoRGB_Subfunction(t2, t1, red)), byte(HM_HSLtoRGB_Subfunction(t2, t1, green)),
                     byte(HM_HSLtoRGB_Subfunction(t2, t1, blue)));
}

// ---- HSV ------------------------------------------------------------------------

void HM_RGBtoHSV(unsigned color, unsigned& hue, unsigned& saturation, unsigned& value)
{
    const int r = (int)Red(color);
    const int g = (int)Green(color);
    const int b = (int)Blue(color);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    // Set before the early return, because greys need it too. For (200, 100, 50) the results are
    // value 78, saturation 75 and hue 20.
    value = (unsigned)Round(max * 100 / 255.0);
    if (max == 0 || max == min)
    {
        hue = 0;
        saturation = 0;
        return;
    }
    saturation = (unsigned)Round((max - min) * 100 / (double)max);
    hue = (unsigned)Round(HexagonHue(r, g, b, max, (double)(max - min)));
}

unsigned HM_HSVtoRGB(unsigned hue, unsigned saturation, unsigned value)
{
    const double V = value / 100.0;
    const unsigned full = (unsigned)Round(V * 255.0) & 0xFF;
    if (saturation == 0)
        return MakeColor(full, full, full);
    // The sector picks which channels are full, lowest or in between, and f is the way through it.
    // Hue 30 at full saturation and value has sector 0 and f = 0.5, so t is 128 and the colour is
    // (255, 128, 0).
    const double x = hue / 60.0;
    const int sector = (int)x;
    const double f = x - sector;
    const double S = saturation / 100.0;
    const unsigned p = (unsigned)Round((1.0 - S) * V * 255.0) & 0xFF;
    const unsigned q = (unsigned)Round((1.0 - S * f) * V * 255.0) & 0xFF;
    const unsigned t = (unsigned)Round((1.0 - (1.0 - f) * S) * V * 255.0) & 0xFF;
    switch (sector)
    {
    case 0: return MakeColor(full, t, p);
    case 1: return MakeColor(q, full, p);
    case 2: return MakeColor(p, full, t);
    case 3: return MakeColor(p, q, full);
    case 4: return MakeColor(t, p, full);
    default: return MakeColor(full, p, q);
    }
}

// ---- XYZ and L*a*b* -------------------------------------------------------------

void HM_RGBtoXYZ(unsigned color, double& X, double& Y, double& Z)
{
    // Undoes the sRGB gamma, since the matrix below holds for linear light only. The scale is 0 to
    // 100, so white has Y = 100.
    const auto linear = [](unsigned byte) {
        const double c = byte / 255.0;
        const double l = c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
        return l * 100.0;
    };
    const double R = linear(Red(color));
    const double G = linear(Green(color));
    const double B = linear(Blue(color));
    X = 0.4124 * R + 0.3576 * G + 0.1805 * B;
    Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    Z = 0.0193 * R + 0.1192 * G + 0.9505 * B;
}

void HM_XYZtoLab(double X, double Y, double Z, double& L, double& a, double& b)
{
    // The exponent 0.3333 (not one third) is what swatch distances were tuned with.
    const auto F = [](double t) { return t > 0.008856 ? std::pow(t, 0.3333) : 7.787 * t + 0.13793103448275862; };
    // Dividing by the reference white makes white come out as L = 100. For black the linear branch
    // of F gives 0.1379, and 116 times that minus 16 is 0.
    const double fx = F(X / 95.047);
    const double fy = F(Y / 100.0);
    const double fz = F(Z / 108.883);
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void HM_RGBtoLab(unsigned color, double& L, double& a, double& b)
{
    double X, Y, Z;
    HM_RGBtoXYZ(color, X, Y, Z);
    HM_XYZtoLab(X, Y, Z, L, a, b);
}

// ---- Hex ------------------------------------------------------------------------

CHmString HM_RGBtoHex(unsigned color)
{
    if (color == HM_COLOR_DIFFERS)
        return CHmString("?");
    // A "no colour" word keeps its remembered colour in the low bytes, which
    // is what is shown.
    CHmString text;
    text.sprintf("%02x%02x%02x", Red(color), Green(color), Blue(color));
    return text;
}

bool HM_HexToRGB(const CHmString& text, unsigned& color)
{
    const CHmString lower = text.LowerCase();
    // Exactly six digits are accepted, with no leading sign such as '#'.
    if (lower.Length() != 6)
        return false;
    unsigned rgb = 0;
    for (int i = 0; i < 6; ++i)
    {
        const char c = lower[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = (unsigned)(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = (unsigned)(c - 'a' + 10);
        else
            return false;
        rgb = (rgb << 4) | digit;
    }
    // The text has red first but the packed colour has it lowest: "ff8000" is collected as
    // 0xff8000 and stored as 0x0080ff.
    color = MakeColor(rgb >> 16, rgb >> 8, rgb);
    return true;
}

// ---- NCS ------------------------------------------------------------------------

bool hm_ncsBaseColor(char letter, int& hue, int& saturation, int& value)
{
    // HSV values of the elementary colours that both NCS directions interpolate between. Letters
    // must be upper case; an unknown one leaves the outputs untouched.
    switch (letter)
    {
    case 'Y': hue = 50;  saturation = 100; value = 100; return true;
    case 'R': hue = 345; saturation = 99;  value = 77;  return true;
    case 'B': hue = 197; saturation = 100; value = 75;  return true;
    case 'G': hue = 158; saturation = 100; value = 64;  return true;
    case 'N': hue = 0;   saturation = 0;   value = 100; return true;
    default: return false;
    }
}

bool HM_NCStoRGB(const CHmString& text, unsigned& color)
{
    const CHmString upper = text.UpperCase();
    const int dash = upper.Find('-', 0);
    if (dash < 0)
        return false;

    // In 64 bits, so that the most negative int has an absolute value too.
    const long long n = std::llabs((long long)upper.Left(dash).ToIntDef(0));
    const long long blackness = n / 100;
    const long long chromaticness = n % 100;

    // "2030" means blackness 20 and chromaticness 30, so V = 80 and C = 30 / 80 * 100 = 37.5. At V
    // = 0 the division is skipped, and the result is black anyway.
    double V = 100.0 - (double)blackness;
    double C = (double)chromaticness;
    if (V < 0.0)
        V = 0.0;
    else if (V > 0.01)
        C = Clamp100(C / V * 100.0);

    const CHmString huePart = upper.Mid(dash + 1, -1);
    if (huePart.IsEmpty())
        return false;
    int hue, saturation, value;
    if (!hm_ncsBaseColor(huePart[0], hue, saturation, value))
        return false;

    // Four characters are a mixed hue such as Y50R: letter, percentage, letter. At other lengths
    // the first letter alone decides.
    if (huePart.Length() == 4)
    {
        int hb, sb, vb;
        if (!hm_ncsBaseColor(huePart[3], hb, sb, vb))
            return false;
        int ha = hue;
        // Interpolate the short way round the circle (Y to R passes 0).
        if (std::abs(ha - hb) > 180)
        {
            if (ha < hb)
                ha += 360;
            else
                hb += 360;
        }
        const double m = huePart.Mid(1, 2).ToIntDef(0) / 100.0;
        // Y50R mixes 410 and 345 to 377.5, rounded to 378 and wrapped to 18.
        hue = Round(ha * (1.0 - m) + hb * m);
        if (hue >= 360)
            hue -= 360;
        saturation = Round(saturation * (1.0 - m) + sb * m);
        value = Round(value * (1.0 - m) + vb * m);
    }

    // C sets how far the colour moves from grey towards the full hue. "2030-Y50R" ends up as hue
    // 18, saturation 38 and value 77.
    const double vOut = Clamp100(V * (C / 100.0) * value / 100.0 + (1.0 - C / 100.0) * V);
    const double sOut = Clamp100(saturation * C / 100.0);
    color = HM_HSVtoRGB((unsigned)hue, (unsigned)Round(sOut), (unsigned)Round(vOut));
    return true;
}

CHmString HM_RGBtoNCS(unsigned color)
{
    if (color == HM_COLOR_DIFFERS)
        return CHmString("?");
    unsigned hu, su, vu;
    HM_RGBtoHSV(color, hu, su, vu);
    const double s = su;
    const double v = vu;
    CHmString text;
    if (su == 0)
    {
        // Limited to 99 to fit the two digits, so black becomes "9900-N".
        const int blackness = std::clamp(100 - (int)vu, 0, 99);
        return text.sprintf("%02d00-N", blackness);
    }

    double h = hu;
    char first, second;
    // The limits are the hues from hm_ncsBaseColor. The first letter has the higher hue, because
    // NCS runs from Y over R, B and G back to Y while the hue angle falls.
    if (hu >= 198 && hu <= 345)
    {
        first = 'R';
        second = 'B';
    }
    else if (hu >= 159 && hu <= 197)
    {
        first = 'B';
        second = 'G';
    }
    else if (hu >= 51 && hu <= 158)
    {
        first = 'G';
        second = 'Y';
    }
    else
    {
        first = 'Y';
        second = 'R';
        // The arc from Y to R crosses 0, so hues 0 to 50 are lifted to 360 to 410. Yellow's end is
        // moved to 410 below to match.
        if (h < 345.0)
            h += 360.0;
    }
    int hf, sf, vf, hs, ss, vs;
    hm_ncsBaseColor(first, hf, sf, vf);
    hm_ncsBaseColor(second, hs, ss, vs);
    if (first == 'Y')
        hf = 410;

    // The share of the second letter: 0 at the first hue, 1 at the second. Hue 18 becomes 378, f =
    // 1 - 33 / 65 = 0.49, and the text is "Y49R".
    const double f = 1.0 - (h - hs) / (double)(hf - hs);
    const int p = Round(100.0 * f);
    CHmString hueText;
    if (p == 0)
        hueText.sprintf("%c", first);
    else
        hueText.sprintf("%c%02d%c", first, std::min(p, 99), second);

    // m and t are the saturation and value of the full hue, and k is the colour's share of it. Hue
    // 18, saturation 38 and value 77 give m = 100, t = 89 and W = 80.6, hence "1931-Y49R".
    const double m = Round(sf * (1.0 - f) + ss * f);
    const double t = Round(vf * (1.0 - f) + vs * f);
    const double k = s / m;
    const double W = (100.0 * v / t) * k + (1.0 - k) * v;
    const int chromaticness = Round(s * 100.0 / m * W / 100.0);
    const int blackness = Round(100.0 - W);
    // Some screen colours are too vivid for the two-digit fields: pure blue gives W = 131.6 and a
    // negative blackness. HM_NCStoRGB rejects the returned text, as it contains no dash.
    if (chromaticness < 0 || chromaticness > 99 || blackness < 0 || blackness > 99)
        return CHmString("N/A");
    text.sprintf("%02d%02d-", blackness, chromaticness);
    return text + hueText;
}
