#pragma once

// The command actions and the main toolbar. Every menu item, toolbar button
// and popup entry is a CHmAction carrying one command code and a list index;
// its caption, shortcut, icon and checkability come from the core's command
// table. CHmMainToolbar is the main toolbar and the registry of all actions:
// one action stands for a command wherever it is shown, so enabling or
// checking it acts on the menu item and the button alike.

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QToolBar>

#include <map>

#include "foundation/CommandCodes.h"
#include "foundation/hmString.h"
#include "widgets/DpiScale.h"

class QAbstractButton;
class QMenu;
class QToolButton;
class CHmLibraryPage;

class CHmAction : public QAction
{
public:
    CHmAction(int code, int listIndex, const CHmString& customText, QObject* parent);

    void SetActionTexts();
    CHmAction* GetNoShortcutVariant();
    void SetIconResource(const QString& path, int size, bool darkMode, bool mirror);
    void UpdateActionIcon();

    int GetCode() const { return m_nCode; }
    int GetListIndex() const { return m_nListIndex; }
    unsigned GetInterfaceMask() const { return m_nInterfaceMask; }
    void SetInterfaceMask(unsigned mask) { m_nInterfaceMask = mask; }
    void SetCustomText(const CHmString& text) { m_sCustomText = text; }
    const CHmString& GetCustomText() const { return m_sCustomText; }
    const QString& GetIconResource() const { return m_sIconResource; }
    bool HasDarkModeIcon() const { return m_bDarkModeIcon; }
    bool HasMirroredIcon() const { return m_bMirrorIcon; }

    // The keys of a core shortcut (modifier bits 1 Shift, 2 Control, 4 Alt;
    // the core's key code): the core's own key first, then the platform's
    // other standard bindings of the usual Control letters. An unknown key
    // gives the modifiers alone.
    static QList<QKeySequence> ShortcutFromCore(unsigned modifiers, int key);

private:
    void ApplyTexts(bool withShortcut);

    int m_nCode;
    unsigned m_nInterfaceMask = 255;
    int m_nListIndex;
    CHmString m_sCustomText;
    QString m_sIconResource;
    int m_nIconSize = 0;
    bool m_bDarkModeIcon = false;
    bool m_bMirrorIcon = false;
    CHmAction* m_pNoShortcutVariant = nullptr;
};

class CHmMainToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit CHmMainToolbar(QWidget* parent);

    // ---- Registry ----
    CHmAction* FindAction(int code, int listIndex = -1) const;
    CHmAction* FindAddAction(int code, int listIndex = -1);
    static CHmAction* CreateGenericAction(int code, int listIndex, const CHmString& text, QObject* parent);
    void RemoveAction(CHmAction* action);
    QAction* AddMenuItem(QMenu* menu, int code, bool checkable, int listIndex = -1);
    QAction* AddButton(int code);
    void AddToolbarAction(QAction* action) { m_ToolbarList.append(action); }
    static int RegistryKey(int code, int listIndex) { return (code + 1) * 100000 + listIndex; }
    const std::map<int, CHmAction*>& GetRegistry() const { return m_Registry; }
    const QList<QAction*>& GetToolbarList() const { return m_ToolbarList; }

    // ---- Buttons by code (the main action) ----
    void CheckButton(int code, bool check);
    void EnableButton(int code, bool enable);
    void ShowButton(int code, bool show);
    bool IsButtonVisible(int code) const;
    QToolButton* ToolButtonForAction(int code) const;

    // ---- Toolbars ----
    void CreateMainToolbarForInterface(EHmInterface interfaceVariant);
    void CheckRedundantSeperators();
    void CreateContextToolbar(QToolBar* bar);
    void CreateContextAlignToolbar(QToolBar* bar);
    void CreateFloorToolbar(QToolBar* bar);
    static void SetupDefaultTouchUIToolbarStyle(QToolBar* bar);

    // ---- Menus ----
    void CreateProjectMenu(QMenu* menu, QMenu*& importMenu, QMenu*& exportMenu, QMenu*& samplesMenu);
    void CreateEditMenu(QMenu* menu);
    void CreateViewMenu(QMenu* menu);
    void CreateObjectsMenu(QMenu* menu, QMenu*& addObjectMenu, QMenu*& alignMenu);
    void CreateFloorMenu(QMenu* menu);
    void CreateConfigureMenu(QMenu* menu);
    void CreateHelpMenu(QMenu* menu);
    void CreateObjectContextMenu(QMenu* menu, QMenu*& layerMenu);
    void CreateProjectContextMenu(QMenu* menu);
    void CreateSpecialEdContextMenu(QMenu* menu);
    void CreateLongPressContextMenu(QMenu* menu);
    void CreateNewObjContextMenu(QMenu* menu);
    static void AddObjectPopupItems(QMenu* menu, const CHmLibraryPage* page, int pageIndex, bool detailed,
                                    bool connected);

    // ---- Whole-registry loops ----
    void LocalizeAllActions();
    void UpdateButtonsWithAutoDarkIcons();
    void SetLayoutDirection(Qt::LayoutDirection direction);

    // ---- Icons ----
    static bool IsTouchInterfaceAvailable();
    static void SetActionIconToWidget(QWidget* widget, int code);
    static double DpiScaleFactor() { return HM_DpiScaleFactor(); }
    static QPixmap DpiScaledPixmap(const QString& path, int size, bool dark, bool mirror);
    static void DpiScaleFixedLabels(QWidget* widget);
    static void SetMirroredIcon(QAbstractButton* button);
    static void SetMirroredIcon(QAction* action, const QSize& size);

    QMenu* GetImageMenu() const { return m_pImageMenu; }

private Q_SLOTS:
    void on_SegmFloorChanged();

private:
    void SetIconFromResource(QAction* action, const char* resource);

    QMenu* m_pImageMenu = nullptr;
    std::map<int, CHmAction*> m_Registry;
    QList<QAction*> m_ToolbarList;
};
