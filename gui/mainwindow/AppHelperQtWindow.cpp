// The callback's user-interface requests, answered through the main window.

#include "mainwindow/AppHelperQtWindow.h"
#include "mainwindow/PendingDialogs.h"
// The docked panels.
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "print/PartListForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include "app/AppCore.h"
#include "colour/ColorPickerDlg.h"
#include "colour/GroupColorDlg.h"
#include "library/TextureLibraryDlg.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "library/LibraryForm.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "properties/ObjPropDialog.h"
#include "properties/TextPropDlg.h"
#include "project/RoomMngDlg.h"
#include "properties/WallEdgeDlg.h"
#include "properties/WallHoleDlg.h"
#include "properties/WallVertexDlg.h"
#include "project/BkgScanCalibDlg.h"
#include "mainwindow/PendingDialogs.h"
#include "viewer3d/SetupForm.h"
#include "viewer3d/ViewpointPropDlg.h"
#include "widgets/FileDialog.h"

namespace
{
// Can be null, so the functions below test the result before using it; a request that needs the
// window is then dropped or answered with a default.
CHmMainWindow* Window()
{
    return CHmMainWindow::GetInstance();
}

CHmMainToolbar* Toolbar()
{
    CHmMainWindow* window = Window();
    return window ? window->GetMainToolbar() : nullptr;
}

// Where the pointer is, in plan-view pixels (the plan widget's point less the
// view origin).
QPoint PointerInPlan()
{
    CHmMainWindow* window = Window();
    // Without a window or plan the answer is the point (0, 0), which a caller cannot tell from a
    // real position.
    if (!window || !window->GetPlanWidget())
        return QPoint();
    return window->GetPlanWidget()->mapFromGlobal(QCursor::pos()) - window->GetViewOrigin();
}


// The property that carries a button's HM_MSG_ value from BuildMessageBox to MessageBoxResult;
// both must use the same name.
const char* const kResultProperty = "hmResult";
} // namespace

// Uses the screen the main window is on, so the value can change when the window moves to another
// one. It is rounded to a whole number, 95.6 to 96, and without a window the base class answers.
int CHmAppHelperQtWindow::GetLogicalDpi()
{
    CHmMainWindow* window = Window();
    if (window && window->screen())
        return qRound(window->screen()->logicalDotsPerInchY());
    return CHmAppHelperQt::GetLogicalDpi();
}

bool CHmAppHelperQtWindow::IsTouchPanning()
{
    CHmMainWindow* window = Window();
    return window && window->IsPlanTouchPanning();
}

bool CHmAppHelperQtWindow::IsGuiDarkMode()
{
    CHmMainWindow* window = Window();
    return window && window->IsGuiDarkMode();
}

// ---- Message boxes ---------------------------------------------------------

QMessageBox* CHmAppHelperQtWindow::BuildMessageBox(const CHmString& message, const CHmString& title,
                                                   unsigned flags, QWidget* parent, EHmMsgButton defaultButton)
{
    // The tests run in this order and the first bit found decides, so a call with both the error
    // and the question bit shows the error icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (flags & HM_MB_ICONERROR)
        icon = QMessageBox::Critical;
    else if (flags & HM_MB_ICONWARNING)
        icon = QMessageBox::Warning;
    else if (flags & HM_MB_ICONQUESTION)
        icon = QMessageBox::Question;
    else if (flags & HM_MB_ICONINFORMATION)
        icon = QMessageBox::Information;
    // The button bits lie in 0xFF00. A call that names no button gets OK, so the box can be
    // answered.
    if (!(flags & 0xFF00u))
        flags |= HM_MB_OK;
    // The active window comes before the main one, so that a message raised from an open dialog
    // stands over that dialog and not behind it.
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = Window();

    CHmLocalize* loc = HM_GetLoc();
    QString yes = QString(loc->LocalizeMessage(178, "Yes"));
    QString no = QString(loc->LocalizeMessage(179, "No"));
    const QString ok = QString(loc->LocalizeMessage(1, "OK"));
    const QString cancel = QString(loc->LocalizeMessage(2, "Cancel"));
    const QString save = QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 5, "Save"));
    const QByteArray yesBytes = yes.toUtf8();
    const QByteArray noBytes = no.toUtf8();
    // Shortcut letters are set only if the two words begin with different UTF-8 bytes, otherwise
    // both could claim the same key. "Yes" and "No" become "&Yes" and "&No". The test looks at
    // bytes, not letters: "Да" and "Нет" both begin with D0, so neither gets a shortcut. Empty
    // texts are ruled out first because byte 0 is read.
    if (!yesBytes.isEmpty() && !noBytes.isEmpty() && yesBytes[0] != noBytes[0])
    {
        // Refuses a first byte from 7B to 7F, which are braces, bar, tilde and delete. Bytes of 80
        // and above pass, so a word that begins with a non-ASCII letter can get a shortcut too.
        auto plainFirst = [](const QByteArray& b) {
            const unsigned char c = static_cast<unsigned char>(b[0]);
            return c < 0x7B || c > 0x7F;
        };
        if (plainFirst(yesBytes))
            yes = "&" + yes;
        if (plainFirst(noBytes))
            no = "&" + no;
    }

    // Created without standard buttons; the calls below add the ones asked for, each with its own
    // text and result.
    auto* box = new QMessageBox(icon, QString(title), QString(message), QMessageBox::NoButton, parent,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Outside text (file names, downloaded descriptions) is never markup.
    box->setTextFormat(Qt::PlainText);
    // Adds one button if its bit is set, and tags it with the result that MessageBoxResult reads
    // later. Cancel also becomes the escape button, so the Esc key and the window's close button
    // count as Cancel when there is one.
    auto add = [&](unsigned bit, const QString& text, QMessageBox::ButtonRole role, int result,
                   EHmMsgButton name) {
        if (!(flags & bit))
            return;
        QPushButton* button = box->addButton(text, role);
        button->setProperty(kResultProperty, result);
        if (defaultButton == name)
            box->setDefaultButton(button);
        if (bit == HM_MB_CANCEL)
            box->setEscapeButton(button);
    };
    // Save reports HM_MSG_YES just as Yes does, so callers test one value for both. Qt places the
    // buttons by role and platform custom; the order of these calls does not fix their order on
    // screen.
    add(HM_MB_YES, yes, QMessageBox::YesRole, HM_MSG_YES, HmMsgButton_Yes);
    add(HM_MB_SAVE, save, QMessageBox::YesRole, HM_MSG_YES, HmMsgButton_Save);
    add(HM_MB_NO, no, QMessageBox::NoRole, HM_MSG_NO, HmMsgButton_No);
    add(HM_MB_OK, ok, QMessageBox::AcceptRole, HM_MSG_OK, HmMsgButton_OK);
    add(HM_MB_CANCEL, cancel, QMessageBox::RejectRole, HM_MSG_CANCEL, HmMsgButton_Cancel);
    // Without Cancel, closing the box counts as OK when it has one.
    box->setProperty("hmClosedResult", (flags & HM_MB_OK) && !(flags & HM_MB_CANCEL) ? HM_MSG_CANCEL : HM_MSG_OK);
    return box;
}

// Reads the tag of the button that was clicked. If the box ended with no tagged button, the value
// stored on the box by BuildMessageBox is used instead. Must be called after exec and before the
// box is deleted.
int CHmAppHelperQtWindow::MessageBoxResult(QMessageBox* box)
{
    QAbstractButton* clicked = box->clickedButton();
    if (clicked && clicked->property(kResultProperty).isValid())
        return clicked->property(kResultProperty).toInt();
    return box->property("hmClosedResult").toInt();
}

namespace {

// A run without anyone at the screen (the start checks run the installed
// program so) sets VELLOMAR_UNATTENDED: each message box is still shown,
// then closed as if its close button was pressed.
bool IsUnattended()
{
    // Read once, at the first message box; a later change of the variable has no effect in this
    // run.
    static const bool unattended = !qEnvironmentVariableIsEmpty("VELLOMAR_UNATTENDED");
    return unattended;
}

} // namespace

// Shows the box and waits for the answer. The parent comes as a void pointer, so the compiler
// cannot check it: callers must pass a widget or null, and null selects the active window or the
// main window. The last parameter is not used.
int CHmAppHelperQtWindow::MsgBox(const CHmString& message, const CHmString& title, unsigned flags,
                                 void* parentWindow, EHmMsgButton defaultButton, EHmMsgButton)
{
    QMessageBox* box =
        BuildMessageBox(message, title, flags, static_cast<QWidget*>(parentWindow), defaultButton);
    // What the program told the user belongs with the rest of a problem report.
    HmTrace("MsgBox - %s\n", message.ReplaceAll("\n", " | ").c_str());
    // Queued before exec and run by the event loop that exec starts, so the box does appear before
    // it is closed. The box is the timer's context object, so the call is dropped if the box goes
    // first.
    if (IsUnattended())
        QTimer::singleShot(0, box, [box] { box->reject(); });
    box->exec();
    const int result = MessageBoxResult(box);
    // The box has a parent that may live as long as the program, so without this each message
    // would leave a hidden box behind.
    delete box;
    return result;
}

// ---- Pointer, drawing and project refreshes ------------------------------------

void CHmAppHelperQtWindow::GetCurrentMousePos(double& x, double& y)
{
    // On touch-only devices x and y are left untouched, so the caller has to set them beforehand.
    if (IsTouchOnlyDevice())
        return;
    CHmAppCore* core = HM_GetCore();
    const QPoint p = PointerInPlan();
    // From plan pixels to pixels inside the margins: a pointer at 130 with a left margin of 20
    // gives 110.
    x = p.x() - core->m_nLeftMarginPix;
    y = p.y() - core->m_nTopMarginPix;
}

// Offers the next step for an object just placed, depending on its kind: a context menu for
// certain objects without a texture, the polygon editor for types 13 and 17 that have no points
// yet, or the properties for type 20 with an empty caption. An index with no part behind it does
// nothing.
void CHmAppHelperQtWindow::OnNewObjectAdded(int objectIndex)
{
    CHmMainWindow* window = Window();
    CHmAppCore* core = HM_GetCore();
    CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(objectIndex);
    if (!window || !part)
        return;
    const int id = part->m_nLibObjID;
    if (part->GetTexture().IsEmpty() &&
        (part->m_nType == 12 || id == 93 || id == 171 || id == 172 || id == 267 || id == 276))
    {
        // The object is made the first selected one and the menus are rebuilt for it before the
        // popup opens, so that what the user picks applies to the new object.
        core->m_nFirstSelected = objectIndex;
        window->RebuildContextMenu(objectIndex);
        QPoint at = QCursor::pos();
        // With touch input the pointer position says nothing about where the object is, so the
        // menu opens at the middle of the object's rectangle. Edges at 100 and 180 give 140, which
        // the view origin and mapToGlobal then turn into a screen position.
        if (IsTouchOnlyDevice() && window->GetPlanWidget())
        {
            HmRECT rect{};
            part->GetCachedBoundingRect(&rect, core->m_nLeftMarginPix, core->m_nTopMarginPix, core->m_dZoom);
            const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            at = window->GetPlanWidget()->mapToGlobal(centre + window->GetViewOrigin());
        }
        if (window->m_pNewObjectContextMenu)
            window->m_pNewObjectContextMenu->exec(at);
    }
    else if ((part->m_nType == 13 || part->m_nType == 17) && part->m_Polygon.m_Points.empty())
        core->ActivatePolygonEditor(true, false, core->GetFirstSelected(), nullptr);
    else if (part->m_nType == 20 && part->m_sCaption.IsEmpty())
        core->ShowProperties(nullptr);
}

// Repaints the given part of the plan, or all of it for null. The area is in plan pixels, without
// the view origin.
void CHmAppHelperQtWindow::DrawRoom(const HmRECT* area)
{
    CHmMainWindow* window = Window();
    if (!window)
        return;
    // Must come before either repaint, because painting of the plan may have been switched off
    // until now.
    window->SetPlanPaintEnabled(true);
    if (!area)
    {
        window->RepaintPlan(nullptr);
        return;
    }
    // Grows the area by 20 pixels on each side, so that what is drawn slightly outside an object
    // is refreshed too. QRect counts its second corner as inside, hence the minus 1: edges 100 and
    // 200 give 80 to 219, a width of 140.
    QRect rect(QPoint(area->left - 20, area->top - 20), QPoint(area->right + 20 - 1, area->bottom + 20 - 1));
    // The reverse of the step in PointerInPlan: there the view origin is subtracted, here it is
    // added to get widget coordinates.
    rect.translate(window->GetViewOrigin());
    window->RepaintPlan(&rect);
}

void CHmAppHelperQtWindow::UpdateProjectUI(bool zoomToFit, bool autoSize)
{
    CHmMainWindow* window = Window();
    CHmAppCore* core = HM_GetCore();
    // Done before the window is tested, so the floor plan is brought up to date even when there is
    // nothing to show it in.
    core->UpdateFloorPlan();
    if (!window)
        return;
    // This path leaves the rebuilding and repainting to ZoomToBestFit and returns; autoSize is
    // then ignored.
    if (zoomToFit)
    {
        window->ZoomToBestFit();
        return;
    }
    core->RebuildRoom();
    RefreshMainViewStatusBar();
    DrawRoom(nullptr);
    if (autoSize && window->MayFitWindowToPlan())
        window->AutoSizeWindow();
}

void CHmAppHelperQtWindow::OnPartListingChange()
{
    CHmMainWindow* window = Window();
    // The core's flag is tested as well as the pointer, so changes made while the main window is
    // still being set up do not refresh the list each time.
    if (window && window->m_pPartListForm && HM_GetCore()->m_bMainWndReady)
        window->m_pPartListForm->RefreshListing();
}

// Call this after any change of the selection; the context toolbar, the alignment commands and the
// part list all depend on it.
void CHmAppHelperQtWindow::AfterSelectionChanged()
{
    RebuildContextToolbar();
    EnableAlignCommands();
    OnPartListingChange();
}

void CHmAppHelperQtWindow::EnableBkgFloorScanButtons()
{
    if (CHmMainWindow* window = Window())
        window->EnableBkgFloorScanButtons();
}

// Sets undo, redo and save from the core's present state, so it can be called at any time and as
// often as wanted. The caption is refreshed along with them.
void CHmAppHelperQtWindow::EnableUndoButtons()
{
    CHmMainToolbar* bar = Toolbar();
    CHmAppCore* core = HM_GetCore();
    if (!bar)
        return;
    bar->EnableButton(18, core->CanUndo());
    bar->EnableButton(19, core->CanRedo());
    bar->EnableButton(5, core->ShouldEnableSaveProject());
    // While a special editor is active, button 4 keeps the state it has and does not follow the
    // project path.
    if (!core->GetActiveEditor())
        bar->EnableButton(4, !core->m_sProjectPath.IsEmpty());
    RefreshMainViewCaption();
}

void CHmAppHelperQtWindow::EnableFloorButtons()
{
    if (CHmMainWindow* window = Window())
        window->EnableFloorButtons();
}

// Lets the core set the alignment commands and then shows either button 26 or button 133, going by
// what is selected. One object of type 22 shows 133; two objects, or one of another type, show 26.
void CHmAppHelperQtWindow::EnableAlignCommands()
{
    CHmMainToolbar* bar = Toolbar();
    CHmAppCore* core = HM_GetCore();
    if (!bar)
        return;
    int count = 0;
    int firstType = -1;
    core->EnableAlignCommandsCore(&count, &firstType);
    const bool complex = count == 1 && firstType == 22;
    bool group = !complex;
    bool ungroup = complex;
    // An active editor can only take a button away: its answer is combined with the choice above,
    // so both may end up hidden.
    if (IHmSpecialEditor* editor = core->GetActiveEditor())
    {
        group = group && editor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(26));
        ungroup = ungroup && editor->IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(133));
    }
    bar->ShowButton(26, group);
    bar->ShowButton(133, ungroup);
}

void CHmAppHelperQtWindow::RebuildContextToolbar()
{
    if (CHmMainWindow* window = Window())
        window->RebuildContextToolbar();
}

// Locks or unlocks the visible toolbar actions. Codes 30 to 33 are skipped both ways and keep
// their state. Locking also disables undo and redo, codes 18 and 19, but unlocking leaves them
// off, since their state depends on the history; EnableUndoButtons sets it.
void CHmAppHelperQtWindow::EnableWallEditorToolbarButtons(bool lock)
{
    CHmMainToolbar* bar = Toolbar();
    if (!bar)
        return;
    for (QAction* item : bar->actions())
    {
        // Separators and other plain actions are no CHmAction, so the cast gives null and they are
        // passed over.
        auto* action = dynamic_cast<CHmAction*>(item);
        if (!action || !action->isVisible())
            continue;
        const int code = action->GetCode();
        if (code >= 30 && code <= 33)
            continue;
        if (!lock && (code == 18 || code == 19))
            continue;
        action->setEnabled(!lock);
    }
}

void CHmAppHelperQtWindow::EnableMainToolbarButton(EHmMainToolbarButtonCode code, bool enabled)
{
    if (CHmMainToolbar* bar = Toolbar())
        bar->EnableButton(code, enabled);
}

void CHmAppHelperQtWindow::CheckMainToolbarButton(EHmMainToolbarButtonCode code, bool checked)
{
    if (CHmMainToolbar* bar = Toolbar())
        bar->CheckButton(code, checked);
}

void CHmAppHelperQtWindow::BuildLayersSubMenu(bool refillLayerList)
{
    // The panel's list and this submenu show the same layers, so a caller that changed the layers
    // asks for both to be refreshed.
    if (refillLayerList)
        RefillLayersList();
    CHmMainWindow* window = Window();
    CHmMainToolbar* bar = Toolbar();
    if (window && bar && window->m_pPlaceToLayerMenu)
    {
        QMenu* menu = window->m_pPlaceToLayerMenu;
        // The entries belong to the toolbar, so clearing the menu alone would
        // keep every old one alive. One of them may be the action being
        // triggered right now, hence later.
        for (QAction* item : menu->actions())
        {
            bar->RemoveAction(dynamic_cast<CHmAction*>(item));
            item->deleteLater();
        }
        menu->clear();
        const CHmViewLayers& layers = HM_GetCore()->m_pProject->GetFloor()->m_Layers;
        const int n = layers.GetLayerCount();
        // Layers are listed from the highest index down but numbered upwards from 1. With three
        // layers the entries are 1 for layer 2, 2 for layer 1 and 3 for layer 0; the index goes
        // along with the action, so the caption's number must not be taken for it.
        for (int i = 0; i < n; ++i)
        {
            QAction* action = bar->AddMenuItem(nullptr, 144, true, n - 1 - i);
            action->setText(QString("%1 ").arg(i + 1) + QString(layers.GetLocalizedLayerName(n - 1 - i)));
            menu->addAction(action);
        }
    }
    RefreshMainViewStatusBar();
}

void CHmAppHelperQtWindow::UpdateCommentsView()
{
    CHmMainWindow* window = Window();
    if (window && window->m_pCommentsForm)
        window->m_pCommentsForm->SetCommentsText(HM_GetCore()->m_pProject->m_sComments);
}

// Deliberately empty: a request to scroll to a rectangle has no effect here.
void CHmAppHelperQtWindow::ScrollViewToEnsureRectVisible(const CHmDRect&) {}

// Fills the four entries with codes 8 to 11. Actions are found again by code and reused, so text,
// visibility and enabled state must all be set on each call.
void CHmAppHelperQtWindow::BuildRecentMenu()
{
    CHmMainToolbar* bar = Toolbar();
    if (!bar)
        return;
    CHmAppCore* core = HM_GetCore();
    CHmLocalize* loc = HM_GetLoc();
    const CHmString samples = core->GetSamplesFolder();
    for (int i = 0; i < 4; ++i)
    {
        CHmAction* action = bar->FindAddAction(8 + i, -1);
        if (i == 0)
            action->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 21, "Recent File"));
        const CHmString path = core->GetRecentFile(i);
        if (path.IsEmpty())
        {
            // The first entry stays visible but disabled when there is no recent file, so the menu
            // shows that the feature exists; the other three disappear.
            action->setEnabled(false);
            action->setVisible(i == 0);
            continue;
        }
        // The ampersand makes the digit the entry's key. The first file reads "1  plan", or "1
        // Samples/plan" if it lies in the samples folder.
        QString title = QString("&%1  ").arg(i + 1);
        // The folder is tested for being empty first, because any path begins with an empty text.
        if (!samples.IsEmpty() && path.StartsWith(samples))
            title += QString(loc->LocalizeMessage(184, "Samples")) + "/";
        title += QString(path.ExtractFileTitle());
        action->setText(title);
        action->setVisible(true);
        action->setEnabled(true);
    }
}

void CHmAppHelperQtWindow::RefillLayersList()
{
    CHmMainWindow* window = Window();
    if (window && window->m_pLayersForm)
        window->m_pLayersForm->RefillList();
}

// The attachments panel (AttachmentsPanel.cpp) lives as long as the window.
void CHmAppHelperQtWindow::AttachmentRefillList(CHmProject* project)
{
    if (CHmMainWindow* window = Window(); window && window->m_pAttachForm)
        window->m_pAttachForm->AttachmentRefillList(project);
}

bool CHmAppHelperQtWindow::AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index)
{
    // Returns false both when there is no panel and when the panel itself refuses the file.
    CHmMainWindow* window = Window();
    return window && window->m_pAttachForm && window->m_pAttachForm->AttachmentAddFileToView(file, name, index);
}

void CHmAppHelperQtWindow::AttachmentSelectItem(int index)
{
    if (CHmMainWindow* window = Window(); window && window->m_pAttachForm)
        window->m_pAttachForm->AttachmentSelectItem(index);
}

// Works out the cursor again without a mouse event, for instance after a menu has closed.
void CHmAppHelperQtWindow::RefreshMainViewCursor()
{
    CHmMainWindow* window = Window();
    if (!window || !window->GetPlanWidget())
        return;
    const QPoint p = PointerInPlan();
    // Asks the window system for the keys held right now. The state Qt remembers from the last
    // event could be out of date, as no event needs to have led here.
    const Qt::KeyboardModifiers mods = QApplication::queryKeyboardModifiers();
    // Shift sets 1 and Ctrl sets 2, so both together pass 3 to the core.
    unsigned flags = 0;
    if (mods & Qt::ShiftModifier)
        flags |= 1;
    if (mods & Qt::ControlModifier)
        flags |= 2;
    HM_GetCore()->RefreshMainViewCursor(flags, p.x(), p.y());
}

void CHmAppHelperQtWindow::SetMainViewCursor(EHmMouseCursor cursor)
{
    if (CHmMainWindow* window = Window())
        window->SetPlanCursor(cursor);
}

bool CHmAppHelperQtWindow::IsMainViewScrollBarVisible(bool horizontal)
{
    CHmMainWindow* window = Window();
    return window && window->IsPlanScrollBarVisible(horizontal);
}

void CHmAppHelperQtWindow::SetMainViewTooltip(const CHmString& text)
{
    CHmMainWindow* window = Window();
    if (!window || !window->GetPlanWidget())
        return;
    // The text is an object's caption or a room's name from the document.
    window->GetPlanWidget()->setToolTip(QString(text));
    // Setting an empty text stops later tooltips but does not remove one already on screen, so
    // that one is hidden here.
    if (text.IsEmpty())
        QToolTip::hideText();
}

void CHmAppHelperQtWindow::SetMainViewStatusMessage(const CHmString& text)
{
    if (CHmMainWindow* window = Window())
        window->SetStatusMessage(text);
    RefreshMainViewStatusBar();
}

void CHmAppHelperQtWindow::RefreshMainViewStatusBar()
{
    if (CHmMainWindow* window = Window())
        window->RepaintStatusBar();
}

void CHmAppHelperQtWindow::RefreshMainViewCaption()
{
    CHmMainWindow* window = Window();
    if (!window)
        return;
    CHmString viewerCaption;
    QString caption = HM_GetCore()->GetMainWndCaption(viewerCaption);
    const QString home = QDir::homePath();
    // Shortens the home folder, so "/home/user/plans/a" reads "~/plans/a". The test is needed
    // because replacing an empty text would put a tilde between all characters. It must happen
    // before the separators are converted, as homePath uses forward slashes.
    if (!home.isEmpty())
        caption.replace(home, "~", Qt::CaseSensitive);
    window->setWindowTitle(QDir::toNativeSeparators(caption));
}

void CHmAppHelperQtWindow::UpdateHomeEditPicker(const CHmString& caption, const CHmString& buttonCaption)
{
    CHmMainWindow* window = Window();
    if (window && window->m_pLibraryForm)
        window->m_pLibraryForm->UpdateEditSection(caption, buttonCaption);
}

// Rebuilds the menus and opens the matching one at the pointer, where -1 stands for the project
// and not for an object. The call returns when the menu is closed.
void CHmAppHelperQtWindow::ShowPopupMenuForObject(int objectIndex)
{
    CHmMainWindow* window = Window();
    if (!window)
        return;
    window->RebuildContextMenu(objectIndex);
    QMenu* menu = objectIndex == -1 ? window->m_pProjectContextMenu : window->m_pObjectContextMenu;
    if (menu)
        menu->exec(QCursor::pos());
}

void CHmAppHelperQtWindow::LibRebuildOnUserLibChange(bool captionsOnly)
{
    if (CHmMainWindow* window = Window())
        window->OnLibNeedsRebuild(captionsOnly);
}

void CHmAppHelperQtWindow::HideSplashScreen()
{
    // The start's picture would stand over the message that follows, and
    // over the window, until that message is answered.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<QSplashScreen*>(widget); splash && splash->isVisible())
            splash->close();
}

void CHmAppHelperQtWindow::AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded)
{
    if (CHmMainWindow* window = Window())
        window->AfterSpecialEditorActivated(code, activated, discarded);
}

// Both arguments are ignored; the polygon editor shares the wall editor's menu.
void CHmAppHelperQtWindow::ShowPolygonEditorPopupMenu(bool, bool)
{
    ShowWallEditorPopupMenu();
}

// Opens the dialog over the main window and waits until it is closed. The rectangle is not used,
// so it does not influence the position.
void CHmAppHelperQtWindow::WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height,
                                                 const CHmString& unitText, HmRECT*)
{
    CHmWallVertexDlg dialog(Window());
    dialog.SetUnitText(unitText);
    dialog.SetPoint(vertex, height);
    dialog.exec();
}

void CHmAppHelperQtWindow::ShowWallEditorPopupMenu()
{
    CHmMainWindow* window = Window();
    if (!window)
        return;
    // The value -2 asks for the editor's menu, next to -1 for the project and other numbers for an
    // object.
    window->RebuildContextMenu(-2);
    if (window->m_pEditorContextMenu)
        window->m_pEditorContextMenu->exec(QCursor::pos());
    // The pointer has usually moved while the menu was open, and the plan got no mouse events
    // meanwhile, so the cursor's shape is worked out anew.
    RefreshMainViewCursor();
}

void CHmAppHelperQtWindow::ShowInterActionView(bool show, const CHmString& text)
{
    // Only touch-only devices show the interaction bar; on the desktop a
    // request to show it removes any left over.
    CHmMainWindow* window = Window();
    if (!window)
        return;
    if (show && IsTouchOnlyDevice())
    {
        window->ShowInteractionView(text);  // MainWindowTouch.cpp
        return;
    }
    // Reached when hiding, and for any request on a desktop. Deleting null does nothing, so it
    // does not matter whether a bar exists; the pointer is cleared because it would dangle
    // otherwise. The main toolbar is then enabled again.
    delete window->m_pInteractionView;
    window->m_pInteractionView = nullptr;
    if (window->GetMainToolbar())
        window->GetMainToolbar()->setEnabled(true);
}

// The path is written only when a file was chosen; after a cancel it still holds what the caller
// passed in.
int CHmAppHelperQtWindow::OpenPictureDlgShowModal(CHmString& path)
{
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    const QString filter = QString(loc->LocalizeDlgString(section, 9, "Images")) +
                           " (*.bmp *.png *.jpg *.jpeg *.tif *.gif)";
    const CHmString chosen =
        CHmFileDialog::getOpenFileName(Window(), loc->LocalizeDlgString(section, 8, "Select Image"), filter);
    if (chosen.IsEmpty())
        return HM_DLG_CANCEL;
    path = chosen;
    return HM_DLG_OK;
}

// The label flag, not the part's type, decides which of the two dialogs opens. A null part is
// answered as a cancel, so callers need no test of their own.
int CHmAppHelperQtWindow::ObjPropShow(bool label, CHmPart* part, bool multi)
{
    if (!part)
        return HM_DLG_CANCEL;
    if (label)
    {
        CHmTextPropDlg dialog(part, multi, Window());
        return dialog.exec() == QDialog::Accepted ? HM_DLG_OK : HM_DLG_CANCEL;
    }
    CHmObjPropDialog dialog(part, multi, Window());
    return dialog.exec() == QDialog::Accepted ? HM_DLG_OK : HM_DLG_CANCEL;
}

// The counterpart of ObjPropShow for parts edited as library items or templates. Here the part's
// own type picks the dialog, and the mode is set before it opens. userLibMode has no effect on
// labels.
int CHmAppHelperQtWindow::ObjPropPartShowModal(CHmPart* part, bool userLibMode)
{
    if (!part)
        return HM_DLG_CANCEL;
    if (part->m_nType == HM_PT_LABEL)
    {
        CHmTextPropDlg dialog(part, false, Window());
        dialog.SetTemplateMode();
        return dialog.exec() == QDialog::Accepted ? HM_DLG_OK : HM_DLG_CANCEL;
    }
    CHmObjPropDialog dialog(part, false, Window());
    dialog.SetLibraryItemMode(userLibMode);
    return dialog.exec() == QDialog::Accepted ? HM_DLG_OK : HM_DLG_CANCEL;
}

void CHmAppHelperQtWindow::UpdateViewpointsList(int selectedViewpoint)
{
    if (CHmMainWindow* window = Window())
    {
        // The setup panel and the 3D viewer are refreshed separately, so the viewer follows even
        // when the panel does not exist.
        if (window->m_p3dSetupForm)
            window->m_p3dSetupForm->FillList(selectedViewpoint);
        window->Refresh3DViewerViewpoints();
    }
}

// The anchor is not used: the dialog opens over the main window.
void CHmAppHelperQtWindow::ViewpointPropDlgShow(const CHmViewpoint& viewpoint, HmRECT*)
{
    CHmViewpointPropDlg dialog(viewpoint, Window());
    CHmMainToolbar::SetActionIconToWidget(&dialog, 137);
    Ui_CHmViewpointPropDlg* ui = dialog.Ui();
    ui->BtnNavWalk->setIcon(CHmMainToolbar::DpiScaledPixmap(":/icons/svg/navWalk.svg", 18, true, false));
    ui->BtnNavFly->setIcon(CHmMainToolbar::DpiScaledPixmap(":/icons/svg/navFly.svg", 18, true, false));
    ui->BtnNavExamine->setIcon(CHmMainToolbar::DpiScaledPixmap(":/icons/svg/navExamine.svg", 18, false, false));
    dialog.exec();
}

int CHmAppHelperQtWindow::ColorSelectDlg(CHmColorDialogParams* params)
{
    // The colour dialog's texture button opens the texture library window,
    // which reports the choice back to the dialog as its delegate.
    CHmColorPickerDlg::SetTextureLibraryRunner([](CHmColorPickerDlg* dialog, const CHmString& file, double width,
                                                  unsigned flags, const CHmString& textureId) {
        HM_RunTextureLibraryDlg(dialog, dialog, file, width, flags, textureId, nullptr);
    });
    // The active window becomes the parent, so the colour dialog opens over the dialog that asked
    // for it and not over the main window.
    return CHmColorPickerDlg::RunModal(params, QApplication::activeWindow());
}

void CHmAppHelperQtWindow::GroupColorShowModal(CHmGroupColorMerger* merger)
{
    CHmGroupColorDlg dialog(merger, Window());
    dialog.exec();
}

// Runs the room dialog with a set of callbacks into the toolbar and the main window. The result
// says how the dialog was closed, whether or not areas are inserted afterwards.
int CHmAppHelperQtWindow::RoomsTuningShowModal(int room, CHmFloorPlan*)
{
    CHmMainWindow* window = Window();
    SHmRoomMngServices services;
    services.setCommandIcon = [](QWidget* widget, int code) { CHmMainToolbar::SetActionIconToWidget(widget, code); };
    services.scaleFixedLabels = [](QWidget* widget) { CHmMainToolbar::DpiScaleFixedLabels(widget); };
    // Without a window this callback stays unset, so that no null window is captured in it.
    if (window)
        services.askForAreaPrecision = [window]() { return window->AskForAreaPrecision(); };
    services.scaleFactor = CHmMainToolbar::DpiScaleFactor();
    bool insertAreas = false;
    int result = HM_DLG_CANCEL;
    {
        // The inner braces destroy the dialog before areas are inserted below, so its request flag
        // has to be copied out while it still exists.
        CHmRoomMngDlg dialog(window, services);
        // With -1 no particular room was asked for, and the dialog keeps its own starting room.
        if (room != -1)
            dialog.SwitchToRoom(room);
        result = dialog.exec() == QDialog::Accepted ? HM_DLG_OK : HM_DLG_CANCEL;
        insertAreas = dialog.m_bInsertAreasRequest;
    }
    // Asked for inside the dialog, done on the open project after it closed:
    // after OK the labels carry the committed names.
    if (insertAreas)
        HM_GetCore()->DoMainToolbarButtonAction(HmCmd_InsertAreas);
    return result;
}

void CHmAppHelperQtWindow::WallEdgePropDlgShow(const CHmWall& wall, const CHmString& unitText, unsigned wallColor,
                                               HmRECT*)
{
    CHmWallEdgeDlg dialog(wallColor, Window());
    // Several selected walls may not share their flags; the template
    // carries only the first wall's.
    int visible = -1, curved = -1;
    // Both flags stay at -1 when there is no wall editor; otherwise the editor sets them from the
    // selected walls.
    if (CHmWallEditor* editor = HM_GetCore()->m_pWallEditor)
        editor->GetSelectedWallFlags(visible, curved);
    dialog.SetWall(wall, visible, curved);
    dialog.SetUnitText(unitText);
    dialog.exec();
}

// Unlike the dialogs around it, this one is shown without blocking, so the user can go on working
// in the plan. It therefore lives on the heap with the main window as parent, and an earlier one
// is deleted first, leaving one calibration window at a time.
void CHmAppHelperQtWindow::WallScanCalibrateDlgShow()
{
    CHmMainWindow* window = Window();
    if (!window)
        return;
    // The window of an earlier calibration goes; the main window owns the new one.
    for (CHmBkgScanCalibDlg* old : window->findChildren<CHmBkgScanCalibDlg*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    auto* dialog = new CHmBkgScanCalibDlg(window);
    dialog->show();
}

void CHmAppHelperQtWindow::WallHolePropDlgShow(const CHmHoleInFloor& hole, const CHmString& unitText, HmRECT*)
{
    CHmWallHoleDlg dialog(Window());
    dialog.SetUnitText(unitText);
    dialog.SetHole(hole);
    dialog.exec();
}
