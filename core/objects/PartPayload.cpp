/*
 * Keeps a global list that pairs payload class names and library object ids with creator
 * functions, and turns payloads into text and back through it. Serialize puts the class name
 * before the class's own data; CreateFromString splits the two again, looks the name up, builds a
 * default payload and hands it the data. The base class supplies neutral answers for operations a
 * payload does not override. Registration has to come first, because both creation paths find
 * nothing in an empty list.
 */
#include "objects/PartPayload.h"

#include "foundation/TraceLog.h"
#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"

std::vector<CHmPayloadCreator> g_lstPayloadCreators;

CHmString CHmPartPayload::SaveToString() const
{
    return CHmString();
}

bool CHmPartPayload::LoadFromString(const CHmString&)
{
    return false;
}

bool CHmPartPayload::DrawPart(CHmPart*, CHmDC*, HmPOINT*, CHmDPoint*, bool)
{
    return false;
}

bool CHmPartPayload::DrawPartSide(CHmPart*, CHmDC*, EHmObjSide, int, HmPOINT*, bool, bool, int)
{
    return false;
}

void CHmPartPayload::DrawObjectPreview(CHmPart*, CHmDC*, int, int)
{
}

CHmString CHmPartPayload::ExportToVRML(CHmPart*, const CHmString&, const CHmString&, SHm3DExportPars*, CHmPart*)
{
    return CHmString();
}

CHmString CHmPartPayload::Serialize() const
{
    return GetClassName() + ":" + SaveToString();
}

void CHmPartPayload::RegisterClass(const CHmString& className, int libObjId, CreateFn create)
{
    // Just the name is compared: two names may share an id, and CreateNew then takes the one
    // registered earlier.
    for (const CHmPayloadCreator& entry : g_lstPayloadCreators)
        if (entry.ClassName == className)
            return;
    CHmPayloadCreator entry;
    entry.ClassName = className;
    entry.LibObjID = libObjId;
    entry.Create = create;
    g_lstPayloadCreators.push_back(entry);
}

void CHmPartPayload::RegisterBuiltinClasses()
{
    RegisterClass(CHmStairsPayload::ClassName(), 65, &CHmStairsPayload::Create);
    RegisterClass(CHmBanisterStairsPayload::ClassName(), 162, &CHmBanisterStairsPayload::Create);
    RegisterClass(CHmMorvekWardrobePayload::ClassName(), 1101, &CHmMorvekWardrobePayload::Create);
}

CHmPartPayload* CHmPartPayload::CreateNew(int libObjId)
{
    for (const CHmPayloadCreator& entry : g_lstPayloadCreators)
        if (entry.LibObjID == libObjId)
            return entry.Create ? entry.Create() : nullptr;
    return nullptr;
}

CHmPartPayload* CHmPartPayload::CreateFromString(const CHmString& text)
{
    if (text.IsEmpty())
        return nullptr;

    // "StairsPayload:12|" gives the name "StairsPayload" and the data "12|"; without a colon the
    // whole text is the name and the data is empty.
    const int colon = text.Find(':');
    const CHmString className = colon < 0 ? text : text.Left(colon);
    const CHmString data = colon < 0 ? CHmString() : text.Mid(colon + 1);

    const CHmPayloadCreator* found = nullptr;
    for (const CHmPayloadCreator& entry : g_lstPayloadCreators)
        if (entry.ClassName == className)
        {
            found = &entry;
            break;
        }
    // The name comes from a file: keep the trace line short whatever it holds.
    if (!found)
    {
        HmTrace("Payload: unknown class \"%.64s\", payload dropped\n", className.c_str());
        return nullptr;
    }
    CHmPartPayload* payload = found->Create ? found->Create() : nullptr;
    if (!payload)
    {
        HmTrace("Payload: class \"%.64s\" created nothing\n", className.c_str());
        return nullptr;
    }
    // Empty data means defaults, and it never reaches LoadFromString, whose base version would
    // refuse it and cost the object its payload.
    if (data.IsEmpty())
        return payload;
    // A class that keeps the base LoadFromString refuses every data text.
    if (!payload->LoadFromString(data))
    {
        HmTrace("Payload: class \"%.64s\" refused its data, payload dropped\n", className.c_str());
        // The caller has not received the payload yet, so it is still owned here.
        delete payload;
        return nullptr;
    }
    return payload;
}
