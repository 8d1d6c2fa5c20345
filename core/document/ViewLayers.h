#pragma once

// The drawing layers of one floor. Index order is stacking order: layer 0 is
// the bottom one and is drawn first. Objects keep their layer's index, so the
// floor, not this set, moves objects when layers are removed or reordered.

#include <vector>

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmViewLayers : public IHmReadIniClient
{
public:
    class CViewLayerItem
    {
    public:
        bool m_bVisible = true;
        CHmString m_sName;        // empty: shown with the localised default name
        int m_nTransparency = 0;  // percent, 0 opaque
    };

    CHmViewLayers();
    ~CHmViewLayers() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // One visible unnamed layer, active layer 0, hidden layers still in 3D.
    void Reset();
    int GetLayerCount() const;
    void AddLayer(const CHmString& name);
    // Refuses the last layer. The active layer is left for the floor to adjust.
    bool RemoveLayer(int index);

    CHmString GetLayerName(int index) const;
    void SetLayerName(int index, const CHmString& name);
    CHmString GetLocalizedLayerName(int index) const;
    void SetLayerTransparency(int index, int percent);
    int GetLayerTransparency(int index) const;
    // Indexes outside the set count as visible, so objects with a stale layer
    // index never vanish.
    bool IsLayerVisible(int index) const;
    void SetVisible(int index, bool visible);
    bool IsLayerVisible3D(int index) const;
    void Set3DVisibility(bool visible);
    bool Get3DVisibility() const;
    int GetActiveLayer() const;
    void SetActiveLayer(int index);
    // A layer on which a new object may be placed.
    int GetAnyVisibleLayer() const;
    void SwitchLayers(int a, int b);
    void ReorderLayer(int from, int to);

    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    std::vector<CViewLayerItem> m_Layers;
    int m_nActiveLayer = 0;
    bool m_b3DVisibility = true;   // objects on layers hidden in the plan still go into 3D

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_Layers.size()); }
};
