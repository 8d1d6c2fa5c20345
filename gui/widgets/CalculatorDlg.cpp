/*
 * Runs a pop-up calculator that keeps the current entry as text and turns it into a number only
 * when an operator, = or Copy needs it. The key slots extend or trim that text and keep the flags
 * for sign, decimal separator and unit marks in step with it. EvalLastOp parses the text, applies
 * the operator chosen earlier and writes the result back as the new entry. Keyboard input becomes
 * clicks on the same buttons, apart from Escape and the Enter that copies. As event filter of the
 * line edits the dialog also opens itself and notes in m_pEdit where Copy writes.
 */
#include "widgets/CalculatorDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FixedDialog.h"

namespace
{
// The result indexes both the unit names and the conversion factors. Without a core or an open
// project it is centimetres, so the calculator does not need a document.
int ProjectUnit()
{
    CHmAppCore* core = HM_GetCore();
    return core && core->m_pProject ? core->m_pProject->m_nUnit : CHmUnits::eCentimeter;
}

// A unit text read as a number: empty or unreadable parts count as 0.
double PartValue(const CHmString& text)
{
    // The sign is dropped here because EvalLastOp applies it once, to the whole length.
    return std::fabs(DblRead(text, 0.0));
}
} // namespace

CHmCalculatorDlg::CHmCalculatorDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmCalculatorDlg");
    CHmLocalize* loc = HM_GetLoc();
    const QString decimal = QLocale::system().decimalPoint();
    m_cDecimalPoint = decimal.isEmpty() ? '.' : decimal.toUtf8().at(0);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    // showEvent replaces these sample digits with an empty text at each showing.
    m_pDisplay = new QLabel("123456789", this);
    m_pDisplay->setObjectName("LbDisplay");
    m_pDisplay->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_pDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pDisplay->setMinimumHeight(28);
    grid->addWidget(m_pDisplay, 0, 0, 1, 5);

    m_pBtnYard = AddKey("BtnYard", "yd", 1, 0);
    m_pBtnFoot = AddKey("BtnFoot", "ft '", 1, 1);
    m_pBtnInch = AddKey("BtnInch", "in \"", 1, 2);
    m_pBtnDel = AddKey("BtnDel", "Del", 1, 4);
    const int digitRows[10] = {5, 4, 4, 4, 3, 3, 3, 2, 2, 2};
    const int digitCols[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    // The two tables give the order of a number pad: 7 lands in row 2, column 0, and 0 in row 5,
    // column 0. Btn1Click reads the digit back from the key's text, so that text must stay a bare
    // digit.
    for (int d = 0; d < 10; ++d)
    {
        const QByteArray name = "Btn" + QByteArray::number(d);
        m_pDigits[d] = AddKey(name.constData(), QString::number(d), digitRows[d], digitCols[d]);
        connect(m_pDigits[d], &QToolButton::clicked, this, &CHmCalculatorDlg::Btn1Click);
    }
    m_pBtnDiv = AddKey("BtnDiv", "/", 2, 3);
    m_pBtnMult = AddKey("BtnMult", "*", 3, 3);
    m_pBtnMinus = AddKey("BtnMinus", "-", 4, 3);
    m_pBtnUnary = AddKey("BtnUnary", "+/-", 5, 1);
    m_pBtnDot = AddKey("BtnDot", decimal.isEmpty() ? QString(",") : decimal, 5, 2);
    m_pBtnPlus = AddKey("BtnPlus", "+", 5, 3);
    m_pBtnEq = AddKey("BtnEq", "=", 6, 0);
    m_pBtnCopy = AddKey("BtnCopy", loc->LocalizeDlgString(loc->GetDlgIndex("FeetConvertorDlg"), 6, "Copy"), 6, 1, 4);
    // The four operators share one slot, which tells them apart by the sender.
    for (CHmCalcToolButton* op : {m_pBtnPlus, m_pBtnMinus, m_pBtnMult, m_pBtnDiv})
        connect(op, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnPlusClick);
    connect(m_pBtnYard, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnYardClick);
    connect(m_pBtnFoot, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnFootClick);
    connect(m_pBtnInch, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnInchClick);
    connect(m_pBtnDel, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnDelClick);
    connect(m_pBtnUnary, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnUnaryClick);
    connect(m_pBtnDot, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnDotClick);
    connect(m_pBtnEq, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnEqClick);
    connect(m_pBtnCopy, &QToolButton::clicked, this, &CHmCalculatorDlg::BtnCopyClick);

    setStyleSheet("QToolButton {color: red;}\n"
                  "#Btn0, #Btn1, #Btn2, #Btn3, #Btn4, #Btn5, #Btn6, #Btn7, #Btn8, #Btn9, #BtnUnary, #BtnDot "
                  "{color: blue;}\n"
                  "#BtnYard, #BtnFoot, #BtnInch {color: rgb(255,0,255);}\n");
    const int unit = ProjectUnit();
    setWindowTitle(loc->LocalizeMessage(60, "Calculator") + " [" + CHmUnits::wsUnitName[unit] + "]");
    setWindowFlags((windowFlags() | Qt::Tool) & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The keys set the width: the display widens it to the whole title.
    const QMargins margins = layout()->contentsMargins();
    m_pDisplay->setMinimumWidth(HM_TitleWidth(this) - margins.left() - margins.right());
    m_sEntry = "0";
}

CHmCalculatorDlg::~CHmCalculatorDlg() = default;

// Creates one key, owned by the dialog, and puts it into the grid. The cast relies on the
// constructor having installed the QGridLayout before the first key. The keys take no focus, so
// after a click the keyboard still belongs to the dialog and keyPressEvent goes on working.
CHmCalcToolButton* CHmCalculatorDlg::AddKey(const char* name, const QString& text, int row, int col, int colSpan)
{
    auto* key = new CHmCalcToolButton(this);
    key->setObjectName(name);
    key->setText(text);
    key->setFocusPolicy(Qt::NoFocus);
    key->setMinimumSize(36, 30);
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    static_cast<QGridLayout*>(layout())->addWidget(key, row, col, 1, colSpan);
    return key;
}

QString CHmCalculatorDlg::DisplayText() const
{
    return m_pDisplay->text();
}

// The option is read when the edit is attached, so a later change of the setting does not touch
// edits already attached. Qt keeps one entry per filter object, so a second call for the same edit
// does not double its events.
void CHmCalculatorDlg::CalcForEdit(QLineEdit* edit)
{
    if (edit && HM_GetOptions()->bUseIntegratedCalc)
        edit->installEventFilter(this);
}

// Serves the attached edits: gaining the focus creates a small button inside the edit, losing it
// removes the button, and a plain C opens the calculator. Objects that are not line edits go
// straight to the base class.
bool CHmCalculatorDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
    {
        delete m_pCalcButton;
        m_pCalcButton = new QToolButton(edit);
        m_pCalcButton->setStyleSheet("QToolButton { border: none; padding: 0px; }");
        m_pCalcButton->setToolTip(HM_GetLoc()->LocalizeMessage(60, "Calculator") + " (C)");
        const QIcon icon(":/icons/svg/calc.svg");
        if (icon.availableSizes().isEmpty() && icon.pixmap(13, 13).isNull())
            m_pCalcButton->setText("="); // the icon set has no calculator picture
        else
            m_pCalcButton->setIcon(icon);
        m_pCalcButton->setIconSize(QSize(13, 13));
        // A button that took the focus would take it from the edit, and the FocusOut branch would
        // remove the button in the middle of its own click.
        m_pCalcButton->setFocusPolicy(Qt::NoFocus);
        const QSize size = m_pCalcButton->minimumSizeHint();
        // Right-aligned with one pixel to spare and centred vertically: in an edit 100 wide, a
        // button 17 wide starts at x = 82.
        m_pCalcButton->setGeometry(edit->width() - 1 - size.width(), (edit->height() - size.height()) / 2,
                                   size.width(), size.height());
        m_pCalcButton->show();
        m_pEdit = edit;
        connect(m_pCalcButton, &QToolButton::clicked, this, &QDialog::exec);
    }
    else if (event->type() == QEvent::FocusOut)
    {
        if (m_pCalcButton && m_pCalcButton->parent() == edit)
        {
            // Opening the dialog also takes the focus from the edit, so this can run as a
            // consequence of the button's own click; deleteLater avoids destroying it inside the
            // focus event. m_pEdit stays set, because Copy still has to write there.
            m_pCalcButton->deleteLater();
            m_pCalcButton = nullptr;
        }
    }
    else if (event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        // With Ctrl or Shift held the key stays with the edit, so Ctrl+C still copies; the keypad
        // flag is ignored. Returning true keeps the letter out of the edit's text.
        if (key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        {
            m_pEdit = edit;
            exec();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each showing starts a new calculation, and only the target edit is carried over. m_bResultShown
// starts as true so that the first digit replaces the "0" instead of following it.
void CHmCalculatorDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_bResultShown = true;
    m_dAccumulator = 0.0;
    m_nPendingOp = 0;
    m_bNegative = m_bYard = m_bFoot = m_bInch = m_bDecimal = false;
    m_sEntry = "0";
    m_pDisplay->setText(QString());
    EnableButtons();
    if (m_pEdit)
        move(m_pEdit->mapToGlobal(QPoint(m_pEdit->width() + 20, 0)));
    activateWindow();
}

// Disables the keys that would break the order yards, feet, inches or add a second decimal
// separator. It looks at the flags alone, so it has to run after they change.
void CHmCalculatorDlg::EnableButtons()
{
    m_pBtnYard->setEnabled(!m_bYard && !m_bFoot && !m_bInch);
    m_pBtnFoot->setEnabled(!m_bFoot && !m_bInch);
    m_pBtnInch->setEnabled(!m_bInch);
    m_pBtnDot->setEnabled(!m_bDecimal);
}

void CHmCalculatorDlg::ShowEntry()
{
    m_pDisplay->setText(m_sEntry);
}

// Lets a separator or unit mark typed after a result begin a new entry at "0": a foot mark then
// gives 0' instead of being added to the old result.
void CHmCalculatorDlg::StartNewEntryIfResult()
{
    if (!m_bResultShown)
        return;
    m_sEntry = "0";
    m_bResultShown = false;
    m_bNegative = false;
}

// The ten digit keys share this slot, and the digit is the text of the key that sent the signal.
// After the inch mark digits are dropped, since no smaller unit follows.
void CHmCalculatorDlg::Btn1Click()
{
    auto* key = qobject_cast<QToolButton*>(sender());
    if (!key || m_bInch)
        return;
    const CHmString digit(key->text());
    if (m_bResultShown)
    {
        m_sEntry = digit;
        m_bResultShown = false;
        m_bNegative = false;
    }
    else if (m_sEntry == "0")
        m_sEntry = digit; // no leading zero before the first digit
    else if (m_sEntry == "-0")
        m_sEntry = "-" + digit;
    else
        m_sEntry += digit;
    ShowEntry();
}

// Deleting the separator, an evaluation or a new showing clears m_bDecimal, but a unit mark does
// not, so one entry holds at most one separator, even when it has several parts.
void CHmCalculatorDlg::BtnDotClick()
{
    if (m_bDecimal)
        return;
    StartNewEntryIfResult();
    m_sEntry += CHmString(m_cDecimalPoint);
    m_bDecimal = true;
    EnableButtons();
    ShowEntry();
}

// Appends a unit mark and sets its flag, from which EvalLastOp later knows which parts to look
// for. The caller works out allowed from the flags as they were before the key.
void CHmCalculatorDlg::AddMark(char mark, bool& flag, bool allowed)
{
    if (!allowed)
        return;
    StartNewEntryIfResult();
    m_sEntry += CHmString(mark);
    flag = true;
    EnableButtons();
    ShowEntry();
}

// Yards, feet and inches may only be typed in that order, each once.
void CHmCalculatorDlg::BtnYardClick()
{
    AddMark('y', m_bYard, !m_bYard && !m_bFoot && !m_bInch);
}

void CHmCalculatorDlg::BtnFootClick()
{
    AddMark('\'', m_bFoot, !m_bFoot && !m_bInch);
}

void CHmCalculatorDlg::BtnInchClick()
{
    AddMark('"', m_bInch, !m_bInch);
}

// The minus is the first character of the entry and m_bNegative mirrors it, so both change
// together. EvalLastOp takes the sign of a plain number from the text, but that of a length from
// the flag.
void CHmCalculatorDlg::BtnUnaryClick()
{
    if (!m_bNegative)
        m_sEntry = "-" + m_sEntry;
    else if (!m_sEntry.IsEmpty())
        m_sEntry = m_sEntry.Mid(1);
    m_bNegative = !m_bNegative;
    ShowEntry();
}

// Results cannot be trimmed. The removed character tells which flag to take back: deleting the
// mark of 3' enables the foot key again. Deleting everything leaves an empty entry, which reads as
// 0.
void CHmCalculatorDlg::BtnDelClick()
{
    if (m_bResultShown || m_sEntry.IsEmpty())
        return;
    const char last = m_sEntry[m_sEntry.Length() - 1];
    m_sEntry = m_sEntry.Left(m_sEntry.Length() - 1);
    if (last == '-')
        m_bNegative = false;
    else if (last == 'y')
        m_bYard = false;
    else if (last == '\'')
        m_bFoot = false;
    else if (last == '"')
        m_bInch = false;
    else if (last == m_cDecimalPoint)
        m_bDecimal = false;
    EnableButtons();
    ShowEntry();
}

// Reads the entry as v, joins it to the accumulator with the pending operator and leaves the
// result as the new entry. There is no precedence: 2 + 3 * 4 = goes through 2, then 5, then 20.
void CHmCalculatorDlg::EvalLastOp()
{
    double v = 0.0;
    if (!m_bYard && !m_bFoot && !m_bInch)
        v = DblRead(m_sEntry, 0.0);
    else
    {
        std::string rest = m_sEntry.str();
        if (!rest.empty() && rest[0] == '-')
            rest.erase(0, 1);
        // Cuts the text before the mark off the front of rest and returns it. With 2y1'6 the first
        // two calls return 2 and 1 and leave 6. The calls must run from yards down to inches,
        // since each goes on where the last one stopped.
        auto take = [&rest](char mark) {
            const size_t at = rest.find(mark);
            std::string before = at == std::string::npos ? rest : rest.substr(0, at);
            rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
            return CHmString(before);
        };
        double yards = 0.0, feet = 0.0, inches = 0.0;
        if (m_bYard)
            yards = PartValue(take('y'));
        if (m_bFoot)
            feet = PartValue(take('\''));
        if (m_bInch)
            inches = PartValue(take('"'));
        // A number after the last mark belongs to the next smaller unit.
        if (!m_bInch && !rest.empty())
        {
            // In 2y1'6 the trailing 6 becomes inches; in 2y5, with no foot mark, the 5 becomes
            // feet.
            if (m_bFoot)
                inches = PartValue(CHmString(rest));
            else
                feet = PartValue(CHmString(rest));
        }
        // The table's factors bring the parts to centimetres; dividing by the project unit's
        // factor then gives the length in that unit.
        const double cm = yards * CHmUnits::dUnitCal[CHmUnits::eYard] + feet * CHmUnits::dUnitCal[CHmUnits::eFoot] +
                          inches * CHmUnits::dUnitCal[CHmUnits::eInch];
        v = cm / CHmUnits::dUnitCal[ProjectUnit()];
        if (m_bNegative)
            v = -v;
    }
    double a = m_dAccumulator;
    switch (m_nPendingOp)
    {
    case 0: a = v; break;
    case 1: a = a + v; break;
    case 2: a = a - v; break;
    case 3: a = v * a; break;
    case 4: a = a / v; break;
    default: break;
    }
    // Rounds to seven decimals, so that 0.1 + 0.2 is stored as 0.3 and not with a binary tail.
    // From 2^52 on a double has no fraction left to round, and infinite or undefined values are
    // passed through unchanged.
    const double scaled = a * 10000000.0;
    if (std::isfinite(scaled) && std::fabs(scaled) < 4503599627370496.0)
        a = std::floor(scaled + 0.5) / 10000000.0;
    m_dAccumulator = a;
    // The entry gets six significant digits while the accumulator keeps more: 2 / 3 shows 0.666667
    // but is stored as 0.6666667.
    m_sEntry = CHmString(QLocale::system().toString(a, 'g', 6));
    m_bResultShown = true;
    m_bYard = m_bFoot = m_bInch = m_bDecimal = false;
    m_bNegative = a < 0.0;
    EnableButtons();
    ShowEntry();
}

void CHmCalculatorDlg::BtnPlusClick()
{
    QObject* from = sender();
    int op = 1;
    if (from == m_pBtnMinus)
        op = 2;
    else if (from == m_pBtnMult)
        op = 3;
    else if (from == m_pBtnDiv)
        op = 4;
    // A second operator right after the first only replaces it: 5 + * leaves 5 waiting to be
    // multiplied. Otherwise the entry is evaluated with the earlier operator before the new one is
    // stored.
    if (!m_bResultShown || m_nPendingOp == 0)
        EvalLastOp();
    m_nPendingOp = op;
}

void CHmCalculatorDlg::BtnEqClick()
{
    // Right after an operator the shown result serves as the right-hand operand too, so 5 + =
    // gives 10.
    EvalLastOp();
    m_nPendingOp = 0;
}

void CHmCalculatorDlg::BtnCopyClick()
{
    // Completes a pending operation first, so 2 + 3 followed by Copy delivers 5.
    BtnEqClick();
    // A division by zero is shown, but an infinite or undefined number is no
    // length: it never reaches the edit or the clipboard.
    if (!std::isfinite(m_dAccumulator))
    {
        QApplication::beep();
        return;
    }
    if (m_pEdit)
    {
        m_pEdit->setText(m_sEntry);
        m_pEdit->selectAll();
    }
    else if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(m_sEntry);
    accept();
}

// Presses a key on behalf of the keyboard. Disabled keys are skipped, so typing obeys
// EnableButtons as the mouse does. click() leaves the key raised, hence setDown comes after it,
// and the timer raises the key 100 ms later.
void CHmCalculatorDlg::Flash(CHmCalcToolButton* button)
{
    if (!button || !button->isEnabled())
        return;
    button->click();
    button->setDown(true);
    QTimer::singleShot(100, button, &CHmCalcToolButton::raiseButton);
}

// The base class is not called, so QDialog's own handling of Enter and Escape does not apply and
// both are dealt with here.
void CHmCalculatorDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        Flash(m_pDigits[key - Qt::Key_0]);
    else if (key == Qt::Key_Period || key == Qt::Key_Comma)
        Flash(m_pBtnDot);
    else if (key == Qt::Key_Plus)
        Flash(m_pBtnPlus);
    else if (key == Qt::Key_Minus)
        Flash(m_pBtnMinus);
    else if (key == Qt::Key_Asterisk)
        Flash(m_pBtnMult);
    else if (key == Qt::Key_Slash)
        Flash(m_pBtnDiv);
    else if (key == Qt::Key_Y)
        Flash(m_pBtnYard);
    else if (key == Qt::Key_F || key == Qt::Key_Apostrophe)
        Flash(m_pBtnFoot);
    else if (key == Qt::Key_I || key == Qt::Key_QuoteDbl)
        Flash(m_pBtnInch);
    else if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        Flash(m_pBtnDel);
    else if (key == Qt::Key_F9)
        Flash(m_pBtnUnary);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
        // With a result on display and no operator waiting there is nothing left to compute, so
        // Enter copies and closes.
        if (m_bResultShown && m_nPendingOp == 0)
            BtnCopyClick();
        else
            Flash(m_pBtnEq);
    }
    else if (key == Qt::Key_Escape)
        reject();
    // Every other key, "=" included, does nothing.
}
