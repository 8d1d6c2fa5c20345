// Command actions: texts, shortcuts and icons from the core's command table,
// and the registry that finds one action per command code and list index.

#include "mainwindow/MainToolbar.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <exception>

#include "app/AppCore.h"
#include "mainwindow/CoreCommands.h"
#include "foundation/AppHelper.h"
#include "mainwindow/MainWindow.h"
#include "platform/DrawingQt.h"

namespace
{
// Turns the core's key code into a Qt key, testing the character ranges before the named keys. A
// code that fits nowhere gives 0, which changes nothing when ShortcutFromCore ORs it with the
// modifiers.
int QtKeyFromCore(int key)
{
    // Qt numbers these signs by their ASCII codes, so the code passes through unchanged.
    if (key == '*' || key == '+' || key == '-' || key == '/' || key == '<' || key == '>' || key == '?')
        return key;
    // Qt's digits run in the same order as the characters, so the distance from '0' carries over:
    // '7' gives Qt::Key_0 + 7, which is Qt::Key_7.
    if (key >= '0' && key <= '9')
        return Qt::Key_0 + (key - '0');
    // Only capitals match. Qt names a letter key by its capital and keeps Shift apart as a
    // modifier.
    if (key >= 'A' && key <= 'Z')
        return Qt::Key_A + (key - 'A');
    switch (key)
    {
    case HmKey_Left: return Qt::Key_Left;
    case HmKey_Right: return Qt::Key_Right;
    case HmKey_Up: return Qt::Key_Up;
    case HmKey_Down: return Qt::Key_Down;
    case HmKey_Escape: return Qt::Key_Escape;
    case HmKey_Enter: return Qt::Key_Return;
    case HmKey_Delete: return Qt::Key_Delete;
    case HmKey_Shift: return Qt::Key_Shift;
    case HmKey_Ctrl: return Qt::Key_Control;
    case HmKey_Alt: return Qt::Key_Alt;
    case HmKey_PageUp: return Qt::Key_PageUp;
    case HmKey_PageDown: return Qt::Key_PageDown;
    default: break;
    }
    // The offset from F1 carries over only while the core's function key codes stay consecutive,
    // as Qt's are.
    if (key >= HmKey_F1 && key <= HmKey_F12)
        return Qt::Key_F1 + (key - HmKey_F1);
    return 0;
}
} // namespace

// ---- CHmAction ---------------------------------------------------------------

CHmAction::CHmAction(int code, int listIndex, const CHmString& customText, QObject* parent)
    : QAction(parent), m_nCode(code), m_nListIndex(listIndex), m_sCustomText(customText)
{
    // The variant pointer is still null here, so only this action's own texts are set. The app
    // helper must exist before the first action is built, because ApplyTexts asks it for the kind
    // of interface.
    SetActionTexts();
}

QList<QKeySequence> CHmAction::ShortcutFromCore(unsigned modifiers, int key)
{
    int mods = 0;
    if (modifiers & HM_KEY_SHIFT)
        mods |= Qt::ShiftModifier;
    if (modifiers & HM_KEY_CTRL)
        mods |= Qt::ControlModifier;
    if (modifiers & HM_KEY_ALT)
        mods |= Qt::AltModifier;
    const QKeySequence own(mods | QtKeyFromCore(key));
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    // The comparison is exact: Control together with Shift or Alt is a different shortcut, so
    // Ctrl+Shift+S does not pick up the bindings of Save.
    if (modifiers == HM_KEY_CTRL)
    {
        switch (key)
        {
        case 'A': standard = QKeySequence::SelectAll; break;
        case 'C': standard = QKeySequence::Copy; break;
        case 'D': standard = QKeySequence::Deselect; break;
        case 'N': standard = QKeySequence::New; break;
        case 'O': standard = QKeySequence::Open; break;
        case 'P': standard = QKeySequence::Print; break;
        case 'S': standard = QKeySequence::Save; break;
        case 'V': standard = QKeySequence::Paste; break;
        case 'X': standard = QKeySequence::Cut; break;
        case 'Y': standard = QKeySequence::Redo; break;
        case 'Z': standard = QKeySequence::Undo; break;
        default: break;
        }
    }
    // The platform's own keys for the command work too, but the key the
    // help and the command table name comes first: it is the one the menu
    // shows, and it works where the platform binds the command elsewhere
    // (Redo to Ctrl+Shift+Z alone, Deselect to Ctrl+Shift+A alone).
    QList<QKeySequence> keys;
    if (standard != QKeySequence::UnknownKey)
        keys = QKeySequence::keyBindings(standard);
    // Removing the core's key before putting it in front keeps it from standing in the list twice
    // when the platform binds it too. The list is never empty, which ApplyTexts relies on when it
    // takes the first entry.
    keys.removeAll(own);
    keys.prepend(own);
    return keys;
}

// Sets the caption, and on a non-touch interface also the tooltip with the key. With withShortcut
// false the key is still named in the tooltip but not bound; SetActionTexts uses that for the
// variant and then replaces the tooltip.
void CHmAction::ApplyTexts(bool withShortcut)
{
    // A custom text wins over the command table's caption, so it also survives a relocalization
    // unchanged.
    const CHmString text =
        m_sCustomText.IsEmpty() ? hm_commands::Caption(m_nCode, false) : m_sCustomText;
    setText(text);
    unsigned modifiers = 0;
    EHmKey key = static_cast<EHmKey>(0);
    if (!g_pAppHelper->IsTouchInterface() && hm_commands::Shortcut(m_nCode, modifiers, key))
    {
        const QList<QKeySequence> keys = ShortcutFromCore(modifiers, key);
        const QKeySequence& sequence = keys.first();
        // Escape is named in the tooltip but not bound: as a shortcut, Qt would offer it to the
        // action ahead of the focused widget's own key handling.
        if (withShortcut && key != HmKey_Escape)
        {
            setShortcuts(keys);
            setShortcutVisibleInContextMenu(true);
        }
        // A doubled ampersand is the menu notation for a literal one. A tooltip has no mnemonics,
        // so it is reduced to a single sign.
        setToolTip(QString(text.ReplaceAll("&&", "&")) + " (" + sequence.toString(QKeySequence::NativeText) + ")");
    }
}

// Must be called after SetCustomText, which only stores the string. It brings the variant along,
// so both actions show the same caption after a language change.
void CHmAction::SetActionTexts()
{
    // An exception ends the update of this action only, so LocalizeAllActions goes on with the
    // rest of the registry.
    try
    {
        ApplyTexts(true);
        if (m_pNoShortcutVariant)
        {
            m_pNoShortcutVariant->m_sCustomText = m_sCustomText;
            m_pNoShortcutVariant->ApplyTexts(false);
            // The variant must stay without a key: two enabled actions with the same shortcut are
            // ambiguous to Qt, and neither would be triggered.
            m_pNoShortcutVariant->setShortcut(QKeySequence());
            m_pNoShortcutVariant->setToolTip(QString(text()).replace("&&", "&"));
        }
    }
    catch (const std::exception&)
    {
        std::fputs("NSMenu exception in SetActionTexts()", stdout);
    }
}

// Returns an action for menus that should not show or bind the key. An action without a shortcut
// is returned itself, which covers touch interfaces and Escape commands; otherwise one variant is
// made on first use and returned again on later calls.
CHmAction* CHmAction::GetNoShortcutVariant()
{
    if (shortcut().isEmpty())
        return this;
    if (m_pNoShortcutVariant)
        return m_pNoShortcutVariant;
    auto* variant = new CHmAction(m_nCode, m_nListIndex, m_sCustomText, parent());
    // The constructor has just bound the same keys through SetActionTexts, so they are taken off
    // again here.
    variant->setShortcut(QKeySequence());
    variant->setToolTip(text());
    variant->setIcon(icon());
    // The variant is not in the registry. Forwarding its trigger makes this action the sender, so
    // the command runs as if the registered action had been chosen.
    connect(variant, &QAction::triggered, this, &QAction::trigger);
    m_pNoShortcutVariant = variant;
    return variant;
}

// Keeps the path and flags besides drawing the icon, so that UpdateActionIcon can draw it again
// after a change of theme or layout direction.
void CHmAction::SetIconResource(const QString& path, int size, bool darkMode, bool mirror)
{
    m_sIconResource = path;
    m_nIconSize = size;
    m_bDarkModeIcon = darkMode;
    m_bMirrorIcon = mirror;
    UpdateActionIcon();
}

void CHmAction::UpdateActionIcon()
{
    setIcon(QIcon(CHmMainToolbar::DpiScaledPixmap(m_sIconResource, m_nIconSize, m_bDarkModeIcon, m_bMirrorIcon)));
}

// ---- Icons -----------------------------------------------------------------

QPixmap CHmMainToolbar::DpiScaledPixmap(const QString& path, int size, bool dark, bool mirror)
{
    double scale = DpiScaleFactor();
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The mirror flag only marks an icon as having a direction; it is flipped only while the
    // application runs right to left.
    const bool mirrored = mirror && QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const QFileInfo info(path);
    if (info.suffix() == "svg")
    {
        QByteArray bytes;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
        {
            bytes = file.readAll();
            // The dark variant is made by swapping one grey in the SVG source before rendering, so
            // only shapes drawn in exactly that colour change.
            if (dark && g_pAppHelper->IsGuiDarkMode())
                bytes.replace("#464646", "#E0E0E0");
        }
        // The side is in device pixels, and size 0 stands for 25. With a scale of 1.5 and a ratio
        // of 1, 25 gives 37.5 + 0.5, so 38 pixels.
        const int side = static_cast<int>((size == 0 ? 25 : size) * scale * ratio + 0.5);
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QSvgRenderer renderer;
        // If the file could not be read into bytes, the renderer tries the path itself. If that
        // fails too, the icon stays transparent.
        if (bytes.isEmpty() ? renderer.load(path) : renderer.load(bytes))
        {
            QPainter painter(&image);
            renderer.render(&painter);
        }
        // Set after painting, so that the drawing above fills the image in raw device pixels.
        image.setDevicePixelRatio(ratio);
        if (mirrored)
            image = image.mirrored(true, false);
        return QPixmap::fromImage(image);
    }
    // Other formats are scaled from their own pixel size; size and dark have no effect on them.
    QString file = path;
    bool highDensity = false;
    if (ratio * scale > 1.1)
    {
        const QString hd = info.path() + "/" + info.completeBaseName() + "@2x." + info.suffix();
        if (QFileInfo::exists(hd))
        {
            file = hd;
            highDensity = true;
        }
    }
    QImage image(file);
    // The @2x picture has twice the pixels, so half the scale is enough. At a scale of 1.5, a 50
    // pixel picture is taken times 0.75 and ends at 38 pixels, as a 25 pixel one would times 1.5.
    if (highDensity && scale > 1.1)
    {
        scale /= 2.0;
        image.setDevicePixelRatio(1.0);
    }
    if (mirrored)
        image = image.mirrored(true, false);
    if (scale > 0.9 && scale < 1.1)
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(static_cast<int>(std::lround(image.width() * scale)),
                                           static_cast<int>(std::lround(image.height() * scale)),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Flips whatever icon the button has now, so a second call turns it back. Only the normal,
// unchecked picture is kept.
void CHmMainToolbar::SetMirroredIcon(QAbstractButton* button)
{
    const QPixmap pixmap = button->icon().pixmap(button->iconSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(QIcon(QPixmap::fromImage(pixmap.toImage().mirrored(true, false))));
}

void CHmMainToolbar::SetMirroredIcon(QAction* action, const QSize& size)
{
    const QPixmap pixmap = action->icon().pixmap(size, QIcon::Normal, QIcon::Off);
    action->setIcon(QIcon(QPixmap::fromImage(pixmap.toImage().mirrored(true, false))));
}

void CHmMainToolbar::DpiScaleFixedLabels(QWidget* widget)
{
    HM_DpiScaleFixedLabels(widget);
}

bool CHmMainToolbar::IsTouchInterfaceAvailable()
{
    return g_pAppHelper->IsTouchInterface();
}

void CHmMainToolbar::SetActionIconToWidget(QWidget* widget, int code)
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    if (!widget || !window || !window->GetMainToolbar())
        return;
    CHmAction* action = window->GetMainToolbar()->FindAction(code);
    if (action && !action->icon().isNull())
        widget->setWindowIcon(action->icon());
}

// ---- Registry --------------------------------------------------------------

CHmAction* CHmMainToolbar::FindAction(int code, int listIndex) const
{
    // The key is (code + 1) * 100000 + listIndex, and index -1 means the main action: code 25
    // gives 2599999, its entry 0 gives 2600000. Indexes must stay below 99999, since code 24 with
    // 99999 would also give 2599999.
    const auto it = m_Registry.find(RegistryKey(code, listIndex));
    return it == m_Registry.end() ? nullptr : it->second;
}

CHmAction* CHmMainToolbar::FindAddAction(int code, int listIndex)
{
    // The reference points into the map, so filling the slot registers the new action. The map
    // holds plain pointers; the window, as parent, owns the action.
    CHmAction*& slot = m_Registry[RegistryKey(code, listIndex)];
    if (!slot)
        slot = CreateGenericAction(code, listIndex, CHmString(), nullptr);
    return slot;
}

// Builds an action without registering it, so FindAction and the whole-registry loops do not see
// it. Without a main window it is not connected to the command handler.
CHmAction* CHmMainToolbar::CreateGenericAction(int code, int listIndex, const CHmString& text, QObject* parent)
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    auto* action = new CHmAction(code, listIndex, text, parent ? parent : window);
    if (window)
        connect(action, &QAction::triggered, window, &CHmMainWindow::OnMainToolbarAction);
    return action;
}

void CHmMainToolbar::RemoveAction(CHmAction* action)
{
    // Erases by code and index, not by pointer, and does not delete the action. Pass only a
    // registered action; another one with the same code and index would drop the registered entry.
    if (action)
        m_Registry.erase(RegistryKey(action->GetCode(), action->GetListIndex()));
}

QAction* CHmMainToolbar::AddMenuItem(QMenu* menu, int code, bool checkable, int listIndex)
{
    CHmAction* action = FindAddAction(code, listIndex);
    // Checkability is only switched on here, never off, because the action is shared: command 66
    // is added as checkable to the View menu and without the flag to the align menu.
    if (checkable)
        action->setCheckable(true);
    if (menu)
        menu->addAction(action);
    return action;
}

QAction* CHmMainToolbar::AddButton(int code)
{
    // The separator goes straight onto this toolbar, while a command's action is only returned for
    // the caller to place. Code that fills another bar must therefore handle 0 itself.
    if (code == 0)
        return addSeparator();
    CHmAction* action = FindAddAction(code, -1);
    bool mirror = false;
    bool dark = false;
    const CHmString icon = hm_commands::IconName(code, mirror, dark);
    if (!icon.IsEmpty())
    {
        action->SetIconResource(QString(":/icons/svg/%1.svg").arg(QString(icon)), 0, dark, mirror);
        action->setIconVisibleInMenu(true);
    }
    action->setCheckable(hm_commands::IsCheckable(code));
    action->SetInterfaceMask(hm_commands::InterfacePresence(code));
    return action;
}

void CHmMainToolbar::CheckButton(int code, bool check)
{
    // setChecked does not emit triggered, so showing a state does not run the command. A code
    // without an action is ignored.
    if (CHmAction* action = FindAction(code))
        action->setChecked(check);
}

void CHmMainToolbar::EnableButton(int code, bool enable)
{
    if (CHmAction* action = FindAction(code))
        action->setEnabled(enable);
}

void CHmMainToolbar::ShowButton(int code, bool show)
{
    if (CHmAction* action = FindAction(code))
        action->setVisible(show);
}

bool CHmMainToolbar::IsButtonVisible(int code) const
{
    const CHmAction* action = FindAction(code);
    return action && action->isVisible();
}

QToolButton* CHmMainToolbar::ToolButtonForAction(int code) const
{
    CHmAction* action = FindAction(code);
    // widgetForAction gives null while the action is not on this toolbar, for example when the
    // interface mask keeps it off, so callers must check the result.
    return action ? qobject_cast<QToolButton*>(widgetForAction(action)) : nullptr;
}

void CHmMainToolbar::LocalizeAllActions()
{
    for (auto& entry : m_Registry)
        entry.second->SetActionTexts();
}

void CHmMainToolbar::UpdateButtonsWithAutoDarkIcons()
{
    for (auto& entry : m_Registry)
        if (entry.second->HasDarkModeIcon())
            entry.second->UpdateActionIcon();
}

void CHmMainToolbar::SetLayoutDirection(Qt::LayoutDirection direction)
{
    setLayoutDirection(direction);
    // The redraw reads the application's layout direction, not this toolbar's, so the
    // application's must be changed first.
    for (auto& entry : m_Registry)
        if (entry.second->HasMirroredIcon())
            entry.second->UpdateActionIcon();
}

void CHmMainToolbar::SetIconFromResource(QAction* action, const char* resource)
{
    // Leaves the action's stored path and flags untouched, so the redraw loops for theme and
    // direction know nothing of this picture.
    action->setIcon(QIcon(DpiScaledPixmap(resource, 0, false, false)));
}
