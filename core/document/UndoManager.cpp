#include "document/UndoManager.h"

#include "document/VEProject.h"

CHmUndoManager::CHmUndoManager(CHmProject* project)
{
    CHmProject* first = new CHmProject();
    if (project)
        project->CopyTo(first);
    m_Snapshots.push_back(first);
}

CHmUndoManager::~CHmUndoManager()
{
    for (auto it = m_Snapshots.rbegin(); it != m_Snapshots.rend(); ++it)
        delete *it;
}

void CHmUndoManager::SetUndoLimit(uint32_t limit)
{
    m_nLimit = (limit == 1 || limit == 2) ? 3 : limit;
    ApplyLimit();
}

void CHmUndoManager::ApplyLimit()
{
    if (m_nLimit == 0)
        return;
    while (m_Snapshots.size() > m_nLimit && m_Snapshots.size() > 1)
    {
        delete m_Snapshots.front();
        m_Snapshots.erase(m_Snapshots.begin());
        if (m_nCurrent > 0)
            --m_nCurrent;
    }
}

void CHmUndoManager::ClearRedoHistory()
{
    while (static_cast<int>(m_Snapshots.size()) > m_nCurrent + 1)
    {
        delete m_Snapshots.back();
        m_Snapshots.pop_back();
        // Only the last snapshot can be an unfilled slot.
        m_bPresentSlotEmpty = false;
    }
}

void CHmUndoManager::AddToUndoList(CHmProject* live)
{
    ClearRedoHistory();
    if (live)
    {
        live->CopyTo(m_Snapshots[static_cast<size_t>(m_nCurrent)]);
    }
    else if (m_bPresentSlotEmpty)
    {
        // Nothing to record into the slot: it keeps waiting for the present.
        return;
    }
    m_Snapshots.push_back(new CHmProject());
    m_nCurrent = static_cast<int>(m_Snapshots.size()) - 1;
    m_bPresentSlotEmpty = true;
    ApplyLimit();
}

void CHmUndoManager::DropPresentSlotIfEmpty()
{
    if (!m_bPresentSlotEmpty || m_Snapshots.size() < 2)
        return;
    delete m_Snapshots.back();
    m_Snapshots.pop_back();
    m_bPresentSlotEmpty = false;
    if (m_nCurrent >= static_cast<int>(m_Snapshots.size()))
        m_nCurrent = static_cast<int>(m_Snapshots.size()) - 1;
}

CHmProject* CHmUndoManager::MakeUndo(CHmProject* live)
{
    const bool atPresent = m_nCurrent == static_cast<int>(m_Snapshots.size()) - 1;
    if (atPresent && live)
    {
        live->CopyTo(m_Snapshots.back());
        m_bPresentSlotEmpty = false;
    }
    else if (atPresent)
    {
        // Removing the slot also steps back by one.
        const int before = static_cast<int>(m_Snapshots.size());
        DropPresentSlotIfEmpty();
        if (static_cast<int>(m_Snapshots.size()) < before)
            return m_Snapshots[static_cast<size_t>(m_nCurrent)];
    }
    if (m_nCurrent > 0)
        --m_nCurrent;
    return m_Snapshots[static_cast<size_t>(m_nCurrent)];
}

CHmProject* CHmUndoManager::MakeRedo()
{
    if (m_nCurrent + 1 < static_cast<int>(m_Snapshots.size()))
        ++m_nCurrent;
    return m_Snapshots[static_cast<size_t>(m_nCurrent)];
}

void CHmUndoManager::Reinitialize(CHmProject* project)
{
    while (m_Snapshots.size() > 1)
    {
        delete m_Snapshots.back();
        m_Snapshots.pop_back();
    }
    m_nCurrent = 0;
    m_bPresentSlotEmpty = false;
    if (project)
        project->CopyTo(m_Snapshots.front());
    else
        m_Snapshots.front()->Reset();
}

void CHmUndoManager::SetModifiedFlagToAllRooms()
{
    for (CHmProject* snapshot : m_Snapshots)
        snapshot->m_bModified = true;
}

const CHmProject* CHmUndoManager::GetSnapshot(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Snapshots.size()) ? m_Snapshots[static_cast<size_t>(index)]
                                                                       : nullptr;
}
