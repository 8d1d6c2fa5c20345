// The object library as the core sees it: names of library objects, pages,
// and turning a library object into an object of the plan.

#include "app/AppCore.h"
#include "objects/LibAppearance.h"
#include "objects/X3dExport.h"

#include <algorithm>
#include <cmath>

#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "walls/PartTypeNames.h"

namespace
{
constexpr unsigned kUserPageBit = 1u;
constexpr unsigned kNamedPageBit = 0x40000000u;
// Tested as a bit, whereas the two masks above must match the whole of m_nLibraryMask to make an
// object the user's own.
constexpr unsigned kBasicPageBit = 2u;

// An index outside the unit table counts as unit 1, so callers may pass a project's unit
// unchecked.
double UnitCentimetres(int unit)
{
    return CHmUnits::GetUnitCal(unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1);
}
} // namespace

// The name list filled by LibFillLocObjNames comes first. An id past its end, or one with an empty
// entry, falls back to the library itself; a negative id has no name.
CHmString CHmAppCore::GetLibObjName(int libId) const
{
    if (libId < 0)
        return CHmString();
    if (libId < static_cast<int>(m_LibLocNames.size()))
    {
        const CHmString& name = m_LibLocNames[static_cast<size_t>(libId)].m_sName;
        if (!name.IsEmpty())
            return name;
    }
    // A library filled without the core's name list (tools, tests) still
    // answers with the standard object's own caption.
    return FindLibObjName(libId);
}

CHmString CHmAppCore::GetLibObjWrlFile(int libId) const
{
    return FindLibObjWrlFile(libId);
}

double CHmAppCore::GetLibObjZHeight(int libId) const
{
    return FindLibObjZHeight(libId);
}

// Inside a worker load the page list is only searched, not extended, so that loading does not
// change the shared library. Elsewhere an unknown name gets a page of its own.
int CHmAppCore::GetLibIDFromName(const CHmString& uniqueName, int* pageIndex)
{
    if (CHmWorkerLoadScope::IsActive())
        return FindLibraryPageReadOnly(uniqueName, pageIndex);
    return FindOrAddLibraryPage(uniqueName, pageIndex);
}

CHmString CHmAppCore::LibGetPartViewCaption(const CHmPart* part, bool withSize, bool precise) const
{
    if (!part)
        return CHmString("Error");
    CHmString text = part->m_sCaption;
    // An object without a caption is shown under the local name of its type.
    if (text.IsEmpty())
        text = CHmPart::TypeLocalNameFromID(part->m_nType, part->m_nLibObjID);
    if (!withSize)
        return text;
    // The sizes are divided by the unit, so the part is expected in library measure and not in
    // project units.
    const double u = UnitCentimetres(m_pProject ? m_pProject->m_nUnit : 1);
    const double w = part->m_dWidth / u;
    const double h = part->m_dHeight / u;
    // Rounded up to whole units: a width of 250 with a unit of 100 is 2.5 and shows as 3. The
    // precise form below rounds up to hundredths and keeps 2.5.
    if (!precise)
        return text + "; " + CHmString(std::ceil(w)) + "\xC3\x97" + CHmString(std::ceil(h));
    const double pw = std::ceil(w * 100.0) / 100.0;
    const double ph = std::ceil(h * 100.0) / 100.0;
    return text + "; " + HM_DblFormat(pw, static_cast<EHmDblFormat>(3), true, -1) + " \xC3\x97 " +
           HM_DblFormat(ph, static_cast<EHmDblFormat>(3), true, -1);
}

// Turns a fresh copy of a library object into one of the plan: first its caption, then its sizes.
// It works in place and must run once per copy, as a second call would divide the sizes again.
void CHmAppCore::LibConvertPartToProject(CHmPart& part, int unit, double baseZoom, bool showUserCaptions)
{
    const unsigned mask = part.m_nLibraryMask;
    const bool own = mask == kUserPageBit || mask == kNamedPageBit;
    // The user's own objects and complex ones keep their caption; other objects lose it unless
    // they are labels.
    if (part.m_nLibObjID <= 799 && (own || part.m_nType == HM_PT_COMPLEX))
    {
        // Hides the caption without losing it: the low three bytes of the colour stay and only the
        // top byte is replaced.
        if (!showUserCaptions)
            part.m_clTextColor = (part.m_clTextColor & 0x00FFFFFFu) | HM_COLOR_NONE_MASK;
    }
    else if (part.m_nType != HM_PT_LABEL)
        part.m_sCaption.Clear();
    // Comes after the clearing above, since these types need a fixed caption whatever the library
    // held.
    if (part.m_nType != HM_PT_LABEL)
    {
        if (part.m_nType == HM_PT_MEASLINE || part.m_nType == HM_PT_ANGLE)
            part.m_sCaption = "~";
        else if (part.m_nType == HM_PT_ENERGYLABEL)
            part.m_sCaption = "A;<B;C;D;E;F;G";
    }

    const double u = UnitCentimetres(unit);
    if (mask & kBasicPageBit)
    {
        // Objects of these pages are scaled by the base zoom and not by the unit: a width of 40 at
        // base zoom 2 becomes 20. A zoom of zero or less counts as 1.
        const double z = baseZoom > 0.0 ? baseZoom : 1.0;
        part.m_dWidth /= z;
        part.m_dHeight /= z;
        part.m_dZHeight /= z;
        part.m_dPosZ /= z;
        part.m_dThickness /= z;
    }
    else if (own || u > 10.0)
    {
        // The object's own sizes are kept exact: the general scaling rounds
        // them to hundredths, which in metres would move them by centimetres.
        const double w = part.m_dWidth / u;
        const double h = part.m_dHeight / u;
        const double z = part.m_dZHeight / u;
        const double t = part.m_dThickness / u;
        part.Scale(1.0 / u, 1.0 / u, 1.0 / u, true);
        part.m_dWidth = w;
        part.m_dHeight = h;
        part.m_dZHeight = z;
        part.m_dThickness = t;
        // A width or height of zero or less would leave nothing to see or grab, so it becomes one
        // unit.
        if (part.m_dWidth <= 0.0)
            part.m_dWidth = 1.0;
        if (part.m_dHeight <= 0.0)
            part.m_dHeight = 1.0;
    }
    else
    {
        // With a unit of 2.54 a width of 80 gives 31.496 and becomes 32, while 76.2 stays 30 even
        // if the division ends a hair above it.
        for (double* v : {&part.m_dWidth, &part.m_dHeight, &part.m_dZHeight, &part.m_dPosZ, &part.m_dThickness})
            // Rounded up, but a quotient that is whole up to the last bits of
            // the division stays whole.
            *v = std::ceil(*v / u - 1e-9);
    }
}

// An empty name asks for the first sheet. The result points into m_Library3DImages and holds only
// until that list changes; null means there is no such sheet.
const CHmLibrary3DImage* CHmAppCore::FindLib3DImage(const CHmString& file) const
{
    if (file.IsEmpty())
        return m_Library3DImages.empty() ? nullptr : &m_Library3DImages.front();
    for (const CHmLibrary3DImage& sheet : m_Library3DImages)
        if (sheet.m_sFileName.IsEqualNoCase(file))
            return &sheet;
    return nullptr;
}

CHmString CHmAppCore::LibFindTextureFileTitle(const CHmString& title) const
{
    return m_UserLibrary.FindTextureFileTitleInLibrary(title);
}

// Sets the user and texture folders and, if the user's library is missing from its present place,
// moves an older one there. The library's content is read later, by InitObjectLibraryContent.
void CHmAppCore::LibLoadObjectLibraryFiles()
{
    const CHmString folder = CHmUtils::GetUserDocsPath();
    m_UserLibrary.m_sUserFolder = folder;
    CHmUtils::SetBuiltInTextureLibPath(m_sDataFolder + "textures");
    HmTrace("InitObjectLibrary - after GetUserDocsPath(), it is %s\n", folder.c_str());
    const CHmString target = folder + CHmUserLibrary::kUserLibraryFileName;
    // Once the file stands here, the older places are not looked at again.
    if (!g_pAppHelper->FileExists(target))
    {
        // Earlier versions kept the user's library elsewhere; the last one
        // found wins.
        const CHmString older[] = {CHmUtils::GetUserAppDataPath() + CHmUserLibrary::kUserLibraryFileName,
                                   m_sDataFolder + CHmUserLibrary::kUserLibraryFileName,
                                   m_sDataFolder + "UserCatalog.vel", m_sDataFolder + "UserObjects.vel"};
        for (const CHmString& file : older)
            if (!m_sDataFolder.IsEmpty() || !file.StartsWith(CHmUserLibrary::kUserLibraryFileName))
                if (g_pAppHelper->FileExists(file))
                {
                    // An earlier pass of this loop may already have put a file at target; it has
                    // to go before the rename.
                    g_pAppHelper->FileDelete(target);
                    g_pAppHelper->FileRename(file, target);
                }
    }
    HmTrace("InitObjectLibrary - path to UserLib.vel is %s\n", folder.c_str());
}

// Builds the library in a fixed order: the folders first, then the content read from them, then
// the names taken from the loaded parts.
void CHmAppCore::LibInitObjectLibrary()
{
    // LibFillLocObjNames leaves filled entries alone, so names from an earlier call would survive
    // if the list were not emptied.
    m_LibLocNames.clear();
    m_ProtoDepends.clear();
    m_ProtoDependsCs.clear();
    LibLoadObjectLibraryFiles();
    // Pages, standard and registered libraries, the user's own, the preview
    // sheets and the texture library.
    InitObjectLibraryContent(m_sDataFolder, m_UserLibrary.m_sUserFolder);
    // Which prototypes each prototype needs declared before it, for the plain
    // and the built-in viewer's scenes.
    SHm3DExportPars::LoadProtoDepends(m_ProtoDepends, m_sDataFolder + "lib-proto-depends.txt");
    SHm3DExportPars::LoadProtoDepends(m_ProtoDependsCs, m_sDataFolder + "lib-proto-depends_cs.txt");

    LibFillLocObjNames();
    m_bObjectLibraryInitialized = true;
    // Parts below m_nFirstUserIndex are not the user's own. The bound is capped by the list's size
    // in case fewer parts were loaded.
    const int firstUser = std::min(m_UserLibrary.m_nFirstUserIndex, static_cast<int>(m_UserLibrary.m_Parts.size()));
    // Follows LibFillLocObjNames, which reads the captions as they were loaded, "@" forms
    // included.
    if (m_bMainWndReady)
        for (int i = 0; i < firstUser; ++i)
            m_UserLibrary.m_Parts[static_cast<size_t>(i)].LibSetCaption();
    m_bLib3DPreviewsAvailable = FindLib3DImage(m_sDataFolder + "library.png") != nullptr;
}

// Fills the name list, indexed by object id, from the library's non-user parts. If several parts
// share an id, the first one with a caption gives the name.
void CHmAppCore::LibFillLocObjNames()
{
    const int firstUser = std::min(m_UserLibrary.m_nFirstUserIndex, static_cast<int>(m_UserLibrary.m_Parts.size()));
    for (int i = 0; i < firstUser; ++i)
    {
        const CHmPart& part = m_UserLibrary.m_Parts[static_cast<size_t>(i)];
        const int id = part.m_nLibObjID;
        if (!part.m_bUsed || id <= 0 || id > kHmMaxTableLibObjId)
            continue;
        // Grown with ten spare entries, so rising ids do not resize the list each time: id 120
        // makes it 130 long. The reference to the entry is taken only afterwards, since resizing
        // can move the entries.
        if (id >= static_cast<int>(m_LibLocNames.size()))
            m_LibLocNames.resize(static_cast<size_t>(id) + 10);
        CHmLibLocObjName& entry = m_LibLocNames[static_cast<size_t>(id)];
        const CHmString& caption = part.m_sCaption;
        if (!entry.m_sName.IsEmpty() || caption.IsEmpty())
            continue;
        // Such a caption borrows another object's name: "@12 left" gives parent 12 and the suffix
        // " left", blank included. If no number follows the "@", the parent is 0 and the caption
        // is treated as an ordinary one.
        if (caption.StartsWith("@"))
        {
            CHmString t = caption.Mid(1);
            const int blank = t.Find(" ");
            if (blank > 0)
            {
                entry.m_sSuffix = t.Mid(blank);
                t = t.Left(blank);
            }
            entry.m_nParent = t.ToIntDef(0);
        }
        // The parent's name must be in the list by now; otherwise only the suffix is left.
        if (entry.m_nParent != 0)
            entry.m_sName = LibParentName(entry.m_nParent) + entry.m_sSuffix;
        else
            entry.m_sName = m_bMainWndReady ? HM_GetLoc()->LocalizeLibItem(id, caption) : caption;
    }
}

// Parent 0 means none, and an id outside the list gives an empty name.
CHmString CHmAppCore::LibParentName(int parent) const
{
    if (parent <= 0 || parent >= static_cast<int>(m_LibLocNames.size()))
        return CHmString();
    return m_LibLocNames[static_cast<size_t>(parent)].m_sName;
}

// Translates the filled list again. Entries are visited by rising id, so a borrowed name picks up
// its parent's new name only if the parent has the lower id.
void CHmAppCore::LocalizeLibrary()
{
    for (size_t i = 0; i < m_LibLocNames.size(); ++i)
    {
        CHmLibLocObjName& entry = m_LibLocNames[i];
        if (entry.m_nParent != 0)
            entry.m_sName = LibParentName(entry.m_nParent) + entry.m_sSuffix;
        else
            entry.m_sName = HM_GetLoc()->LocalizeLibItem(static_cast<int>(i), entry.m_sName);
    }
    const int firstUser = std::min(m_UserLibrary.m_nFirstUserIndex, static_cast<int>(m_UserLibrary.m_Parts.size()));
    for (int i = 0; i < firstUser; ++i)
        m_UserLibrary.m_Parts[static_cast<size_t>(i)].LibSetCaption();
}

// Overwrites the whole target with the library object, except for its place in the plan, and then
// converts it to project units. If either part is missing, nothing changes.
void CHmAppCore::LibWriteToPart(CHmPart* target, int index)
{
    const CHmPart* source = m_UserLibrary.SafeGetPart(index);
    if (!target || !source)
        return;
    const double x = target->m_dPosX;
    const double y = target->m_dPosY;
    *target = *source;
    target->m_dPosX = x;
    target->m_dPosY = y;
    // Without a project, unit 1 and base zoom 1.0 apply.
    LibConvertPartToProject(*target, m_pProject ? m_pProject->m_nUnit : 1, m_pProject ? m_pProject->m_dBaseZoom : 1.0,
                            HM_GetOptions()->bShowUserLibCaptions);
}

void CHmAppCore::LibRemoveObject(int index)
{
    CHmPart* part = m_UserLibrary.SafeGetPart(index);
    if (!part)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(loc->LocalizeMessage(102, "Are you sure to remove this object?"),
                                            loc->LocalizeMessage(33, "Warning"),
                                            HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, nullptr, HmMsgButton_Yes,
                                            HmMsgButton_None);
    // A question closed without an answer removes nothing.
    if (answer != HM_MSG_YES)
        return;
    // The entry is only marked unused and stays in the list, so the indices of the other objects
    // remain valid.
    part->m_bUsed = false;
    m_UserLibrary.SaveUserLibrary();
    g_pAppHelper->LibRebuildOnUserLibChange(false);
}

// Gives a user object a new name, which replaces any other user object of that name once the user
// agrees.
void CHmAppCore::LibRenameObject(int index, const CHmString& name)
{
    CHmPart* part = m_UserLibrary.SafeGetPart(index);
    if (!part)
        return;
    const int k = m_UserLibrary.GetObject(name, m_UserLibrary.m_nFirstUserIndex);
    // The object already bears this name, so there is nothing to save.
    if (k == index)
        return;
    if (k != -1)
    {
        CHmLocalize* loc = HM_GetLoc();
        const int answer = g_pAppHelper->MsgBox(
            loc->LocalizeMessage(11, "There is already an object with this name.\nDo you want to overwrite it?"),
            loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, nullptr, HmMsgButton_None,
            HmMsgButton_None);
        // Only Yes overwrites the other object.
        if (answer != HM_MSG_YES)
            return;
        // The other object is dropped before the rename, so both are not saved under one name.
        if (CHmPart* other = m_UserLibrary.SafeGetPart(k))
            other->m_bUsed = false;
    }
    part->m_sCaption = name;
    m_UserLibrary.SaveUserLibrary();
    g_pAppHelper->LibRebuildOnUserLibChange(false);
}

// Moves an object next to the one at index to, in front of it or behind it. The parts in between
// shift by one place, so indices held elsewhere may then mean other objects.
void CHmAppCore::LibReorderObjectToPos(int from, int to, bool after)
{
    auto& parts = m_UserLibrary.m_Parts;
    const int count = static_cast<int>(parts.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    int f = 0;
    if (to >= from)
    {
        // Taking the object out shifts the later ones down by one. Moving 1 in front of 4
        // therefore ends at 3: A B C D E becomes A C D B E.
        f = after ? to : to - 1;
        // The object already stands there, so nothing is moved or saved.
        if (f <= from)
            return;
        std::rotate(parts.begin() + from, parts.begin() + from + 1, parts.begin() + f + 1);
    }
    else
    {
        // Moving up, the target keeps its index: 3 behind 1 ends at 2, and A B C D E becomes A B D
        // C E.
        f = after ? to + 1 : to;
        if (f >= from)
            return;
        std::rotate(parts.begin() + f, parts.begin() + from, parts.begin() + from + 1);
    }
    m_UserLibrary.SaveUserLibrary();
    g_pAppHelper->LibRebuildOnUserLibChange(false);
}

// Stores a copy of a plan object on a page of the library and returns its index there, or -1 if
// the name is empty or the page does not exist.
int CHmAppCore::LibAddObjectToUserLibrary(const CHmPart& part, const CHmString& name, int page)
{
    if (name.IsEmpty() || page < 0 || page >= static_cast<int>(m_UserLibrary.m_Pages.size()))
        return -1;
    const double f = UnitCentimetres(m_pProject ? m_pProject->m_nUnit : 1);
    CHmPart copy = part;
    // The reverse of the division in LibConvertPartToProject: with a unit of 100, a width of 2.5
    // is stored as 250.
    copy.Scale(f, f, f, true);
    copy.m_sCaption = name;
    // The mask is set as a whole, because LibConvertPartToProject compares it for equality to
    // recognise the user's own objects.
    copy.m_nLibraryMask = kUserPageBit;
    copy.m_sLibrary.Clear();
    copy.m_nUserLibID = page;
    copy.m_dPosX = 0.0;
    copy.m_dPosY = 0.0;
    copy.m_bSelected = false;
    copy.m_bUsed = true;
    // The plan's position lock and layer belong to that plan: a copy placed
    // from the library comes in movable on the layer it is put on.
    copy.m_nLocked &= ~1;
    copy.m_nLayer = 0;
    int index = -1;
    *m_UserLibrary.GetNewObject(&index, true) = copy;
    m_UserLibrary.SaveUserLibrary();
    g_pAppHelper->LibRebuildOnUserLibChange(false);
    return index;
}

bool CHmAppCore::LibExportObject(int index, const CHmString& path)
{
    const CHmPart* source = m_UserLibrary.SafeGetPart(index);
    return source && LibExportPartToFile(*source, path);
}

// Wraps the object in a temporary project with a single 500 by 500 room and saves that. The sizes
// are taken over unscaled, so the source must be in the measure of unit 1, as library objects are.
bool CHmAppCore::LibExportPartToFile(const CHmPart& source, const CHmString& path)
{
    CHmProject project;
    project.m_nUnit = 1;
    project.m_bSubUnitMoves = true;
    project.m_dWidth = 500.0;
    project.m_dHeight = 500.0;
    CHmFloor* floor = project.GetFloor();
    floor->m_FloorAppear = CHmAppearance();
    floor->m_Walls.SetAsBasicRect(500.0, 500.0, floor->m_dWallThickness, floor->m_dWallZHeight);
    CHmPart* part = floor->GetNewObject(nullptr, true);
    *part = source;
    part->m_bUsed = true;
    part->m_nLayer = 0;
    // Centres the object in the room: a width of 120 puts its left edge at 190.
    part->m_dPosX = (500.0 - part->m_dWidth) / 2.0;
    part->m_dPosY = (500.0 - part->m_dHeight) / 2.0;
    // Failure is told by the return value alone.
    project.m_bReportErrors = false;
    return project.SaveToFile(path, true, nullptr);
}
