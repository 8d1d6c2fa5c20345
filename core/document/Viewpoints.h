#pragma once

// Three small records of the document: the project's 3D viewpoints with
// their tour settings, a floor's local coordinate origins, and the project's
// sun and shadow settings.

#include <vector>

#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

// A named camera place on the plan.
class CHmViewpoint
{
public:
    enum ENavigation { eFly = 0, eWalk = 1, eExamine = 2 };

    CHmViewpoint();
    explicit CHmViewpoint(const CHmString& name);
    CHmViewpoint(CHmDPoint position, double heading, double height, bool autoHeight, bool walk, int floor,
                 const CHmString& name);

    bool operator==(const CHmViewpoint& other) const;
    bool operator!=(const CHmViewpoint& other) const { return !(*this == other); }

    // The "VP" line: eleven fields, each closed by "|".
    CHmString SaveToString() const;
    // Fields that are missing keep their present values.
    void LoadFromString(const CHmString& text);

    CHmDPoint m_Position;
    double m_dHeading = 0.0;     // degrees, 0 up the plan, growing clockwise
    double m_dPitch = -1.0;      // degrees, positive looks down; -1 not set
    bool m_bAutoHeight = true;   // eye height from the surface under the position
    int m_nNavigation = eWalk;
    double m_dHeight = 0.0;      // above the viewpoint's floor, when not automatic
    int m_nFloor = 0;
    CHmString m_sName;
    double m_dPause = 1.0;       // seconds the tour stays here
    double m_dTransition = 2.0;  // seconds of the move to the next viewpoint
};

class CHmViewpointSet : public IHmReadIniClient
{
public:
    CHmViewpointSet();
    ~CHmViewpointSet() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    void Reset();
    CHmViewpoint* SafeGetViewpoint(int index);
    const CHmViewpoint* SafeGetViewpoint(int index) const;
    bool operator!=(const CHmViewpointSet& other) const;
    bool operator==(const CHmViewpointSet& other) const { return !(*this != other); }

    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    void Rotate(int degrees);
    // Positions and headings mirrored about the plan's axes: top-bottom
    // negates y, left-right negates x.
    void Mirror(bool topBottom);

    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    std::vector<CHmViewpoint> m_Viewpoints;   // tour order
    bool m_bIncludeStd = true;   // the 3D scene also gets the standard top views
    bool m_bAllFloors = true;    // the 3D scene holds every floor
};

// User-defined coordinate origins of one floor.
class CHmLocalCoordsSet : public IHmReadIniClient
{
public:
    class CLocalCoord
    {
    public:
        CLocalCoord() = default;
        explicit CLocalCoord(const CHmString& name) : m_sName(name) {}
        bool operator==(const CLocalCoord& other) const;
        bool operator!=(const CLocalCoord& other) const { return !(*this == other); }

        CHmDPoint m_Origin;
        int m_nReserved = 0;   // read, written and compared; nothing interprets it
        CHmString m_sName;
    };

    CHmLocalCoordsSet();
    ~CHmLocalCoordsSet() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    void Reset();
    bool operator!=(const CHmLocalCoordsSet& other) const;
    bool operator==(const CHmLocalCoordsSet& other) const { return !(*this != other); }

    // The selected origin, or null when the selected index names none.
    const CLocalCoord* GetSelected() const;
    // What the user types is measured from the selected origin; nothing when
    // no origin applies.
    void AddTo(double& x, double& y) const;
    void SubtractFrom(double& x, double& y) const;

    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    void Rotate(int degrees);
    void Mirror(bool topBottom);

    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    std::vector<CLocalCoord> m_Coords;
    int m_nSelected = 0;   // outside the vector: no origin applies
};

// Sun and shadow settings of the project.
class CHmGlobalShadow : public IHmReadIniClient
{
public:
    CHmGlobalShadow();
    ~CHmGlobalShadow() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // The place comes from the user's settings as they are now.
    void Reset();
    bool operator!=(const CHmGlobalShadow& other) const;
    bool operator==(const CHmGlobalShadow& other) const { return !(*this != other); }

    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;

    bool Enabled = false;
    int Day = 0;            // day of the year; with Time 0: not set
    int Time = 0;           // minutes after midnight, local time
    double TimeZone = 0.0;  // hours ahead of UTC
    bool DaylightSaving = false;
    double Latitude = 0.0;
    double Longitude = 0.0;
    bool ShowSunObject = false;
};
