// Every dialog as it first opens, at the program's scale factors 1 and 1.5
// (at 1.5 the text is half as large again, as on a denser screen) and in
// each language the program ships (German and French words run longer), the ones
// that open only in the middle of a task reached as a person reaches them:
// no control is cut by the dialog's size or by its box, no wrapped text is
// cut below its last line, no edit hides part of its value, and the dialog
// is wide enough for its whole title beside the title bar's buttons. A grab
// of each is kept with the artefacts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>

#include "foundation/ALocalize.h"
#include "mainwindow/EveryDialog.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "widgets/DpiScale.h"
#include "widgets/FixedDialog.h"

namespace
{
bool IsControl(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return !box->title().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QSlider*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget);
}

// Inside a list, a scrolled area, a tab bar's scroll buttons or a menu: the
// parent shows a part of it by design.
bool IsScrolledOrInternal(const QWidget* widget, const QWidget* dialog)
{
    for (const QWidget* up = widget->parentWidget(); up && up != dialog; up = up->parentWidget())
    {
        if (qobject_cast<const QTabBar*>(up) || qobject_cast<const QMenu*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up))
            return true;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up))
            if (widget != area->viewport() && area->viewport()->isAncestorOf(widget))
                return true;
    }
    return false;
}

bool InLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent || !parent->layout())
        return false;
    std::function<bool(const QLayout*)> holds = [&](const QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i)
        {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == widget)
                return true;
            if (item->layout() && holds(item->layout()))
                return true;
        }
        return false;
    };
    return holds(parent->layout());
}

QString Describe(const QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(widget))
        text = box->title();
    else if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        text = edit->text();
    return QString("%1 %2 \"%3\"").arg(widget->metaObject()->className(), widget->objectName(), text.left(40));
}

// The controls the dialog shows cut: outside their parent, or given less
// than the least their layout promised them.
QStringList CutControls(QDialog& dialog)
{
    QStringList cut;
    for (QWidget* widget : dialog.findChildren<QWidget*>())
    {
        if (widget->isWindow() || !widget->isVisibleTo(&dialog) || !IsControl(widget) ||
            IsScrolledOrInternal(widget, &dialog))
            continue;
        const QWidget* parent = widget->parentWidget();
        const QRect inParent = widget->geometry();
        if (!parent->rect().adjusted(-1, -1, 1, 1).contains(inParent))
            cut << Describe(widget) + QString(" lies outside its box (%1,%2 %3x%4 in %5x%6)")
                                          .arg(inParent.x()).arg(inParent.y()).arg(inParent.width())
                                          .arg(inParent.height()).arg(parent->width()).arg(parent->height());
        if (!InLayout(widget) || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        const QSize least = widget->minimumSizeHint().boundedTo(widget->maximumSize());
        if (least.isValid() && (widget->width() < least.width() - 1 || widget->height() < least.height() - 1))
            cut << Describe(widget) + QString(" is %1x%2, less than the %3x%4 it needs")
                                          .arg(widget->width()).arg(widget->height())
                                          .arg(least.width()).arg(least.height());
        // A wrapped label's least size says nothing of the lines its text
        // takes at the width it was given.
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
            if (const int lines = label->heightForWidth(label->width()); label->height() < lines - 1)
                cut << Describe(widget) + QString(" is %1 high at its width %2, less than the %3 its lines need")
                                              .arg(label->height()).arg(label->width()).arg(lines);
        // An edit too narrow for its value shows a part of it, scrolled to
        // the cursor at its end: the first or last characters are hidden.
        // A file or folder shows the end of its path, its name, by design.
        if (auto* edit = qobject_cast<QLineEdit*>(widget);
            edit && !edit->text().isEmpty() && !edit->text().contains('/'))
        {
            const int first = edit->cursorPositionAt(QPoint(0, edit->height() / 2));
            const int last = edit->cursorPositionAt(QPoint(edit->width() - 1, edit->height() / 2));
            if (first > 0 || last < edit->text().size())
                cut << Describe(widget) + QString(" shows only characters %1 to %2 of its text, %3 wide")
                                              .arg(first).arg(last).arg(edit->width());
        }
    }
    return cut;
}

struct SHmSweep
{
    double scale;
    int languageId; // 0: the program's own English
    const char* name;
};

void PrintTo(const SHmSweep& sweep, std::ostream* out)
{
    *out << sweep.name;
}

class DialogFirstSizes : public ::testing::TestWithParam<SHmSweep>
{
};
} // namespace

TEST_P(DialogFirstSizes, EveryDialogShowsItsWholeTitleAndNoControlCut)
{
    const double scale = GetParam().scale;
    CHmWindowUnderTest window;
    CHmLocalize* loc = HM_GetLoc();
    if (GetParam().languageId)
    {
        ASSERT_TRUE(loc->Init(CHmString(QString(VELLOMAR_TEST_DATA) + "/../../resources/Language")));
        ASSERT_TRUE(loc->SelectLanguageID(GetParam().languageId));
        window->LocalizeApp();
    }
    const QFont normal = QApplication::font();
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    HM_SetDpiScaleFactorForTest(scale);
    const QString suffix = QString("-") + GetParam().name;
    QDir().mkpath(VELLOMAR_ARTEFACTS + QString("/dialogs"));

    int seen = 0;
    const HmDialogVisit visit = [&](QDialog& dialog, const char* name) {
        ++seen;
        dialog.show();
        QApplication::processEvents();
        const std::string which = name + suffix.toStdString();
        dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/dialogs/" + name + suffix + ".png");

        EXPECT_GE(dialog.width(), HM_TitleWidth(&dialog))
            << which << ": the title \"" << dialog.windowTitle().toStdString() << "\" is elided";
        const QStringList cut = CutControls(dialog);
        EXPECT_TRUE(cut.isEmpty()) << which << ":\n  " << cut.join("\n  ").toStdString();
        dialog.reject();
        QApplication::processEvents();
    };
    HmForEveryDialog(visit);
    HmForEveryDialogTheWindowOpens(window, visit);
    HM_SetDpiScaleFactorForTest(1.0);
    QApplication::setFont(normal);
    if (GetParam().languageId)
        HM_ResetLoc();
    EXPECT_GT(seen, 30);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactorsAndLanguages, DialogFirstSizes,
                         ::testing::Values(SHmSweep{1.0, 0, "1x"}, SHmSweep{1.5, 0, "1.5x"},
                                           SHmSweep{1.0, 1031, "de-1x"}, SHmSweep{1.5, 1031, "de-1.5x"},
                                           SHmSweep{1.0, 1036, "fr-1x"}, SHmSweep{1.5, 1036, "fr-1.5x"}),
                         [](const ::testing::TestParamInfo<SHmSweep>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-' || c == '.')
                                     c = '_';
                             return name;
                         });
