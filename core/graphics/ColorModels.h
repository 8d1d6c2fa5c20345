#pragma once

// Conversions between the program's colour words (0x00BBGGRR, red in the low
// byte; the top byte is ignored) and the models the colour dialog shows and
// the swatch search needs: HSL, HSV, CIE XYZ and L*a*b*, six-digit hex text
// and an approximate NCS notation.
//
// Hue is in whole degrees; saturation, lightness and value in whole percent.
// Every rounding is (int)(x + 0.5). The functions keep no state.

#include "foundation/hmString.h"

void HM_RGBtoHSL(unsigned color, unsigned& hue, unsigned& saturation, unsigned& lightness);
unsigned HM_HSLtoRGB(unsigned hue, unsigned saturation, unsigned lightness);
// One channel of HSL to RGB, 0 to 1, at a position on the hue circle (0 to 1).
double HM_HSLtoRGB_Subfunction(const double& t2, const double& t1, const double& position);

void HM_RGBtoHSV(unsigned color, unsigned& hue, unsigned& saturation, unsigned& value);
// The hue is meant to be 0 to 359.
unsigned HM_HSVtoRGB(unsigned hue, unsigned saturation, unsigned value);

// sRGB under D65, components 0 to about 100.
void HM_RGBtoXYZ(unsigned color, double& X, double& Y, double& Z);
void HM_XYZtoLab(double X, double Y, double Z, double& L, double& a, double& b);
void HM_RGBtoLab(unsigned color, double& L, double& a, double& b);

// Six lower-case digits, red first, no "#"; "?" for the differs marker.
CHmString HM_RGBtoHex(unsigned color);
// Exactly six hex digits (either case); false, colour untouched, otherwise.
bool HM_HexToRGB(const CHmString& text, unsigned& color);

// HSV anchor of an NCS elementary letter (Y, R, B, G, N); false for others.
bool hm_ncsBaseColor(char letter, int& hue, int& saturation, int& value);
// Notations such as 2030-Y90R, 1000-N or 2050-B, in either case.
bool HM_NCStoRGB(const CHmString& text, unsigned& color);
// "?" for the differs marker, "N/A" for colours outside the approximation.
CHmString HM_RGBtoNCS(unsigned color);
