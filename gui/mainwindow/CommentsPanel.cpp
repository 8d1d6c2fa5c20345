/*
 * Builds the dockable comments editor, passes its text between the project and the widget, and
 * keeps its place in the options. Text from the project enters through SetCommentsText with
 * m_bUpdating set; typing leaves through the textChanged slot into m_sComments. The constructor
 * restores five numbers from the options, CreateAndAddToMainWindow uses them to dock or float the
 * panel, and SaveOptions writes them back in the same order. Show and hide events keep the panel's
 * command button in step.
 */
#include "mainwindow/CommentsPanel.h"

#include <QDockWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PanelSupport.h"

namespace
{
constexpr int kCommentsCommand = 12;
}

CHmCommentsForm::CHmCommentsForm(QWidget* parent) : QWidget(parent), m_pUi(std::make_unique<SUi>())
{
    if (objectName().isEmpty())
        setObjectName("CHmCommentsForm");
    resize(250, 149);
    setMinimumSize(0, 80);
    setWindowTitle("Comments");
    m_pUi->verticalLayout = new QVBoxLayout(this);
    m_pUi->verticalLayout->setObjectName("verticalLayout");
    m_pUi->verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pEdComments = m_pUi->EdComments = new QPlainTextEdit(this);
    m_pEdComments->setObjectName("EdComments");
    m_pEdComments->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pEdComments->setFocusPolicy(Qt::ClickFocus);
    m_pUi->verticalLayout->addWidget(m_pEdComments);
    // Connects on_EdComments_textChanged by name, so the editor must already be a child called
    // "EdComments"; renaming either one silently cuts the link to the project.
    QMetaObject::connectSlotsByName(this);
    Localize();

    const CHmString& stored = HM_GetOptions()->sCommentsFormOptions;
    int numbers[5] = {};
    // The order is x, y, width, height, dock state, as SaveOptions writes it. A string that is too
    // short or unreadable leaves the members at their defaults.
    if (stored.Length() > 8 && hm_panels::ReadFiveNumbers(stored, numbers))
    {
        m_nX = numbers[0];
        m_nY = numbers[1];
        const int width = numbers[2];
        const int height = numbers[3];
        m_nDockState = numbers[4];
        hm_panels::KeepRectOnScreen(m_nX, m_nY, width, height, this);
        m_nHeight = height;
        resize(width, height);
        setMaximumHeight(height);
    }
}

CHmCommentsForm::~CHmCommentsForm() = default;

CHmCommentsForm* CHmCommentsForm::CreateAndAddToMainWindow()
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    auto* form = new CHmCommentsForm();
    QDockWidget* dock = hm_panels::WrapInDock(form, "CommentsDock", Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    if (window)
        window->addDockWidget(form->m_nDockState == 1 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    // State 0 is floating, 1 is left, and other values dock at the right. The stored position
    // matters only for a floating panel.
    if (form->m_nDockState == 0)
    {
        dock->setFloating(true);
        dock->move(form->m_nX, form->m_nY);
    }
    return form;
}

void CHmCommentsForm::SetCommentsText(const CHmString& text)
{
    // setPlainText emits textChanged at once; without the flag, loading a project would mark it
    // modified. The earlier value is put back, so a nested call does not end the outer one's
    // protection.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    m_pEdComments->setPlainText(QString(text).replace("\r\n", "\n"));
    m_bUpdating = updating;
}

void CHmCommentsForm::on_EdComments_textChanged()
{
    if (m_bUpdating)
        return;
    CHmProject* project = HM_GetCore()->m_pProject;
    if (!project)
        return;
    project->m_sComments = CHmString(m_pEdComments->toPlainText());
    // The whole text is stored on each change, but the flag and the undo buttons are touched only
    // when the project goes from unmodified to modified.
    if (!project->IsModified())
    {
        project->m_bModified = true;
        g_pAppHelper->EnableUndoButtons();
    }
}

bool CHmCommentsForm::IsVisible() const
{
    // Asks the parent, not the form; a form without a parent counts as hidden.
    return parentWidget() && parentWidget()->isVisible();
}

void CHmCommentsForm::ShowDocker(bool show)
{
    QDockWidget* dock = hm_panels::ParentDock(this);
    if (!dock)
        return;
    dock->setVisible(show);
    hm_panels::CheckCommandButton(kCommentsCommand, show);
}

void CHmCommentsForm::Localize()
{
    const CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 97,
                                                  CHmString("Comments"))));
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setWindowTitle(windowTitle());
}

void CHmCommentsForm::SaveOptions()
{
    CHmOptions* options = HM_GetOptions();
    m_nDockState = hm_panels::DockState(this, m_nX, m_nY);
    options->sCommentsFormOptions = hm_panels::WriteFiveNumbers(m_nX, m_nY, width(), height(), m_nDockState);
    // On a touch-only device the visibility stored earlier stays as it was.
    if (!g_pAppHelper->IsTouchOnlyDevice())
        options->bCommentsFormVisible = IsVisible();
    hm_panels::SaveDockWidth(this, m_nDockState);
}

QSize CHmCommentsForm::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    // Only state 1 asks for the left side's width; a floating panel shares the right side's.
    return QSize(hm_panels::DockWidthHint(m_nDockState == 1 ? 1 : 2), m_nHeight > 0 ? m_nHeight : base.height());
}

void CHmCommentsForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    hm_panels::CheckCommandButton(kCommentsCommand, true);
}

void CHmCommentsForm::hideEvent(QHideEvent* event)
{
    hm_panels::UncheckUnlessExiting(kCommentsCommand);
    QWidget::hideEvent(event);
}
