// The texture and tiling half of the colour dialog: the two materials, the
// texture with its library id and flags, tile sizes through the texture
// library item, layout angle, pattern, joints and the two-colour switch, and
// the conversion of all that to and from an appearance.

#include "colour/ColorPickerDlg.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "app/AppCore.h"
#include "colour/ColorPickerDlgUi.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "foundation/Utils.h"
#include "graphics/GdiMinusPickers.h"
#include "graphics/PicBuf.h"
#include "libraries/TextureLibrary.h"
#include "platform/DrawingQt.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
// The masks are tested bitwise. Bit 0x4 lies in both, so a two-coloured texture counts as tinted
// too, while 0x2 or 0x8 alone is tinted but not two-coloured.
constexpr unsigned kTextureTwoColoured = 0x4u;
constexpr unsigned kTextureTinted = 0x2u | 0x4u | 0x8u;
constexpr unsigned kPreviewJointColour = 0xC5C5C5u;
constexpr double kDefaultTileCm = 33.3;
constexpr double kDefaultTileInches = 12.0;

int ProjectUnit()
{
    CHmAppCore* core = HM_GetCore();
    return core->m_pProject ? core->m_pProject->m_nUnit : CHmUnits::eCentimeter;
}

// Sets the text without the edit's change handler taking it for typing.
void SetEditText(QLineEdit* edit, const CHmString& text)
{
    // blockSignals() returns the earlier state; restoring that instead of passing false keeps an
    // edit silent if the caller had already blocked it.
    const bool blocked = edit->blockSignals(true);
    edit->setText(text);
    edit->blockSignals(blocked);
}

CHmString TileText(double value)
{
    return HM_DblFormat(value, eHmDblInchesGlyphs);
}
} // namespace

// Returns a reference, so writing through it changes the dialog's own material.
// Enable2colorControls goes back to the first button when it hides the switch, so later edits do
// not land in a material whose selection is out of sight.
CHmMaterial& CHmColorPickerDlg::EditedMaterial()
{
    return ui->RbTileCheck2->isChecked() ? m_Material2 : m_Material1;
}

bool CHmColorPickerDlg::IsRepaintTextureWhenColorChange() const
{
    return (m_nTextureFlags & kTextureTinted) != 0;
}

// True when the two materials carry textures of their own, so that switching also changes
// m_sTexture. With bit 0x4 set both share one texture and differ in colour and transparency.
bool CHmColorPickerDlg::Use2ColorSwitchForCheckered() const
{
    return (m_nTextureFlags & kTextureTwoColoured) == 0;
}

// Gives the factors between the size shown in the edits and the real tile size. Tile width 60,
// piece width 20 and piece height 10 yield metricPerRef 3 and heightPerWidth 0.5. On false the
// outputs are untouched and callers take the edits as real sizes. The width tests also keep the
// divisions off zero.
bool CHmColorPickerDlg::LibraryConversion(double& metricPerRef, double& heightPerWidth) const
{
    if (m_sTextureId.IsEmpty())
        return false;
    const CHmTextureLibItem* item = HM_GetTextureLibrary()->FindItemWithId(m_sTextureId, false);
    if (!item || item->m_dTileWidth <= 0.0 || item->m_dPieceWidth <= 0.0)
        return false;
    metricPerRef = item->m_dTileWidth / item->m_dPieceWidth;
    heightPerWidth = item->m_dPieceHeight / item->m_dPieceWidth;
    return true;
}

// setChecked() does not emit clicked(), so the handler is called by hand to open the tiling group.
void CHmColorPickerDlg::CheckChkTiling()
{
    if (ui->ChkTiling->isChecked())
        return;
    ui->ChkTiling->setChecked(true);
    ChkTilingClick();
}

// ---- Appearance out and in ----

void CHmColorPickerDlg::SaveToAppearance(CHmAppearance* appearance)
{
    appearance->m_nTiling = ui->ChkTiling->isChecked() ? 1 : 0;
    // With no angle button checked, m_nLayoutAngle keeps its value. LoadFromAppearance clears all
    // four for an angle such as 30, so saving into the same appearance preserves the 30.
    if (ui->RbTile0->isChecked())
        appearance->m_nLayoutAngle = 0;
    else if (ui->RbTile45->isChecked())
        appearance->m_nLayoutAngle = 45;
    else if (ui->RbTile90->isChecked())
        appearance->m_nLayoutAngle = 90;
    else if (ui->RbTile135->isChecked())
        appearance->m_nLayoutAngle = 135;
    // Taken from the members, not the edits: with a library texture the edits show the piece size,
    // while the members hold the real one.
    appearance->m_dTileWidth = m_dTileWidth;
    appearance->m_dTileHeight = m_dTileHeight;
    const double brightness = HM_DblReadText(ui->EdJoint, 0.0);
    // Percent to byte, rounded by adding 0.5: 50 gives 128, or 0x80, and 100 gives 255. The
    // multiplication then repeats the byte in three channels, making 0x808080.
    const unsigned grey = static_cast<unsigned>(static_cast<int>(brightness * 255.0 / 100.0 + 0.5)) & 0xFFu;
    unsigned joint = grey * 0x010101u;
    // Switched-off joints keep their grey beside the marker byte, so LoadFromAppearance can still
    // fill the brightness edit.
    if (!ui->ChkJoints->isChecked())
        joint = (joint & HM_COLOR_RGB_MASK) | HM_COLOR_NONE_BYTE;
    appearance->m_nJointColor = joint;
    if (ui->RbTileGrid->isChecked())
        appearance->m_nPattern = CHmAppearance::PATTERN_SINGLE;
    else if (ui->RbTileBricks->isChecked())
        appearance->m_nPattern = CHmAppearance::PATTERN_RUNNING_BOND;
    else if (ui->RbTileCheckered->isChecked())
        appearance->m_nPattern = CHmAppearance::PATTERN_CHECKERED;
    appearance->m_Material1 = m_Material1;
    appearance->m_Material2 = m_Material2;
    appearance->m_nTextureFlags = m_nTextureFlags;
    appearance->m_sTextureName = m_sTextureId;
    appearance->ClearTileCacheImage();
}

// Fills the controls under m_bTileUpdate, which makes ChkTilingClick and the tile size handlers
// return at once instead of reacting to half-loaded values. The flag's earlier state is restored
// at the end, so the call can sit inside another guarded update. Missing tile sizes are written
// back into the caller's appearance.
void CHmColorPickerDlg::LoadFromAppearance(CHmAppearance* appearance)
{
    const bool wasUpdating = m_bTileUpdate;
    m_bTileUpdate = true;
    m_dTextureAspect = m_dTileAspect = 1.0;
    ui->ChkTiling->setChecked(appearance->m_nTiling == 1);
    // isVisibleTo(this) tells whether the well would show once the dialog does, so it works before
    // that. m_sTexture is not assigned in this method; its value on entry counts.
    if ((m_nFlags & CHmColorDialogParams::FlagAlwaysTiled) && ui->ImgTexture->isVisibleTo(this) &&
        !m_sTexture.IsEmpty())
    {
        ui->ChkTiling->setChecked(true);
        ui->ChkTiling->setEnabled(false);
    }
    // The id must be set before WriteTileSizeEdits further down, which finds the library item by
    // it.
    m_nTextureFlags = appearance->m_nTextureFlags;
    m_sTextureId = appearance->m_sTextureName;

    const int angle = appearance->m_nLayoutAngle;
    // Under this flag an angle other than 90 falls back to 0, so a stored 45 is shown as 0.
    if (m_nFlags & CHmColorDialogParams::FlagRightAnglesOnly)
    {
        for (QWidget* hidden : std::initializer_list<QWidget*>{ui->RbTile45, ui->RbTile135, ui->ImgTile45,
                                                               ui->ImgTile135})
            hidden->hide();
        (angle == 90 ? ui->RbTile90 : ui->RbTile0)->setChecked(true);
    }
    else
    {
        QRadioButton* buttons[] = {ui->RbTile0, ui->RbTile45, ui->RbTile90, ui->RbTile135};
        const int angles[] = {0, 45, 90, 135};
        bool found = false;
        for (int i = 0; i < 4; ++i)
            if (angle == angles[i])
            {
                buttons[i]->setChecked(true);
                found = true;
            }
        if (!found)
            for (QRadioButton* button : buttons)
            {
                // Radio buttons of one parent exclude each other; clear them all.
                button->setAutoExclusive(false);
                // Qt refuses to uncheck the checked button of an auto-exclusive set, hence the
                // switch around this call.
                button->setChecked(false);
                button->setAutoExclusive(true);
            }
    }

    const int unit = ProjectUnit();
    // Width comes first because a missing height copies it, which gives a square tile.
    if (appearance->m_dTileWidth <= 0.0)
        appearance->m_dTileWidth = unit == CHmUnits::eInch
                                       ? kDefaultTileInches
                                       : DblRound2x(kDefaultTileCm / CHmUnits::GetUnitCal(unit));
    if (appearance->m_dTileHeight <= 0.0)
        appearance->m_dTileHeight = appearance->m_dTileWidth;
    const double width = appearance->m_dTileWidth;
    const double height = appearance->m_dTileHeight;
    WriteTileSizeEdits(&width, &height);

    ui->ChkJoints->setChecked(!HM_IsNoColor(appearance->m_nJointColor));
    // The joint is a grey, so the low byte stands for the whole colour: 128 gives 50.2 and shows
    // 50. SetEditText blocks the change signal, so the slider is redrawn explicitly.
    SetEditText(ui->EdJoint, CHmString(static_cast<int>((appearance->m_nJointColor & 0xFFu) * 100.0 / 255.0 + 0.5)));
    RenderJointSlider();

    if (appearance->m_nPattern == CHmAppearance::PATTERN_CHECKERED)
        ui->RbTileCheckered->setChecked(true);
    else if (appearance->m_nPattern == CHmAppearance::PATTERN_RUNNING_BOND)
        ui->RbTileBricks->setChecked(true);
    else
        ui->RbTileGrid->setChecked(true);

    m_Material1 = appearance->m_Material1;
    m_Material2 = appearance->m_Material2;
    ui->RbTileCheck1->setChecked(true);
    m_bTileUpdate = wasUpdating;
}

// ---- Tile sizes ----

void CHmColorPickerDlg::ReadTileSizeEdits(double* width, bool* widthOk, double* height, bool* heightOk)
{
    // Reads the real tile size from the edits; a null pointer skips that result. With a library
    // texture the typed width is in piece units and the typed height is ignored: 20 with
    // metricPerRef 3 and a texture aspect of 2 returns 60 and 30. The ok values still refer to the
    // two texts.
    bool wOk = false, hOk = false;
    double w = HM_DblReadText(ui->EdTileWidth, 0.0, &wOk);
    double h = HM_DblReadText(ui->EdTileHeight, 0.0, &hOk);
    double metricPerRef = 0.0, heightPerWidth = 0.0;
    if (LibraryConversion(metricPerRef, heightPerWidth) && w > 0.0)
    {
        w = w * metricPerRef;
        h = w / m_dTextureAspect;
    }
    if (width)
        *width = w;
    if (widthOk)
        *widthOk = wOk;
    if (height)
        *height = h;
    if (heightOk)
        *heightOk = hOk;
}

// The reverse of ReadTileSizeEdits: a non-null pointer stores the real size in its member and
// rewrites its edit, a null one leaves both alone. With metricPerRef 3 and heightPerWidth 0.5 a
// real width of 60 is shown as 20, and the height as 10 whatever real height was passed.
void CHmColorPickerDlg::WriteTileSizeEdits(const double* width, const double* height)
{
    if (width)
        m_dTileWidth = *width;
    if (height)
        m_dTileHeight = *height;
    double shownWidth = m_dTileWidth;
    double shownHeight = m_dTileHeight;
    double metricPerRef = 0.0, heightPerWidth = 0.0;
    if (LibraryConversion(metricPerRef, heightPerWidth) && shownWidth > 0.0)
    {
        shownWidth = shownWidth / metricPerRef;
        shownHeight = heightPerWidth * shownWidth;
    }
    // Without two positive sizes the earlier aspect stays, which also avoids a division by zero.
    if (shownWidth > 0.0 && shownHeight > 0.0)
        m_dTileAspect = shownWidth / shownHeight;
    if (width)
        SetEditText(ui->EdTileWidth, TileText(shownWidth));
    if (height)
        SetEditText(ui->EdTileHeight, TileText(shownHeight));
}

// Text that is unreadable or not positive leaves the last good size in place, so a half-typed
// number does not disturb the previews. The flag can go back to plain false at the end because the
// method goes on only if it was false on entry.
void CHmColorPickerDlg::EdTileWidthChange()
{
    if (m_bTileUpdate)
        return;
    m_bTileUpdate = true;
    double width = 0.0, height = 0.0;
    bool widthOk = false, heightOk = false;
    ReadTileSizeEdits(&width, &widthOk, &height, &heightOk);
    if (widthOk && width > 0.0)
    {
        m_dTileWidth = width;
        if (ui->ChkTileAspectLock->isChecked())
        {
            m_dTileHeight = width / m_dTextureAspect;
            double metricPerRef = 0.0, heightPerWidth = 0.0;
            // The height edit shows piece units for a library texture, so its text comes from the
            // typed width, not from m_dTileHeight.
            if (LibraryConversion(metricPerRef, heightPerWidth))
                SetEditText(ui->EdTileHeight, TileText(HM_DblReadText(ui->EdTileWidth, 0.0) * heightPerWidth));
            else
                SetEditText(ui->EdTileHeight, TileText(m_dTileHeight));
            RenderTextureTilingPreviews();
        }
        else if (heightOk && height > 0.0)
        {
            m_dTileHeight = height;
            // A free height redefines the proportion. Storing it in m_dTextureAspect too means
            // that locking afterwards keeps the typed ratio.
            m_dTextureAspect = m_dTileAspect = width / height;
            RenderTextureTilingPreviews();
        }
    }
    m_bTileUpdate = false;
}

// There is no library conversion here: this edit is enabled while the lock is off, and
// EnableTileSizeControls forces the lock on when a texture is set. Both aspects follow the new
// height, so width 60 and height 20 give 3.
void CHmColorPickerDlg::EdTileHeightChange()
{
    if (m_bTileUpdate)
        return;
    bool ok = false;
    const double height = HM_DblReadText(ui->EdTileHeight, 0.0, &ok);
    if (!ok || height <= 0.0)
        return;
    m_dTileHeight = height;
    m_dTextureAspect = m_dTileAspect = m_dTileWidth / height;
    RenderTextureTilingPreviews();
}

// A texture dictates the tile's proportion, so with one set the lock is checked and cannot be
// released. This comes before the lock is read, or the height controls would follow its old state.
void CHmColorPickerDlg::EnableTileSizeControls()
{
    ui->ChkTileAspectLock->setEnabled(m_sTexture.IsEmpty());
    if (!m_sTexture.IsEmpty())
        ui->ChkTileAspectLock->setChecked(true);
    const bool free = !ui->ChkTileAspectLock->isChecked();
    ui->LbTileHeight->setEnabled(free);
    ui->EdTileHeight->setEnabled(free);
    ui->LbTileHeightUnit->setEnabled(free);
}

void CHmColorPickerDlg::ChkTileAspectLockClick()
{
    EnableTileSizeControls();
}

// ---- The texture ----

void CHmColorPickerDlg::TextureDialogFinalize(const CHmString& file, double realWidth, unsigned flags,
                                              const CHmString& textureId)
{
    // Takes over a chosen texture; a realWidth of zero keeps the width in use. The update flag
    // silences the handlers throughout, apart from the two places that run ChkTilingClick on
    // purpose.
    const bool wasUpdating = m_bTileUpdate;
    m_bTileUpdate = true;
    double w = 0.0;
    // Must run before m_sTextureId changes, because the number in the edit still has the units of
    // the previous texture.
    ReadTileSizeEdits(&w, nullptr, nullptr, nullptr);
    m_sTexture = file;
    m_sTextureId = textureId;
    if (realWidth > 0.0)
    {
        m_dTileWidth = realWidth;
        w = realWidth;
    }
    // Both materials share one set of flags, so a texture chosen for the second leaves them as
    // they are.
    if (!ui->RbTileCheck1->isEnabled() || ui->RbTileCheck1->isChecked())
        m_nTextureFlags = flags;
    EditedMaterial().m_sTexture = file;
    if (m_bTilingAllowed &&
        (realWidth > 0.0 || (!m_sTexture.IsEmpty() && (m_nFlags & CHmColorDialogParams::FlagAlwaysTiled))) &&
        !ui->ChkTiling->isChecked())
    {
        ui->ChkTiling->setChecked(true);
        // ChkTilingClick returns at once while the flag is set, so it is lowered for the call.
        m_bTileUpdate = false;
        ChkTilingClick();
        m_bTileUpdate = true;
    }
    // Loads the picture and so updates m_dTextureAspect, by which the heights below are divided; a
    // width of 60 and a picture twice as wide as high give 30.
    RenderTexturePreview();
    if (realWidth > 0.0)
    {
        const double height = w / m_dTextureAspect;
        WriteTileSizeEdits(&w, &height);
    }
    else if (w > 0.0)
    {
        m_dTileAspect = m_dTextureAspect;
        m_dTileHeight = m_dTileWidth / m_dTextureAspect;
        SetEditText(ui->EdTileHeight, TileText(w / m_dTextureAspect));
    }
    EnableTileSizeControls();
    if ((m_nFlags & CHmColorDialogParams::FlagAlwaysTiled) && m_bTilingAllowed)
    {
        ui->ChkTiling->setChecked(true);
        ui->ChkTiling->setEnabled(false);
        m_bTileUpdate = false;
        ChkTilingClick();
        m_bTileUpdate = true;
    }
    RenderTextureTilingPreviews();
    Enable2colorControls();
    m_bTileUpdate = wasUpdating;
}

// Texture and id are cleared before the edits are read, so LibraryConversion() fails and the
// numbers are taken as real sizes. With the aspect at 1.0 a locked height copies the width, which
// makes the tile square.
void CHmColorPickerDlg::BtnTextureRemoveClick()
{
    const bool wasUpdating = m_bTileUpdate;
    m_bTileUpdate = true;
    m_sTexture = CHmString();
    m_sTextureId = CHmString();
    m_nTextureFlags = 0;
    m_dTextureAspect = m_dTileAspect = 1.0;
    if (ui->ChkTileAspectLock->isChecked())
        SetEditText(ui->EdTileHeight, CHmString(ui->EdTileWidth->text()));
    double width = 0.0, height = 0.0;
    ReadTileSizeEdits(&width, nullptr, &height, nullptr);
    m_dTileWidth = width;
    m_dTileHeight = height;
    RenderTexturePreview();
    if ((m_nFlags & CHmColorDialogParams::FlagAlwaysTiled) && m_bTilingAllowed)
        ui->ChkTiling->setEnabled(true);
    Enable2colorControls();
    EditedMaterial().m_sTexture = CHmString();
    EnableTileSizeControls();
    RenderTextureTilingPreviews();
    RenderTileCheckedColors();
    m_bTileUpdate = wasUpdating;
}

void CHmColorPickerDlg::BtnTextureColorPickClick()
{
    unsigned colour = 0;
    if (!CHmUtils::GetMeanTextureColor(m_sTexture, colour))
        return;
    SetCurrentColor(colour);
    OnNewColorSelected();
}

// ---- Visibility chain ----

void CHmColorPickerDlg::ChkTilingClick()
{
    // Start of the chain that shows or hides the tiling controls: this calls RdgTileDesignClick,
    // which calls Enable2colorControls. The later two can also be entered on their own.
    if (m_bTileUpdate)
        return;
    const bool shown = ui->ChkTiling->isChecked() && m_bTilingAllowed;
    // The dialog is resized just on a real change; the rest of the chain runs regardless.
    if (ui->GroupTiling->isEnabled() != shown)
    {
        ui->GroupTiling->setEnabled(shown);
        ui->GroupTiling->setVisible(shown);
        if (shown)
            RenderTextureTilingPreviews();
        adjustSize();
    }
    RdgTileDesignClick();
}

// ImgBlendPattern must get its enabled state before the redraw at the end, because
// RenderColorBlendPreview reads it to decide whether to pass an appearance.
void CHmColorPickerDlg::RdgTileDesignClick()
{
    const bool tiled = m_bTilingAllowed && ui->ChkTiling->isChecked();
    ui->RdgTileDesign->setEnabled(tiled);
    ui->ChkJoints->setEnabled(tiled);
    const bool joints = tiled && ui->ChkJoints->isChecked();
    ui->EdJoint->setEnabled(joints);
    ui->EdJoint->setVisible(joints);
    ui->ImgJoint->setVisible(joints);
    ui->ImgBlendPattern->setEnabled(tiled);
    ui->ImgBlendPattern->setVisible(tiled);
    Enable2colorControls();
    RenderTextureTilingPreviews();
}

void CHmColorPickerDlg::Enable2colorControls()
{
    const bool tiled = m_bTilingAllowed && ui->ChkTiling->isChecked();
    const bool twoColoured = (m_nTextureFlags & kTextureTwoColoured) != 0;
    // In short, a two-coloured texture shows the switch, tiled or not, and a checkered pattern
    // shows it when tiled.
    const bool shown = (tiled && (twoColoured || ui->RbTileCheckered->isChecked())) || (!tiled && twoColoured);
    for (QRadioButton* button : {ui->RbTileCheck1, ui->RbTileCheck2})
    {
        button->setEnabled(shown);
        button->setVisible(shown);
    }
    ui->ImgTileColor1->setVisible(shown);
    ui->ImgTileColor2->setVisible(shown);
    // Otherwise the second material would go on being edited behind a hidden switch. The argument
    // is false because without a tiled checkered pattern true would make the call return early.
    if (!shown && ui->RbTileCheck2->isChecked())
    {
        ui->RbTileCheck1->setChecked(true);
        RbTileCheck1Click(false);
    }
    RenderTileCheckedColors();
}

// ---- Two-colour switch and layout pictures ----

void CHmColorPickerDlg::RbTileCheck1Click(bool onlyWhenCheckered)
{
    if (onlyWhenCheckered &&
        !(ui->RbTileCheckered->isChecked() && m_bTilingAllowed && ui->ChkTiling->isChecked()))
        return;
    // A copy, so the values used below stay the same even if a call in between writes to the
    // material.
    const CHmMaterial edited = EditedMaterial();
    SetCurrentColor(edited.m_nColor);
    m_nInitialColor = edited.m_nColor;
    // A two-coloured texture is shared by both materials, so m_sTexture stays.
    if (Use2ColorSwitchForCheckered())
        m_sTexture = edited.m_sTexture;
    if (ui->EdTransp->isVisibleTo(this))
    {
        const bool guarded = m_bEditGuard;
        m_bEditGuard = true;
        ui->EdTransp->setText(QString::number(edited.m_nTransparency));
        m_bEditGuard = guarded;
    }
    OnNewColorSelected();
    RenderTexturePreview();
}

void CHmColorPickerDlg::RbTileCheck12Click()
{
    RbTileCheck1Click(true);
}

void CHmColorPickerDlg::ImgTileColor1Click()
{
    if (sender() == ui->ImgTileColor1)
        ui->RbTileCheck1->setChecked(true);
    else if (sender() == ui->ImgTileColor2)
        ui->RbTileCheck2->setChecked(true);
}

// The blend preview picks up the new angle through SaveToAppearance; the four layout pictures have
// fixed angles and need no redraw.
void CHmColorPickerDlg::ImgTile1Click()
{
    QObject* from = sender();
    if (from == ui->ImgTile1)
        ui->RbTile0->setChecked(true);
    else if (from == ui->ImgTile45)
        ui->RbTile45->setChecked(true);
    else if (from == ui->ImgTile90)
        ui->RbTile90->setChecked(true);
    else if (from == ui->ImgTile135)
        ui->RbTile135->setChecked(true);
    RenderColorBlendPreview();
}

// ---- Drawing ----

void CHmColorPickerDlg::RenderTexturePreview()
{
    // Besides drawing the well, this updates m_dTextureAspect from the loaded picture, on which
    // the tile size code depends.
    if (m_bLoading)
        return;
    QLabel* label = ui->ImgTexture;
    m_pActTexRemove->setEnabled(!m_sTexture.IsEmpty());
    const QString hint = QString(HM_GetLoc()->LocalizeMessage(155, "Click to select texture"));
    label->setToolTip(hint);
    if (m_sTexture.IsEmpty())
    {
        // An empty well, framed and saying what a click does.
        const qreal ratio = label->devicePixelRatioF();
        // Sized in device pixels: a well of 158 by 108 at ratio 2 becomes 316 by 216. With the
        // ratio set, the painter keeps working in label coordinates.
        QPixmap well(label->size() * ratio);
        well.setDevicePixelRatio(ratio);
        well.fill(label->palette().color(QPalette::Base));
        {
            QPainter painter(&well);
            const QRect box = QRect(QPoint(0, 0), label->size()).adjusted(1, 1, -2, -2);
            painter.setPen(QPen(label->palette().color(QPalette::Mid), 1, Qt::DashLine));
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(label->palette().color(QPalette::PlaceholderText));
            painter.drawText(box.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, hint);
        }
        label->setPixmap(well);
        m_pActTexColor->setEnabled(false);
        RenderTextureTilingPreviews();
        return;
    }
    CHmPicBuf* picture = nullptr;
    bool holds = false;
    const bool tinted = IsRepaintTextureWhenColorChange();
    if (tinted)
    {
        CHmAppearance appearance;
        SaveToAppearance(&appearance);
        picture = appearance.GetTilePicture(holds, false);
        appearance.ClearTileCacheImage();
    }
    // Reached for an untinted texture and when no tinted picture could be made. A picture loaded
    // here has to be released below, hence holds.
    if (!picture)
    {
        picture = CHmPicBuf::CreateFromFile(m_sTexture, CHmPicBuf::LoadQualityNormal);
        holds = picture != nullptr;
    }
    if (picture && picture->m_nHeight > 0)
        m_dTextureAspect = static_cast<double>(picture->m_nWidth) / picture->m_nHeight;
    m_pActTexColor->setEnabled(picture != nullptr);

    const QFont system = QApplication::font();
    CHmFont font;
    font.m_sFace = CHmString(system.family());
    font.m_dSize = system.pointSizeF() + 2.0;
    const QPixmap mix(":/icons/rgbmix10.png");
    PaintLabel(label, [&](CHmDC& dc, int w, int h) {
        HmRECT box{0, 0, w, h};
        HmRECT shown{0, 0, 0, 0};
        GMDrawColorPickerTexturePreview(dc, box, picture, m_nTextureFlags, m_dTileWidth, m_sTexture, font, shown);
        if (tinted && !mix.isNull())
            if (QPainter* painter = static_cast<CHmQtDC&>(dc).Painter())
                painter->drawPixmap(shown.right - 12, shown.bottom - 12, mix);
    });
    // Released after PaintLabel, since the lambda uses the picture by reference.
    if (picture && holds)
        picture->Release();
    RenderTextureTilingPreviews();
}

void CHmColorPickerDlg::RenderTextureTilingPreview(QLabel* label)
{
    if (m_bLoading || !ui->ChkTiling->isChecked() || !m_bTilingAllowed)
        return;
    const int angle = label == ui->ImgTile45 ? 45 : label == ui->ImgTile90 ? 90 : label == ui->ImgTile135 ? 135 : 0;
    PaintLabel(label, [&](CHmDC& dc, int w, int h) {
        HmRECT box{0, 0, w, h};
        GMDrawColorPickerTextureTilingPreview(dc, box, m_Material1.m_nColor, kPreviewJointColour, m_dTileAspect,
                                              angle);
    });
}

void CHmColorPickerDlg::RenderTextureTilingPreviews()
{
    for (QLabel* label : {static_cast<QLabel*>(ui->ImgTile1), static_cast<QLabel*>(ui->ImgTile45),
                          static_cast<QLabel*>(ui->ImgTile90), static_cast<QLabel*>(ui->ImgTile135)})
        RenderTextureTilingPreview(label);
    RenderColorBlendPreview();
}

// A disabled label means no tiling, so a null appearance is passed to the drawing code. Otherwise
// a temporary one is filled from the controls and shows changes not yet saved.
void CHmColorPickerDlg::RenderColorBlendPreview()
{
    QLabel* label = ui->ImgBlendPattern;
    if (m_bLoading || label->size().isEmpty())
        return;
    CHmAppearance appearance;
    const bool withAppearance = label->isEnabled();
    if (withAppearance)
        SaveToAppearance(&appearance);
    const bool twoByTwo = ui->RbTileGrid->isChecked();
    PaintLabel(label, [&](CHmDC& dc, int w, int h) {
        HmRECT box{0, 0, w, h};
        GMDrawColorPickerBlendPreview(dc, box, withAppearance ? &appearance : nullptr, twoByTwo);
    });
}

// Paints the two swatches. A disabled switch gets the same neutral material twice, and materials
// with textures of their own are shown whole. A two-coloured texture is left out, since both share
// it and the swatches differ in colour and transparency.
void CHmColorPickerDlg::RenderTileCheckedColors()
{
    CHmMaterial first, second;
    if (!ui->RbTileCheck1->isEnabled())
        first = second = CHmMaterial(0, 100, CHmString());
    else if (Use2ColorSwitchForCheckered())
    {
        first = m_Material1;
        second = m_Material2;
    }
    else
    {
        first = CHmMaterial(m_Material1.m_nColor, m_Material1.m_nTransparency, CHmString());
        second = CHmMaterial(m_Material2.m_nColor, m_Material2.m_nTransparency, CHmString());
    }
    GMDrawFillStylePicker(ui->ImgTileColor1, first, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    GMDrawFillStylePicker(ui->ImgTileColor2, second, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
}
