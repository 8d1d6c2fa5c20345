/*
 * Builds a dockable palette of two toolbars from lists of command codes, taking each button's
 * action from the main toolbar, so a command looks and acts the same in both places.
 * CreateAndAddToMainWindow makes the form, wraps it in a dock and applies the saved docking state;
 * SaveOptions later writes that state back. Most other methods look up the dock around the form
 * and do without it when there is none, since the form also works on its own.
 */
#include "mainwindow/AlignPanel.h"

#include <QDockWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PanelSupport.h"

namespace
{

constexpr int kShowAlignCommand = 66;
// 0 is a separator.
const int kUpperCodes[] = {169, 170, 171, 172, 173, 174, 0, 175, 176, 177, 178};
const int kLowerCodes[] = {168, 167, 0, 179, 180, 181, 182, 183};

QToolBar* MakeToolbar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    // 25 pixels at scale 1, rounded to the nearest whole: at 1.5 the product 37.5 becomes 38.
    const int size = static_cast<int>(std::lround(25 * CHmMainToolbar::DpiScaleFactor()));
    bar->setIconSize(QSize(size, size));
    // The palette keeps one compact look whatever the application's style;
    // the style object lives with the toolbar.
    if (QStyle* style = QStyleFactory::create("windows"))
    {
        // setStyle does not take ownership, so without this parent the style object would leak.
        style->setParent(bar);
        bar->setStyle(style);
    }
    return bar;
}

// The array is taken by reference so that its length is known at compile time; a code added to a
// list needs no count changed. Without a registry only the separators are added.
template <size_t N>
void AddCodes(QToolBar* bar, CHmMainToolbar* registry, const int (&codes)[N])
{
    for (int code : codes)
    {
        if (code == 0)
            bar->addSeparator();
        else if (registry)
            bar->addAction(registry->AddButton(code));
    }
}

}  // namespace

CHmAlignToolForm::CHmAlignToolForm(QWidget* parent, CHmMainToolbar* registry) : QWidget(parent)
{
    if (!registry)
        registry = hm_panels::MainToolbar();
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setSpacing(2);
    m_pLayout->setContentsMargins(1, 1, 1, 1);
    m_pUpperToolbar = MakeToolbar(this);
    m_pLowerToolbar = MakeToolbar(this);
    AddCodes(m_pUpperToolbar, registry, kUpperCodes);
    AddCodes(m_pLowerToolbar, registry, kLowerCodes);
    m_pLayout->insertWidget(0, m_pUpperToolbar);
    m_pLayout->insertWidget(1, m_pLowerToolbar);
    // No dock surrounds a new form yet, so this sets the form's own title only.
    Localize();
    m_pLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

CHmAlignToolForm* CHmAlignToolForm::CreateAndAddToMainWindow()
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    auto* form = new CHmAlignToolForm();
    QDockWidget* dock = hm_panels::WrapInDock(form, "AlignDock", Qt::LeftDockWidgetArea);
    dock->setMinimumSize(form->minimumSize());
    if (window)
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    if (!HM_GetOptions()->bAlignPaletteDock)
        dock->setFloating(true);
    return form;
}

// QWidget::minimumSize is not virtual, so Qt does not call this version by itself. That is why the
// dock is given the value explicitly on creation and again in AdaptForTouch. An upper toolbar 180
// wide with spacing 2 gives a width of 184.
QSize CHmAlignToolForm::minimumSize() const
{
    QSize size = m_pLayout->minimumSize();
    if (m_pUpperToolbar)
        size.setWidth(m_pUpperToolbar->sizeHint().width() + 2 * m_pLayout->spacing());
    return size;
}

QSize CHmAlignToolForm::sizeHint() const
{
    return QSize(HM_GetOptions()->nLeftDockWidth, QWidget::sizeHint().height());
}

bool CHmAlignToolForm::IsVisible() const
{
    // Asks the parent, normally the dock, since that is what gets shown and hidden.
    return parentWidget() && parentWidget()->isVisible();
}

void CHmAlignToolForm::ShowDocker(bool show)
{
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setVisible(show);
}

void CHmAlignToolForm::Localize()
{
    const CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 48,
                                                  CHmString("Align or Distribute"))));
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setWindowTitle(windowTitle());
}

void CHmAlignToolForm::AdaptForTouch()
{
    CHmMainWindow::AdaptToolbarForTouch(m_pUpperToolbar, 29, 31);
    CHmMainWindow::AdaptToolbarForTouch(m_pLowerToolbar, 29, 31);
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setMinimumSize(minimumSize());
}

void CHmAlignToolForm::SaveOptions()
{
    CHmOptions* options = HM_GetOptions();
    QDockWidget* dock = hm_panels::ParentDock(this);
    options->bAlignPaletteDock = dock && !dock->isFloating();
    // On touch-only devices the stored choice is left as it was.
    if (!g_pAppHelper->IsTouchOnlyDevice())
        options->bShowAlignPalette = IsVisible();
}

void CHmAlignToolForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    hm_panels::CheckCommandButton(kShowAlignCommand, true);
}

void CHmAlignToolForm::hideEvent(QHideEvent* event)
{
    hm_panels::UncheckUnlessExiting(kShowAlignCommand);
    QWidget::hideEvent(event);
}
