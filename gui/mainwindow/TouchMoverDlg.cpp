/*
 * Runs a small pad of arrow and turn buttons that act on the selected objects through the
 * application core. All four arrows share one set of slots and one event filter, and Press works
 * out from the button which arrow is held. Mouse and touch input only record that arrow, while a
 * timer that runs as long as the dialog exists reads it and makes the moves. A mouse click steps
 * in only when no tick has fallen since the press, so a press must reset the step count before
 * either of them looks at it.
 */
#include "mainwindow/TouchMoverDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include "app/AppCore.h"
#include "mainwindow/CoreCommands.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/FixedDialog.h"

void Ui_CHmTouchMoverDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmTouchMoverDlg");
    dialog->resize(185, 120);
    dialog->setWindowTitle("Relocate");
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName("gridLayout");
    auto button = [dialog](const char* name, int minimum, const char* icon, int iconSize)
    {
        auto* b = new QPushButton(dialog);
        b->setObjectName(name);
        b->setMinimumSize(minimum, minimum);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(QIcon(QString::fromLatin1(icon)));
        b->setIconSize(QSize(iconSize, iconSize));
        return b;
    };
    BtnRotL = button("BtnRotL", 38, ":/icons/svg/arrowOrangeRotL.svg", 24);
    BtnUp = button("BtnUp", 44, ":/icons/svg/arrowOrangeT.svg", 30);
    BtnRotR = button("BtnRotR", 38, ":/icons/svg/arrowOrangeRotR.svg", 24);
    BtnLeft = button("BtnLeft", 44, ":/icons/svg/arrowOrangeL.svg", 30);
    BtnDown = button("BtnDown", 44, ":/icons/svg/arrowOrangeB.svg", 30);
    BtnRight = button("BtnRight", 44, ":/icons/svg/arrowOrangeR.svg", 30);
    // The grid has three rows and five columns. Up spans rows 0 and 1 in the middle column, while
    // Left and Right each span two columns, so the smaller turn buttons fit in the upper corners.
    gridLayout->addWidget(BtnRotL, 0, 0, 1, 1);
    gridLayout->addWidget(BtnUp, 0, 2, 2, 1);
    gridLayout->addWidget(BtnRotR, 0, 4, 1, 1);
    gridLayout->addWidget(BtnLeft, 2, 0, 1, 2);
    gridLayout->addWidget(BtnDown, 2, 2, 1, 1);
    gridLayout->addWidget(BtnRight, 2, 3, 1, 2);
    gridLayout->addItem(new QSpacerItem(2, 2, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    gridLayout->addItem(new QSpacerItem(2, 2, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    gridLayout->addItem(new QSpacerItem(2, 2, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
}

CHmTouchMoverDlg::CHmTouchMoverDlg(QWidget* parent) : QDialog(parent), ui(new Ui_CHmTouchMoverDlg)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    // Changing the flags hides a window that is already visible, so this belongs here, before the
    // dialog is shown.
    setWindowFlags(flags);
    CHmMainToolbar::SetActionIconToWidget(this, 135);
    // The arrows keep their places in right-to-left languages too.
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(QString(hm_commands::PlainCaption(135, false)));

    for (QPushButton* arrow : {ui->BtnUp, ui->BtnLeft, ui->BtnDown, ui->BtnRight})
    {
        connect(arrow, &QPushButton::clicked, this, &CHmTouchMoverDlg::on_BtnUp_clicked);
        connect(arrow, &QPushButton::pressed, this, &CHmTouchMoverDlg::on_BtnUp_pressed);
        connect(arrow, &QPushButton::released, this, &CHmTouchMoverDlg::on_BtnUp_released);
        arrow->installEventFilter(this);
        // Without this attribute the toolkit delivers no touch events to the button, and the
        // filter would see only mouse input.
        arrow->setAttribute(Qt::WA_AcceptTouchEvents);
    }
    connect(ui->BtnRotL, &QPushButton::clicked, this, &CHmTouchMoverDlg::on_BtnRotL_clicked);
    connect(ui->BtnRotR, &QPushButton::clicked, this, &CHmTouchMoverDlg::on_BtnRotR_clicked);
    // A plan editor moves its own marks; turning is not its business.
    if (HM_GetCore()->GetActiveEditor())
    {
        // Hidden buttons take no room in the layout, so this has to come before the size is fixed
        // below. The editor is looked up only here, not again while the pad is open.
        ui->BtnRotL->hide();
        ui->BtnRotR->hide();
    }
    m_nHeldArrow = 0;
    m_pRepeatTimer = new QTimer(this);
    connect(m_pRepeatTimer, &QTimer::timeout, this, &CHmTouchMoverDlg::on_MoveTimerFire);
    m_pRepeatTimer->start(kRepeatMs);
    adjustSize();
    setFixedSize(minimumSize().isEmpty() ? minimumSizeHint() : minimumSize());
    HM_WidenForTitle(this);
}

CHmTouchMoverDlg::~CHmTouchMoverDlg()
{
    // Frees only the struct of pointers; the widgets are children of the dialog, which deletes
    // them itself.
    delete ui;
}

void CHmTouchMoverDlg::Press(QObject* button)
{
    m_nStepCount = 0;
    m_nHeldArrow = 0;
    // Stays 0 for a touch, which calls Press directly; only the mouse slot fills it in afterwards.
    m_nClickArrow = 0;
    if (button == ui->BtnUp)
        m_nHeldArrow = HmKey_Up;
    else if (button == ui->BtnDown)
        m_nHeldArrow = HmKey_Down;
    else if (button == ui->BtnLeft)
        m_nHeldArrow = HmKey_Left;
    else if (button == ui->BtnRight)
        m_nHeldArrow = HmKey_Right;
}

void CHmTouchMoverDlg::on_BtnUp_pressed()
{
    // The sender is known only while a button's signal is being handled; called directly, this
    // slot would find no arrow and hold none.
    Press(sender());
    // Only a mouse press ends in a click; a touch tap does not.
    m_nClickArrow = m_nHeldArrow;
}

void CHmTouchMoverDlg::MoveArrow(int arrow)
{
    HM_GetCore()->MainViewKeyArrowsPressed(static_cast<EHmKey>(arrow), HM_KEY_CTRL);
}

void CHmTouchMoverDlg::on_BtnUp_released()
{
    // The click arrow and the step count are left alone, because the click that follows still
    // needs both.
    m_nHeldArrow = 0;
}

void CHmTouchMoverDlg::on_BtnUp_clicked()
{
    // A click quicker than the first tick still moves once. The button says
    // released before it says clicked, so the arrow of the press is kept
    // apart from the held one.
    if (m_nClickArrow != 0 && m_nStepCount == 0)
        MoveArrow(m_nClickArrow);
    m_nHeldArrow = 0;
    m_nClickArrow = 0;
}

void CHmTouchMoverDlg::on_MoveTimerFire()
{
    if (m_nHeldArrow == 0)
        return;
    // The first tick after a press moves at once, the ticks at counts 1 to 4 are skipped, and from
    // count 5 each tick moves. At 100 ms a tick, the second move comes about 500 ms after the
    // first.
    if (m_nStepCount == 0 || m_nStepCount > kPauseTicks)
        MoveArrow(m_nHeldArrow);
    ++m_nStepCount;
}

void CHmTouchMoverDlg::on_BtnRotL_clicked()
{
    // The core turns to the right, so a quarter to the left is passed as 270 degrees.
    HM_GetCore()->RotateSelectedObjects90degRight(270.0);
}

void CHmTouchMoverDlg::on_BtnRotR_clicked()
{
    HM_GetCore()->RotateSelectedObjects90degRight(90.0);
}

bool CHmTouchMoverDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<QPushButton*>(watched))
    {
        if (event->type() == QEvent::TouchBegin)
        {
            Press(watched);
            event->accept();
            // Taking the event here keeps it from the button, and an accepted touch is not turned
            // into mouse events, so the pressed and clicked slots do not run for it.
            return true;
        }
        if (event->type() == QEvent::TouchEnd)
        {
            m_nHeldArrow = 0;
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
