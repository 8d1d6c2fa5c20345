#pragma once

// Extra data of a few library objects (stairs, banister stairs, the
// configurable wardrobe) beyond the common fields of CHmPart.
//
// A payload is owned by exactly one object and never points back to it:
// every operation that needs the object's size, colours or sub-type gets the
// object as an argument. Its text form, stored under the object key
// "Payload", is the class name, ":" and the class's own data; only the first
// colon splits, so the data may hold colons of its own.
//
// The registry maps class names and library object ids to creators. It is
// filled once at start-up (RegisterBuiltinClasses from the core's
// constructor) on the GUI thread and only read afterwards.

#include <vector>

#include "foundation/Decimal.h"
#include "foundation/hmString.h"

class CHmPart;
class CHmDC;
struct SHm3DExportPars;

// The side from which an object is seen in an elevation, for an object at
// rotation 0 in the plan's screen orientation.
enum EHmObjSide : int
{
    HmObjSideBack = 0,  // from beyond its top edge
    HmObjSideLeft = 1,  // from beyond its left edge
    HmObjSideFront = 2, // from beyond its bottom edge: every front view
    HmObjSideRight = 3, // from beyond its right edge
};

class CHmPartPayload
{
public:
    virtual ~CHmPartPayload() = default;

    // The registry name of the class (the static ClassName of the derived class).
    virtual CHmString GetClassName() const = 0;
    // A new payload holding a deep copy of all data; the caller owns it.
    virtual CHmPartPayload* Duplicate() const = 0;
    // The data part of the text form, with its own trailing separators.
    virtual CHmString SaveToString() const;
    // Reads the data part; false refuses the text. The base refuses every text.
    virtual bool LoadFromString(const CHmString& data);

    // Plan drawing in the object's device quad; true when the payload drew the
    // whole object, so that nothing else is drawn for it.
    virtual bool DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* corners, CHmDPoint* cornersD, bool fill);
    // Elevation seen from side; quad holds the four device corners of the view.
    virtual bool DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int unit, HmPOINT* quad, bool fill,
                              bool sideCoords, int drawFlags);
    // Preview filling w x h pixels whose top-left corner is the device origin.
    virtual void DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h);
    // The X3D text of the object; parent is the owning complex object or null.
    virtual CHmString ExportToVRML(CHmPart* part, const CHmString& s1, const CHmString& s2,
                                   SHm3DExportPars* pars, CHmPart* parent);

    // Class name, ":" and SaveToString, with nothing appended.
    CHmString Serialize() const;

    using CreateFn = CHmPartPayload* (*)();

    // Appends an entry unless one with exactly this name (byte-wise) exists:
    // the first registration of a name wins.
    static void RegisterClass(const CHmString& className, int libObjId, CreateFn create);
    // Stairs (65), banister stairs (162) and the wardrobe (1101), in that order.
    // Safe to call again: names already present are skipped.
    static void RegisterBuiltinClasses();
    // A default payload of the first entry carrying libObjId; null when none.
    static CHmPartPayload* CreateNew(int libObjId);
    // A payload from its text form, or null (and a trace line) for an empty
    // text, an unknown class name or data the class refuses. Never throws.
    static CHmPartPayload* CreateFromString(const CHmString& text);

    // One X3D Shape of an axis-aligned box with the selected faces.
    static CHmString ExportRectToVRML(double x1, double x2, double y1, double y2, double z1, double z2,
                                      unsigned faces, double fy, double fz, const CHmString& appearance,
                                      const CHmString& name);

protected:
    CHmPartPayload() = default;
    CHmPartPayload(const CHmPartPayload&) = default;
    CHmPartPayload& operator=(const CHmPartPayload&) = default;
};

// One registry entry.
class CHmPayloadCreator
{
public:
    CHmString ClassName;
    int LibObjID = 0;
    CHmPartPayload::CreateFn Create = nullptr;
};

// In registration order; never shrinks.
extern std::vector<CHmPayloadCreator> g_lstPayloadCreators;
