#pragma once

// A table of kept entries for the drawing caches, found by one probe into a
// flat array of hashes. A plan redraw looks up each caption's entry once a
// frame, when the table's memory has long left the processor's caches
// (every object's own data passes through them in between): a chained hash
// table walks several far places for one lookup, this one mostly two (the
// probed slot and the entry). Entries stay where they are made until the
// table is emptied.

#include <cstddef>
#include <memory>
#include <vector>

template <class TKey, class TValue, class THash> class CHmKeptTable
{
public:
    explicit CHmKeptTable(std::size_t limit) : m_nLimit(limit) {}

    // The entry of `key`, made empty when there is none; emptied whole
    // first when the table holds its limit. `key` may be a lighter stand-in
    // for a key (a view of its text): the hash takes it, a kept key compares
    // equal to it, and a key is made of it only for an entry added.
    template <class TProbe>
    TValue& FindOrAdd(const TProbe& key)
    {
        const std::size_t hash = THash()(key);
        if (!m_Slots.empty())
            for (std::size_t i = hash & (m_Slots.size() - 1);; i = (i + 1) & (m_Slots.size() - 1))
            {
                const SSlot& slot = m_Slots[i];
                if (!slot.node)
                    break;
                if (slot.hash == hash && slot.node->key == key)
                    return slot.node->value;
            }
        if (m_Nodes.size() >= m_nLimit)
            Clear();
        if ((m_Nodes.size() + 1) * 2 > m_Slots.size())
            Grow();
        // The value is made in place: it need not move.
        m_Nodes.push_back(std::unique_ptr<SNode>(new SNode{TKey(key), {}}));
        Place(hash, m_Nodes.back().get());
        return m_Nodes.back()->value;
    }

    std::size_t Size() const { return m_Nodes.size(); }

    void Clear()
    {
        m_Slots.clear();
        m_Nodes.clear();
    }

private:
    struct SNode
    {
        TKey key;
        TValue value;
    };
    struct SSlot
    {
        std::size_t hash = 0;
        SNode* node = nullptr;
    };

    void Place(std::size_t hash, SNode* node)
    {
        std::size_t i = hash & (m_Slots.size() - 1);
        while (m_Slots[i].node)
            i = (i + 1) & (m_Slots.size() - 1);
        m_Slots[i] = SSlot{hash, node};
    }

    void Grow()
    {
        std::vector<SSlot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 256 : old.size() * 2, SSlot{});
        for (const SSlot& slot : old)
            if (slot.node)
                Place(slot.hash, slot.node);
    }

    std::size_t m_nLimit;
    std::vector<SSlot> m_Slots;
    std::vector<std::unique_ptr<SNode>> m_Nodes;
};
