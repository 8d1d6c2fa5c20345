#include "graphics/GroupColors.h"

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "objects/Parts.h"

#include <algorithm>

namespace {

template <class T>
void AppendIfNew(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

bool InRange(int index, size_t size)
{
    return index >= 0 && (size_t)index < size;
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
    if (lineColor != HM_COLOR_DIFFERS)
        AppendIfNew(m_LineColors, lineColor & HM_COLOR_RGB_MASK);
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
    SetNonFillParamsToDefault();
    return m_nChosenLineColor < 0 || m_nChosenFill < 0 || m_nChosenTextColor < 0 || m_nChosenLineStyle < 0;
}

void CHmGroupColorMerger::ApplyResultToPart()
{
    if (m_nPartIndex < 0)
        return;
    CHmProject* project = HM_GetCore()->m_pProject;
    CHmFloor* floor = project ? project->GetFloor() : nullptr;
    CHmPart* part = floor ? floor->SafeGetPart(m_nPartIndex) : nullptr;
    if (!part)
        return;
    if (InRange(m_nChosenLineColor, m_LineColors.size()))
        part->m_clLineColor = m_LineColors[(size_t)m_nChosenLineColor];
    if (InRange(m_nChosenFill, m_Fills.size()))
        part->m_AppearFill = m_Fills[(size_t)m_nChosenFill];
    if (InRange(m_nChosenTextColor, m_TextColors.size()))
        part->m_clTextColor = m_TextColors[(size_t)m_nChosenTextColor];
    if (InRange(m_nChosenLineStyle, m_LineStyles.size()))
        part->m_nLineStyle = m_LineStyles[(size_t)m_nChosenLineStyle];

    // The object's stored copy of its colour set follows its new values.
    part->m_clPropagatedLineColor = part->m_clLineColor;
    part->m_clPropagatedTextColor = part->m_clTextColor;
    part->m_nPropagatedEmissive = part->m_nEmissiveColor;
    part->m_clPropagatedSpecular = part->m_clMatSpecular;
    part->m_nPropagatedShininess = part->m_nMatShininess;
    part->m_PropagatedFill = part->m_AppearFill;
    part->m_nPropagatedLineStyle = part->m_nLineStyle;
    part->m_nPropagatedFillStyle = part->m_nFillStyle;
}

// ---- CHmColorDialogParams -------------------------------------------------------------

int CHmColorDialogParams::ThicknessToChoice(double thickness)
{
    if (thickness == kThicknessDiffers)
        return -1;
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
    return std::clamp(text.ToIntDef(0), 0, 100);
}

CHmString CHmColorDialogParams::GetDialogTitle(const CHmString& localisedColorPicker) const
{
    return m_sTitle.ReplaceAll(":", "") + " - " + localisedColorPicker;
}
