/*
 * Keeps parts in one array, with the standard objects below m_nFirstUserIndex and the user's own
 * from there on, next to an array of pages. A part refers to its page by index into m_Pages, so
 * the methods that remove, move, merge or extract pages also rewrite m_nUserLibID. Deleting a
 * page's objects clears m_bUsed and leaves the slots in place for GetNewObject to hand out again.
 * In the core's library the standard objects have to be in before the first ReloadUserLibrary,
 * which fixes the boundary; SaveUserLibrary then writes from that boundary on.
 */
#include "libraries/UserLibrary.h"

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "libraries/LibraryPart.h"

#include <algorithm>
#include <set>

CHmUserLibrary::CHmUserLibrary()
{
    Reset();
}

CHmUserLibrary::~CHmUserLibrary() = default;

// Clearing m_bUserPartPlaced together with the index makes the next ReloadUserLibrary set the
// boundary anew. m_sUserFolder and m_TempFolders keep their values, so the user's file can still
// be located and extracted folders can still be deleted.
void CHmUserLibrary::Reset()
{
    m_sName.Clear();
    m_Parts.clear();
    m_nUsedCount = 0;
    m_nFirstUserIndex = 0;
    m_bUserPartPlaced = false;
    m_Pages.clear();
    m_nVersion = 100;
    m_bAddDimensions = true;
    m_bHide3DThumbs = false;
    m_sWrlFile.Clear();
    m_bCompressed = false;
}

void CHmUserLibrary::CheckNonEmptyUserLibrary()
{
    if (!m_Pages.empty())
        return;
    m_Pages.emplace_back(CHmLibraryPage::kUserPageId);
    m_Pages.back().GenerateUniqueName();
}

void CHmUserLibrary::RemoveTempFiles()
{
    for (const CHmString& folder : m_TempFolders)
        CHmUtils::DeleteFolderWithFiles(folder, false, false);
    m_TempFolders.clear();
}

// ---- Objects -------------------------------------------------------------------

CHmPart* CHmUserLibrary::SafeGetPart(int index)
{
    // The pointer leads into m_Parts and is good only until the array grows or shrinks. A free
    // slot is returned like a used one, so callers that care must test m_bUsed.
    if (index < 0 || index >= static_cast<int>(m_Parts.size()))
        return nullptr;
    return &m_Parts[static_cast<size_t>(index)];
}

// Passing the last hit plus one continues the search, which lets a caller walk through objects
// that share a caption. A negative start counts as 0.
int CHmUserLibrary::GetObject(const CHmString& name, int startIndex) const
{
    for (int i = std::max(startIndex, 0); i < m_nUsedCount; ++i)
    {
        const CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (part.m_bUsed && part.m_sCaption == name)
            return i;
    }
    return -1;
}

CHmPart* CHmUserLibrary::GetNewObject(int* index, bool append)
{
    if (!append)
    {
        for (int i = 0; i < m_nUsedCount; ++i)
        {
            CHmPart& part = m_Parts[static_cast<size_t>(i)];
            if (!part.m_bUsed)
            {
                // The slot still holds the values of the deleted object, which would otherwise
                // show through wherever the caller sets nothing.
                part.Reset();
                if (index)
                    *index = i;
                return &part;
            }
        }
    }
    // Growing the array may move it, so pointers and references to parts obtained earlier must not
    // be used after this call.
    m_Parts.emplace_back();
    m_nUsedCount = static_cast<int>(m_Parts.size());
    if (index)
        *index = m_nUsedCount - 1;
    return &m_Parts.back();
}

CHmPart* CHmUserLibrary::FindPartWithLibObjID(int libObjId, bool onlyOnPages)
{
    for (int i = 0; i < m_nUsedCount; ++i)
    {
        CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (part.m_nLibObjID == libObjId && (!onlyOnPages || part.m_nLibraryMask != 0))
            return &part;
    }
    return nullptr;
}

int CHmUserLibrary::GetNumberOfObjectsInUserPage(int page) const
{
    int count = 0;
    for (int i = m_nFirstUserIndex; i < m_nUsedCount; ++i)
    {
        const CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (part.m_bUsed && part.m_nUserLibID == page)
            ++count;
    }
    return count;
}

// Compares file titles but returns the texture string as the part stores it, the fill before the
// front. The result is empty when no used part matches.
CHmString CHmUserLibrary::FindTextureFileTitleInLibrary(const CHmString& fileName) const
{
    for (const CHmPart& part : m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        const CHmString& fill = part.m_AppearFill.m_Material1.m_sTexture;
        if (fill.ExtractFileTitle() == fileName)
            return fill;
        const CHmString& front = part.m_AppearFront.m_Material1.m_sTexture;
        if (front.ExtractFileTitle() == fileName)
            return front;
    }
    return CHmString();
}

// The index becomes the new object count: with 320 objects and index 300, the last 20 go. A
// negative index empties the array.
void CHmUserLibrary::RemoveLastObjects(int index)
{
    while (m_nUsedCount > std::max(index, 0) && !m_Parts.empty())
    {
        m_Parts.pop_back();
        m_nUsedCount = static_cast<int>(m_Parts.size());
    }
}

// ---- Pages ---------------------------------------------------------------------

void CHmUserLibrary::RemoveUserLibPage(int page, bool deleteObjects)
{
    if (page == -1)
        page = 0;
    const int pageCount = static_cast<int>(m_Pages.size());
    if (page < 0 || page >= pageCount)
        return;
    // Index the orphaned objects get, as counted after the erase. With three pages, removing page
    // 2 gives min(2, 1) = 1, the page before it; removing page 0 gives 0, the former page 1. For
    // the only page the result is 0, which is the fresh page CheckNonEmptyUserLibrary adds.
    const int takeOver = std::max(std::min(page, pageCount - 2), 0);
    for (int i = m_nFirstUserIndex; i < m_nUsedCount; ++i)
    {
        CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (!part.m_bUsed)
            continue;
        if (part.m_nUserLibID == page)
        {
            // The slot is kept rather than erased, so the indexes of the other objects stay the
            // same.
            if (deleteObjects)
                part.m_bUsed = false;
            part.m_nUserLibID = takeOver;
        }
        else if (part.m_nUserLibID > page)
            --part.m_nUserLibID;
    }
    // The objects above already carry their new page numbers, so between that loop and this erase
    // the two arrays disagree; nothing that looks up pages may run in between.
    m_Pages.erase(m_Pages.begin() + page);
    CheckNonEmptyUserLibrary();
}

// Moving towards the front puts the block's first page on target; moving towards the back puts its
// last page there. With five pages, first 0, count 2 and target 3, pages 0 and 1 land on 2 and 3,
// pages 2 and 3 slide down to 0 and 1, and page 4 stays.
void CHmUserLibrary::ReorderUserLibPages(int first, int target, int count)
{
    const int pageCount = static_cast<int>(m_Pages.size());
    if (count < 1 || first < 0 || first + count > pageCount || target < 0 || target >= pageCount)
        return;
    // Where the page now at `index` ends up.
    auto moved = [&](int index) {
        if (index >= first && index < first + count)
            return first >= target ? target + (index - first) : target - count + 1 + (index - first);
        if (first >= target && index >= target && index < first)
            return index + count;
        if (first < target && index >= first + count && index <= target)
            return index - count;
        return index;
    };
    // Filled from the untouched m_Pages, because moving pages in place would overwrite some that
    // have not been copied yet.
    std::vector<CHmLibraryPage> pages(m_Pages.size());
    for (int i = 0; i < pageCount; ++i)
        pages[static_cast<size_t>(moved(i))] = m_Pages[static_cast<size_t>(i)];
    m_Pages = std::move(pages);
    for (int i = m_nFirstUserIndex; i < m_nUsedCount; ++i)
    {
        CHmPart& part = m_Parts[static_cast<size_t>(i)];
        // Objects whose page index is out of range keep it, as there is no page whose move they
        // could follow.
        if (part.m_nUserLibID >= 0 && part.m_nUserLibID < pageCount)
            part.m_nUserLibID = moved(part.m_nUserLibID);
    }
}

// ---- Content -------------------------------------------------------------------

namespace {

// Repeated passes over neighbouring pairs until none swaps: equal keys keep
// their order.
template <class Swap>
void BubbleSort(std::vector<CHmPart>& parts, int from, int to, Swap&& leftGoesAfter)
{
    // The test has to be strict: if it answered true for equal keys, the pair would swap back and
    // forth and the loop would never end. Whole parts are exchanged, so indexes and pointers held
    // by callers may mean another object afterwards.
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (int i = from; i + 1 < to; ++i)
        {
            CHmPart& left = parts[static_cast<size_t>(i)];
            CHmPart& right = parts[static_cast<size_t>(i + 1)];
            if (leftGoesAfter(left, right))
            {
                std::swap(left, right);
                swapped = true;
            }
        }
    }
}

} // namespace

void CHmUserLibrary::SortObjects(ESortType type, int page)
{
    // Groups the user's objects by page first. The second sort swaps only neighbours that are both
    // on the wanted page, so objects of that page separated by others would never be compared.
    BubbleSort(m_Parts, m_nFirstUserIndex, m_nUsedCount,
               [](const CHmPart& l, const CHmPart& r) { return l.m_nUserLibID > r.m_nUserLibID; });
    BubbleSort(m_Parts, m_nFirstUserIndex, m_nUsedCount, [&](const CHmPart& l, const CHmPart& r) {
        if (l.m_nUserLibID != page || r.m_nUserLibID != page)
            return false;
        switch (type)
        {
        case eSortByCustomID:
            return l.m_sCustomID.Compare(r.m_sCustomID) > 0;
        case eSortByCaption:
            return l.m_sCaption.Compare(r.m_sCaption) > 0;
        case eSortByType:
        default:
            // Library objects share one type, so their m_nLibObjID decides: ids 7 and 3 change
            // places. Other objects of equal type keep their order.
            return l.m_nType > r.m_nType || (l.m_nType == HM_PT_LIBRARYOBJECT && r.m_nType == HM_PT_LIBRARYOBJECT &&
                                             l.m_nLibObjID > r.m_nLibObjID);
        }
    });
}

void CHmUserLibrary::MergeWithOtherUserLib(CHmUserLibrary& other)
{
    if (other.m_Pages.empty())
        return;
    const size_t ownPages = m_Pages.size();
    // Translates page indexes of the other library into indexes of this one, and is complete
    // before the objects are copied.
    std::vector<int> target(other.m_Pages.size());
    for (size_t p = 0; p < other.m_Pages.size(); ++p)
    {
        const CHmString key = other.m_Pages[p].GetUniqueName();
        int found = -1;
        // Only pages that were here before the merge are searched, so two incoming pages with the
        // same new name are both added.
        for (size_t q = 0; q < ownPages && found < 0; ++q)
            if (m_Pages[q].GetUniqueName() == key)
                found = static_cast<int>(q);
        if (found < 0)
        {
            m_Pages.push_back(other.m_Pages[p]);
            found = static_cast<int>(m_Pages.size()) - 1;
        }
        target[p] = found;
    }
    // Parts appended during the merge lie beyond this index and are not candidates for
    // replacement.
    const int ownEnd = m_nUsedCount;
    // Own slots already overwritten, each of which may be taken once. If the other library has two
    // objects called "Chair" on a page and this one has a single "Chair" there, the first replaces
    // it and the second gets a slot of its own.
    std::set<int> replaced;
    for (int i = other.m_nFirstUserIndex; i < other.m_nUsedCount; ++i)
    {
        CHmPart& source = other.m_Parts[static_cast<size_t>(i)];
        if (!source.m_bUsed)
            continue;
        // Writes into the other library, which is why it is not passed as const: an object with an
        // invalid page moves to its first page. That page exists, since an empty page list
        // returned at the top.
        if (source.m_nUserLibID < 0 || source.m_nUserLibID >= static_cast<int>(target.size()))
            source.m_nUserLibID = 0;
        const int page = target[static_cast<size_t>(source.m_nUserLibID)];
        int slot = -1;
        for (int j = m_nFirstUserIndex; j < ownEnd && slot < 0; ++j)
        {
            const CHmPart& own = m_Parts[static_cast<size_t>(j)];
            if (own.m_bUsed && !replaced.count(j) && own.m_nUserLibID == page && own.m_sCaption == source.m_sCaption)
                slot = j;
        }
        CHmPart* copy = nullptr;
        if (slot >= 0)
        {
            replaced.insert(slot);
            copy = &m_Parts[static_cast<size_t>(slot)];
        }
        else
            copy = GetNewObject(nullptr, false);
        *copy = source;
        // The assignment above also copied the other library's page index, so the translated one
        // must be set after it.
        copy->m_nUserLibID = page;
    }
}

CHmUserLibrary CHmUserLibrary::ExtractPages(const std::vector<SPageExport>& pages, bool addDimensions,
                                            bool hide3DThumbs) const
{
    CHmUserLibrary result;
    // Maps old page indexes to new ones, with -1 for pages not chosen. Choosing pages 4 and 1 in
    // that order gives target[4] = 0 and target[1] = 1. An entry that is already set makes a
    // repeated choice drop out.
    std::vector<int> target(m_Pages.size(), -1);
    for (const SPageExport& chosen : pages)
    {
        if (chosen.page < 0 || chosen.page >= static_cast<int>(m_Pages.size()) ||
            target[static_cast<size_t>(chosen.page)] >= 0)
            continue;
        CHmLibraryPage page = m_Pages[static_cast<size_t>(chosen.page)];
        page.m_sUniqueName = chosen.uniqueName;
        page.m_sParentPage = chosen.parentName;
        page.m_bAddDimensions = addDimensions;
        page.m_bHide3DThumbs = hide3DThumbs;
        target[static_cast<size_t>(chosen.page)] = static_cast<int>(result.m_Pages.size());
        result.m_Pages.push_back(page);
    }
    const int end = std::min<int>(m_nUsedCount, static_cast<int>(m_Parts.size()));
    for (int i = std::max(m_nFirstUserIndex, 0); i < end; ++i)
    {
        const CHmPart& part = m_Parts[static_cast<size_t>(i)];
        if (!part.m_bUsed || part.m_nUserLibID < 0 || part.m_nUserLibID >= static_cast<int>(target.size()) ||
            target[static_cast<size_t>(part.m_nUserLibID)] < 0)
            continue;
        result.m_Parts.push_back(part);
        result.m_Parts.back().m_nUserLibID = target[static_cast<size_t>(part.m_nUserLibID)];
    }
    result.m_nUsedCount = static_cast<int>(result.m_Parts.size());
    return result;
}

bool CHmUserLibrary::LoadFromProjectFile(const CHmString& path, int page)
{
    CHmProject project;
    // The reason for a failed load is passed on through Fail below.
    project.m_bReportErrors = false;
    if (!project.LoadFromFile(path, nullptr, nullptr, false, 0))
    {
        Fail(project.GetLastError());
        return false;
    }
    CHmFloor* floor = project.GetFloor();
    if (!floor)
        return false;
    const CHmString fileName = path.ExtractFileTitle();
    // Cuts four characters, a dot and a three-letter extension, so "Table.abc" becomes "Table".
    // The max keeps the length from going negative for shorter names.
    const CHmString title = fileName.Left(std::max(fileName.Length() - 4, 0));
    int unit = project.m_nUnit;
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = CHmUnits::eCentimeter;
    const double scale = CHmUnits::dUnitCal[unit];
    const size_t count = floor->m_Parts.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Appending keeps the objects in the order of the file instead of scattering them over
        // free slots.
        CHmPart* part = GetNewObject(nullptr, true);
        *part = floor->m_Parts[i];
        // A single unnamed object takes the file's title. Among several, the number is the
        // position in the file, counted from 0 and including named objects, so captions may skip
        // numbers.
        if (part->m_sCaption.IsEmpty())
            part->m_sCaption = count == 1 ? title : title + " " + CHmString(static_cast<int>(i));
        // The library holds centimetres, so the elevation and the sizes are converted. The plan
        // position needs no scaling because it is set to zero below.
        if (unit != CHmUnits::eCentimeter)
        {
            part->m_dPosZ *= scale;
            part->m_dWidth *= scale;
            part->m_dHeight *= scale;
            part->m_dZHeight *= scale;
            part->m_dThickness *= scale;
        }
        // With -1 the objects keep the page index they had in the project.
        if (page != -1)
            part->m_nUserLibID = page;
        part->m_dPosX = 0.0;
        part->m_dPosY = 0.0;
        if (!part->HasCap(HM_CAP_DOOR_STATE))
            part->m_dRotation = 0.0;
    }
    return true;
}

void CHmUserLibrary::SetNewLibraryPropsToLegacyPart(int fileVersion, CHmPart* part)
{
    if (part)
        HmApplyLibAppearanceToLegacyPart(fileVersion, *part);
}

// ---- The user's own library ----------------------------------------------------

CHmString CHmUserLibrary::GetUserLibraryFile() const
{
    return m_sUserFolder + kUserLibraryFileName;
}

bool CHmUserLibrary::SaveUserLibrary()
{
    // Only the core's library has a user part; a private library never
    // writes over the user's file.
    if (!m_bUserPartPlaced)
        return true;
    const CHmString path = GetUserLibraryFile();
    // Starting at the first user index keeps the standard objects out of the user's file.
    if (SaveToFile(path, m_nFirstUserIndex, false))
        return true;
    HmTrace("The user library could not be written: %s\n", path.c_str());
    const CHmLocalize* loc = HM_GetLoc();
    g_pAppHelper->MsgBox(loc->LocalizeMessage(267, "The user library could not be saved:") + "\n" + path + "\n\n" +
                             loc->LocalizeMessage(268, "The change is kept while the program runs and is saved with "
                                                       "the next change of the library; make room on the disk or "
                                                       "allow writing into the folder."),
                         "Vellomar", HM_MB_ICONERROR | HM_MB_OK, nullptr, HmMsgButton_None, HmMsgButton_None);
    return false;
}

// The first call takes the current end as the boundary, say 300 after 300 standard objects. Later
// calls cut the array back to 300 before reading the file again, so the user's objects do not pile
// up.
void CHmUserLibrary::ReloadUserLibrary()
{
    if (m_bUserPartPlaced)
        RemoveLastObjects(m_nFirstUserIndex);
    else
    {
        m_nFirstUserIndex = m_nUsedCount;
        m_bUserPartPlaced = true;
    }
    m_Pages.clear();
    // Without kLoadKeepContent the load would reset the library and lose the standard objects. Its
    // result is not needed here, as the next call provides a page in either case.
    LoadFromFile(GetUserLibraryFile(), kLoadKeepContent, -1);
    CheckNonEmptyUserLibrary();
}

int CHmUserLibrary::ReplaceDefaultLooks(const SDefaultLooks& before, const SDefaultLooks& after)
{
    // Until the user part is placed the first user index is 0, so the loop changes nothing.
    const int end = std::min<int>(std::max(m_nFirstUserIndex, 0), static_cast<int>(m_Parts.size()));
    int changed = 0;
    for (int i = 0; i < end; ++i)
    {
        CHmPart& part = m_Parts[static_cast<size_t>(i)];
        bool touched = false;
        auto swap = [&touched](auto& value, auto oldValue, auto newValue) {
            // The second condition keeps an unchanged default from marking the part as touched,
            // which would inflate the returned count.
            if (value == oldValue && oldValue != newValue)
            {
                value = newValue;
                touched = true;
            }
        };
        swap(part.m_clLineColor, before.lineColor, after.lineColor);
        // The fill colour is reached through a getter and a setter, so the swap works on a local
        // copy that is then written back.
        uint32_t fill = part.GetFillColor();
        swap(fill, before.fillColor, after.fillColor);
        part.SetFillColor(fill);
        swap(part.m_nFillStyle, before.fillStyle, after.fillStyle);
        swap(part.m_clTextColor, before.textColor, after.textColor);
        if (part.m_nType == 10)
            swap(part.m_nLineEnds, before.measLineEnds, after.measLineEnds);
        if (touched)
            ++changed;
    }
    return changed;
}
