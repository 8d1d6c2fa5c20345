// The default object colours page of the options dialog: the five colour
// pickers, their exchange with the common colour dialog, and the two caption
// fonts.

#include "project/OptionsDlg.h"

#include <QFontDialog>
#include <QLabel>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Utils.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
constexpr unsigned kNoBackground = 0xEEFFFFFEu;

// Formats with the user's locale, so the decimal sign in the font labels follows the system
// settings.
CHmString PointSizeText(double size)
{
    CHmString text;
    text.FromDoubleUsingLocale(size, 6);
    return text;
}

// The toolkit's font dialog on a working copy; true when the user confirmed.
bool ChooseFont(CHmFont& font, QWidget* parent)
{
    QFont initial;
    font.ToQFont(&initial);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
    // On cancel getFont hands back the initial font, so ok has to decide; skipping the conversion
    // keeps the caller's member as it was.
    if (ok)
        font.FromQFont(&chosen);
    return ok;
}
} // namespace

// Draws from the dialog's own style and appearance members plus the picker's colour, so those
// members must be updated before a picker is redrawn. A null picker draws nothing.
void CHmOptionsDlg::DrawOptionsColorPicker(CHmColorPickerLabel* picker)
{
    if (picker == ImgFill || picker == ImgWallColor)
    {
        CHmMaterial material(picker->GetColor(), 0, CHmString());
        const int style = picker == ImgFill ? m_nFillStyle : m_nWallFillStyle;
        GMDrawFillStylePicker(picker, material, static_cast<EHmFillStyle>(style),
                              picker == ImgFill ? ImgLine->GetColor() : kNoBackground);
    }
    else if (picker == ImgFloorColor)
        GMDrawAppearancePicker(picker, m_FloorAppearance, static_cast<EHmFillStyle>(0), kNoBackground);
    else if (picker)
        GMDrawColorPicker(picker);
}

// Slot shared by the pickers: it packs the clicked picker's state into a request and names this
// dialog as delegate, so the answer arrives in ColorDialogFinalize with m_pSender telling which
// picker it belongs to.
void CHmOptionsDlg::ColorPickerClick()
{
    auto* picker = qobject_cast<CHmColorPickerLabel*>(sender());
    if (!picker)
        return;
    CHmColorDialogParams params;
    params.m_nColor = picker->GetColor();
    params.m_pDelegate = this;
    params.m_pSender = picker;
    const QLabel* caption = picker == ImgLine        ? LbLine
                            : picker == ImgFill      ? LbFill
                            : picker == ImgTextColor ? LbCaption
                            : picker == ImgFloorColor ? LbFloorColor
                                                      : LbWallColor;
    params.m_sTitle = CHmString(caption->text());
    if (picker == ImgFill)
    {
        params.m_nFillStyle = m_nFillStyle;
        params.m_bShowStyle = true;
        params.m_nSecondColor = ImgLine->GetColor();
    }
    else if (picker == ImgWallColor)
    {
        params.m_nFillStyle = m_nWallFillStyle;
        params.m_bShowStyle = true;
    }
    else if (picker == ImgFloorColor)
    {
        params.m_Appearance = m_FloorAppearance;
        params.m_bShowAppearance = true;
        params.m_nFlags = CHmColorDialogParams::FlagTextureInPlan;
    }
    if (CHmAppCore* core = HM_GetCore())
        core->ExecuteCommonColorDialog(&params);
}

void CHmOptionsDlg::ColorDialogFinalize(CHmColorDialogParams* result)
{
    if (!result)
        return;
    auto* picker = static_cast<CHmColorPickerLabel*>(result->m_pSender);
    // The pointer is compared with the five known pickers before its first use, so an answer for
    // another sender is dropped without touching it.
    if (picker != ImgLine && picker != ImgFill && picker != ImgTextColor && picker != ImgFloorColor &&
        picker != ImgWallColor)
        return;
    picker->SetColor(result->m_nColor);
    if (picker == ImgFill)
        m_nFillStyle = result->m_nFillStyle;
    else if (picker == ImgWallColor)
        m_nWallFillStyle = result->m_nFillStyle;
    else if (picker == ImgFloorColor)
    {
        // The move to the favourites runs before the appearance is stored because it rewrites the
        // texture path inside result; in the other order m_FloorAppearance would keep the old
        // path. Names of two characters or fewer skip it.
        if (result->m_sTexture.Length() > 2)
            BringFloorTextureToFavorites(result);
        m_FloorAppearance = result->m_Appearance;
    }
    DrawOptionsColorPicker(picker);
    // The fill sample is drawn with the line colour as its second colour, so a new line colour
    // makes it stale.
    if (picker == ImgLine)
        DrawOptionsColorPicker(ImgFill);
}

// The default floor must not depend on a project's storage folder, which goes
// away with the project: its texture is kept in the user's favourites.
void CHmOptionsDlg::BringFloorTextureToFavorites(CHmColorDialogParams* result)
{
    // A reference into result: once m_sTexture is overwritten below, source names the target too,
    // so the copy has to come first.
    const CHmString& source = result->m_sTexture;
    CHmString target = CHmUtils::GetUserTextureLibFolder() + "Favorites/" + source.ExtractFileTitle();
    bool identical = false;
    // Three cases: a free name is copied to directly, an identical file is reused without copying,
    // and a different file of the same name stays while the copy gets a unique name.
    if (g_pAppHelper->FileExists(target))
    {
        identical = CHmUtils::CheckTwoFilesIdentical(target, source);
        if (!identical)
            target = CHmUtils::GetUniqueFileName(target);
    }
    if (!identical)
        g_pAppHelper->FileCopy(source, target);
    result->m_sTexture = target;
    result->m_Appearance.m_Material1.m_sTexture = target;
}

void CHmOptionsDlg::BtnFontClick()
{
    if (ChooseFont(m_CaptionFont, this))
        UpdateCaptionFontText();
}

void CHmOptionsDlg::BtnPrintFontClick()
{
    if (ChooseFont(m_PrintCaptionFont, this))
        UpdateCaptionFontText();
}

// Rebuilds both labels whichever font changed, so the two font slots can share it.
void CHmOptionsDlg::UpdateCaptionFontText()
{
    const CHmLocalize* loc = HM_GetLoc();
    LbCaptionFont->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 22,
                                                  "Caption font") +
                           ": " + m_CaptionFont.m_sFace + " " + PointSizeText(m_CaptionFont.m_dSize) + "pt");
    LbCaptionPrintFont->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::ePrintDlg], 1, "Print") +
                                ": " + m_PrintCaptionFont.m_sFace + " " + PointSizeText(m_PrintCaptionFont.m_dSize) +
                                "pt");
}
