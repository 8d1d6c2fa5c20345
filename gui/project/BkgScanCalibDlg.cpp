/*
 * Builds a small fixed-size window that takes a real length from the user and hands it to the wall
 * editor, which does the actual calibration. The constructor creates the widgets, translates them
 * and shows the project's unit beside the input. Set checks the number and passes it on without
 * closing the window, so it can be pressed repeatedly. Closing goes through reject(), which tells
 * the editor to end the calibration first. The core, project and editor are looked up at each use
 * and may be absent.
 */
#include "project/BkgScanCalibDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "widgets/FixedDialog.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"

CHmBkgScanCalibDlg::CHmBkgScanCalibDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmBkgScanCalibDlg");
    // Staying on top keeps the window in view while the user works in the plan behind it.
    setWindowFlags((windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    auto* lbScaleCal = new QLabel("Adjust length of the scale object to match any dimension shown in the loaded "
                                  "image, and enter the real length below:",
                                  this);
    lbScaleCal->setObjectName("LbScaleCal");
    lbScaleCal->setWordWrap(true);
    layout->addWidget(lbScaleCal);
    auto* row = new QHBoxLayout;
    row->addStretch();
    EdScaleLen = new QLineEdit(this);
    EdScaleLen->setObjectName("EdScaleLen");
    EdScaleLen->setMaximumWidth(80);
    LbScaleLenUnit = new QLabel("cm", this);
    LbScaleLenUnit->setObjectName("LbScaleLenUnit");
    BtnScaleSet = new QPushButton("Set", this);
    BtnScaleSet->setObjectName("BtnScaleSet");
    row->addWidget(EdScaleLen);
    row->addWidget(LbScaleLenUnit);
    row->addWidget(BtnScaleSet);
    layout->addLayout(row);
    auto* line = new QFrame(this);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bottom = new QHBoxLayout;
    auto* lbMoveImage = new QLabel("Move the image to the correct position.", this);
    lbMoveImage->setObjectName("LbMoveImage");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonBox->setObjectName("buttonBox");
    bottom->addWidget(lbMoveImage);
    bottom->addWidget(buttonBox);
    layout->addLayout(bottom);

    CHmLocalize* loc = HM_GetLoc();
    // The two instructions are translated from the wall properties section, and the window title
    // from the main menu section.
    const int walls = loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 91,
                                          "Set Image Size and Position"));
    loc->LocalizeDlgItem(walls, 11, lbScaleCal);
    loc->LocalizeDlgItem(walls, 12, lbMoveImage);
    BtnScaleSet->setText(loc->LocalizeMessage(140, "Set"));
    loc->LocalizeButtonBox(buttonBox);
    connect(BtnScaleSet, &QPushButton::clicked, this, &CHmBkgScanCalibDlg::BtnScaleSetClick);
    // Close carries the reject role, and QDialog also sends Escape and the title bar's close
    // button to reject(), so these ways out all end the calibration.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &CHmBkgScanCalibDlg::reject);

    CHmAppCore* core = HM_GetCore();
    const int unit = core && core->m_pProject ? core->m_pProject->m_nUnit : 1;
    // Without a project the unit is 1. The clamp keeps the index inside the unit table: -1 becomes
    // 0, and anything too large becomes the last unit.
    LbScaleLenUnit->setText(CHmUnits::GetUnitText(std::clamp(unit, 0, CHmUnits::kUnitCount - 1)));
    adjustSize();
    // The size is taken once the translated texts and the unit are set; a later change of text
    // would not enlarge the window.
    setFixedSize(sizeHint());
    HM_WidenForTitle(this);
}

CHmBkgScanCalibDlg::~CHmBkgScanCalibDlg() = default;

void CHmBkgScanCalibDlg::BtnScaleSetClick()
{
    bool ok = false;
    // Negative lengths fail the lower limit as well. The flag is needed because text that is not a
    // number yields the default 0.0.
    const double length = DblRead(EdScaleLen, 0.0, &ok);
    // Not a number, no length or no finite one: the scan keeps its size.
    if (!ok || !std::isfinite(length) || length < 1e-7)
        return;
    // The number is passed on as typed, with no unit conversion here.
    if (CHmAppCore* core = HM_GetCore(); core && core->m_pWallEditor)
        core->m_pWallEditor->SetCalibrationSize(length);
}

void CHmBkgScanCalibDlg::reject()
{
    // The editor is told only while it is active. The window itself closes in every case, even
    // without a core or an editor.
    if (CHmAppCore* core = HM_GetCore(); core && core->m_pWallEditor && core->m_pWallEditor->IsActive())
        core->m_pWallEditor->CloseCalibrationDialog();
    QDialog::reject();
}
