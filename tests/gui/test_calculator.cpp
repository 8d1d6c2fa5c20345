// The calculator of the length edits: feet and inches into the project's
// unit, left-to-right arithmetic, and a division by zero that never becomes
// a length.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <QLineEdit>
#include <QToolButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "support/TestHost.h"
#include "widgets/CalculatorDlg.h"

#include <QKeyEvent>

#include <functional>

namespace
{
// A fresh core over the scripted host: the calculator converts into the
// current project's unit.
class Calculator : public ::testing::Test
{
protected:
    // Shows nothing on screen: grab() renders the widget into a pixmap after adjustSize has given
    // it its natural size. A failed save is recorded under the picture's name and the test goes
    // on.
    static void Grab(QWidget* widget, const char* name)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        widget->adjustSize();
        EXPECT_TRUE(widget->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png")) << name;
    }
    // Runs answer on the next modal window, once it is up.
    static void AnswerNextModal(std::function<void(QWidget*)> answer)
    {
        // Must be armed before the call that opens the modal, because that call does not return
        // until the window closes. The modal's own event loop then delivers the timeouts, one each
        // 5 ms, until a window is found.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped before answering, so that an answer which runs events cannot trigger a
            // second one. The timer is inside its own signal here, hence deleteLater.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start(5);
    }
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    // Declared after m_Fresh, so the pointer is fetched once the fresh singletons are in place.
    CHmAppCore* m_pCore = HM_GetCore();
};

// Clicks the keys named in order.
void Press(CHmCalculatorDlg& calc, std::initializer_list<const char*> keys)
{
    for (const char* name : keys)
    {
        auto* key = calc.findChild<QToolButton*>(name);
        // A missing key ends only this helper, not the test that called it.
        ASSERT_NE(key, nullptr) << name;
        key->click();
    }
}
} // namespace

TEST_F(Calculator, FeetAndInchesAreConvertedIntoTheProjectUnit)
{
    ASSERT_EQ(m_pCore->m_pProject->m_nUnit, 1) << "a centimetre project";
    struct Case
    {
        std::initializer_list<const char*> keys;
        QString result;
    };
    // A number after a mark counts in the next smaller unit: 1 foot 6 is 30.48 + 15.24 = 45.72 cm,
    // and 1 yard 2 is 91.44 + 60.96 = 152.4 cm.
    const Case cases[] = {
        {{"Btn1", "BtnFoot", "Btn6"}, "45.72"},
        {{"Btn1", "BtnYard", "Btn2"}, "152.4"},
        {{"Btn5", "BtnInch"}, "12.7"},
    };
    for (const Case& c : cases)
    {
        QLineEdit edit;
        CHmCalculatorDlg calc(nullptr);
        calc.SetAttachedEdit(&edit);
        calc.show();
        Press(calc, c.keys);
        Press(calc, {"BtnCopy"});
        EXPECT_EQ(edit.text(), c.result);
        EXPECT_EQ(calc.result(), QDialog::Accepted);
    }
}

TEST_F(Calculator, OperationsRunLeftToRightAndAMarkCanBeTypedOnlyOnce)
{
    CHmCalculatorDlg calc(nullptr);
    calc.show();
    // 2 + 3 is 5, times 4 is 20; multiplying first would give 14.
    Press(calc, {"Btn2", "BtnPlus", "Btn3", "BtnMult", "Btn4", "BtnEq"});
    EXPECT_EQ(calc.DisplayText(), "20");
    // The digit after the equals key starts a new calculation, so the 20 plays no part: 2 x 3 = 6.
    Press(calc, {"Btn2", "BtnPlus", "BtnMult", "Btn3", "BtnEq"});
    EXPECT_EQ(calc.DisplayText(), "6") << "the second operation replaced the first";
    Press(calc, {"Btn1", "BtnYard"});
    EXPECT_FALSE(calc.findChild<QToolButton*>("BtnYard")->isEnabled());
    EXPECT_TRUE(calc.findChild<QToolButton*>("BtnFoot")->isEnabled());
    Grab(&calc, "calculator");
}

TEST_F(Calculator, ADivisionByZeroIsShownButNeverCopiedIntoTheLengthField)
{
    QLineEdit edit;
    edit.setText("120");
    CHmCalculatorDlg calc(nullptr);
    calc.SetAttachedEdit(&edit);
    calc.show();
    Press(calc, {"Btn1", "BtnDiv", "Btn0", "BtnEq"});
    EXPECT_FALSE(calc.DisplayText().isEmpty());
    EXPECT_NE(calc.DisplayText(), "0");
    Press(calc, {"BtnCopy"});
    EXPECT_EQ(edit.text(), "120");
    EXPECT_TRUE(calc.isVisible()) << "the calculator stays open for a usable result";
    // The next digit replaces the error text and starts a new number, so copying works again
    // without a clear key.
    Press(calc, {"Btn7", "BtnCopy"});
    EXPECT_EQ(edit.text(), "7");
}

TEST_F(Calculator, TheKeyCInAnAttachedEditOpensTheCalculatorAndCtrlCIsLeftToTheEdit)
{
    HM_GetOptions()->bUseIntegratedCalc = true;
    QLineEdit edit;
    edit.setText("12");
    CHmCalculatorDlg calc(nullptr);
    calc.CalcForEdit(&edit);
    AnswerNextModal([](QWidget* modal) {
        auto* shown = qobject_cast<CHmCalculatorDlg*>(modal);
        ASSERT_NE(shown, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(shown, &enter); // at once: copies 0
    });
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(&edit, &c);
    EXPECT_EQ(edit.text(), "0") << "the calculator put its result in; the letter did not reach the edit";
    EXPECT_EQ(calc.AttachedEdit(), &edit);

    // No answer is armed this time, so the calculator must not open.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(&edit, &copy);
    EXPECT_FALSE(calc.isVisible());
}
