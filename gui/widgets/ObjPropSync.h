#pragma once

// The second base of the pages that the object property dialog embeds. Some
// values are edited both on such a page and on the dialog's main page; the
// pairs of one-line edits are kept equal in both directions, and the
// re-entrancy flag stops the copy from bouncing back and forth.

#include "foundation/hmString.h"

#include <QList>

class CHmAppearance;
class CHmPart;
class QLineEdit;
class QWidget;

class CHmObjPropSync
{
public:
    struct CHmSyncControls
    {
        QLineEdit* pPageEdit = nullptr; // the page's own edit
        QLineEdit* pMainEdit = nullptr; // the main dialog's edit of the same value
    };

    CHmObjPropSync() = default;

    // Fills the pairs; the main dialog is set before this is called.
    virtual void RegisterSyncControls() = 0;
    virtual void SyncControlsToMain();
    virtual void SyncControlsFromMain();
    virtual void SyncAppearanceFromMain(CHmAppearance* appearance, const CHmString& name);
    virtual void SyncIntValFromMain(int value, const CHmString& name);
    virtual void UpdatePreview();
    virtual void ReadFromPart(CHmPart* part, bool multi) = 0;
    virtual void WriteToPart(CHmPart* part, bool multi) = 0;

    // The main dialog's line edit with this object name, searched through all
    // its children; null when there is none.
    QLineEdit* FindMainEdit(const char* objectName) const;

    QWidget* m_pMainDialog = nullptr; // not owned: the dialog owns the page
    bool m_bSyncing = false;
    QList<CHmSyncControls> m_SyncControls;

protected:
    // Pages are destroyed as widgets, never through this base.
    ~CHmObjPropSync() = default;
};
