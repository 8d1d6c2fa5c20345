// How the colour dialog turns gestures into a colour: the hue ring and its
// diamond, the sliders and edits in RGB or HSB (HSL) mode, the hex and NCS
// edits, the comparison box and the three palettes, and the central refresh
// that every colour change runs.

#include "colour/ColorPickerDlg.h"

#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "colour/ColorPickerDlgUi.h"
#include "colour/ColorSwatchDlg.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "graphics/ColorModels.h"
#include "graphics/GdiMinusPickers.h"
#include "graphics/PicBuf.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
constexpr unsigned kRingBackground = 0xF7F7F7u;
// The cell size and the index arithmetic in PaletteIndexAt both come from this column count.
constexpr int kPaletteColumns = 10;

// Text that is not a number, such as an empty field or the "?" of a differing value, reads as 0.
// The result has no range limit, so callers clamp it where the range matters.
int EditInt(const QLineEdit* edit)
{
    return CHmString(edit->text()).ToIntDef(0);
}
} // namespace

void CHmColorPickerDlg::PaintLabel(QLabel* label, const std::function<void(CHmDC&, int, int)>& draw)
{
    HmPaintIntoLabel(label, label->width(), label->height(), label->devicePixelRatioF(), false, draw);
}

// Use this when the new colour arrives as RGB. It only stores state; the caller must run
// OnNewColorSelected afterwards to refresh the controls and the edited material.
void CHmColorPickerDlg::SetCurrentColor(unsigned colour)
{
    m_nCurrentColor = colour;
    HM_RGBtoHSL(colour, m_nHue, m_nSaturation, m_nLightness);
}

// The counterpart for changes made in hue, saturation or lightness. It does not convert the result
// back, because a grey or black has no hue of its own: dragging lightness to 0 and up again would
// otherwise lose the hue the user had chosen.
void CHmColorPickerDlg::ColorFromHSL()
{
    m_nCurrentColor = HM_HSLtoRGB(m_nHue, m_nSaturation, m_nLightness);
}

// ---- The central refresh ----

void CHmColorPickerDlg::OnNewColorSelected()
{
    // A new colour no longer matches a palette cell, so all three selections are dropped first. A
    // caller that picked from a palette must therefore set its selection after this call, as
    // ImgStdMouseDown does.
    SetFavColorSelection(-1);
    for (QLabel* palette : {ui->ImgStd, ui->ImgLastUsed})
    {
        int* selection = PaletteSelection(palette);
        if (*selection != -1)
        {
            *selection = -1;
            RenderPreset(palette);
        }
    }
    // Refills the edits and redraws the sliders. It goes through the guards, so the field the user
    // is typing in keeps its text.
    RbHSBClick();
    RenderResult();
    RenderHueRing();
    // EditedMaterial returns a reference, so these writes land directly in the material being
    // edited, and the address comparison below tells whether that is the second one.
    CHmMaterial& edited = EditedMaterial();
    edited.m_nColor = m_nCurrentColor;
    if (ui->EdTransp->isVisibleTo(this))
        edited.m_nTransparency = std::clamp(EditInt(ui->EdTransp), 0, 100);
    if (Use2ColorSwitchForCheckered() && &edited == &m_Material2)
        m_Material2.m_sTexture = m_sTexture;
    if (IsRepaintTextureWhenColorChange())
        RenderTexturePreview();
    else
        RenderTextureTilingPreviews();
    RenderTileCheckedColors();
}

// Serves both as the handler of the RGB/HSB switch and as the part of each colour refresh that
// brings edits and sliders in line with m_nCurrentColor. It also stores the chosen mode in the
// program options each time it runs.
void CHmColorPickerDlg::RbHSBClick()
{
    const bool rgb = ui->RbRGB->isChecked();
    HM_GetOptions()->bColorPickerSlidersInHSB = !rgb;
    const bool rtl = HM_GetLoc()->IsRightToLeft();
    // Right-to-left layouts get the colon in front of the letter. The third label needs no mode
    // check, since B stands for blue as well as brightness.
    ui->LbH->setText(rtl ? (rgb ? ":R" : ":H") : (rgb ? "R:" : "H:"));
    ui->LbS->setText(rtl ? (rgb ? ":G" : ":S") : (rgb ? "G:" : "S:"));
    ui->LbB->setText(rtl ? ":B" : "B:");
    const bool differs = m_nCurrentColor == HM_COLOR_DIFFERS;
    // Each group of edits has its own guard. A guard that is already set means the change came
    // from that group, so its text is left alone while the other groups follow. Setting it here
    // keeps the setText calls from being handled as typing.
    if (!m_bEditGuard)
    {
        m_bEditGuard = true;
        if (differs)
        {
            ui->EdH->setText("?");
            ui->EdS->setText("?");
            ui->EdB->setText("?");
        }
        else if (rgb)
        {
            // Red is in the lowest byte and blue in the third, so 0x0080FF shows as 255, 128, 0.
            ui->EdH->setText(QString::number(m_nCurrentColor & 0xFF));
            ui->EdS->setText(QString::number((m_nCurrentColor >> 8) & 0xFF));
            ui->EdB->setText(QString::number((m_nCurrentColor >> 16) & 0xFF));
        }
        else
        {
            ui->EdH->setText(QString::number(m_nHue));
            ui->EdS->setText(QString::number(m_nSaturation));
            ui->EdB->setText(QString::number(m_nLightness));
        }
        m_bEditGuard = false;
    }
    if (!m_bHtmlGuard)
    {
        m_bHtmlGuard = true;
        ui->EdHTML->setText(HM_RGBtoHex(m_nCurrentColor));
        m_bHtmlGuard = false;
    }
    if (!m_bNcsGuard)
    {
        m_bNcsGuard = true;
        ui->EdNCS->setText(HM_RGBtoNCS(m_nCurrentColor));
        m_bNcsGuard = false;
    }
    // Must come after the edits are filled: in RGB mode RenderSlider takes its values from their
    // text.
    RenderSliders();
}

// ---- Typing ----

void CHmColorPickerDlg::EdHChange()
{
    // One slot serves the three colour edits and the transparency edit, told apart by sender(). A
    // direct call without a QLineEdit as sender does nothing.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit || m_bEditGuard)
        return;
    // Held across the whole refresh so that RbHSBClick does not rewrite the field under the
    // cursor. A value out of range is clamped for the colour only; typing 300 gives 255 while the
    // text stays 300.
    m_bEditGuard = true;
    const int value = EditInt(edit);
    if (edit == ui->EdTransp)
    {
        EditedMaterial().m_nTransparency = std::clamp(value, 0, 100);
        RenderSlider(ui->ImgTransp);
    }
    else if (ui->RbRGB->isChecked())
    {
        const unsigned byte = static_cast<unsigned>(std::clamp(value, 0, 255));
        const int shift = edit == ui->EdH ? 0 : edit == ui->EdS ? 8 : 16;
        // A differing colour has no usable channels, so the other two count as 0. Otherwise only
        // one byte is replaced: with base 0x0000FF, typing 128 for green (shift 8) gives 0x0080FF.
        const unsigned base = m_nCurrentColor == HM_COLOR_DIFFERS ? 0u : m_nCurrentColor;
        SetCurrentColor((base & ~(0xFFu << shift)) | (byte << shift));
        OnNewColorSelected();
    }
    else
    {
        if (edit == ui->EdH)
            m_nHue = static_cast<unsigned>(std::clamp(value, 0, 360));
        else if (edit == ui->EdS)
            m_nSaturation = static_cast<unsigned>(std::clamp(value, 0, 100));
        else
            m_nLightness = static_cast<unsigned>(std::clamp(value, 0, 100));
        ColorFromHSL();
        OnNewColorSelected();
    }
    m_bEditGuard = false;
}

// Text that does not parse, such as a half-typed value, leaves the colour as it was. When it
// parses, the guard keeps the typed text while the number and NCS edits are updated.
void CHmColorPickerDlg::EdHTMLChange()
{
    if (m_bHtmlGuard)
        return;
    m_bHtmlGuard = true;
    unsigned colour = 0;
    if (HM_HexToRGB(CHmString(ui->EdHTML->text()), colour))
    {
        SetCurrentColor(colour);
        OnNewColorSelected();
    }
    m_bHtmlGuard = false;
}

// Works like EdHTMLChange, with its own guard so that a hex or number change can still refresh
// this field.
void CHmColorPickerDlg::on_EdNCS_textEdited(const QString& text)
{
    if (m_bNcsGuard)
        return;
    m_bNcsGuard = true;
    unsigned colour = 0;
    if (HM_NCStoRGB(CHmString(text), colour))
    {
        SetCurrentColor(colour);
        OnNewColorSelected();
    }
    m_bNcsGuard = false;
}

void CHmColorPickerDlg::CbStyleChange()
{
    RenderResult();
}

void CHmColorPickerDlg::on_BtnPantone_clicked()
{
    // The swatch dialog starts from the current colour. Cancelling, or choosing that same colour,
    // returns before the refresh, so palette selections survive.
    CHmColorSwatchDlg swatches(m_nCurrentColor, this);
    if (swatches.exec() != QDialog::Accepted || swatches.ChosenColor() == m_nCurrentColor)
        return;
    SetCurrentColor(swatches.ChosenColor());
    OnNewColorSelected();
}

// ---- Mouse ----

bool CHmColorPickerDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only press, release and move are examined, which is also what makes the cast to QMouseEvent
    // below valid. Other events go to the base class.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->position();
    const int x = static_cast<int>(std::lround(at.x()));
    const int y = static_cast<int>(std::lround(at.y()));
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return QDialog::eventFilter(watched, event);

    if (label == ui->ImgPicker)
    {
        if (type == QEvent::MouseButtonPress)
        {
            // The mode was set by the last move without a button drag, so a press outside both
            // ring and diamond starts nothing. During a drag the mode stays fixed, and a ring drag
            // that crosses the diamond keeps changing the hue.
            if (m_nPickerMode == 1 || m_nPickerMode == 2)
            {
                // With the mouse grabbed, moves keep arriving outside the label, so the handlers
                // must cope with negative and oversized coordinates.
                label->grabMouse();
                m_bPickerDrag = true;
                ImgPickerMouseMove(x, y);
            }
        }
        else if (type == QEvent::MouseButtonRelease)
        {
            if (m_bPickerDrag)
            {
                label->releaseMouse();
                m_bPickerDrag = false;
            }
        }
        else
            ImgPickerMouseMove(x, y);
        return true;
    }
    if (label == ui->ImgH || label == ui->ImgS || label == ui->ImgB || label == ui->ImgTransp || label == ui->ImgJoint)
    {
        if (type == QEvent::MouseButtonPress)
        {
            label->grabMouse();
            m_bSliderDrag = true;
            // The press itself already sets the value, so a plain click on the slider works
            // without a move. Moves without a drag are dropped at the start of ImgHMouseMove.
            ImgHMouseMove(label, x, y);
        }
        else if (type == QEvent::MouseMove)
            ImgHMouseMove(label, x, y);
        else if (m_bSliderDrag)
        {
            label->releaseMouse();
            m_bSliderDrag = false;
        }
        return true;
    }
    if (label == ui->ImgStd || label == ui->ImgLastUsed || label == ui->ImgFavorite)
    {
        if (type == QEvent::MouseButtonPress)
            ImgStdMouseDown(label, x, y);
        else if (type == QEvent::MouseMove)
            ImgLastUsedMouseMove(label, x, y);
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Has two jobs: without a drag it finds which zone is under the pointer and sets cursor and mode;
// during a drag it turns the position into hue, or into saturation and lightness.
void CHmColorPickerDlg::ImgPickerMouseMove(int x, int y)
{
    const int cx = ui->ImgPicker->width() / 2;
    const int cy = ui->ImgPicker->height() / 2;
    const double distance = std::hypot(double(x - cx), double(y - cy));
    // The diamond reaches g pixels from the centre, 10 less than the ring's inner radius. h is the
    // row counted from its top corner, u half the width of that row, and v the distance from the
    // row's left edge. With the radii still at 0, g is -10 and neither zone can be hit.
    const int g = static_cast<int>(std::floor(m_dInnerRadius)) - 10;
    int h = static_cast<int>(y - cy + g);
    auto halfWidth = [g](int row) { return row <= g ? row : 2 * g - row; };
    int u = halfWidth(h);
    int v = static_cast<int>(x - cx + u);

    if (!m_bPickerDrag)
    {
        if (distance > m_dInnerRadius && distance < m_dOuterRadius)
        {
            ui->ImgPicker->setCursor(CHmColorPickerLabel::droppperCursor());
            m_nPickerMode = 1;
        }
        else if (h >= 0 && h <= 2 * g && v >= 0 && v <= 2 * u)
        {
            ui->ImgPicker->setCursor(CHmColorPickerLabel::droppperCursor());
            m_nPickerMode = 2;
        }
        else
        {
            ui->ImgPicker->setCursor(Qt::ArrowCursor);
            m_nPickerMode = 0;
        }
        return;
    }
    if (m_nPickerMode == 1)
    {
        // t is the cosine of the angle measured clockwise from the top; the centre itself would
        // divide by zero, hence the 1.0. acos covers only the right half, so the left half is
        // negated.
        const double t = -(y - cy) / (distance == 0.0 ? 1.0 : distance);
        double angle = t < -1.0 ? 180.0 : t > 1.0 ? 0.0 : std::acos(t) * 180.0 / M_PI;
        if (x < cx)
            angle = -angle;
        // Adding 360.5 makes the angle positive and rounds it. Straight left is -90, which becomes
        // 270.5 and then hue 270; straight right is 90, which becomes 450.5 and then 90.
        m_nHue = static_cast<unsigned>(static_cast<int>(angle + 360.5) % 360);
        ColorFromHSL();
        OnNewColorSelected();
    }
    else if (m_nPickerMode == 2)
    {
        if (h < 0)
        {
            if (2 * g < 0)
                return;
            // Dragging above the top corner holds the colour at white. Dragging below the bottom
            // corner is limited to row 2 * g, which gives black.
            m_nSaturation = 0;
            m_nLightness = 100;
        }
        else
        {
            if (g <= 0)
                return;
            h = std::min(h, 2 * g);
            u = halfWidth(h);
            v = static_cast<int>(x - cx + u);
            // Lightness falls from 100 at the top to 0 at the bottom, and saturation runs across
            // the current row. With g = 50, a pointer 25 above and 10 right of the centre has h =
            // 25, u = 25 and v = 35, so lightness is 75 and saturation 70. The corner rows have no
            // width, so saturation is 0 there instead of a division by zero.
            m_nLightness = static_cast<unsigned>(std::max(0, 100 - h * 100 / (2 * g)));
            m_nSaturation = u == 0 ? 0u : static_cast<unsigned>(std::min(100, std::clamp(v, 0, 2 * u) * 100 / (2 * u)));
        }
        ColorFromHSL();
        OnNewColorSelected();
    }
}

void CHmColorPickerDlg::ImgHMouseMove(QLabel* slider, int x, int /*y*/)
{
    if (!m_bSliderDrag)
        return;
    const bool rgb = ui->RbRGB->isChecked();
    int maximum = 100;
    if (slider == ui->ImgH || slider == ui->ImgS || slider == ui->ImgB)
        maximum = rgb ? 255 : slider == ui->ImgH ? 359 : 100;
    // The track has a 5 pixel margin at both ends. On a slider 110 wide, span is 100, so x = 55
    // gives 50 * 255 / 100 = 127 in RGB mode; positions beyond the ends clamp to 0 or the maximum.
    const int span = std::max(1, slider->width() - 10);
    const int value = std::clamp((x - 5) * maximum / span, 0, maximum);
    // Transparency and joint are not part of the colour, so these two branches return before the
    // colour refresh, which would clear the palette selections.
    if (slider == ui->ImgTransp)
    {
        ui->EdTransp->setText(QString::number(value));
        RenderSlider(ui->ImgTransp);
        return;
    }
    if (slider == ui->ImgJoint)
    {
        ui->EdJoint->setText(QString::number(value));
        RenderJointSlider();
        RenderColorBlendPreview();
        return;
    }
    if (rgb)
    {
        const int shift = slider == ui->ImgH ? 0 : slider == ui->ImgS ? 8 : 16;
        const unsigned base = m_nCurrentColor == HM_COLOR_DIFFERS ? 0u : m_nCurrentColor;
        SetCurrentColor((base & ~(0xFFu << shift)) | (static_cast<unsigned>(value) << shift));
    }
    else
    {
        if (slider == ui->ImgH)
            m_nHue = static_cast<unsigned>(value);
        else if (slider == ui->ImgS)
            m_nSaturation = static_cast<unsigned>(value);
        else
            m_nLightness = static_cast<unsigned>(value);
        ColorFromHSL();
    }
    OnNewColorSelected();
}

// ---- Palettes ----

CHmMaterialList* CHmColorPickerDlg::PaletteList(QLabel* palette)
{
    // The standard colours are one list shared outside this dialog, while the other two are
    // members. The returned pointer is not owned by the caller. A label that is neither of the
    // first two counts as the favourites, here and in PaletteSelection.
    if (palette == ui->ImgStd)
        return &CHmMaterialList::StandardColors();
    if (palette == ui->ImgLastUsed)
        return &m_UsedColors;
    return &m_Favorites;
}

int* CHmColorPickerDlg::PaletteSelection(QLabel* palette)
{
    if (palette == ui->ImgStd)
        return &m_nStdSelection;
    if (palette == ui->ImgLastUsed)
        return &m_nUsedSelection;
    return &m_nFavSelection;
}

// Returns a cell number that may lie past the end of the list, so callers compare it with the list
// size. -2 means outside the palette, -1 the leftover strip right of the last column.
int CHmColorPickerDlg::PaletteIndexAt(QLabel* palette, int x, int y) const
{
    const int w = palette->width();
    const int h = palette->height();
    // With a width of 201 a cell is 20 pixels, so x = 45, y = 25 is column 2 of row 1, index 12.
    // With a width of 206 the cell is still 20, and x = 203 falls into the leftover strip.
    const int cell = (w - 1) / kPaletteColumns;
    if (cell <= 0 || x < 1 || x > w - 1 || y < 1 || y > h - 1)
        return -2; // outside the cells
    const int column = x / cell;
    if (column >= kPaletteColumns)
        return -1;
    return column + kPaletteColumns * (y / cell);
}

void CHmColorPickerDlg::ImgStdMouseDown(QLabel* palette, int x, int y)
{
    const int index = PaletteIndexAt(palette, x, y);
    CHmMaterialList* list = PaletteList(palette);
    if (index < 0 || index >= list->size())
        return;
    if (palette == ui->ImgStd)
    {
        SetCurrentColor((*list)[index].m_Appearance.m_Material1.m_nColor);
        OnNewColorSelected();
        // Set only now, because OnNewColorSelected has just reset it to -1.
        m_nStdSelection = index;
    }
    else
    {
        // Works on a copy, since SetNewMaterial and the loading it may start take the item as
        // modifiable; the palette entry stays untouched.
        CHmMatTableItem item = (*list)[index];
        SetNewMaterial(item);
        // SetNewMaterial sets m_nCurrentColor without its HSL values. They must be derived before
        // the refresh, which draws the ring and the HSB sliders from them.
        HM_RGBtoHSL(m_nCurrentColor, m_nHue, m_nSaturation, m_nLightness);
        OnNewColorSelected();
        if (palette == ui->ImgLastUsed)
            m_nUsedSelection = index;
        else
        {
            SetFavColorSelection(index);
            return; // redrawn with its selection
        }
    }
    RenderPreset(palette);
}

void CHmColorPickerDlg::ImgLastUsedMouseMove(QLabel* palette, int x, int y)
{
    if (palette == ui->ImgStd)
        return;
    // Outside the palette the cursor and tip stay as they are; over an empty cell or the leftover
    // strip they are reset.
    const int index = PaletteIndexAt(palette, x, y);
    if (index == -2)
        return;
    CHmMaterialList* list = PaletteList(palette);
    if (index < 0 || index >= list->size())
    {
        palette->setCursor(Qt::ArrowCursor);
        palette->setToolTip(QString());
        return;
    }
    palette->setCursor(CHmColorPickerLabel::droppperCursor());
    const CHmMatTableItem& item = (*list)[index];
    CHmString tip = item.m_sName;
    if (item.m_Appearance.m_nTiling == 1)
    {
        if (!tip.IsEmpty())
            tip += "\n";
        tip += CHmString(ui->ChkTiling->text());
    }
    palette->setToolTip(tip);
    // Clearing the label's tip does not close one already on screen, so it is hidden explicitly.
    if (tip.IsEmpty())
        QToolTip::hideText();
}

// Takes over as much of a palette item as the dialog currently offers: transparency and texture
// only when their controls are not hidden, tiling only when it is allowed. The caller still has to
// update HSL and run OnNewColorSelected.
void CHmColorPickerDlg::SetNewMaterial(CHmMatTableItem& item)
{
    CHmAppearance& appearance = item.m_Appearance;
    const CHmMaterial& first = appearance.m_Material1;
    m_nCurrentColor = first.m_nColor;
    if (ui->EdTransp->isVisibleTo(this))
    {
        // The guard keeps EdHChange from treating this as typing. OnNewColorSelected later reads
        // the transparency back from this edit, so the text has to be right by then.
        m_bEditGuard = true;
        ui->EdTransp->setText(QString::number(first.m_nTransparency));
        m_bEditGuard = false;
    }
    if (ui->LbTexture->isVisibleTo(this))
    {
        m_sTexture = first.m_sTexture;
        if ((m_nFlags & CHmColorDialogParams::FlagAlwaysTiled) && ui->ImgTexture->isVisibleTo(this))
        {
            // Under this flag a textured material must be tiled: the box is checked and locked
            // while there is a texture, and freed when there is none.
            ui->ChkTiling->setEnabled(m_sTexture.IsEmpty());
            if (!m_sTexture.IsEmpty())
                CheckChkTiling();
        }
        if (!ui->RbTileCheck1->isEnabled() || ui->RbTileCheck1->isChecked())
        {
            m_nTextureFlags = appearance.m_nTextureFlags;
            Enable2colorControls();
        }
        RenderTexturePreview();
    }
    // A tiled item replaces the whole tiling setup. If a checkered tiling is already being edited,
    // only the item's first material is used, for the tile colour being edited, so the other one
    // is kept.
    if (m_bTilingAllowed && appearance.m_nTiling == 1 &&
        !(ui->ChkTiling->isChecked() && ui->RbTileCheckered->isChecked()))
    {
        LoadFromAppearance(&appearance);
        ChkTilingClick();
        return;
    }
    CHmMaterial& edited = EditedMaterial();
    edited.m_sTexture = first.m_sTexture;
    edited.m_nColor = first.m_nColor;
    edited.m_nTransparency = first.m_nTransparency;
}

// ---- Drawing ----

void CHmColorPickerDlg::RenderHueRing()
{
    QLabel* label = ui->ImgPicker;
    // A square that fits the label, which centres it: the mouse handling
    // measures from the label's centre.
    const int side = std::min(label->width(), label->height());
    if (side <= 0)
        return;
    // The ring picture is kept between refreshes, as this runs on each step of a drag. It depends
    // on the side length, so a resized label drops it and the drawing call gets a null pointer.
    if (m_pHueRing && side != m_nHueRingWidth)
    {
        m_pHueRing->Release();
        m_pHueRing = nullptr;
    }
    m_nHueRingWidth = side;
    HmPaintIntoLabel(label, side, side, label->devicePixelRatioF(), false, [&](CHmDC& dc, int, int) {
        // The radii passed here are the ones ImgPickerMouseMove uses for hit testing, so drawing
        // and mouse handling must keep sharing them. A differing colour turns the marker flag off.
        GMDrawColorPickerHueRing(dc, side, side, kRingBackground, m_nCurrentColor != HM_COLOR_DIFFERS, m_nHue,
                                 m_nSaturation, m_nLightness, m_pHueRing, m_dOuterRadius, m_dInnerRadius);
    });
}

void CHmColorPickerDlg::RenderSlider(QLabel* slider)
{
    // While the dialog is loading, the edits may not hold their final values yet, so nothing is
    // drawn.
    if (m_bLoading)
        return;
    const bool rgb = ui->RbRGB->isChecked();
    // The defaults describe a black-to-white slider from 0 to 100, which the lightness and joint
    // sliders use unchanged.
    EHmColorSliderType type = HmSliderBlackToColor;
    unsigned colour = 0xFFFFFF;
    int value = 0;
    int maximum = 100;
    if (slider == ui->ImgH)
    {
        if (rgb)
            colour = 0x0000FF, value = EditInt(ui->EdH), maximum = 255;
        else
            type = HmSliderHueRainbow, value = int(m_nHue), maximum = 360;
    }
    else if (slider == ui->ImgS)
    {
        if (rgb)
            colour = 0x00FF00, value = EditInt(ui->EdS), maximum = 255;
        else
            type = HmSliderSaturation, value = int(m_nSaturation);
    }
    else if (slider == ui->ImgB)
    {
        if (rgb)
            colour = 0xFF0000, value = EditInt(ui->EdB), maximum = 255;
        else
            value = int(m_nLightness);
    }
    else if (slider == ui->ImgTransp)
    {
        type = ui->EdTransp->isEnabled() ? HmSliderValueBar : HmSliderEmpty;
        colour = 0xFFA0A0;
        // A differing transparency is passed as -1 to keep it apart from a real 0.
        value = ui->EdTransp->text() == "?" ? -1 : std::clamp(EditInt(ui->EdTransp), 0, 100);
    }
    else
        value = EditInt(ui->EdJoint);
    PaintLabel(slider, [&](CHmDC& dc, int w, int h) {
        HmRECT box{0, 0, w, h};
        GMDrawColorPickerSlider(dc, box, type, colour, value, maximum, m_nHue);
    });
}

void CHmColorPickerDlg::RenderSliders()
{
    RenderSlider(ui->ImgH);
    RenderSlider(ui->ImgS);
    RenderSlider(ui->ImgB);
    RenderSlider(ui->ImgTransp);
}

void CHmColorPickerDlg::RenderJointSlider()
{
    RenderSlider(ui->ImgJoint);
}

void CHmColorPickerDlg::RenderResult()
{
    // A disabled transparency edit falls back to the request's own value, so the old and new
    // halves of the comparison do not differ in it. A disabled style control, or one without a
    // selection, counts as style 0.
    const int newTransparency = ui->EdTransp->isEnabled() ? EditInt(ui->EdTransp) : m_Request.m_nTransparency;
    int newStyle = 0;
    if (ui->SegmStyle->isEnabled() && ui->SegmStyle->selectedIndex() >= 0)
        newStyle = ui->SegmStyle->selectedIndex();
    PaintLabel(ui->ImgResult, [&](CHmDC& dc, int w, int h) {
        HmRECT box{0, 0, w, h};
        GMDrawColorPickerResult(dc, box, m_nCurrentColor, m_nInitialColor, newTransparency, m_Request.m_nTransparency,
                                m_bFillStyleMode, static_cast<EHmFillStyle>(newStyle),
                                static_cast<EHmFillStyle>(m_Request.m_nFillStyle), m_Request.m_nSecondColor);
    });
}

void CHmColorPickerDlg::RenderPreset(QLabel* palette)
{
    CHmMaterialList* list = PaletteList(palette);
    const int selected = *PaletteSelection(palette);
    // The width passed is w - 1, the same width PaletteIndexAt divides into columns; change both
    // together or clicks will miss the drawn cells.
    PaintLabel(palette, [&](CHmDC& dc, int w, int h) { GMDrawColorPickerPreset(dc, w - 1, h - 1, list, selected); });
}
