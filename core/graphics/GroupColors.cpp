/*
 * Collects the distinct colours, fills and line styles of several objects and settles an index
 * into each list, then converts colour dialog values to and from what its controls show. AddItem
 * has to run for the objects before DetermineSelection, which fills in the choices that need no
 * user and reports whether one is still open. The dialog conversions keep no state.
 */
#include "graphics/GroupColors.h"

#include <algorithm>

namespace {

// New values go to the end, so indices already chosen stay valid.
template <class T>
void AppendIfNew(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// The first entry equal to the default becomes the choice of a list that
// needs one.
template <class T>
void ChooseDefault(const std::vector<T>& list, const T& value, int& chosen)
{
    if (list.size() < 2)
        return;
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        chosen = (int)(it - list.begin());
}

} // namespace

// ---- CHmGroupColorMerger ------------------------------------------------------------

void CHmGroupColorMerger::AddItem(unsigned lineColor, const CHmAppearance* fill, unsigned textColor,
                                  EHmLineStyle lineStyle)
{
    // The marker is compared as a whole word, before the mask drops its upper bits.
    if (lineColor != HM_COLOR_DIFFERS)
        AppendIfNew(m_LineColors, lineColor & HM_COLOR_RGB_MASK);
    // Fills are compared by CHmAppearance's own operator==, without masking their colours.
    if (fill)
        AppendIfNew(m_Fills, *fill);
    if (textColor != HM_COLOR_DIFFERS)
        AppendIfNew(m_TextColors, textColor & HM_COLOR_RGB_MASK);
    if ((unsigned)lineStyle != HM_COLOR_DIFFERS)
        AppendIfNew(m_LineStyles, lineStyle);
}

void CHmGroupColorMerger::SetNonFillParamsToDefault()
{
    ChooseDefault(m_LineColors, 0u, m_nChosenLineColor);
    ChooseDefault(m_TextColors, 0u, m_nChosenTextColor);
    ChooseDefault(m_LineStyles, HmLineSolid, m_nChosenLineStyle);
}

bool CHmGroupColorMerger::DetermineSelection()
{
    // An empty list gets index 0 too: it then points at nothing, and nothing
    // is applied for it.
    if (m_LineColors.size() <= 1)
        m_nChosenLineColor = 0;
    if (m_Fills.size() <= 1)
        m_nChosenFill = 0;
    if (m_TextColors.size() <= 1)
        m_nChosenTextColor = 0;
    if (m_LineStyles.size() <= 1)
        m_nChosenLineStyle = 0;
    // Replaces even an index already set when the default is listed: line colours {0xFF0000, 0}
    // give 1. Fills have no default, so two of them stay open.
    SetNonFillParamsToDefault();
    return m_nChosenLineColor < 0 || m_nChosenFill < 0 || m_nChosenTextColor < 0 || m_nChosenLineStyle < 0;
}

// ---- CHmColorDialogParams -------------------------------------------------------------

int CHmColorDialogParams::ThicknessToChoice(double thickness)
{
    // Must come first: the marker is negative and would otherwise pass as choice 0.
    if (thickness == kThicknessDiffers)
        return -1;
    // The limits lie midway between the thicknesses 1, 2, 4 and 7; 3.0 itself gives choice 2,
    // hence 4.0.
    if (thickness < 1.5)
        return 0;
    if (thickness < 3.0)
        return 1;
    if (thickness < 5.5)
        return 2;
    return 3;
}

double CHmColorDialogParams::ChoiceToThickness(int choice)
{
    static const double kThickness[kThicknessChoices] = {1.0, 2.0, 4.0, 7.0};
    return choice >= 0 && choice < kThicknessChoices ? kThickness[choice] : kThicknessDiffers;
}

CHmString CHmColorDialogParams::TransparencyToText(int transparency)
{
    return transparency < 0 ? CHmString("?") : CHmString(transparency);
}

int CHmColorDialogParams::TextToTransparency(const CHmString& text)
{
    if (text.Trim() == "?")
        return -1;
    // "-1" becomes 0 and "150" becomes 100, so only "?" yields the differs marker.
    return std::clamp(text.ToIntDef(0), 0, 100);
}

CHmString CHmColorDialogParams::GetDialogTitle(const CHmString& localisedColorPicker) const
{
    return m_sTitle.ReplaceAll(":", "") + " - " + localisedColorPicker;
}
