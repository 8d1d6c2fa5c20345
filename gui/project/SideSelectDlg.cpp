/*
 * Sides travel through this dialog as the numbers 0 to 3, and SideButton is the one place that
 * ties a number to a button. The constructor uses it to dress, connect and disable the buttons,
 * and BtnSideClick runs it backwards to turn the clicked button into a number. That number then
 * goes to the application core, which either switches a running side editor or starts one.
 */
#include "project/SideSelectDlg.h"

#include "ui_SideSelectDlg.h"

#include <QIcon>

#include "app/AppCore.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CommandCodes.h"
#include "widgets/FixedDialog.h"

namespace
{
// Indexed by side in SideButton's order: top, left, bottom, right. The two must be reordered
// together, or buttons get each other's arrows.
constexpr const char* kSideIcons[4] = {":/icons/svg/arrowOrangeB.svg", ":/icons/svg/arrowOrangeR.svg",
                                       ":/icons/svg/arrowOrangeT.svg", ":/icons/svg/arrowOrangeL.svg"};
constexpr int kSideEditorHelpTopic = 13;
} // namespace

CHmSideSelectDlg::CHmSideSelectDlg(QWidget* parent, const SHmSideSelectServices& services)
    : QDialog(parent), ui(new Ui::CHmSideSelectDlg), m_Services(services)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    // Left and right are the plan's, whatever the language's direction.
    setLayoutDirection(Qt::LeftToRight);
    if (m_Services.setCommandIcon)
        m_Services.setCommandIcon(this, HmCmd_CtxEditFromSide);

    const int base = g_pAppHelper->IsTouchOnlyDevice() ? 34 : 30;
    const int iconSide = static_cast<int>(base * m_Services.scaleFactor);
    for (int side = 0; side < 4; ++side)
    {
        QToolButton* button = SideButton(side);
        button->setIconSize(QSize(iconSide, iconSide));
        const QString resource = QString::fromLatin1(kSideIcons[side]);
        const QPixmap pixmap =
            m_Services.scaledPixmap ? m_Services.scaledPixmap(resource, 30) : QIcon(resource).pixmap(iconSide, iconSide);
        button->setIcon(QIcon(pixmap));
    }

    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeMessage(103, "Edit Selection from Side"));
    loc->LocalizeButtonBox(ui->buttonBox);

    for (int side = 0; side < 4; ++side)
        connect(SideButton(side), &QToolButton::clicked, this, &CHmSideSelectDlg::BtnSideClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmSideSelectDlg::BtnHelpClick);

    // With the editor already running, the side it shows cannot be chosen again. A side outside 0
    // to 3 gives a null button and disables nothing.
    const CHmAppCore* core = HM_GetCore();
    if (core->m_pSideEditor && core->m_pSideEditor->IsActive())
        if (QToolButton* shown = SideButton(core->m_pSideEditor->GetEditedSide()))
            shown->setEnabled(false);

    // The size is frozen only after icons and texts are in, since both affect the layout's hint.
    adjustSize();
    setFixedSize(size());
    HM_WidenForTitle(this);
}

CHmSideSelectDlg::~CHmSideSelectDlg()
{
    delete ui;
}

QToolButton* CHmSideSelectDlg::SideButton(int side) const
{
    switch (side)
    {
    case 0: return ui->BtnTop;
    case 1: return ui->BtnLeft;
    case 2: return ui->BtnBottom;
    case 3: return ui->BtnRight;
    default: return nullptr;
    }
}

void CHmSideSelectDlg::BtnSideClick()
{
    // Stays -1 when the sender is none of the four buttons; the slot then leaves the dialog open.
    int side = -1;
    for (int i = 0; i < 4; ++i)
        if (sender() == SideButton(i))
            side = i;
    if (side < 0)
        return;
    CHmAppCore* core = HM_GetCore();
    if (core->m_pSideEditor && core->m_pSideEditor->IsActive())
        core->SwitchSideEditorSide(side);
    else
    {
        // Saved only on the starting path; switching sides leaves the stored state alone.
        if (m_Services.saveWindowState)
            m_Services.saveWindowState();
        core->ActivateSideEditor(true, false, side);
    }
    accept();
}

void CHmSideSelectDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kSideEditorHelpTopic);
}
