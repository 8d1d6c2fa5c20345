// The model section and the tilt section of the advanced 3D properties.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"
#include "graphics/Materials.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "properties/ObjAdvPropDlg.h"
#include "properties/PropDlgSupport.h"
#include "viewer3d/ModelControls.h"
#include "viewer3d/ModelMeasurer.h"
#include "viewer3d/Viewer3d.h"
#include "widgets/FileDialog.h"

namespace
{
// The comparison uses lower-case text with the leading dot, the form ExtensionOf returns.
bool IsPrototypeExtension(const CHmString& ext)
{
    return ext == ".x3d" || ext == ".x3dv" || ext == ".wrl";
}

// A path without a dot gives an empty extension, which no caller takes for a prototype file;
// "Chair.WRL" gives ".wrl".
CHmString ExtensionOf(const CHmString& path)
{
    return path.Find('.') < 0 ? CHmString() : path.ExtractFileExt().LowerCase();
}
} // namespace

void CHmObjAdvPropDlg::BtnWrlProtoOpenClick()
{
    CHmLocalize* loc = HM_GetLoc();
    // The caption reuses a translated dialog label, so the colon is dropped and the format name is
    // widened to cover X3D as well.
    const CHmString caption = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 14,
                                                     "VRML prototype")
                                  .ReplaceAll("VRML", "VRML/X3D")
                                  .ReplaceAll(":", "");
    const CHmString chosen = CHmFileDialog::getOpenFileName(this, caption, ModelFileFilter());
    if (!chosen.IsEmpty())
        TakeModelFile(chosen);
    EnableWrlControls();
}

void CHmObjAdvPropDlg::TakeModelFile(const CHmString& fullPath)
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    ui.EdWrlProto->setText(RelativeName(fullPath));
    // Cleared before the scan, so a file that declares no prototype, or a cancelled choice below,
    // does not keep the name belonging to the previous file.
    ui.EdWrlProtoName->clear();
    QList<QString> names;
    QList<bool> flags;
    DetectProtosIn3dModelFile(fullPath, names, flags);
    if (names.size() == 1)
    {
        ui.EdWrlProtoName->setText(names.front());
        // The flag is now known for certain, so the box loses its third, undecided state before it
        // is set.
        ui.ChkWrlProtoStd->setTristate(false);
        ui.ChkWrlProtoStd->setChecked(flags.front());
    }
    else if (names.size() > 1)
    {
        CHmLocalize* loc = HM_GetLoc();
        QInputDialog choice(this);
        choice.setWindowFlags(windowFlags());
        if (loc->IsRightToLeft())
            choice.setLayoutDirection(Qt::RightToLeft);
        choice.setWindowTitle(fullPath.ExtractFileTitle());
        choice.setLabelText("PROTO:");
        choice.setComboBoxItems(names);
        choice.setComboBoxEditable(false);
        choice.setTextValue(names.front());
        choice.setOkButtonText(loc->LocalizeMessage(1, "OK"));
        choice.setCancelButtonText(loc->LocalizeMessage(2, "Cancel"));
        if (choice.exec() == QDialog::Accepted)
        {
            const QString name = choice.textValue();
            ui.EdWrlProtoName->setText(name);
            // names and flags run in parallel, so the index of the chosen name also finds its
            // flag. If a name occurs twice, the first one counts.
            const qsizetype index = names.indexOf(name);
            if (index >= 0)
            {
                ui.ChkWrlProtoStd->setTristate(false);
                ui.ChkWrlProtoStd->setChecked(flags.at(index));
            }
        }
    }
    EnableWrlControls();
}

// The model's vertical axis is y while the dialog's is Z, so y and z change places on the way into
// the edits. A box of x -1 to 1, y 0 to 2 and z -0.5 to 0.5 shows offsets -1, -0.5, 0 and sizes 2,
// 1, 2.
bool CHmObjAdvPropDlg::ShowMeasuredBox(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax)
{
    // Stated as a negated "less than" so that a NaN bound, which fails each comparison, is
    // rejected too.
    if (!(xMin < xMax && zMin < zMax && yMin < yMax))
        return false;
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    auto show = [](QLineEdit* edit, double value) { edit->setText(QString(CHmString(DblRound3x(value)))); };
    show(ui.EdWrlOffX, xMin);
    show(ui.EdWrlOffY, zMin);
    show(ui.EdWrlOffZ, yMin);
    // Widened to double before subtracting, so the size is rounded once, by DblRound3x, and not
    // already by float arithmetic.
    show(ui.EdWrlWidth, static_cast<double>(xMax) - xMin);
    show(ui.EdWrlHeight, static_cast<double>(zMax) - zMin);
    show(ui.EdWrlZHeight, static_cast<double>(yMax) - yMin);
    return true;
}

void CHmObjAdvPropDlg::on_BtnWrlProtoSizeDetect_clicked()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    // Created on the first request and kept for later ones, so the connection is made once;
    // connecting again on each click would deliver each answer several times.
    if (!m_pMeasurer)
    {
        m_pMeasurer = std::make_unique<CHmModelMeasurer>();
        connect(m_pMeasurer.get(), &CHmModelMeasurer::Finished, this, &CHmObjAdvPropDlg::OnModelMeasured);
    }
    // The helper measures while the dialog stays usable; the button waits
    // for its answer.
    ui.BtnWrlProtoSizeDetect->setEnabled(false);
    HmShowModelMeasureText(this, ui.LbWrlMeasure, CHmModelMeasurer::MeasuringText(), true);
    m_pMeasurer->Start(FullName(ui.EdWrlProto->text()), CHmString(ui.EdWrlProtoName->text()),
                       ui.ChkWrlProtoStd->isChecked());
}

// Fills the edits only after a successful measurement, but shows the message for any outcome. The
// box holds minimum and maximum in turn for x, y and z, the order ShowMeasuredBox takes.
// EnableWrlControls then decides whether the detect button comes back.
void CHmObjAdvPropDlg::OnModelMeasured(const SHmModelMeasureResult& result)
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    const float* b = result.box;
    if (result.eResult == EHmModelMeasure::Measured)
        ShowMeasuredBox(b[0], b[1], b[2], b[3], b[4], b[5]);
    HmShowModelMeasureText(this, ui.LbWrlMeasure, CHmModelMeasurer::Message(result), true);
    EnableWrlControls();
}

void CHmObjAdvPropDlg::on_BtnWrlSizeCopyToObject_clicked()
{
    // Only the wish is recorded here; the caller reads it through CopySizeToObject after the
    // dialog is accepted. EnableWrlControls checks the same flag, so later refreshes keep the
    // button disabled.
    m_bCopySize = true;
    m_pUi->BtnWrlSizeCopyToObject->setEnabled(false);
}

void CHmObjAdvPropDlg::on_BtnWrlFileClear_clicked()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    ui.EdWrlProto->clear();
    ui.EdWrlProtoName->clear();
    // Neutral placement: no offset and a size of one in each direction. The rotation and the
    // texture list are left as they are.
    for (QLineEdit* edit : {ui.EdWrlOffX, ui.EdWrlOffY, ui.EdWrlOffZ})
        edit->setText("0");
    for (QLineEdit* edit : {ui.EdWrlWidth, ui.EdWrlHeight, ui.EdWrlZHeight})
        edit->setText("1");
    EnableWrlControls();
}

void CHmObjAdvPropDlg::on_BtnWrlTexFileAdd_clicked()
{
    QStringList shown;
    // Converted before they are appended, so the list holds names in the same form as the model
    // file edit.
    for (const QString& file : HmAskModelTextureFiles(this))
        shown << RelativeName(CHmString(file));
    HmAppendNewItems(m_pUi->LsWrlTextureFiles, shown);
    EnableWrlControls();
}

void CHmObjAdvPropDlg::on_BtnWrlTexFileRemove_clicked()
{
    HmRemoveSelectedItems(m_pUi->LsWrlTextureFiles);
    EnableWrlControls();
}

void CHmObjAdvPropDlg::on_LsWrlTextureFiles_itemSelectionChanged()
{
    // The remove button depends on the selection, so it has to be worked out again here.
    EnableWrlControls();
}

// Derives every enabled state from the current contents, so it can be called after any change and
// in any order. A path ending in ".wrl" enables both the prototype controls and the general model
// controls; another model type enables only the latter, and an empty path neither.
void CHmObjAdvPropDlg::EnableWrlControls()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    const CHmString path = FullName(ui.EdWrlProto->text());
    const bool proto = IsPrototypeExtension(ExtensionOf(path));
    for (QWidget* w : std::initializer_list<QWidget*>{ui.LbWrlProto, ui.EdWrlProtoName, ui.ChkWrlProtoStd})
        w->setEnabled(proto);
    const bool model = !path.IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.BtnWrlProtoSizeDetect, ui.BtnWrlFileClear, ui.ChkWrlUseModelMaterial, ui.LbWrlOffset, ui.LbWrlOffX,
             ui.LbWrlOffY, ui.LbWrlOffZ, ui.LbWrlOffsetUnit, ui.EdWrlOffX, ui.EdWrlOffY, ui.EdWrlOffZ,
             ui.LbWrlProtoSize, ui.LbWrlSizeX, ui.LbWrlSizeY, ui.LbWrlProtoSizeUnit, ui.EdWrlWidth, ui.EdWrlHeight,
             ui.EdWrlZHeight, ui.LbWrlRotation, ui.CbWrlRotation, ui.LbWrlTextureFiles, ui.LsWrlTextureFiles,
             ui.BtnWrlTexFileAdd})
        w->setEnabled(model);
    // Must follow the loop above, which has just enabled the button for any non-empty path.
    // Without this, editing the path during a measurement would allow a second start.
    if (m_pMeasurer && m_pMeasurer->IsRunning())
        ui.BtnWrlProtoSizeDetect->setEnabled(false);
    ui.BtnWrlSizeCopyToObject->setEnabled(model && !m_bCopySize);
    ui.BtnWrlTexFileRemove->setEnabled(model && !ui.LsWrlTextureFiles->selectedItems().isEmpty());
}

void CHmObjAdvPropDlg::WriteModel()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    CHmPart& p = *m_pPart;
    // A field that HmIsEdited does not report is skipped, so its stored value is not replaced by
    // the rounded text on display. The stored value is also the fallback handed to the reader.
    auto read = [this](QLineEdit* edit, float& target) {
        if (HmIsEdited(edit))
            target = static_cast<float>(HM_DblReadText(edit, target, nullptr, m_nUnit));
    };
    read(ui.EdWrlWidth, p.m_fWrlProtoWidth);
    read(ui.EdWrlHeight, p.m_fWrlProtoHeight);
    read(ui.EdWrlZHeight, p.m_fWrlProtoZHeight);
    read(ui.EdWrlOffX, p.m_fWrlProtoOffX);
    read(ui.EdWrlOffY, p.m_fWrlProtoOffY);
    read(ui.EdWrlOffZ, p.m_fWrlProtoOffZ);
    // With no entry selected the index is -1 and the stored rotation stays. Otherwise the entries
    // are quarter turns: index 1 gives 90 and index 3 gives 270.
    if (ui.CbWrlRotation->currentIndex() >= 0)
        p.m_fWrlProtoRotation = static_cast<float>(ui.CbWrlRotation->currentIndex() * 90);
}

// ---- Tilt ----

void CHmObjAdvPropDlg::on_EdRotation3D_textEdited(const QString& text)
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    // Set before the text is parsed, so an unreadable angle also counts as an edit; WriteTilt then
    // falls back on the stored angle.
    m_bTiltEdited = true;
    const double angle = DblRead(CHmString(text), kHmDblDiffers);
    const double length = HM_DblReadText(CHmString(ui.LbLengthVal->text()), kHmDblDiffers, nullptr, m_nUnit);
    if (angle == kHmDblDiffers || length == kHmDblDiffers)
        return;
    // The length stays fixed and the two components follow the angle: length 10 at 30 degrees
    // gives about 8.66 across and 5 up.
    const double radians = angle * M_PI / 180.0;
    // setText does not emit textEdited, so filling these edits does not start the opposite
    // calculation.
    ui.EdRot3DdXY->setText(HM_DblFormat(DblRound2x(length * std::cos(radians)), eHmDblInches, false, m_nUnit));
    ui.EdRot3DdZ->setText(HM_DblFormat(DblRound2x(length * std::sin(radians)), eHmDblInches, false, m_nUnit));
}

void CHmObjAdvPropDlg::on_EdRot3DdXY_textEdited(const QString&)
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    // The reverse of the angle handler: both components are read afresh, and angle and length
    // follow from them. Components 3 and 4 give length 5 and about 53.13 degrees.
    const double x = HM_DblReadText(ui.EdRot3DdXY, kHmDblDiffers, nullptr, m_nUnit);
    const double z = HM_DblReadText(ui.EdRot3DdZ, kHmDblDiffers, nullptr, m_nUnit);
    if (x == kHmDblDiffers || z == kHmDblDiffers)
        return;
    const double length = std::sqrt(x * x + z * z);
    // Two zero components have no direction, and the division below would fail. The shown angle
    // and length then stay, and the tilt is not marked as edited.
    if (!(length > 0))
        return;
    m_bTiltEdited = true;
    const double r = x / length;
    // Rounding could push the ratio just past 1 or -1, where acos gives NaN, so those cases are
    // answered directly.
    double angle = r < -1 ? 180.0 : r > 1 ? 0.0 : std::acos(r) * 180.0 / M_PI;
    // acos covers only 0 to 180 degrees, so a negative z is mirrored into the lower half: 3 and -4
    // give about 306.87 instead of 53.13.
    if (z < 0 && r >= -1 && r <= 1)
        angle = 360.0 - angle;
    ui.EdRotation3D->setText(HM_DblFormat(DblRound2x(angle), eHmDblPlain, false, m_nUnit));
    ui.LbLengthVal->setText(HM_DblFormat(DblRound2x(length), eHmDblInches, false, m_nUnit));
}

void CHmObjAdvPropDlg::WriteTilt()
{
    // Shown rounded; written back only when the user edited the tilt, so an
    // untouched dialog keeps the angle and the length to the last digit.
    if (!m_bTiltEdited)
        return;
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    CHmPart& p = *m_pPart;
    double angle = DblRead(ui.EdRotation3D, p.m_dRotation3D);
    // Brings the angle into 0 up to 360. The inner fmod keeps the sign, hence the added turn and
    // the second fmod: -90 becomes 270 and 450 becomes 90. The two excluded constants are stored
    // unchanged, since wrapping would turn them into ordinary angles.
    if (angle != kHmDblDiffers && angle != -19181.0 && std::isfinite(angle))
        angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    p.m_dRotation3D = angle;
    // The length has no edit of its own; the label carries the result of the component handler,
    // and the part keeps it as its height.
    p.m_dHeight = HM_DblReadText(CHmString(ui.LbLengthVal->text()), p.m_dHeight, nullptr, m_nUnit);
}

void CHmObjAdvPropDlg::DrawRot3DHint()
{
    QLabel* label = m_pUi->LbRot3DHint;
    const qreal ratio = devicePixelRatioF();
    // The image is allocated in device pixels, while the ratio set on it lets the drawing below
    // work in the label's logical width and height. This keeps the hint sharp on scaled displays.
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        const QFont appFont = QApplication::font();
        CHmFont font;
        font.m_sFace = CHmString(appFont.family());
        font.m_dSize = appFont.pointSizeF();
        const QColor c = m_pUi->LbDz->palette().color(QPalette::WindowText);
        // Packed with red in the lowest byte: red 255, green 128, blue 0 becomes 0x0080FF.
        const unsigned colour = static_cast<unsigned>(c.red()) | (static_cast<unsigned>(c.green()) << 8) |
                                (static_cast<unsigned>(c.blue()) << 16);
        CHmAppCore::DrawObject3DRotationHint(&dc, m_pPart, label->width(), label->height(), font, colour);
    }
    label->setPixmap(QPixmap::fromImage(image));
}
