// The plan: the current floor drawn into any drawing context (the plan view,
// picture exports, printed pages, thumbnails), its grid and grid labels, and
// the dirty rectangles of objects.

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "objects/Parts.h"
#include "document/PartGrid.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/Options.h"
#include "graphics/ExtentDC.h"
#include "graphics/GdiMinus.h"
#include "graphics/PicResizeCache.h"
#include "objects/PartPenReach.h"
#include "walls/FloorPlan.h"

namespace {

// A grid far finer than a pixel would otherwise walk millions of cells that
// all overlap; no screen holds more labels than this.
constexpr int kMaxGridLabels = 20000;

int Trunc(double v)
{
    return HmTruncToDevice(v);
}

// Walls and openings take their device points by rounding; the editors and
// the elevation frame rely on it.
HmPOINT DevicePoint(double x, double y)
{
    return HmPOINT{HmRoundToDevice(x), HmRoundToDevice(y)};
}

// 20 below each channel that is above 19: the edge of a floor opening stands
// out against the walls' fill.
unsigned DarkerBy20(unsigned colour)
{
    unsigned out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        unsigned c = (colour >> shift) & 0xFF;
        if (c > 19)
            c -= 20;
        out |= c << shift;
    }
    return out;
}

// While the plan is drawn in bands, a part that reaches into several bands
// is drawn by several threads, and drawing changes it (its cached corners,
// the cells of a table, the members of a group for the moment they are
// drawn, a library piece's own pictures): each part is drawn by one band at
// a time. What the parts' drawing shares is either made before the bands
// start (the window and door catalogues, the walls' corners), read only
// (the floor's walls and colours, the library's recipes), or locked where it
// is written (the fills' tiles and the pictures drawn). Only drawing that
// reaches state no band may share (pictures scaled in place, the host's
// clock and user, a logo's caption swapped for a moment) is done by one band
// at a time altogether.
// How a part's drawing in one band may meet its drawing in another.
enum class EHmBandAccess
{
    // Reads the part only (with its corners warm): no lock.
    Reads,
    // Changes the part (a table's cells, a group's members, a triangle's
    // first outline, a library piece's payload): one band at a time.
    ChangesItself,
    // Reaches state shared beyond the part: one band of all at a time.
    Shared,
};

EHmBandAccess KindAccess(const CHmPart& part, int depth)
{
    // Pictures are scaled into caches of their own as they are drawn, and
    // one picture may stand in several parts.
    if (part.m_pPicture || part.m_pOverlayPicture || !part.m_sOverlayTexture.IsEmpty())
        return EHmBandAccess::Shared;
    switch (part.m_nType)
    {
    case HM_PT_RECTANGLE:
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
    case HM_PT_HEXAGON:
    case HM_PT_OCTAGON:
    case HM_PT_ARROW:
    case HM_PT_LINE:
    case HM_PT_MEASLINE:
    case HM_PT_LABEL:
    case HM_PT_ENTRTRIANGLE:
    // Their textured fill takes the shared state's lock itself.
    case HM_PT_POLYGON:
    case HM_PT_POLYLINE:
        return EHmBandAccess::Reads;
    case HM_PT_TRIANGLE:
    // They read the floor's walls and colours and the catalogues of window
    // and door designs, made once before any band.
    case HM_PT_DOOR:
    case HM_PT_WINDOW:
    case HM_PT_ANGLE:
    case HM_PT_COMPASS:
    // Its payload and its symbol read the part and the floor; a wardrobe's
    // textured fronts take the shared state's lock themselves.
    case HM_PT_LIBRARYOBJECT:
        return EHmBandAccess::ChangesItself;
    case HM_PT_TABLE:
        if (depth > 0)
            return EHmBandAccess::Shared;
        [[fallthrough]];
    case HM_PT_COMPLEX:
        for (const CHmPart& member : part.m_SubParts)
            if (KindAccess(member, depth + 1) == EHmBandAccess::Shared)
                return EHmBandAccess::Shared;
        return EHmBandAccess::ChangesItself;
    default:
        return EHmBandAccess::Shared;
    }
}

// The kind is asked first: a logo's drawing swaps its caption for a moment.
EHmBandAccess BandAccess(const CHmPart& part)
{
    const EHmBandAccess kind = KindAccess(part, 0);
    if (kind == EHmBandAccess::Shared)
        return kind;
    // Markers are pictures; the clock and the user name come from the host.
    if (!part.m_sFileLink.IsEmpty() || !part.m_sSoundClip.IsEmpty())
        return EHmBandAccess::Shared;
    const CHmString& c = part.m_sCaption;
    if (c.Find('%') >= 0 && (c.Find("%DATE%") >= 0 || c.Find("%TIME%") >= 0 || c.Find("%USER%") >= 0))
        return EHmBandAccess::Shared;
    return kind;
}

// A part near several bands is measured by the first of them that needs it
// and its drawn rectangle kept for the others, by its index in the floor,
// for one banded redraw.
// Each part has locks of its own for the redraw, so that bands wait only for
// one another's work on the very same part.
// Where the redraw visits only the parts its index found near the update
// (`near`, ascending), there is one place for each of those, not one for
// every part of the floor.
struct SHmBandMeasures
{
    SHmBandMeasures(size_t parts, const std::vector<int>* near)
        : slots(near), rects(near ? near->size() : parts), known(rects.size(), 0),
          drawLocks(std::make_unique<std::mutex[]>(rects.size())),
          measureLocks(std::make_unique<std::mutex[]>(rects.size())),
          access(std::make_unique<std::atomic<unsigned char>[]>(rects.size()))
    {
    }
    // The place of the part at `index` in the floor; -1 for none.
    int Place(int index) const
    {
        if (index < 0)
            return -1;
        if (!slots)
            return static_cast<size_t>(index) < rects.size() ? index : -1;
        const auto at = std::lower_bound(slots->begin(), slots->end(), index);
        return at != slots->end() && *at == index ? static_cast<int>(at - slots->begin()) : -1;
    }
    const std::vector<int>* slots;
    std::vector<HmRECT> rects;
    std::vector<unsigned char> known;
    std::unique_ptr<std::mutex[]> drawLocks;
    std::unique_ptr<std::mutex[]> measureLocks;
    // Each part's access, one more than its value, once a band asked it (0
    // until then): every band near a part asks it again, and a group's
    // members and a caption are walked for it. Bands that ask at once find
    // the same answer.
    std::unique_ptr<std::atomic<unsigned char>[]> access;
};
// The measures of the banded redraw this thread draws a band of.
thread_local SHmBandMeasures* t_pBandMeasures = nullptr;

// A part of a floor in a band is looked at unlocked (its corners are warm
// before the bands start, and only read) and locked once it is to be
// measured or drawn, as its access asks. A logo or code picture swaps its
// caption while it draws, so it is locked before it is looked at. Outside a
// band nothing is locked.
class CHmBandPartLock
{
public:
    // index: the part's place in its floor; neighbours take different locks.
    // known: its place in the redraw's measures and its access, when the
    // band was given them.
    CHmBandPartLock(const CHmPart& part, int index, int knownPlace = -2,
                    EHmBandAccess knownAccess = EHmBandAccess::Reads)
    {
        if (!HM_IsDrawingBand())
            return;
        m_bBand = true;
        SHmBandMeasures* kept = t_pBandMeasures;
        const bool known = kept && knownPlace >= 0;
        const int place = known ? knownPlace : kept ? kept->Place(index) : -1;
        m_Access = known ? knownAccess : KnownBandAccess(part, place, kept);
        // A part the redraw did not count (none in a band) takes the shared
        // lock instead.
        if (place < 0)
        {
            if (m_Access == EHmBandAccess::ChangesItself)
                m_Access = EHmBandAccess::Shared;
        }
        else
            m_pOwn = &kept->drawLocks[static_cast<size_t>(place)];
        if (part.m_nType == HM_PT_LOGO || part.m_nType == HM_PT_QRCODE)
            Hold();
    }
    void Hold()
    {
        if (!m_bBand)
            return;
        if (m_Access == EHmBandAccess::ChangesItself && !m_Own.owns_lock())
            m_Own = std::unique_lock<std::mutex>(*m_pOwn);
        if (m_Access == EHmBandAccess::Shared && !m_Shared.owns_lock())
            m_Shared = HM_LockSharedDrawState();
    }

private:
    // place: the part's place in the redraw's measures (-1 for none).
    static EHmBandAccess KnownBandAccess(const CHmPart& part, int place, SHmBandMeasures* kept)
    {
        if (!kept || place < 0)
            return BandAccess(part);
        std::atomic<unsigned char>& known = kept->access[static_cast<size_t>(place)];
        const unsigned char held = known.load(std::memory_order_relaxed);
        if (held != 0)
            return static_cast<EHmBandAccess>(held - 1);
        const EHmBandAccess access = BandAccess(part);
        known.store(static_cast<unsigned char>(static_cast<int>(access) + 1), std::memory_order_relaxed);
        return access;
    }

    EHmBandAccess m_Access = EHmBandAccess::Reads;
    bool m_bBand = false;
    std::mutex* m_pOwn = nullptr;
    std::unique_lock<std::mutex> m_Own;
    std::unique_lock<std::recursive_mutex> m_Shared;
};

// A measured extent holds every pixel of a part (pens, smoothing and text
// included); a band within the update tests it grown by this much.
constexpr int kBandMeasureBleed = 1;

// The update of a banded redraw, on the thread of a band that lies within
// it (which then draws only what reaches into the band).
thread_local const HmRECT* t_pBandWholeUpdate = nullptr;
// The parts, in the floor's order, of what the index found near that update
// that may reach into such a band's rows: all the band need look at.
thread_local const std::vector<int>* t_pBandCandidates = nullptr;
// Their places in the redraw's measures, one for each of those parts, and
// what the redraw worked out of each part, by place (both or neither).
thread_local const std::vector<int>* t_pBandPlaces = nullptr;
struct SHmBandPartFacts;
thread_local const SHmBandPartFacts* t_pBandFacts = nullptr;

// Whether this band's thread holds the measure lock of the part it measures
// now: only then may it read and keep the part's measured extent, which
// outlives the redraw.
thread_local bool t_bBandMeasureHeld = false;

// The part is measured under its measure lock, so that the bands that need
// it wait for the first one's measure instead of measuring it again.
// `known`: the part's place in the redraw's measures when the band was
// given it, -2 to look it up by the part's index.
template <class Measure> HmRECT MeasureOnce(int index, Measure measure, int known = -2)
{
    SHmBandMeasures* kept = HM_IsDrawingBand() ? t_pBandMeasures : nullptr;
    const int place = !kept ? -1 : known >= -1 ? known : kept->Place(index);
    if (place < 0)
        return measure();
    const size_t i = static_cast<size_t>(place);
    const std::lock_guard<std::mutex> held(kept->measureLocks[i]);
    if (!kept->known[i])
    {
        struct SHeld
        {
            SHeld() { t_bBandMeasureHeld = true; }
            ~SHeld() { t_bBandMeasureHeld = false; }
        } mayKeep;
        kept->rects[i] = measure();
        kept->known[i] = 1;
    }
    return kept->rects[i];
}

// Marks the thread as drawing one band for as long as it lives.
class CHmBandDrawScope
{
public:
    CHmBandDrawScope() : m_bOld(HM_IsDrawingBand()) { HM_SetDrawingBand(true); }
    ~CHmBandDrawScope() { HM_SetDrawingBand(m_bOld); }
    CHmBandDrawScope(const CHmBandDrawScope&) = delete;
    CHmBandDrawScope& operator=(const CHmBandDrawScope&) = delete;

private:
    bool m_bOld;
};

} // namespace

namespace
{
std::atomic<bool> g_bPlanCaches{true};
} // namespace

void CHmAppCore::SetPlanCachesEnabled(bool on)
{
    g_bPlanCaches = on;
    CHmPart::SetDrawShortcutsEnabled(on);
}

bool CHmAppCore::PlanCachesEnabled()
{
    return g_bPlanCaches;
}

bool CHmAppCore::IsEditorActive(EHmEditorCode code) const
{
    return m_pActiveEditor && m_pActiveEditor->IsActive() && m_pActiveEditor->GetID() == code;
}

bool CHmAppCore::IsSideEditorActive() const
{
    return IsEditorActive(HmEditor_Side);
}

int CHmAppCore::GetPartDrawFlagsFromOptions() const
{
    const CHmOptions* options = HM_GetOptions();
    int flags = 0;
    if (options->bShowCaptions)
        flags |= HM_DRAWFLAG_CAPTIONS;
    if (options->bDrawFloorTextures)
        flags |= HM_DRAWFLAG_FLOOR_TEXTURES;
    if (options->bShowGrid)
        flags |= HM_DRAWFLAG_GRID;
    if (options->bShowGridLabels)
        flags |= HM_DRAWFLAG_GRID_LABELS;
    if (m_bBlackAndWhite)
        flags |= HM_DRAWFLAG_BLACK_WHITE;
    return flags;
}

namespace
{
// How far past its rectangle `r` a part's drawing may reach at most,
// cheaply: where its text may start past the rectangle (a turned label's
// lines), then every byte of its caption as wide as a line is high, on one
// line in any direction, and a marker; and its pens. A part whose rectangle
// grown by this misses an area cannot draw into it and need not be measured.
// A shape's caption is clipped to its box, so only an ellipsis centred on the
// box reaches past it: the box and the rectangle share their middle.
int64_t MaxReachBeyondRect(const HmRECT& r, const CHmPart& part, const CHmFont& captionFont, double zoom)
{
    const double own = part.m_pFont ? part.m_pFont->m_dSize : captionFont.m_dSize;
    const double start = std::max(0.0, part.GetTextStartSpread()) *
                         (static_cast<double>(r.right - r.left) + static_cast<double>(r.bottom - r.top));
    const double text = part.DrawsOnlyAnEllipsisPastBox()
                            ? HM_PartEllipsisReachPixels(own, captionFont.m_dSize, zoom)
                            : HM_PartReachPixels(part.m_sCaption.Length(), own, captionFont.m_dSize, zoom);
    const double reach = std::ceil(start) + text + HM_PartPenReach(part);
    return static_cast<int64_t>(std::min(reach, 1e9));
}

// The rectangle grown by that reach, kept inside the device range.
HmRECT OwnReachBound(const HmRECT& r, const CHmPart& part, const CHmFont& captionFont, double zoom)
{
    const int64_t reach = MaxReachBeyondRect(r, part, captionFont, zoom);
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    return HmRECT{clamp(int64_t(r.left) - reach), clamp(int64_t(r.top) - reach), clamp(int64_t(r.right) + reach),
                  clamp(int64_t(r.bottom) + reach)};
}

int BandReach(const CHmPart& part);

// Where a group's members may draw, in device pixels: their plan box placed
// by where the group's own rectangle `r` lies, grown by what their pens,
// text and markers reach and by the pixels rounding may add on either side.
std::optional<HmRECT> MemberReachBound(const HmRECT& r, const CHmPart& group, const CHmFont& captionFont, double zoom)
{
    CHmPart::SHmMemberReach members;
    if (!group.GetMemberDrawingReach(members))
        return std::nullopt;
    CHmDRect own;
    group.GetDrawingBounds(own);
    double beyond = BandReach(group) + 4.0;
    if (members.captionLength >= 0)
        beyond += HM_PartReachPixels(members.captionLength,
                                     std::max(members.ownFontSize, members.projectFont ? captionFont.m_dSize : 0.0),
                                     captionFont.m_dSize, zoom);
    const double left = r.left + zoom * (members.bounds.left - own.left) - beyond;
    const double top = r.top + zoom * (members.bounds.top - own.top) - beyond;
    const double right = r.left + zoom * (members.bounds.right - own.left) + beyond;
    const double bottom = r.top + zoom * (members.bounds.bottom - own.top) + beyond;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return std::nullopt;
    auto clamp = [](double v, bool up) {
        return static_cast<int32_t>(std::clamp(up ? std::ceil(v) : std::floor(v), double(INT32_MIN / 2),
                                               double(INT32_MAX / 2)));
    };
    return HmRECT{clamp(left, false), clamp(top, false), clamp(right, true), clamp(bottom, true)};
}

// Where the part's drawing may reach at most (see MaxReachBeyondRect), a
// group's with its members'; none where a turned label's lines may start
// anywhere or a group's members cannot be bounded: those are measured.
std::optional<HmRECT> ReachBound(const HmRECT& r, const CHmPart& part, const CHmFont& captionFont, double zoom)
{
    if (part.GetTextStartSpread() < 0.0)
        return std::nullopt;
    HmRECT bound = OwnReachBound(r, part, captionFont, zoom);
    if (part.m_nType != HM_PT_COMPLEX)
        return bound;
    const std::optional<HmRECT> members = MemberReachBound(r, part, captionFont, zoom);
    if (!members)
        return std::nullopt;
    HmUnionRect(&bound, &bound, &*members);
    return bound;
}

// How far past its rectangle a redraw looks for a part: 10 pixels, or what
// its pens reach when that is more.
int BandReach(const CHmPart& part)
{
    return std::max(10, HM_PartPenReach(part));
}

// How far past its drawing rectangle a part that draws within it (a plain
// shape: no caption past it, no arms, swings, symbols or members) may set
// pixels: its pens' reach with smoothing, and the rectangle's own last
// pixel. -1 for any other part. A band within the update leaves out such a
// part by this, not by the 10 pixels a redraw looks around every part: with
// bands a few dozen rows high those pixels would have most parts drawn by
// two bands.
int TightReachOf(const CHmPart& part, bool beyond, int penReach);
int TightBandReach(const CHmPart& part, const HmRECT& r, double captionPoints)
{
    if (!part.m_SubParts.empty() || part.m_pPicture || part.MayDrawBeyondRect(r, captionPoints))
        return -1;
    return TightReachOf(part, false, HM_PartPenReach(part));
}

// The same, for a part whose reach past its rectangle (`beyond`) and pens'
// reach are known.
int TightReachOf(const CHmPart& part, bool beyond, int penReach)
{
    if (beyond || !part.m_SubParts.empty() || part.m_pPicture)
        return -1;
    switch (part.m_nType)
    {
    case HM_PT_RECTANGLE:
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
    case HM_PT_HEXAGON:
    case HM_PT_OCTAGON:
    case HM_PT_ARROW:
    case HM_PT_ENTRTRIANGLE:
    case HM_PT_LINE:
        break;
    case HM_PT_TRIANGLE:
    case HM_PT_POLYGON: {
        // Its points are fractions of its rectangle; curves may bulge past it.
        const CHmDPolygon& shape = part.m_Polygon;
        if (!shape.m_BezierControlPoints.empty())
            return -1;
        for (const CHmDPoint& p : shape.m_Points)
            if (!(p.x >= 0.0 && p.x <= 1000.0 && p.y >= 0.0 && p.y <= 1000.0))
                return -1;
        break;
    }
    default:
        return -1;
    }
    return penReach + 1;
}

// A rectangle grown by `by` on each side, kept within the int range.
HmRECT GrownWithin(const HmRECT& r, int by)
{
    return HmRECT{r.left > INT_MIN + by ? r.left - by : INT_MIN, r.top > INT_MIN + by ? r.top - by : INT_MIN,
                  r.right < INT_MAX - by ? r.right + by : INT_MAX, r.bottom < INT_MAX - by ? r.bottom + by : INT_MAX};
}

// What a band asks of a part before it draws it, worked out once for all
// bands of a redraw as the parts are found: each band would otherwise work
// out again the pens, captions and members of every part near its rows.
struct SHmBandPartFacts
{
    // Its drawing rectangle.
    HmRECT rect;
    // Where its captions or markers may reach, when bounded (`bounded`).
    HmRECT bound;
    // How far past its rectangle a band looks for it (BandReach).
    int pens;
    // TightBandReach.
    int tight;
    bool beyond;
    bool bounded;
    // Its BandAccess.
    EHmBandAccess access;
};

// Where a part may draw into as a banded redraw tests it (`reach`): its
// rectangle and as far around it as a band looks, and where its captions or
// markers may reach (everywhere when that is not bounded). `own` is its
// rectangle and the 10 pixels around it alone. With its corners made warm.
void PartBandReach(CHmPart& part, int ox, int oy, double zoom, const CHmFont& captionFont, HmRECT& own,
                   HmRECT& reach, SHmBandPartFacts& facts)
{
    HmRECT r;
    part.GetCachedDrawingRect(&r, ox, oy, zoom);
    const int penReach = HM_PartPenReach(part);
    facts.rect = r;
    facts.pens = std::max(10, penReach);
    facts.beyond = part.MayDrawBeyondRect(r, captionFont.m_dSize);
    facts.tight = TightReachOf(part, facts.beyond, penReach);
    facts.bounded = false;
    facts.access = BandAccess(part);
    own = GrownWithin(r, 10);
    reach = GrownWithin(r, facts.pens);
    if (!facts.beyond)
        return;
    const std::optional<HmRECT> bound = ReachBound(r, part, captionFont, zoom);
    if (!bound)
    {
        reach = HmRECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        return;
    }
    facts.bounded = true;
    facts.bound = *bound;
    reach = HmRECT{std::min(reach.left, bound->left), std::min(reach.top, bound->top),
                   std::max(reach.right, bound->right), std::max(reach.bottom, bound->bottom)};
}

// Whether the part's reach meets the band's area.
bool ReachMeets(const HmRECT& reach, const HmRECT& area)
{
    return reach.top < area.bottom && reach.bottom > area.top && reach.left < area.right && reach.right > area.left;
}

// Whether a part at `order` lies in [from, before) of the drawing order.
bool DrawnInOrder(const CHmAppCore::SHmDrawOrder& order, const CHmAppCore::SHmDrawOrder& from,
                  const CHmAppCore::SHmDrawOrder& before)
{
    auto less = [](const CHmAppCore::SHmDrawOrder& a, const CHmAppCore::SHmDrawOrder& b) {
        return a.layer < b.layer || (a.layer == b.layer && a.slot < b.slot);
    };
    return !less(order, from) && less(order, before);
}

bool Covers(const HmRECT& outer, const HmRECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// A context that measures text as the plan view does, made on first use.
class CLazyMeasuringDC
{
public:
    explicit CLazyMeasuringDC(CHmDC* given) : m_pGiven(given) {}
    CHmDC* Get()
    {
        if (m_pGiven)
            return m_pGiven;
        if (!m_pOwn)
            m_pOwn.reset(CHmDC::CreateNewDC(16, 16, true));
        return m_pOwn.get();
    }

private:
    CHmDC* m_pGiven;
    std::unique_ptr<CHmDC> m_pOwn;
};
} // namespace

bool CHmAppCore::GetPartReachBound(const CHmPart& part, const HmRECT& r, double zoom, HmRECT& bound) const
{
    const std::optional<HmRECT> reach =
        m_pProject ? ReachBound(r, part, m_pProject->m_CaptionFont, zoom) : std::nullopt;
    if (!reach)
        return false;
    bound = *reach;
    return true;
}

void CHmAppCore::AddObjectToDirtyRect(HmRECT* rect, CHmPart* part, bool replace)
{
    if (!rect || !part)
        return;
    HmRECT r;
    part->GetCachedDrawingRect(&r, m_nLeftMarginPix, m_nTopMarginPix, m_dZoom);
    // Within an area that already holds all the part could reach (many parts
    // moved at once), it is not measured.
    HmRECT reach;
    const bool covered = !replace && GetPartReachBound(*part, r, m_dZoom, reach) && Covers(*rect, reach);
    // Unmeasured, a part draws within its rectangle but for its wide pens.
    if (HM_PartWidestPen(*part) > 1)
    {
        const int pens = HM_PartPenReach(*part);
        HmInflateRect(&r, pens, pens);
    }
    if (!covered)
    {
        const HmRECT drawn = GetPartDrawnRect(*part, m_nLeftMarginPix, m_nTopMarginPix, m_dZoom,
                                              GetPartDrawFlagsFromOptions(), nullptr);
        HmUnionRect(&r, &r, &drawn);
    }
    if (replace)
        *rect = r;
    else
        HmUnionRect(rect, rect, &r);
}

void CHmAppCore::AddSelectionToDirtyRect(HmRECT* rect)
{
    if (!rect || m_nFirstSelected == -1)
        return;
    CHmExtentDC extent;
    m_Selection.DrawToHdc(&extent, m_nLeftMarginPix, m_nTopMarginPix);
    extent.AddTo(*rect, false);
}


namespace
{
// What of the caption font a measured extent depends on.
uint64_t FontKey(const CHmFont& font)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const char* c = font.m_sFace.c_str(); *c; ++c)
        mix(static_cast<unsigned char>(*c));
    uint64_t size = 0;
    static_assert(sizeof size == sizeof font.m_dSize);
    std::memcpy(&size, &font.m_dSize, sizeof size);
    mix(size);
    mix((font.m_bBold ? 1u : 0u) | (font.m_bItalic ? 2u : 0u) | (font.m_bUnderline ? 4u : 0u) |
        (font.m_bStrikeOut ? 8u : 0u));
    return h;
}
} // namespace

namespace
{
// A measured extent moved by (mx, my) pixels and grown by the pixel a
// rounding may move each edge. Only where the drawing lies right and below
// of the origin in both views: the drawers cut some coordinates toward zero,
// which a move across the origin does not follow; nor does the range the
// corners are clamped to.
std::optional<HmRECT> MovedKeptExtent(const HmRECT& r, int64_t mx, int64_t my)
{
    constexpr int64_t low = 16, high = int64_t(1) << 22;
    const int64_t left = int64_t(r.left) + mx - 1, top = int64_t(r.top) + my - 1;
    const int64_t right = int64_t(r.right) + mx + 1, bottom = int64_t(r.bottom) + my + 1;
    for (const int64_t v : {int64_t(r.left), int64_t(r.top), int64_t(r.right), int64_t(r.bottom), left, top, right,
                            bottom})
        if (v < low || v > high)
            return std::nullopt;
    return HmRECT{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                  static_cast<int32_t>(bottom)};
}
} // namespace

HmRECT CHmAppCore::GetPartDrawnRect(CHmPart& part, int ox, int oy, double zoom, int flags, CHmDC* measure)
{
    HmRECT r;
    part.GetCachedDrawingRect(&r, ox, oy, zoom);
    if (!m_pProject || !part.MayDrawBeyondRect(r, m_pProject->m_CaptionFont.m_dSize))
        return r;
    // A measured extent is kept for the view it was measured in until the
    // part changes; groups and tables, whose members may change on their
    // own, and the editors' views are measured every time. A band reaches
    // the kept extent only under the part's measure lock.
    const bool keep = PlanCachesEnabled() && !m_pActiveEditor && (!HM_IsDrawingBand() || t_bBandMeasureHeld) &&
                      part.m_SubParts.empty() && part.m_nType != HM_PT_COMPLEX;
    if (const HmRECT* held = HeldDragMeasure(part, ox, oy, zoom, flags))
        return *held;
    CHmPart::SHmDrawnExtent& kept = part.m_CachedDrawnExtent;
    const int view = m_bPrinting ? 1 : 0;
    const uint64_t font = keep ? FontKey(m_pProject->m_CaptionFont) : 0;
    if (keep && kept.zoom == zoom && kept.flags == flags && kept.view == view && kept.font == font)
    {
        if (kept.dx == ox && kept.dy == oy)
            return kept.rect;
        // A scroll moves the view by whole pixels: the drawing moves with it
        // but for rounding (corners and text are rounded after the move is
        // added), which moves an edge by at most a pixel. The kept extent,
        // moved and grown by that pixel, still holds the whole drawing, and
        // stays as measured for the next view.
        if (const std::optional<HmRECT> moved = MovedKeptExtent(kept.rect, ox - kept.dx, oy - kept.dy))
            return *moved;
    }
    CLazyMeasuringDC measuring(measure);
    CHmExtentDC extent(measuring.Get());
    // As the plan draws it: captions in the project's font unless their own.
    extent.SelectFont(m_pProject->m_CaptionFont);
    extent.SetBkMode(1);
    if (IsSideEditorActive())
        part.DrawSideToHdc(&extent, GetSideEditorEditedSide(), m_pProject->m_nUnit, flags, ox, oy, zoom);
    else
        part.DrawToHdc(&extent, m_pProject->GetFloor(), m_pProject->m_nUnit, ox, oy, zoom, flags, 0, 1.0);
    extent.SelectOldFont();
    extent.AddTo(r, false);
    if (keep && zoom > 0.0)
        kept = CHmPart::SHmDrawnExtent{zoom, ox, oy, flags, view, font, r};
    HoldDragMeasure(part, ox, oy, zoom, flags, r);
    return r;
}

void CHmAppCore::DrawProject(CHmDC* dc, int x, int y, const HmRECT& update, int flags)
{
    if (m_bAppExiting || !dc || !m_pProject)
        return;
    CHmPictureLoadCache::ResetDrawnFlags();
    DrawProjectUnderlay(dc, x, y, update, flags);
    DrawProjectOverlay(dc, x, y, update, flags);
    CHmPictureLoadCache::RemovePicturesNotDrawn();
}

bool CHmAppCore::CanDrawProjectInBands() const
{
    // The editors draw under the objects and keep state of their own while
    // they do; a printed page follows the printer's pens.
    return !m_bAppExiting && m_pProject && !m_pActiveEditor && !m_bPrinting;
}

namespace
{
// From this many objects near the update their corners are warmed on the
// band threads.
constexpr size_t kPartsWarmedInShares = 2000;

// Below this many objects near the update a plan is drawn on one thread.
std::atomic<size_t> g_nBandsPayFromParts{1000};
// A band is kept for every this much of that many objects near the update.
constexpr size_t kBandsPerPayingShare = 5;
} // namespace

void CHmAppCore::SetBandsPayFromParts(size_t parts)
{
    g_nBandsPayFromParts = parts;
}

namespace
{
std::atomic<uint64_t> g_nPlanObjectsDrawn{0};
std::atomic<uint64_t> g_nPlanBandsDrawn{0};
} // namespace

CHmAppCore::SHmPlanDrawCounts CHmAppCore::PlanDrawCounts()
{
    return SHmPlanDrawCounts{g_nPlanObjectsDrawn.load(std::memory_order_relaxed),
                             g_nPlanBandsDrawn.load(std::memory_order_relaxed)};
}

namespace
{
// Bands fewer rows high than this cost more in parts drawn twice across
// their edges than an even share of the work saves.
constexpr int kMinBalancedBandRows = 16;

// Whether the bands lie one on the other, in order, over the same columns
// and within the update: their edges may then move.
bool BandsStackWithin(const std::vector<CHmAppCore::SHmPlanBand>& bands, const HmRECT& update)
{
    if (bands.size() < 2)
        return false;
    const HmRECT& first = bands.front().area;
    if (first.left < update.left || first.right > update.right || first.top < update.top ||
        bands.back().area.bottom > update.bottom)
        return false;
    for (size_t i = 1; i < bands.size(); ++i)
    {
        const HmRECT& a = bands[i].area;
        if (a.left != first.left || a.right != first.right || a.top != bands[i - 1].area.bottom || a.bottom < a.top)
            return false;
    }
    return bands.back().area.bottom - first.top >= kMinBalancedBandRows * static_cast<int>(bands.size());
}
} // namespace

namespace
{
// Each part costs about alike wherever it reaches (a band draws it whole,
// clipped, where it comes within 10 pixels), spread over the rows it
// reaches (`reach`: from, to); every row costs a little of its own (the
// floor, walls and grid).
// `weights`, when given, asks band b for weights[b] shares of the work
// instead of one; `minRows` is the fewest rows a band keeps.
void BalanceBandRows(std::vector<CHmAppCore::SHmPlanBand>& bands, const std::vector<std::pair<int, int>>& reach,
                     const std::vector<double>* weights = nullptr, int minRows = kMinBalancedBandRows)
{
    const int top = bands.front().area.top, bottom = bands.back().area.bottom;
    const int rows = bottom - top;
    std::vector<double> change(static_cast<size_t>(rows) + 1, 0.0);
    double total = 0.0;
    for (const auto& [from, to] : reach)
    {
        const int a = std::clamp(from, top, bottom), b = std::clamp(to, top, bottom);
        if (b <= a)
            continue;
        const double perRow = 1.0 / (b - a);
        change[static_cast<size_t>(a - top)] += perRow;
        change[static_cast<size_t>(b - top)] -= perRow;
        total += 1.0;
    }
    const double base = std::max(total, 1.0) * 0.05 / rows;
    total = total + base * rows;
    const int n = static_cast<int>(bands.size());
    // The share of the work that ends with each band.
    std::vector<double> ends(static_cast<size_t>(n));
    double all = 0.0;
    for (int b = 0; b < n; ++b)
        all += weights ? (*weights)[static_cast<size_t>(b)] : 1.0;
    double upTo = 0.0;
    for (int b = 0; b < n; ++b)
    {
        upTo += weights ? (*weights)[static_cast<size_t>(b)] : 1.0;
        ends[static_cast<size_t>(b)] = upTo / all;
    }
    double density = 0.0, sum = 0.0;
    int band = 0, start = top;
    for (int row = top; row < bottom && band < n - 1; ++row)
    {
        density += change[static_cast<size_t>(row - top)];
        sum += std::max(density, 0.0) + base;
        // The edge after this row once the share is reached, leaving each
        // band left enough rows.
        const bool share = sum >= total * ends[static_cast<size_t>(band)];
        if ((share && row + 1 - start >= minRows) || bottom - (row + 1) <= minRows * (n - 1 - band))
        {
            if (bottom - (row + 1) < minRows * (n - 1 - band))
                continue;
            bands[static_cast<size_t>(band)].area.bottom = row + 1;
            bands[static_cast<size_t>(band) + 1].area.top = row + 1;
            start = row + 1;
            ++band;
        }
    }
}

// Columns narrower than this cost more in parts drawn twice across their
// edges than an even share of the work saves.
constexpr int kMinTileColumns = 64;

// A band draws every part that reaches into it: a part whose drawing spans
// e rows is drawn by about 1 + e / rows bands, so where the parts lie in a
// strip of few rows (a plan zoomed out, wider than tall) each band draws at
// least e / (the strip's rows) of all of them, however many bands there
// are. Such stacked bands are laid as tiles instead: columns side by side,
// each a stack of bands, as many columns as leave the busiest tile fewest
// parts to draw (a tile of w x h draws about (w + pw)(h + ph) / (w h) of
// the parts in its area, for parts of pw x ph), each column and then each
// band of it given an even share of the parts (`own`: where each part
// reaches as a band looks). False when one column is best: the bands stay
// as they are.
bool TileBands(std::vector<CHmAppCore::SHmPlanBand>& bands, const std::vector<HmRECT>& own)
{
    const int n = static_cast<int>(bands.size());
    const HmRECT area{bands.front().area.left, bands.front().area.top, bands.front().area.right,
                      bands.back().area.bottom};
    double left = area.right, top = area.bottom, right = area.left, bottom = area.top, widths = 0.0, heights = 0.0;
    int parts = 0;
    for (const HmRECT& r : own)
    {
        const double l = std::max(r.left, area.left), t = std::max(r.top, area.top);
        const double rr = std::min(r.right, area.right), b = std::min(r.bottom, area.bottom);
        if (rr <= l || b <= t)
            continue;
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, rr);
        bottom = std::max(bottom, b);
        widths += rr - l;
        heights += b - t;
        ++parts;
    }
    if (parts == 0)
        return false;
    const double w = right - left, h = bottom - top, pw = widths / parts, ph = heights / parts;
    // Tiles only where they save clearly: their vertical edges cost each
    // band a little of its own, and the columns' shares come out less even.
    int columns = 1;
    const double stacked = (w + pw) * (h / n + ph);
    double fewest = stacked * 0.9;
    for (int c = 2; c <= n && (area.right - area.left) >= kMinTileColumns * c; ++c)
    {
        const int stack = n / c;
        if (area.bottom - area.top < kMinBalancedBandRows * (n - n * (c - 1) / c))
            break;
        const double drawn = (w / c + pw) * (h / stack + ph);
        if (drawn < fewest)
        {
            fewest = drawn;
            columns = c;
        }
    }
    if (columns == 1)
        return false;
    // The columns, as bands along the other axis, each weighted by its bands.
    std::vector<CHmAppCore::SHmPlanBand> across(static_cast<size_t>(columns));
    std::vector<double> weights(static_cast<size_t>(columns));
    const int width = area.right - area.left;
    for (int c = 0; c < columns; ++c)
    {
        across[static_cast<size_t>(c)].area = HmRECT{area.top, area.left + width * c / columns, area.bottom,
                                                     area.left + width * (c + 1) / columns};
        weights[static_cast<size_t>(c)] = n * (c + 1) / columns - n * c / columns;
    }
    std::vector<std::pair<int, int>> spans;
    spans.reserve(own.size());
    for (const HmRECT& r : own)
        spans.emplace_back(r.left, r.right);
    BalanceBandRows(across, spans, &weights, kMinTileColumns);
    // The rows of every part in each column it reaches into, in one pass:
    // the columns lie in order, and a part reaches into one or two.
    std::vector<int> rights(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        rights[static_cast<size_t>(c)] = across[static_cast<size_t>(c)].area.bottom;
    std::vector<std::vector<std::pair<int, int>>> columnRows(static_cast<size_t>(columns));
    for (std::vector<std::pair<int, int>>& rows : columnRows)
        rows.reserve(own.size() * 2 / static_cast<size_t>(columns));
    for (const HmRECT& r : own)
        for (auto c = static_cast<size_t>(std::upper_bound(rights.begin(), rights.end(), r.left) - rights.begin());
             c < columnRows.size() && across[c].area.top < r.right; ++c)
            columnRows[c].emplace_back(r.top, r.bottom);
    for (int c = 0; c < columns; ++c)
    {
        const int colLeft = across[static_cast<size_t>(c)].area.top;
        const int colRight = across[static_cast<size_t>(c)].area.bottom;
        const int first = n * c / columns, count = n * (c + 1) / columns - first;
        std::vector<CHmAppCore::SHmPlanBand> stack(static_cast<size_t>(count));
        for (int b = 0; b < count; ++b)
            stack[static_cast<size_t>(b)].area =
                HmRECT{colLeft, area.top + (area.bottom - area.top) * b / count, colRight,
                       area.top + (area.bottom - area.top) * (b + 1) / count};
        if (count > 1)
            BalanceBandRows(stack, columnRows[static_cast<size_t>(c)]);
        for (int b = 0; b < count; ++b)
            bands[static_cast<size_t>(first + b)].area = stack[static_cast<size_t>(b)].area;
    }
    return true;
}

} // namespace

void CHmAppCore::DrawProjectInBands(CHmDC* whole, std::vector<SHmPlanBand>& bands, const HmBandRunner& runBands,
                                    int x, int y, const HmRECT& update, int flags, const HmBandRunner& runShares,
                                    const HmBandUnderlay& underlay)
{
    const auto drawWhole = [&] {
        if (underlay)
            underlay(-1);
        DrawProject(whole, x, y, update, flags);
    };
    if (m_bAppExiting || !whole || !m_pProject)
    {
        if (whole && underlay)
            underlay(-1);
        return;
    }
    if (!CanDrawProjectInBands() || bands.empty() || !runBands)
    {
        drawWhole();
        return;
    }
    // The bands visit what the floor's index finds near the update, so only
    // those are warmed; with few of them the threads cost more than they
    // save.
    const int ox = x + m_nLeftMarginPix, oy = y + m_nTopMarginPix;
    CHmFloor* floor = m_pProject->GetFloor();
    std::vector<int> near;
    const bool culled = floor && PlanCachesEnabled();
    if (culled && static_cast<size_t>(floor->GetPartCount()) < g_nBandsPayFromParts)
    {
        drawWhole();
        return;
    }
    // While the corners are warmed, where each part may reach is noted: a
    // band within the update then looks only at the parts that may reach
    // into it instead of asking the index again.
    // The index is searched by the band threads, a share of its cells each,
    // and each part found is warmed at once by the share that finds it
    // first (a part may lie in the cells of several shares): after a zoom
    // every part's corners are worked out afresh.
    std::vector<HmRECT> own, reach;
    std::vector<SHmBandPartFacts> facts;
    if (culled)
    {
        const std::shared_ptr<const CHmPartGridIndex> index = floor->GetPartGrid();
        const size_t slots = index->GetEntryCount();
        const double captionSize = m_pProject->m_CaptionFont.m_dSize;
        const int shares = slots >= kPartsWarmedInShares ? static_cast<int>(bands.size()) : 1;
        const int partCount = floor->GetPartCount();
        const auto claimed = std::make_unique<std::atomic<unsigned char>[]>(slots);
        // By slot; only a claimed slot's are written, and read.
        const std::unique_ptr<HmRECT[]> ownOf(new HmRECT[slots]), reachOf(new HmRECT[slots]);
        const std::unique_ptr<SHmBandPartFacts[]> factsOf(new SHmBandPartFacts[slots]());
        const auto search = [&](int share) {
            index->Visit(update, ox, oy, m_dZoom, captionSize, share, shares, [&](int slot) {
                if (slot < 0 || static_cast<size_t>(slot) >= slots ||
                    claimed[static_cast<size_t>(slot)].exchange(1, std::memory_order_relaxed))
                    return;
                HmRECT& o = ownOf[static_cast<size_t>(slot)];
                HmRECT& r = reachOf[static_cast<size_t>(slot)];
                o = r = HmRECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
                CHmPart* part = slot < partCount ? floor->SafeGetPart(slot) : nullptr;
                if (part && part->m_bUsed)
                    PartBandReach(*part, ox, oy, m_dZoom, m_pProject->m_CaptionFont, o, r,
                                  factsOf[static_cast<size_t>(slot)]);
            });
        };
        const HmBandRunner& prepare = runShares ? runShares : runBands;
        if (shares > 1)
            prepare(shares, search);
        else
            search(0);
        // In the floor's order, each once.
        for (size_t i = 0; i < slots; ++i)
            if (claimed[i].load(std::memory_order_relaxed))
                near.push_back(static_cast<int>(i));
        if (near.size() < g_nBandsPayFromParts)
        {
            drawWhole();
            return;
        }
        own.resize(near.size());
        reach.resize(near.size());
        facts.resize(near.size());
        for (size_t k = 0; k < near.size(); ++k)
        {
            own[k] = ownOf[static_cast<size_t>(near[k])];
            reach[k] = reachOf[static_cast<size_t>(near[k])];
            facts[k] = factsOf[static_cast<size_t>(near[k])];
        }
    }
    else
        WarmPartCorners(ox, oy, m_dZoom);
    CHmPictureLoadCache::ResetDrawnFlags();
    if (floor)
        for (int i = 0; i < floor->m_Walls.GetHoleCount(); ++i)
            floor->m_Walls.SafeGetHole(i)->GetCachedRect(ox, oy, m_dZoom);
    // Each band leaves the rooms far from its rows by their boxes.
    if (m_pFloorPlan && culled)
        m_pFloorPlan->WarmRegionBoxes(ox, oy, m_dZoom);
    // What the update paints: a pixel around it (DrawProjectUnderlay).
    HmRECT painted = update;
    HmInflateRect(&painted, 1, 1);
    // Where the work is small (a view zoomed in), fewer and taller bands:
    // each band costs alike in its own pass over the floor and the index's
    // finds, and each draws again the objects across its edges, however
    // little it draws of its own.
    if (culled && BandsStackWithin(bands, painted))
    {
        // The index finds what lies in cells near the update; what is drawn
        // lies within it.
        size_t within = 0;
        for (const HmRECT& r : own)
            within += ReachMeets(r, painted) ? 1 : 0;
        const size_t perBand = std::max<size_t>(g_nBandsPayFromParts / kBandsPerPayingShare, 1);
        const size_t fewer = std::max<size_t>(within / perBand, 2);
        if (fewer < bands.size())
        {
            const int top = bands.front().area.top, rows = bands.back().area.bottom - top;
            const int n = static_cast<int>(fewer);
            bands.resize(fewer);
            for (int i = 0; i < n; ++i)
            {
                bands[static_cast<size_t>(i)].area.top = top + rows * i / n;
                bands[static_cast<size_t>(i)].area.bottom = top + rows * (i + 1) / n;
            }
        }
    }
    if (culled && BandsStackWithin(bands, painted) && !TileBands(bands, own))
    {
        std::vector<std::pair<int, int>> rows;
        rows.reserve(own.size());
        for (const HmRECT& r : own)
            rows.emplace_back(r.top, r.bottom);
        BalanceBandRows(bands, rows);
    }
    const int parts = m_pProject->GetFloor() ? m_pProject->GetFloor()->GetPartCount() : 0;
    SHmBandMeasures measures(static_cast<size_t>(std::max(parts, 0)), culled ? &near : nullptr);
    runBands(static_cast<int>(bands.size()), [&](int i) {
        const SHmPlanBand& band = bands[static_cast<size_t>(i)];
        if (!band.dc)
            return;
        if (underlay)
            underlay(i);
        g_nPlanBandsDrawn.fetch_add(1, std::memory_order_relaxed);
        // Its context paints its rows only. A band within the update draws
        // the objects that reach into it; one that is not draws all the
        // update's, as a whole redraw does, since they may reach into it
        // beyond the update.
        const bool within = band.area.left >= painted.left && band.area.top >= painted.top &&
                            band.area.right <= painted.right && band.area.bottom <= painted.bottom;
        CHmBandDrawScope scope;
        t_pBandWholeUpdate = within ? &update : nullptr;
        // A band within the update looks only at the parts that may reach
        // into it, picked by the band itself from where each may reach (a
        // pass over a packed array, not over the parts): the calling thread
        // need not deal them out before any band can start.
        std::vector<int> candidates, places;
        const bool given = within && culled;
        if (given)
        {
            places.reserve(reach.size() * 2 / bands.size() + 16);
            for (size_t k = 0; k < reach.size(); ++k)
                if (ReachMeets(reach[k], band.area))
                    places.push_back(static_cast<int>(k));
            candidates.resize(places.size());
            for (size_t k = 0; k < places.size(); ++k)
                candidates[k] = near[static_cast<size_t>(places[k])];
        }
        t_pBandCandidates = given ? &candidates : nullptr;
        t_pBandPlaces = given ? &places : nullptr;
        t_pBandFacts = given ? facts.data() : nullptr;
        t_pBandMeasures = &measures;
        DrawProjectUnderlay(band.dc, x, y, within ? band.area : update, flags);
        t_pBandWholeUpdate = nullptr;
        t_pBandCandidates = nullptr;
        t_pBandPlaces = nullptr;
        t_pBandFacts = nullptr;
        t_pBandMeasures = nullptr;
    });
    DrawProjectOverlay(whole, x, y, update, flags);
    CHmPictureLoadCache::RemovePicturesNotDrawn();
}

void CHmAppCore::WarmPartCorners(int ox, int oy, double zoom)
{
    CHmFloor* floor = m_pProject->GetFloor();
    if (!floor)
        return;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed)
            continue;
        HmRECT r;
        part->GetCachedDrawingRect(&r, ox, oy, zoom);
    }
}

namespace
{
// The context as the plan draws into it, for as long as this lives: grey in
// black and white, pictures unsmoothed, captions in the project's font,
// text without a background.
class CHmPlanContextScope
{
public:
    CHmPlanContextScope(CHmDC* dc, const CHmFont& font, int flags) : m_pDC(dc), m_nOldColorMode(dc->m_nColorMode)
    {
        if (flags & CHmAppCore::HM_DRAWFLAG_BLACK_WHITE)
            dc->m_nColorMode = CHmDC::ColorModeGray;
        dc->SetInterpolationQuality(false);
        dc->SelectFont(font);
        dc->SetBkMode(1);
    }
    ~CHmPlanContextScope()
    {
        m_pDC->SelectOldFont();
        m_pDC->m_nColorMode = m_nOldColorMode;
    }
    CHmPlanContextScope(const CHmPlanContextScope&) = delete;
    CHmPlanContextScope& operator=(const CHmPlanContextScope&) = delete;

private:
    CHmDC* m_pDC;
    int m_nOldColorMode;
};
} // namespace

void CHmAppCore::DrawProjectUnderlay(CHmDC* dc, int x, int y, const HmRECT& update, int flags)
{
    CHmProject* project = m_pProject;
    const CHmPlanContextScope context(dc, project->m_CaptionFont, flags);
    const double z = m_dZoom;
    const int ox = x + m_nLeftMarginPix;
    const int oy = y + m_nTopMarginPix;
    const int width = Trunc(project->m_dWidth * z) + m_nLeftMarginPix + m_nRightMarginPix;
    const int height = Trunc(project->m_dHeight * z) + m_nTopMarginPix + m_nBottomMarginPix;
    // The floor lies where the plan does, also where a scroll has moved the
    // plan's edge out of the view: what the view shows of it then moves with
    // the plan, as everything drawn on it does.
    const int ax = x;
    const int ay = y;
    // Only the area asked for is painted (a pixel more for callers that pass
    // its right and bottom edges inclusive): outside it the floor would be
    // painted over objects that are not redrawn, and painting it costs.
    const HmRECT plan = HmRectMake(ax, ay, ax + width, ay + height);
    HmRECT clip = plan;
    HmRECT asked = update;
    HmInflateRect(&asked, 1, 1);
    if (!HmIntersectRect(&clip, &clip, &asked))
        clip = HmRectMake(ax, ay, ax, ay);
    dc->SetPartialClipRect(clip, plan);

    if (m_bDrawnUnderObjects)
    {
        // With the plan's caches off every wall and room is drawn, clipped.
        DrawRoomFloor(dc, width, height, z, ox, oy, false, ax, ay, flags, PlanCachesEnabled() ? &clip : nullptr);
        if (m_pActiveEditor)
            m_pActiveEditor->OnDrawBackground(dc, z, ox, oy, &update, flags, BkgStageBeforeObjects);
    }

    DrawFloorObjects(dc, z, ox, oy, flags, &update);
    if (m_bDrawnOverObjects)
    {
        DrawTempObject(dc, z, ox, oy);
        DrawGridLabels(dc, z, ox, oy, flags);
    }
    // The editor's marks, the annotations and the selection may reach past
    // the plan, not past the area asked for.
    dc->ClearClipping();
}

void CHmAppCore::DrawProjectOverlay(CHmDC* dc, int x, int y, const HmRECT& update, int flags)
{
    const CHmPlanContextScope context(dc, m_pProject->m_CaptionFont, flags);
    const double z = m_dZoom;
    const int ox = x + m_nLeftMarginPix;
    const int oy = y + m_nTopMarginPix;
    HmRECT asked = update;
    HmInflateRect(&asked, 1, 1);
    dc->SetPartialClipRect(asked, HmRECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
    if (m_pActiveEditor)
        m_pActiveEditor->OnDraw(dc, z, ox, oy);
    if (m_bShowAnnotations)
        m_pProject->GetFloor()->m_Annotations.Draw(dc, z, ox, oy);
    if (flags & HM_DRAWFLAG_SELECTION)
        DrawSelection(dc, ox, oy);
    dc->ClearClipping();
}

void CHmAppCore::DrawFloorObjects(CHmDC* dc, double zoom, int ox, int oy, int flags, const HmRECT* update)
{
    if (!dc || !m_pProject)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    if (!floor)
        return;
    const double z = zoom;
    const double captionPoints = m_pProject->m_CaptionFont.m_dSize;
    const int unit = m_pProject->m_nUnit;
    const bool sideView = IsSideEditorActive();
    const int side = sideView ? GetSideEditorEditedSide() : 0;
    const int layers = floor->m_Layers.GetLayerCount();
    // Text of a part drawn past its rectangle is measured as this context
    // would draw it, on a context of its own (this one's font stays).
    std::unique_ptr<CHmDC> measure;
    // Of a plan area only the parts that the floor's index finds near it
    // are tested, as every part would be, and in the same order.
    std::vector<int> found;
    const bool culled = update && !sideView && PlanCachesEnabled();
    // A band is handed its own share; a drag step the parts it looked up
    // near its view for the steps within it.
    const bool band = HM_IsDrawingBand();
    const std::vector<int>* given = band ? t_pBandCandidates : m_pDrawnNear;
    // What the redraw worked out of each of a band's parts, by the place
    // given with it.
    const std::vector<int>* places = band && given && culled ? t_pBandPlaces : nullptr;
    const SHmBandPartFacts* allFacts = places ? t_pBandFacts : nullptr;
    if (culled && !given)
        floor->GetPartGrid()->Query(*update, ox, oy, z, captionPoints, found);
    const std::vector<int>& near = given ? *given : found;
    const int count = culled ? static_cast<int>(near.size()) : floor->GetPartCount();
    // Whether that context measures text as this one draws it: asked once
    // it is made (-1 until then).
    int measuresAsDrawn = -1;
    uint64_t drawn = 0;
    // Each part is looked at once to sort it to its layer, not once for
    // every layer: a part's fields lie beyond the cache, and a band looks at
    // a thousand of them.
    const bool sorted = layers > 1;
    std::vector<std::vector<int>> layered(sorted ? static_cast<size_t>(layers) : 0);
    if (sorted)
    {
        std::vector<unsigned char> shown(static_cast<size_t>(layers));
        for (int layer = 0; layer < layers; ++layer)
            shown[static_cast<size_t>(layer)] = floor->m_Layers.IsLayerVisible(layer);
        // By their place in the parts looked at.
        for (int k = 0; k < count; ++k)
        {
            const int i = culled ? near[static_cast<size_t>(k)] : k;
            const CHmPart* part = i < floor->GetPartCount() ? floor->SafeGetPart(i) : nullptr;
            if (part && part->m_bUsed && part->m_nLayer >= 0 && part->m_nLayer < layers &&
                shown[static_cast<size_t>(part->m_nLayer)])
                layered[static_cast<size_t>(part->m_nLayer)].push_back(k);
        }
    }
    for (int layer = 0; layer < layers; ++layer)
    {
        if (!floor->m_Layers.IsLayerVisible(layer))
            continue;
        const int transparency = floor->m_Layers.GetLayerTransparency(layer);
        const std::vector<int>* inLayer = sorted ? &layered[static_cast<size_t>(layer)] : nullptr;
        const int looked = inLayer ? static_cast<int>(inLayer->size()) : count;
        for (int n = 0; n < looked; ++n)
        {
            const int k = inLayer ? (*inLayer)[static_cast<size_t>(n)] : n;
            const int i = culled ? near[static_cast<size_t>(k)] : k;
            const int place = places ? (*places)[static_cast<size_t>(k)] : -2;
            const SHmBandPartFacts* known = allFacts ? &allFacts[place] : nullptr;
            CHmPart* part = i < floor->GetPartCount() ? floor->SafeGetPart(i) : nullptr;
            if (!part || !part->m_bUsed || part->m_nLayer != layer)
                continue;
            const SHmDrawOrder order{layer, i};
            if (!DrawnInOrder(order, m_DrawnFrom, m_DrawnBefore) ||
                (m_bDrawnStillOnly && part->m_bSelected && (part->m_nLocked & 1) == 0))
                continue;
            CHmBandPartLock bandLock(*part, i, place, known ? known->access : EHmBandAccess::Reads);
            if (update)
            {
                HmRECT r;
                if (known)
                    r = known->rect;
                else
                    part->GetCachedDrawingRect(&r, ox, oy, z);
                HmRECT meet;
                const HmRECT* whole = band ? t_pBandWholeUpdate : nullptr;
                const auto beyond = [&] { return known ? known->beyond : part->MayDrawBeyondRect(r, captionPoints); };
                if (whole && !measure)
                    measure.reset(CHmDC::CreateNewDC(16, 16, true));
                // A band within the update draws a part the whole redraw
                // draws only where its measure reaches into the band, when
                // that measure was taken as the band draws text; unmeasured,
                // where its pens reach.
                if (measure && measuresAsDrawn < 0)
                    measuresAsDrawn = dc->m_nFontResolution <= 0 && measure->m_nFontResolution <= 0 &&
                                      dc->GetDPI() == measure->GetDPI();
                const bool byMeasure = whole && measure && measuresAsDrawn == 1;
                if (whole)
                    if (const int tight = known ? known->tight : TightBandReach(*part, r, captionPoints); tight >= 0)
                    {
                        HmRECT own = r;
                        HmInflateRect(&own, tight, tight);
                        if (!HmIntersectRect(&meet, &own, update))
                            continue;
                    }
                // A part is drawn where its pens may reach, beyond its
                // rectangle by 10 pixels at least.
                HmRECT pensReach = r;
                const int pens = known ? known->pens : BandReach(*part);
                HmInflateRect(&pensReach, pens, pens);
                if (HmIntersectRect(&meet, &pensReach, update) && (!whole || HmIntersectRect(&meet, &pensReach, whole)))
                {
                    // The measure holds the rectangle: one that meets the
                    // band has the part drawn whatever it finds, and is
                    // not taken (after a zoom it costs about a draw).
                    if (byMeasure && !HmIntersectRect(&meet, &r, update) && beyond())
                    {
                        bandLock.Hold();
                        HmRECT drawn = MeasureOnce(
                            i, [&] { return GetPartDrawnRect(*part, ox, oy, z, flags, measure.get()); }, place);
                        HmInflateRect(&drawn, kBandMeasureBleed, kBandMeasureBleed);
                        if (!HmIntersectRect(&meet, &drawn, update))
                            continue;
                    }
                    HmInflateRect(&r, 10, 10);
                }
                else
                {
                    // Its captions or markers may still reach into the area;
                    // only a part near enough is measured.
                    if (!beyond())
                        continue;
                    // A band drawing a group turns its members in place for
                    // the time: their reach is read under the group's lock.
                    if (!known && part->m_nType == HM_PT_COMPLEX)
                        bandLock.Hold();
                    const std::optional<HmRECT> bound =
                        known ? (known->bounded ? std::optional<HmRECT>(known->bound) : std::nullopt)
                              : ReachBound(r, *part, m_pProject->m_CaptionFont, z);
                    if (bound && !HmIntersectRect(&meet, &*bound, update))
                        continue;
                    if (!measure)
                        measure.reset(CHmDC::CreateNewDC(16, 16, true));
                    bandLock.Hold();
                    const HmRECT measured = MeasureOnce(
                        i, [&] { return GetPartDrawnRect(*part, ox, oy, z, flags, measure.get()); }, place);
                    if (whole)
                    {
                        // A band within the update leaves out what a whole
                        // redraw leaves out by its measure, and then draws
                        // what reaches into it.
                        HmRECT own = r, drawn = measured;
                        HmInflateRect(&own, pens, pens);
                        HmInflateRect(&drawn, 10, 10);
                        if (!HmIntersectRect(&meet, &own, whole) && !HmIntersectRect(&meet, &drawn, whole))
                            continue;
                    }
                    r = measured;
                    const int bleed = byMeasure ? kBandMeasureBleed : 10;
                    HmInflateRect(&r, bleed, bleed);
                    if (!HmIntersectRect(&meet, &r, update))
                        continue;
                }
                if (r.right - r.left <= 1 && r.bottom - r.top <= 1)
                    continue;
            }
            bandLock.Hold();
            ++drawn;
            if (sideView)
                part->DrawSideToHdc(dc, side, unit, flags, ox, oy, z);
            else
                part->DrawToHdc(dc, floor, unit, ox, oy, z, flags, transparency, 1.0);
        }
    }
    g_nPlanObjectsDrawn.fetch_add(drawn, std::memory_order_relaxed);
}

void CHmAppCore::DrawRoomFloor(CHmDC* dc, int width, int height, double zoom, int ox, int oy, bool, int ax, int ay,
                               int flags, const HmRECT* within)
{
    if (!dc || !m_pProject)
        return;
    dc->SetBkColor(0xFFFFFF, 255);
    if (!(flags & HM_DRAWFLAG_NO_BACKGROUND))
    {
        dc->SelectPen(5, 0, 0);
        dc->SelectBrush(0, 0xFFFFFF, 0, 255);
        dc->Rectangle(ax, ay, ax + width, ay + height);
        dc->SelectOldBrush();
        dc->SelectOldPen();
    }
    const HmRECT none = HmRectMake(0, 0, 0, 0);
    if (m_pActiveEditor)
        m_pActiveEditor->OnDrawBackground(dc, zoom, ox, oy, &none, flags, BkgStageBeforeRooms);
    if (IsEditorActive(HmEditor_Side) || IsEditorActive(HmEditor_PageLayout))
    {
        DrawRoomFloorGrid(dc, width, height, zoom, ox, oy, ax, ay, flags);
        DrawRoomWalls(dc, width, height, zoom, ox, oy, ax, ay, flags, false);
        return;
    }
    bool gridDrawn = false;
    if ((flags & HM_DRAWFLAG_FLOOR_TEXTURES) && m_pFloorPlan && m_pFloorPlan->IsFloorTexturePresent())
    {
        // Textured rooms cover the grid.
        DrawRoomFloorGrid(dc, width, height, zoom, ox, oy, ax, ay, flags);
        gridDrawn = true;
    }
    bool scanDrawn = false;
    // A room takes the shared state's lock itself for its textured fill.
    if (m_pFloorPlan)
    {
        dc->SelectPen(5, 0, 0);
        m_pFloorPlan->DrawRegions(dc, ox, oy, zoom, flags, within);
        dc->SelectOldPen();
    }
    {
        // The scan is a picture.
        const std::unique_lock<std::recursive_mutex> bandLock = HM_LockSharedDrawState();
        if (m_pProject->m_bBkgScanVisible && m_BkgScanPart.m_pPicture)
        {
            m_BkgScanPart.DrawToHdc(dc, nullptr, m_pProject->m_nUnit, ox, oy, zoom, 0, 0, 1.0);
            scanDrawn = true;
        }
    }
    if (m_pActiveEditor)
        m_pActiveEditor->OnDrawBackground(dc, zoom, ox, oy, &none, flags, BkgStageBeforeWalls);
    if (!gridDrawn)
        DrawRoomFloorGrid(dc, width, height, zoom, ox, oy, ax, ay, flags);
    DrawRoomWalls(dc, width, height, zoom, ox, oy, ax, ay, flags, scanDrawn, within);
}

void CHmAppCore::DrawRoomFloorGrid(CHmDC* dc, int width, int height, double zoom, int ox, int oy, int ax, int ay,
                                   int flags)
{
    if (!dc || !m_pProject || !(flags & HM_DRAWFLAG_GRID))
        return;
    const CHmProject* project = m_pProject;
    const double s = project->m_dGridSize * zoom;
    if (!(s >= 3.0))
        return;
    unsigned style = 0;
    if (project->m_nGridLineStyle == 1)
        style = m_bPrinting ? 1 : 2;
    else if (project->m_nGridLineStyle == 2)
        style = 3;
    dc->SelectPen(style, 0, project->m_nGridColor, 128);
    const bool smooth = dc->EnableSmoothing(false);

    // Along a reversed user axis the lines count from the far edge of the plan.
    const int n = HmRoundToDevice(s);
    if (n > 0)
    {
        if (m_nUserAxisX < 0)
            ox += Trunc(project->m_dWidth * zoom) % n;
        if (m_nUserAxisY < 0)
            oy += Trunc(project->m_dHeight * zoom) % n;
    }
    for (int i = Trunc(-ox / s);; ++i)
    {
        const int p = Trunc(i * s + ox - ax);
        if (p >= width)
            break;
        if (p <= 0)
            continue;
        dc->Line(ax + p, ay + 1, ax + p, ay + height - 1);
    }
    for (int i = Trunc(-oy / s);; ++i)
    {
        const int p = Trunc(i * s + oy - ay);
        if (p >= height)
            break;
        if (p <= 0)
            continue;
        dc->Line(ax + 1, ay + p, ax + width - 1, ay + p);
    }
    dc->EnableSmoothing(smooth);
    dc->SelectOldPen();
}

namespace
{
// Whether a wall (its pieces, where it has them) comes within the reach of
// its contour pen of `within`: one wholly outside sets no pixel there.
bool WallMeets(const CHmWall& wall, const HmRECT& within, int ox, int oy, double zoom)
{
    if (!wall.m_SubWalls.empty())
    {
        for (const CHmWall& sub : wall.m_SubWalls)
            if (WallMeets(sub, within, ox, oy, zoom))
                return true;
        return false;
    }
    constexpr int kPenBleed = 3;
    HmPOINT pts[6];
    wall.GetCachedRect(pts, ox, oy, zoom);
    int left = pts[0].x, top = pts[0].y, right = pts[0].x, bottom = pts[0].y;
    for (const HmPOINT& p : pts)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return int64_t(left) - kPenBleed <= within.right && int64_t(right) + kPenBleed >= within.left &&
           int64_t(top) - kPenBleed <= within.bottom && int64_t(bottom) + kPenBleed >= within.top;
}
} // namespace

void CHmAppCore::DrawRoomWalls(CHmDC* dc, int width, int, double zoom, int ox, int oy, int ax, int, int flags,
                               bool overScan, const HmRECT* within)
{
    if (!dc || !m_pProject)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    CHmRoomWalls& walls = floor->m_Walls;
    if (walls.GetWallCount() == 0)
        return;
    const bool blackWhite = (flags & HM_DRAWFLAG_BLACK_WHITE) != 0;
    const unsigned fill = blackWhite ? 0 : floor->m_nWallsColor;
    const unsigned contour = blackWhite ? 0 : floor->m_nWallsContour;
    const int alpha = overScan ? 172 : 255;

    const int oldBkMode = dc->SetBkMode(2);
    dc->SelectPen(0, 0, contour);
    dc->SelectBrush(0, fill, 0, static_cast<unsigned char>(alpha));
    const bool sideView = IsSideEditorActive();
    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        CHmWall* wall = walls.SafeGetWall(i);
        if (!sideView)
        {
            // A band, or a view zoomed in, leaves the walls beyond its clip.
            if (!within || WallMeets(*wall, *within, ox, oy, zoom))
                wall->Draw(dc, fill, contour, alpha, ox, oy, zoom);
            continue;
        }
        // In an elevation the walls are the frame: ground line, floor bands.
        if (i == 1 || i == 3)
            continue;
        HmPOINT pts[6];
        wall->GetCachedRect(pts, ox, oy, zoom);
        if (m_bPrinting)
        {
            if (i != 0 && wall->m_dThickness > 0.0)
                dc->Polygon(pts, 6);
            else
                dc->Line(pts[1].x, pts[1].y, pts[2].x, pts[2].y);
            continue;
        }
        if (i == 0)
        {
            dc->Line(ax, pts[1].y, ax + width, pts[2].y);
            continue;
        }
        pts[0].x = pts[1].x = pts[5].x = ax;
        pts[2].x = pts[3].x = pts[4].x = ax + width;
        dc->Polygon(pts, 6);
    }
    dc->SelectOldBrush();
    dc->SelectOldPen();
    dc->SetBkMode(oldBkMode);

    // The openings cache their corners as they are drawn; bands find them
    // warm and only read them.
    const bool band = HM_IsDrawingBand();
    dc->SelectPen(0, 0, DarkerBy20(fill));
    dc->SelectBrush(2, 0xFFD6D6, 5, 255);
    for (int i = 0; i < walls.GetHoleCount(); ++i)
    {
        CHmHoleInFloor* hole = walls.SafeGetHole(i);
        HmPOINT warm[4];
        const HmPOINT* corners = warm;
        if (!band || !hole->GetWarmScreenRect(warm, ox, oy, zoom))
        {
            const std::unique_lock<std::recursive_mutex> bandLock = HM_LockSharedDrawState();
            corners = hole->GetCachedRect(ox, oy, zoom);
            std::copy(corners, corners + 4, warm);
            corners = warm;
        }
        if (hole->m_nType == CHmHoleInFloor::TYPE_ELLIPSE)
        {
            HmPOINT quad[4] = {corners[0], corners[1], corners[2], corners[3]};
            GMDrawEllipse(*dc, quad);
        }
        else if (hole->m_nType == CHmHoleInFloor::TYPE_POLYGON)
        {
            std::vector<HmPOINT> pts;
            pts.reserve(hole->m_Polygon.m_Points.size());
            for (const CHmDPoint& p : hole->m_Polygon.m_Points)
                pts.push_back(DevicePoint(p.x * zoom + ox, p.y * zoom + oy));
            if (!pts.empty())
                dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        }
        else
            dc->Polygon(corners, 4);
    }
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

CHmString CHmAppCore::GetGridColumnName(int column)
{
    if (column < 0)
        return CHmString();
    std::string letters;
    // Bijective base 26: A..Z, then AA..ZZ, then AAA.
    long n = static_cast<long>(column) + 1;
    while (n > 0)
    {
        --n;
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return CHmString(letters.c_str());
}

void CHmAppCore::DrawGridLabels(CHmDC* dc, double zoom, int ox, int oy, int flags)
{
    if (!dc || !m_pProject)
        return;
    if ((flags & (HM_DRAWFLAG_GRID | HM_DRAWFLAG_GRID_LABELS)) != (HM_DRAWFLAG_GRID | HM_DRAWFLAG_GRID_LABELS))
        return;
    if (IsSideEditorActive())
        return;
    const CHmProject* project = m_pProject;
    const double g = project->m_dGridSize;
    if (!(g > 0.0) || !(zoom > 0.0))
        return;
    dc->SelectFont(m_bPrinting ? project->m_CaptionPrintFont : project->m_CaptionFont);
    HmSIZE extent{0, 0};
    dc->GetTextExtentPoint(CHmString("M"), extent);
    const int h = extent.cy;
    const double baseZoom = project->m_dBaseZoom > 0.0 ? project->m_dBaseZoom : 1.0;
    const double f = zoom / baseZoom;
    const int ex = ox - m_nLeftMarginPix;
    const int ey = oy - m_nTopMarginPix;
    const double step = g * zoom;
    const double firstX = -std::floor(project->m_Margins.left / g) * g;
    const double firstY = -std::floor(project->m_Margins.top / g) * g;
    const double totalWidth = project->GetTotalWidth() * zoom;
    const double totalHeight = project->GetTotalHeight() * zoom;

    // Columns: a label is skipped when it would overlap the last one drawn,
    // but keeps its letter, so every label names its own cell.
    int lastEnd = Trunc(-100.0 * zoom);
    double a = firstX * zoom;
    for (int n = 0; n < kMaxGridLabels; ++n)
    {
        HmRECT cell;
        cell.left = Trunc(ox + a);
        a += step;
        cell.right = Trunc(ox + a);
        cell.top = ey + Trunc(f);
        cell.bottom = cell.top + h;
        if (cell.right - ex >= totalWidth)
            break;
        const CHmString name = GetGridColumnName(n);
        HmSIZE size{0, 0};
        dc->GetTextExtentPoint(name, size);
        if (cell.left > lastEnd)
        {
            const unsigned align = step > size.cx ? 0x1u : 0u;
            dc->DrawText(name, cell, 0x20 | 0x100 | align, 0, false);
            lastEnd = cell.left + size.cx;
        }
    }

    int lastBottom = Trunc(-100.0 * zoom);
    a = firstY * zoom;
    for (int n = 0; n < kMaxGridLabels; ++n)
    {
        HmRECT cell;
        cell.left = ex + Trunc(3.0 * f);
        cell.right = ex + Trunc(50.0 * f);
        cell.top = Trunc(oy + a);
        a += step;
        cell.bottom = Trunc(oy + a);
        if (cell.bottom - ey >= totalHeight)
            break;
        if (cell.bottom > lastBottom + h)
        {
            const unsigned align = step > h ? 0x4u : 0u;
            dc->DrawText(CHmString(std::to_string(n + 1).c_str()), cell, 0x20 | 0x100 | align, 0, false);
            lastBottom = cell.bottom;
        }
    }
    dc->SelectOldFont();
}

void CHmAppCore::DrawTempObject(CHmDC* dc, double zoom, int ox, int oy)
{
    if (!dc || m_nTempShapeKind == 0)
        return;
    const HmPOINT a = DevicePoint(m_TempShape.left * zoom + ox, m_TempShape.top * zoom + oy);
    const HmPOINT b = DevicePoint(m_TempShape.right * zoom + ox, m_TempShape.bottom * zoom + oy);
    dc->SelectPen(0, 1, 0);
    dc->SelectBrush(1, 0);
    if (m_nTempShapeKind == 1)
        dc->Line(a.x, a.y, b.x, b.y);
    else if (m_nTempShapeKind == 2)
        dc->Rectangle(a.x, a.y, b.x, b.y);
    else if (m_nTempShapeKind == 3)
        dc->Ellipse(a.x, a.y, b.x, b.y);
    dc->SelectOldBrush();
    dc->SelectOldPen();
}

void CHmAppCore::DrawSelection(CHmDC* dc, int ox, int oy)
{
    if (!dc || m_nFirstSelected == -1)
        return;
    m_Selection.DrawToHdc(dc, ox, oy);
}

CHmString CHmAppCore::GetGridCellNumber(CHmDPoint pt) const
{
    if (!m_pProject)
        return CHmString();
    const double g = m_pProject->m_dGridSize;
    if (!(g > 0.0))
        return CHmString();
    const double column = std::trunc((std::floor(m_pProject->m_Margins.left / g) * g + pt.x) / g);
    const double row = std::trunc((std::floor(m_pProject->m_Margins.top / g) * g + pt.y) / g);
    if (!(column >= 0.0) || !(row >= 0.0) || column > 1e9 || row > 1e9)
        return CHmString();
    CHmString name = GetGridColumnName(static_cast<int>(column));
    name += CHmString(std::to_string(static_cast<long long>(row) + 1).c_str());
    return name;
}
