#pragma once

// Numbers as the user types and sees them, in the user's locale.
//
// Unlike the number text of files (Decimal.h), everything here follows the
// locale: "1,5" is one and a half under a German locale. In inch projects with
// the setting "ConvertFeetInEdit" on, lengths are also read and shown as feet,
// inches and fractions of an inch down to 1/32 («5' 6 1/2»).
//
// A unit argument of -1 stands for the unit of the project open in the core.

#include "foundation/hmString.h"

// How HM_DblFormat writes a length in an inch project with feet-and-inch
// entry on. Every other project, and the setting off, gives the plain number.
enum EHmDblFormat : int
{
    eHmDblFeetInches = 0,       // «5' 6 1/2»
    eHmDblFeetInchesGlyphs = 1, // «5' 6½» where the inch precision allows
    eHmDblInches = 2,           // «66 1/2», entry fields
    eHmDblInchesGlyphs = 3,     // «66½», captions and tooltips
    eHmDblPlain = 4,            // the locale number, never feet or inches
};

// The marker of a length that differs between the selected objects.
constexpr double kHmDblDiffers = -19182.0;

// A number typed by the user, in the system locale. When the text is not
// such a number the flag (when given) becomes false and the result is the
// integer the text starts with, else the default: «12abc» gives 12.
double DblRead(const CHmString& text, double def, bool* success = nullptr);

// A length typed by the user, rounded to 2 decimals. In inch projects with
// feet-and-inch entry on it also reads «5'», «5' 6 1/2"», «3 1/2», «-1/2».
double HM_DblReadText(const CHmString& text, double def, bool* success = nullptr, int unit = -1);

// A length as the user sees it; the inch mark flag appends '"' to a
// feet-and-inch or inch form. The differs marker gives the localised word.
CHmString HM_DblFormat(double value, EHmDblFormat format, bool inchMark = false, int unit = -1);

// An area with its unit text: number, one space, for example «m²». The
// decimals follow the setting "AreaLabelsDecimalPrec" or, when it is
// negative, the size of the value.
CHmString HM_DblFormatAreaValue(double area, int unit);

// Entry fields: the same for anything with a text() (a QLineEdit), without
// pulling the widgets into the core.
template <class TEdit>
    requires requires(const TEdit* e) { CHmString(e->text()); }
double DblRead(const TEdit* edit, double def, bool* success = nullptr)
{
    return DblRead(CHmString(edit->text()), def, success);
}

template <class TEdit>
    requires requires(const TEdit* e) { CHmString(e->text()); }
double HM_DblReadText(const TEdit* edit, double def, bool* success = nullptr, int unit = -1)
{
    return HM_DblReadText(CHmString(edit->text()), def, success, unit);
}
