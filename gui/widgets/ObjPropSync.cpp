#include "widgets/ObjPropSync.h"

#include <QLineEdit>

// Pushing to the main page always happens; the main page's change signal then
// asks this page to sync back, which the set flag turns into nothing.
void CHmObjPropSync::SyncControlsToMain()
{
    const bool wasSyncing = m_bSyncing;
    m_bSyncing = true;
    for (const CHmSyncControls& pair : m_SyncControls)
        if (pair.pPageEdit && pair.pMainEdit)
            pair.pMainEdit->setText(pair.pPageEdit->text());
    m_bSyncing = wasSyncing;
}

void CHmObjPropSync::SyncControlsFromMain()
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    for (const CHmSyncControls& pair : m_SyncControls)
        if (pair.pPageEdit && pair.pMainEdit)
            pair.pPageEdit->setText(pair.pMainEdit->text());
    m_bSyncing = false;
}

void CHmObjPropSync::SyncAppearanceFromMain(CHmAppearance*, const CHmString&) {}
void CHmObjPropSync::SyncIntValFromMain(int, const CHmString&) {}
void CHmObjPropSync::UpdatePreview() {}

QLineEdit* CHmObjPropSync::FindMainEdit(const char* objectName) const
{
    if (!m_pMainDialog)
        return nullptr;
    return m_pMainDialog->findChild<QLineEdit*>(QString::fromLatin1(objectName), Qt::FindChildrenRecursively);
}
