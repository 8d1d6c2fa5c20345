#include <sys/stat.h>
#include "objects/Parts.h"

#include <utility>

#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "graphics/PicBuf.h"
#include "objects/PartChangeLog.h"

namespace
{
// Nesting level of the copy in progress on this thread. A copy constructor
// cannot take a depth argument, so the vector copies of nested sub-objects
// count here; levels beyond the cap are not copied.
thread_local int t_nCopyDepth = 0;

void hm_release_picture(CHmPicBuf*& picture)
{
    if (picture)
    {
        picture->Release();
        picture = nullptr;
    }
}

void hm_copy_sub_parts(std::vector<CHmPart>& target, const std::vector<CHmPart>& source)
{
    target.clear();
    if (source.empty())
        return;
    if (t_nCopyDepth >= CHmPart::kMaxSubPartDepth)
    {
        HmTrace("Part: sub-objects nested deeper than %d levels were not copied\n", CHmPart::kMaxSubPartDepth);
        return;
    }
    ++t_nCopyDepth;
    target.reserve(source.size());
    for (const CHmPart& sub : source)
        target.push_back(sub);
    --t_nCopyDepth;
}

} // namespace

// The values that come from the settings rather than from the member
// defaults. The two appearances hold their defaults when this is called.
void CHmPart::ApplySettingDefaults(bool fresh)
{
    const CHmOptions* options = HM_GetOptions();
    m_clLineColor = static_cast<uint32_t>(options->nDefLineColor);
    m_clTextColor = static_cast<uint32_t>(options->nDefTextColor);
    m_nLineEnds = options->nDefMeasLineEnds;
    m_nFillStyle = options->nDefFillStyle;
    m_AppearFill.m_Material1.m_nColor = static_cast<uint32_t>(options->nDefFillColor);
    // "No front colour", but the default fill colour is remembered for when
    // the user switches the front colour on.
    m_AppearFront.m_Material1.m_nColor =
        (static_cast<uint32_t>(options->nDefFillColor) & 0x00FFFFFFu) | HM_COLOR_NONE_MASK;
    if (!fresh)
    {
        TakePropagationSnapshot();
        return;
    }
    m_clPropagatedLineColor = m_clLineColor;
    m_clPropagatedTextColor = m_clTextColor;
    m_nPropagatedEmissive = m_nEmissiveColor;
    m_clPropagatedSpecular = m_clMatSpecular;
    m_nPropagatedShininess = m_nMatShininess;
    m_PropagatedFill.m_Material1.m_nColor = m_AppearFill.m_Material1.m_nColor;
    m_nPropagatedLineStyle = m_nLineStyle;
    m_nPropagatedFillStyle = m_nFillStyle;
}

// An object built or overwritten in a floor's slot is a change of that
// slot: the plan's index learns of it from the change log.
CHmPart::CHmPart()
{
    // The members already hold their defaults: only the settings remain.
    ApplySettingDefaults();
    CHmPartChangeLog::NoteChanged(this);
}

CHmPart::CHmPart(RawTag)
{
    CHmPartChangeLog::NoteChanged(this);
}

CHmPart::CHmPart(const CHmPart& other) : IHmReadIniClient(), CHmPartFields()
{
    CopyFrom(other);
    CHmPartChangeLog::NoteChanged(this);
}

CHmPart::CHmPart(CHmPart&& other) noexcept : IHmReadIniClient(), CHmPartFields()
{
    MoveFrom(other);
    CHmPartChangeLog::NoteChanged(this);
}

CHmPart& CHmPart::operator=(const CHmPart& other)
{
    if (this != &other)
        CopyFrom(other);
    CHmPartChangeLog::NoteChanged(this);
    return *this;
}

CHmPart& CHmPart::operator=(CHmPart&& other) noexcept
{
    if (this != &other)
        MoveFrom(other);
    CHmPartChangeLog::NoteChanged(this);
    CHmPartChangeLog::NoteChanged(&other);
    return *this;
}

CHmPart::~CHmPart()
{
    ReleaseOwned();
}

void CHmPart::ReleaseOwned()
{
    delete m_pFont;
    m_pFont = nullptr;
    delete m_pPayload;
    m_pPayload = nullptr;
    hm_release_picture(m_pPicture);
    hm_release_picture(m_pOverlayPicture);
}

void CHmPart::CopyFrom(const CHmPart& other)
{
    // The plain copy takes the source's raw pointers too; put ours back and
    // then give this object its own font and payload.
    CHmFont* font = m_pFont;
    CHmPartPayload* payload = m_pPayload;
    CHmPicBuf* picture = m_pPicture;
    CHmPicBuf* overlay = m_pOverlayPicture;
    static_cast<CHmPartFields&>(*this) = static_cast<const CHmPartFields&>(other);
    m_pFont = font;
    m_pPayload = payload;
    m_pPicture = picture;
    m_pOverlayPicture = overlay;

    if (other.m_pFont)
    {
        if (m_pFont)
            *m_pFont = *other.m_pFont;
        else
            m_pFont = new CHmFont(*other.m_pFont);
    }
    else
    {
        delete m_pFont;
        m_pFont = nullptr;
    }

    delete m_pPayload;
    m_pPayload = other.m_pPayload ? other.m_pPayload->Duplicate() : nullptr;

    CopyPictures(other);
    hm_copy_sub_parts(m_SubParts, other.m_SubParts);
}

void CHmPart::MoveFrom(CHmPart& other)
{
    ReleaseOwned();
    static_cast<CHmPartFields&>(*this) = std::move(static_cast<CHmPartFields&>(other));
    m_SubParts = std::move(other.m_SubParts);
    other.m_SubParts.clear();
    // The plain move copied the pointers; the source gives them up.
    other.m_pFont = nullptr;
    other.m_pPayload = nullptr;
    other.m_pPicture = nullptr;
    other.m_pOverlayPicture = nullptr;
}

void CHmPart::Reset()
{
    CHmPartChangeLog::NoteChanged(this);
    ReleaseOwned();
    m_SubParts.clear();
    // Copied from one set of member defaults instead of building and moving a
    // whole object; the strings and vectors keep their storage. The owned
    // pointers are null there, and ours were just released.
    static const CHmPartFields defaults;
    static_cast<CHmPartFields&>(*this) = defaults;
    ApplySettingDefaults();
}

void CHmPart::TakePropagationSnapshot()
{
    m_clPropagatedLineColor = m_clLineColor;
    m_clPropagatedTextColor = m_clTextColor;
    m_nPropagatedEmissive = m_nEmissiveColor;
    m_clPropagatedSpecular = m_clMatSpecular;
    m_nPropagatedShininess = m_nMatShininess;
    m_PropagatedFill = m_AppearFill;
    m_nPropagatedLineStyle = m_nLineStyle;
    m_nPropagatedFillStyle = m_nFillStyle;
}

void CHmPart::CopyPictures(const CHmPart& from)
{
    if (&from == this)
        return;
    CHmPicBuf* picture = from.m_pPicture;
    CHmPicBuf* overlay = from.m_pOverlayPicture;
    // Take the new references first: the old and the new picture may be one.
    if (picture)
        picture->AddRef();
    if (overlay)
        overlay->AddRef();
    hm_release_picture(m_pPicture);
    hm_release_picture(m_pOverlayPicture);
    m_pPicture = picture;
    m_pOverlayPicture = overlay;
}

void CHmPart::SetPropertiesToSubParts()
{
    SetPropertiesToSubPartsAt(0);
}

void CHmPart::SetPropertiesToSubPartsAt(int depth)
{
    if (depth >= kMaxSubPartDepth)
        return;
    // A sub-object keeps a value that the user changed (it differs from what
    // was handed down last time); one still showing the old value or no value
    // at all follows the owner.
    auto follows = [](auto value, auto snapshot) {
        return value == snapshot || static_cast<uint32_t>(value) == HM_COLOR_UNSET;
    };
    for (CHmPart& sub : m_SubParts)
    {
        if (follows(sub.m_clLineColor, m_clPropagatedLineColor))
            sub.m_clLineColor = m_clLineColor;
        if (sub.GetFillColor() == HM_COLOR_UNSET)
            sub.SetFillColor(GetFillColor());
        if (sub.m_AppearFill == m_PropagatedFill)
            sub.m_AppearFill = m_AppearFill;
        if (follows(sub.m_clTextColor, m_clPropagatedTextColor))
            sub.m_clTextColor = m_clTextColor;
        if (follows(sub.m_nLineStyle, m_nPropagatedLineStyle))
            sub.m_nLineStyle = m_nLineStyle;
        if (follows(sub.m_nFillStyle, m_nPropagatedFillStyle))
            sub.m_nFillStyle = m_nFillStyle;
        if (follows(sub.m_nEmissiveColor, m_nPropagatedEmissive))
            sub.m_nEmissiveColor = m_nEmissiveColor;
        if (follows(sub.m_clMatSpecular, m_clPropagatedSpecular))
            sub.m_clMatSpecular = m_clMatSpecular;
        if (follows(sub.m_nMatShininess, m_nPropagatedShininess))
            sub.m_nMatShininess = m_nMatShininess;
        if (sub.m_nType == HM_PT_COMPLEX)
            sub.SetPropertiesToSubPartsAt(depth + 1);
    }
    TakePropagationSnapshot();
}

void CHmPart::CopySubPartsWithProperties(const CHmPart& from)
{
    if (&from == this)
        return;
    hm_copy_sub_parts(m_SubParts, from.m_SubParts);
    if (from.m_nType != HM_PT_COMPLEX)
        return;

    m_clPropagatedLineColor = from.m_clPropagatedLineColor;
    m_clPropagatedTextColor = from.m_clPropagatedTextColor;
    m_nPropagatedEmissive = from.m_nPropagatedEmissive;
    m_clPropagatedSpecular = from.m_clPropagatedSpecular;
    m_nPropagatedShininess = from.m_nPropagatedShininess;
    m_PropagatedFill = from.m_PropagatedFill;
    m_nPropagatedLineStyle = from.m_nPropagatedLineStyle;
    m_nPropagatedFillStyle = from.m_nPropagatedFillStyle;
    SetPropertiesToSubParts();

    if (from.KeepAspect())
    {
        if (from.m_dWidth != 0.0)
            m_dHeight = DblRound2x(m_dWidth * from.m_dHeight / from.m_dWidth);
    }
    else
    {
        const double width = m_dWidth;
        const double length = m_dHeight;
        m_dWidth = from.m_dWidth;
        m_dHeight = from.m_dHeight;
        ResizePart(width, length);
    }
}

int CHmPart::GetSubPartDepth() const
{
    // Breadth-first, so that even a tree deeper than the cap is measured
    // without recursion.
    std::vector<const CHmPart*> level{this};
    int depth = 0;
    while (depth <= kMaxSubPartDepth)
    {
        std::vector<const CHmPart*> next;
        for (const CHmPart* part : level)
            for (const CHmPart& sub : part->m_SubParts)
                next.push_back(&sub);
        if (next.empty())
            break;
        ++depth;
        level = std::move(next);
    }
    return depth;
}

bool CHmPart::TrimSubPartDepth(int maxDepth)
{
    if (maxDepth < 0)
        maxDepth = 0;
    std::vector<CHmPart*> level{this};
    bool trimmed = false;
    for (int depth = 0; !level.empty(); ++depth)
    {
        std::vector<CHmPart*> next;
        for (CHmPart* part : level)
        {
            if (depth == maxDepth)
            {
                if (!part->m_SubParts.empty())
                {
                    trimmed = true;
                    // Detach level by level, so that destroying the cut-off
                    // branch does not recurse through all of it at once.
                    std::vector<CHmPart> cut = std::move(part->m_SubParts);
                    part->m_SubParts.clear();
                    while (!cut.empty())
                    {
                        std::vector<CHmPart> deeper;
                        for (CHmPart& c : cut)
                            for (CHmPart& d : c.m_SubParts)
                                deeper.push_back(std::move(d));
                        cut = std::move(deeper);
                    }
                }
            }
            else
            {
                for (CHmPart& sub : part->m_SubParts)
                    next.push_back(&sub);
            }
        }
        level = std::move(next);
    }
    return trimmed;
}

bool CHmPart::IsFileLinkSafeToOpen(const CHmString& link)
{
    if (link.IsEmpty())
        return false;
    const char* text = link.c_str();
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F)
            return false;

    const CHmString lower = link.LowerCase();
    for (const char* scheme : {"http://", "https://"})
    {
        if (lower.StartsWith(CHmString(scheme)))
        {
            // An address needs a host after the scheme.
            const CHmString rest = link.Mid(static_cast<int>(std::char_traits<char>::length(scheme)));
            return !rest.IsEmpty() && rest[0] != '/' && rest.Find(' ') < 0;
        }
    }
    // Anything else with a scheme ("file:", "javascript:", "smb://", ...) is refused.
    if (link.Find("://") >= 0)
        return false;
    if (!CHmUtils::IsAbsolutePath(link))
        return false;
    IHmAppHelperCallback* host = HM_GetAppHelper();
    if (!host || !host->FileExists(link) || host->FolderExists(link))
        return false;
    // A file the system could run: the desktop may start it instead of
    // showing it, so a link never opens one.
    struct stat info{};
    const CHmStringA path = host->GetFileSystemRepresentation(link);
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) == 0;
}

bool CHmPart::FollowFileLink(const CHmString& link)
{
    if (link.IsEmpty())
        return false;
    if (!IsFileLinkSafeToOpen(link))
    {
        HmTrace("Part: file link refused (not an existing local file or http/https address)\n");
        return false;
    }
    IHmAppHelperCallback* host = HM_GetAppHelper();
    if (!host)
        return false;
    host->SystemExecute(link);
    return true;
}

bool CHmPart::FollowFileLink() const
{
    return FollowFileLink(m_sFileLink);
}
