/*
 * Edits a private copy of one viewpoint in a fixed-size dialog whose widgets are built by hand.
 * The constructor creates the controls, puts localized texts over the English ones, wires the
 * slots, fills the fields from the copy, and only then hides what does not apply and freezes the
 * size. OK reads the fields back into the copy, passes it to the viewpoints editor and closes;
 * Cancel just rejects, so the viewpoint passed in is left alone. The constructor and OK each look
 * up the project anew and use centimetres when there is none.
 */
#include "viewer3d/ViewpointPropDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"

namespace
{
QToolButton* NavButton(QDialog* dialog, const char* name)
{
    // Auto-exclusive buttons with the same parent form one group: checking one releases the
    // others, and a click cannot release the checked one. The three mode buttons must therefore
    // keep the dialog itself as their parent.
    auto* button = new QToolButton(dialog);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setMinimumSize(28, 28);
    button->setIconSize(QSize(18, 18));
    return button;
}

QLineEdit* Edit(QDialog* dialog, const char* name, int maxWidth)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(name);
    edit->setMaximumWidth(maxWidth);
    return edit;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

const CHmProject* Project()
{
    // Null when the core or its project is missing, so callers have to test the result.
    CHmAppCore* core = HM_GetCore();
    return core ? core->m_pProject : nullptr;
}
} // namespace

void Ui_CHmViewpointPropDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmViewpointPropDlg");
    // The field grid and the button box stand side by side in outer. Qt's default tab order
    // follows creation, so moving a block of controls below also moves its tab stops.
    auto* outer = new QHBoxLayout(dialog);
    auto* grid = new QGridLayout();
    outer->addLayout(grid);

    LbCaption = Label(dialog, "LbCaption", "Caption:");
    EdCaption = Edit(dialog, "EdCaption", QWIDGETSIZE_MAX);
    grid->addWidget(LbCaption, 0, 0);
    grid->addWidget(EdCaption, 0, 1, 1, 4);

    LbPosZ = Label(dialog, "LbPosZ", "z:");
    EdPosZ = Edit(dialog, "EdPosZ", 60);
    LbUnit2 = Label(dialog, "LbUnit2", "cm");
    ChkAutoZ = new QCheckBox("Automatic", dialog);
    ChkAutoZ->setObjectName("ChkAutoZ");
    grid->addWidget(LbPosZ, 1, 0);
    grid->addWidget(EdPosZ, 1, 1);
    grid->addWidget(LbUnit2, 1, 2);
    grid->addWidget(ChkAutoZ, 1, 3, 1, 2);

    auto* nav = new QHBoxLayout();
    BtnNavWalk = NavButton(dialog, "BtnNavWalk");
    BtnNavFly = NavButton(dialog, "BtnNavFly");
    BtnNavExamine = NavButton(dialog, "BtnNavExamine");
    // One button is checked from the start, so the group is never without a mode.
    BtnNavWalk->setChecked(true);
    nav->addWidget(BtnNavWalk);
    nav->addWidget(BtnNavFly);
    nav->addWidget(BtnNavExamine);
    nav->addStretch();
    grid->addLayout(nav, 2, 1, 1, 4);

    LbFloor = Label(dialog, "LbFloor", "Floor:");
    EdFloor = Edit(dialog, "EdFloor", 40);
    grid->addWidget(LbFloor, 3, 0);
    grid->addWidget(EdFloor, 3, 1);

    BoxMovie = new QGroupBox("Capture Movie from Viewpoints", dialog);
    BoxMovie->setObjectName("BoxMovie");
    auto* movie = new QGridLayout(BoxMovie);
    LbMoviePause = Label(BoxMovie, "LbMoviePause", "Pause movie at this viewpoint:");
    // Parented to the group box, which Edit() cannot do because it takes a QDialog.
    EdMoviePause = new QLineEdit(BoxMovie);
    EdMoviePause->setObjectName("EdMoviePause");
    EdMoviePause->setMaximumWidth(60);
    LbUnit3 = Label(BoxMovie, "LbUnit3", "s");
    LbMovieTransDuration = Label(BoxMovie, "LbMovieTransDuration", "Transition duration to next viewpoint:");
    EdMovieTransDuration = new QLineEdit(BoxMovie);
    EdMovieTransDuration->setObjectName("EdMovieTransDuration");
    EdMovieTransDuration->setMaximumWidth(60);
    LbUnit4 = Label(BoxMovie, "LbUnit4", "s");
    movie->addWidget(LbMoviePause, 0, 0);
    movie->addWidget(EdMoviePause, 0, 1);
    movie->addWidget(LbUnit3, 0, 2);
    movie->addWidget(LbMovieTransDuration, 1, 0);
    movie->addWidget(EdMovieTransDuration, 1, 1);
    movie->addWidget(LbUnit4, 1, 2);
    grid->addWidget(BoxMovie, 4, 0, 1, 5);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, dialog);
    buttonBox->setObjectName("buttonBox");
    outer->addWidget(buttonBox, 0, Qt::AlignTop);
}

CHmViewpointPropDlg::CHmViewpointPropDlg(const CHmViewpoint& viewpoint, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmViewpointPropDlg), m_Viewpoint(viewpoint), m_nOpenedFloor(viewpoint.m_nFloor)
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);

    CHmLocalize* loc = HM_GetLoc();
    const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
    setWindowTitle(QString(loc->LocalizeDlgString(explore, 14, "Viewpoint")) + " - " +
                   QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPopupMenu], 1,
                                                  "Properties")));
    ui->LbCaption->setText(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 4, "Caption:"));
    ui->ChkAutoZ->setText(loc->LocalizeDlgString(explore, 15, "Automatic"));
    ui->LbFloor->setText(QString(loc->LocalizeMessage(115, "Floor")) + ":");
    ui->BoxMovie->setTitle(loc->LocalizeDlgString(explore, 21, "Capture Movie from Viewpoints"));
    ui->LbMoviePause->setText(loc->LocalizeDlgString(explore, 37, "Pause movie at this viewpoint:"));
    ui->LbMovieTransDuration->setText(
        loc->LocalizeDlgString(explore, 38, "Transition duration to next viewpoint:"));
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmViewpointPropDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // clicked is emitted for the user's click but not for setChecked(), hence the direct
    // ChkAutoZClick() call once the fields are filled.
    connect(ui->ChkAutoZ, &QCheckBox::clicked, this, &CHmViewpointPropDlg::ChkAutoZClick);

    ui->EdCaption->setText(m_Viewpoint.m_sName);
    ui->EdPosZ->setText(HM_DblFormat(m_Viewpoint.m_dHeight, eHmDblPlain));
    ui->ChkAutoZ->setChecked(m_Viewpoint.m_bAutoHeight);
    // Checking a button releases Walk, which setupUi() checked. A mode outside the named values
    // also shows as Walk, and OK then stores eWalk.
    switch (m_Viewpoint.m_nNavigation)
    {
    case CHmViewpoint::eExamine: ui->BtnNavExamine->setChecked(true); break;
    case CHmViewpoint::eFly: ui->BtnNavFly->setChecked(true); break;
    default: ui->BtnNavWalk->setChecked(true); break;
    }
    // Floors are stored from 0 but shown from 1: index 0 reads "1". BtnOKClick() takes the 1 off
    // again.
    ui->EdFloor->setText(QString::number(m_Viewpoint.m_nFloor + 1));
    ui->EdMoviePause->setText(HM_DblFormat(m_Viewpoint.m_dPause, eHmDblPlain));
    ui->EdMovieTransDuration->setText(HM_DblFormat(m_Viewpoint.m_dTransition, eHmDblPlain));
    ChkAutoZClick();

    const CHmProject* project = Project();
    const int unit = project ? project->m_nUnit : CHmUnits::eCentimeter;
    ui->LbUnit2->setText(CHmUnits::GetUnitText(unit));
    // In a right-to-left layout the grid mirrors its columns, so the edit stands to the right of
    // the unit and to the left of the z label. The alignments push both texts towards it; a unit
    // that is itself right-to-left text needs no change.
    if (layoutDirection() == Qt::RightToLeft)
    {
        if (!ui->LbUnit2->text().isRightToLeft())
            ui->LbUnit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->LbPosZ->setText(":z");
        ui->LbPosZ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // With a single floor, or no project, there is nothing to choose. The row is hidden before the
    // size is taken, because hidden widgets take no room in the layout.
    const bool floors = project && project->GetFloorCount() > 1;
    ui->LbFloor->setVisible(floors);
    ui->EdFloor->setVisible(floors);
    adjustSize();
    // Has to come after all texts and visibility are set, since the size hint depends on both and
    // the dialog cannot grow afterwards.
    setFixedSize(sizeHint());
}

CHmViewpointPropDlg::~CHmViewpointPropDlg()
{
    // Frees only the struct of pointers. The widgets are children of the dialog and are deleted by
    // the QWidget destructor.
    delete ui;
}

void CHmViewpointPropDlg::ChkAutoZClick()
{
    // An automatic height is worked out on OK, so the field and its unit are greyed while the box
    // is checked. The text stays and can be edited again when the box is cleared.
    const bool typed = !ui->ChkAutoZ->isChecked();
    ui->EdPosZ->setEnabled(typed);
    ui->LbUnit2->setEnabled(typed);
}

void CHmViewpointPropDlg::BtnOKClick()
{
    m_Viewpoint.m_sName = CHmString(ui->EdCaption->text());
    if (ui->BtnNavWalk->isChecked())
        m_Viewpoint.m_nNavigation = CHmViewpoint::eWalk;
    else if (ui->BtnNavFly->isChecked())
        m_Viewpoint.m_nNavigation = CHmViewpoint::eFly;
    else if (ui->BtnNavExamine->isChecked())
        m_Viewpoint.m_nNavigation = CHmViewpoint::eExamine;
    m_Viewpoint.m_bAutoHeight = ui->ChkAutoZ->isChecked();
    CHmAppCore* core = HM_GetCore();
    const CHmProject* project = Project();
    const int unit = project ? project->m_nUnit : CHmUnits::eCentimeter;
    // The automatic height is looked up anew on each OK at the viewpoint's x and y, on the floor
    // the dialog was opened with, even if EdFloor now names another. A typed height is read in the
    // project's unit.
    if (m_Viewpoint.m_bAutoHeight)
        m_Viewpoint.m_dHeight =
            core->Get3DSurfacePos(m_Viewpoint.m_Position.x, m_Viewpoint.m_Position.y, m_nOpenedFloor);
    else
        m_Viewpoint.m_dHeight = HM_DblReadText(ui->EdPosZ, m_Viewpoint.m_dHeight, nullptr, unit);
    m_Viewpoint.m_dPause = HM_DblReadText(ui->EdMoviePause, m_Viewpoint.m_dPause);
    m_Viewpoint.m_dTransition = HM_DblReadText(ui->EdMovieTransDuration, m_Viewpoint.m_dTransition);
    // isVisibleTo() asks whether the field would show if the dialog did, so the test also holds
    // while the dialog itself is hidden. Without a floor row the stored floor stays.
    if (ui->EdFloor->isVisibleTo(this) && project)
    {
        // Rounds to the nearest floor number, then goes back to an index: "2" gives 2.5, cut to 2,
        // index 1. "0" gives -1 and the default of -100 gives -100, so both fail the range test
        // below and the old floor is kept.
        const int n = static_cast<int>(DblRead(ui->EdFloor, -100.0) + 0.5) - 1;
        if (n >= 0 && n < static_cast<int>(project->GetFloorCount()))
            m_Viewpoint.m_nFloor = n;
    }
    // Runs before accept(), so the editor has the result before exec() returns to whoever opened
    // the dialog.
    if (core && core->m_pViewpointsEditor)
        core->m_pViewpointsEditor->FinalizeViewpointPropDlg(&m_Viewpoint);
    accept();
}
