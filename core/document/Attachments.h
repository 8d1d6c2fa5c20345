#pragma once

// Files attached to the project, pinned on the plan of one floor, and the
// freehand strokes drawn over a floor's plan.

#include <vector>

#include "foundation/DPolygon.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmDC;

class CHmAttachments : public IHmReadIniClient
{
public:
    class CHmAttachItem
    {
    public:
        CHmAttachItem() = default;
        // The file is left out: a copy moved to another storage folder is
        // still the same attachment.
        bool operator==(const CHmAttachItem& other) const;
        bool operator!=(const CHmAttachItem& other) const { return !(*this == other); }

        CHmString m_sFile;       // in the project's storage folder
        CHmDPoint m_Position;    // (0, 0): not placed yet
        double m_dAngle = 0.0;   // symbol heading, 0 up the plan, growing clockwise
        int m_nFloor = 0;
        CHmString m_sName;
    };

    CHmAttachments();
    ~CHmAttachments() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    bool operator!=(const CHmAttachments& other) const;
    bool operator==(const CHmAttachments& other) const { return !(*this != other); }
    void Reset();

    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    void Rotate(int degrees);
    // Positions and symbol headings mirrored about the plan's axes; an
    // attachment not placed yet stays unplaced.
    void Mirror(bool topBottom);

    // Nothing at all, not even the section head, for an empty set.
    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    std::vector<CHmAttachItem> m_Items;   // order of adding
};

class CHmAnnotation : public IHmReadIniClient
{
public:
    class CHmAnnotItem
    {
    public:
        CHmAnnotItem() = default;
        void Draw(CHmDC* dc, double zoom, int dx, int dy) const;

        CHmDPolygon m_Stroke;        // open polyline; one point alone is a dot
        unsigned m_nColor = 255;     // 0x00BBGGRR
        unsigned char m_nAlpha = 255;
        double m_dWidth = 3.0;       // pixels, or plan units with the zoom flag
        bool m_bZoom = false;        // width follows the zoom
    };

    CHmAnnotation();
    ~CHmAnnotation() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    void Reset();
    void RemoveItem(int index);
    void Draw(CHmDC* dc, double zoom, int dx, int dy) const;

    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    void Rotate(int degrees);
    // Every stroke mirrored about the plan's axes, lines and dots included.
    void Mirror(bool topBottom);

    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    std::vector<CHmAnnotItem> m_Items;   // drawing order

private:
    // True while the last stroke line read was kept, so that its properties
    // line cannot land on the stroke before it.
    bool m_bPropsTarget = false;
};
