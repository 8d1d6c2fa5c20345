#pragma once

// Two plain records that carry colour choices between the core and the colour
// dialogs: the merger of the colours of objects joined into one complex
// object, and the request and result of the common colour dialog.

#include "foundation/hmString.h"
#include "graphics/Materials.h"

#include <cstdint>
#include <vector>

// Line styles of objects' outlines.
enum EHmLineStyle : int
{
    HmLineSolid = 0,
    HmLineDotted = 1,
    HmLineDashDot = 2
};

// Gathers the distinct colours and styles of the objects that are grouped,
// chooses where no user is needed, and writes the choice into the new object.
class CHmGroupColorMerger
{
public:
    CHmGroupColorMerger() = default;

    // Pass HM_COLOR_DIFFERS for a line colour and null for a fill that the
    // object does not have. Colours are gathered by their low 24 bits, so a
    // "no colour" word merges with its remembered colour.
    void AddItem(unsigned lineColor, const CHmAppearance* fill, unsigned textColor, EHmLineStyle lineStyle);
    // Makes every choice that needs no user; true when one is still open.
    bool DetermineSelection();
    // Black line and text colours and the solid line style, where present
    // among two or more values.
    void SetNonFillParamsToDefault();
    // Writes the chosen values into the object at m_nPartIndex of the current
    // floor of the core's project; a choice outside its list is left alone.
    void ApplyResultToPart();

    std::vector<unsigned> m_LineColors;
    std::vector<CHmAppearance> m_Fills;
    std::vector<unsigned> m_TextColors;
    std::vector<EHmLineStyle> m_LineStyles;
    int m_nChosenLineColor = -1;
    int m_nChosenFill = -1;
    int m_nChosenTextColor = -1;
    int m_nChosenLineStyle = -1;
    int m_nPartIndex = -1; // object receiving the result; -1 = none
};

class CHmColorDialogParams;

// Receives the result of a colour dialog that ended with OK.
class CHmColorDialogDelegate
{
public:
    virtual ~CHmColorDialogDelegate() = default;
    virtual void ColorDialogFinalize(CHmColorDialogParams* params) = 0;
};

// The request and the result of the common colour dialog, held by value: the
// dialog works on a copy and hands a full copy back.
class CHmColorDialogParams
{
public:
    // Bits of m_nFlags.
    enum : int
    {
        FlagTextureInPlan = 1,      // else the texture label says "(3D)"
        FlagAlwaysTiled = 2,        // a chosen texture locks tiling on
        FlagRightAnglesOnly = 4,    // layout angles 0 and 90 only
        FlagHideTilingPage = 8,
    };
    static constexpr double kThicknessDiffers = -19182.0;
    static constexpr int kThicknessChoices = 4;

    CHmColorDialogParams() = default;

    // The thickness control: choice 0 to 3 for a thickness, -1 (nothing
    // selected) for the differs marker, and back.
    static int ThicknessToChoice(double thickness);
    static double ChoiceToThickness(int choice);
    // The transparency field: "?" for the differs marker; read back as -1
    // for "?", else the number clamped to 0..100, 0 when it does not parse.
    static CHmString TransparencyToText(int transparency);
    static int TextToTransparency(const CHmString& text);
    // The title prefix without its ":" characters, then " - " and the
    // localised "Color Picker".
    CHmString GetDialogTitle(const CHmString& localisedColorPicker) const;

    unsigned m_nColor = 0;
    int m_nTransparency = 0;      // percent; -1 = differs
    int m_nFillStyle = 0;         // EHmFillStyle, with the style control in fill-style mode
    int m_nLineStyle = 0;         // EHmLineStyle, otherwise
    double m_dThickness = 1.0;    // 1, 2, 4 or 7; kThicknessDiffers = differs
    CHmString m_sTexture;
    CHmAppearance m_Appearance;   // edited on the tiling page
    bool m_bShowTransparency = false;
    bool m_bShowStyle = false;
    bool m_bShowThickness = false;
    bool m_bShowTexture = false;
    bool m_bShowAppearance = false;
    CHmString m_sTitle;
    int m_nFlags = 0;
    bool m_bFillStyleMode = true;
    unsigned m_nSecondColor = HM_COLOR_DIFFERS; // hatch background of the preview; HM_COLOR_DIFFERS = none
    // Carried through the dialog unchanged for the caller.
    int m_nUserValue1 = 0;
    int64_t m_nUserValue2 = 0;
    bool m_bUserValue3 = false;
    CHmColorDialogDelegate* m_pDelegate = nullptr;
    void* m_pSender = nullptr;
    int m_nUserValue4 = 0;
    int m_nUserValue5 = 0;
};
