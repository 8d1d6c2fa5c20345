/*
 * Holds pictures as reference-counted pixel blocks and loads, shares, scales, rotates and
 * recolours them. CreateFromFile looks in a repository keyed by name and quality, and otherwise
 * gets the pixels from the resize cache or the installed file IO and reduces them to the limit of
 * the quality. A picture can also own one scaled copy of itself, made by CacheForSize and dropped
 * by ReleaseCache. Rows may be padded, so code steps from row to row by m_nRowLength and not by
 * the width. One recursive lock guards the reference counts and the repository; the pixel
 * functions do not take it.
 */
#include "graphics/PicBuf.h"

#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "graphics/PicResizeCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Both hooks are installed through the setters below and are null until then. Without a file IO,
// loading, saving and asking for dimensions answer false.
IHmPictureFileIO* g_pPictureFileIO = nullptr;
HmPicResizeCacheSource g_pfnResizeCacheSource = nullptr;

// Name and quality together are the key, so one file can be present once per quality. The date is
// the file's date read before its pixels were loaded; CreateFromFile compares it to notice a
// changed file.
struct SHmPicReposEntry
{
    CHmPicBuf* picture;
    CHmString name;
    int quality;
    long long date;
};

// The repository holds no reference: an entry leaves with its picture. It is
// deliberately never destroyed, so pictures released during static
// destruction still find it.
std::vector<SHmPicReposEntry>& PicRepos()
{
    static auto* repos = new std::vector<SHmPicReposEntry>();
    return *repos;
}

// Held around reference counts and the repository. Recursive: releasing a
// picture may release its cached copy, and loading may go through the resize
// cache, which loads pictures itself.
std::recursive_mutex& PicReposLock()
{
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

bool SwapColorEndians(unsigned char* a, unsigned char* b, unsigned char* c)
{
    return g_pAppHelper ? g_pAppHelper->SwapColorEndians(a, b, c) : false;
}

bool SwapsRGB24andRGB32()
{
    return g_pAppHelper ? g_pAppHelper->SwapsRGB24andRGB32Components() : false;
}

// 0 stands for no date. It is also the answer without a helper, and CreateFromFile then refuses
// the file.
long long FileDate(const CHmString& name)
{
    return g_pAppHelper ? (long long)g_pAppHelper->GetFileDate(name) : 0;
}

bool IsRedFirst(int format)
{
    return format == CHmPicBuf::FormatRGB24 || format == CHmPicBuf::FormatRGBA;
}

} // namespace

// A request for 0 bytes still allocates one, because malloc(0) may return null and that would look
// like a failed allocation. Blocks from here go back through HmPicFreePixels.
unsigned char* HmPicAllocPixels(std::size_t bytes)
{
    return static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
}

void HmPicFreePixels(unsigned char* pixels)
{
    std::free(pixels);
}

void HM_SetPictureFileIO(IHmPictureFileIO* io)
{
    g_pPictureFileIO = io;
}

IHmPictureFileIO* HM_GetPictureFileIO()
{
    return g_pPictureFileIO;
}

void HM_SetPicResizeCacheSource(HmPicResizeCacheSource source)
{
    g_pfnResizeCacheSource = source;
}

HmPicResizeCacheSource HM_GetPicResizeCacheSource()
{
    return g_pfnResizeCacheSource;
}

double hm_triangle(double x, double r)
{
    return std::max(0.0, (r - std::abs(x - r)) / (2.0 * r));
}

CHmPicBuf* CHmPicBuf::CreateNew()
{
    return new CHmPicBuf();
}

// The picture owns its pixels and one reference to its scaled copy.
CHmPicBuf::~CHmPicBuf()
{
    HmPicFreePixels(m_pPixels);
    if (m_pCache)
        m_pCache->Release();
}

// Rounds the row up to a multiple of 4 bytes: 5 pixels of 3 bytes are 15, 15 + 3 = 18, and 18
// minus 18 % 4 gives 16. The sum is made in 64 bits so that a huge width is noticed; 0 means the
// width is unusable.
int CHmPicBuf::RowLengthFor(EHmFormat format, int width)
{
    long long bytes = (long long)width * CompsOf(format);
    long long row = bytes + 3 - (bytes + 3) % 4;
    if (row <= 0 || row > INT_MAX)
        return 0;
    return (int)row;
}

// The new block is not cleared, so the caller has to write every pixel that will be shown. After
// false the picture is not to be used; the callers here release it.
bool CHmPicBuf::LocalAlloc(EHmFormat format, int width, int height)
{
    m_nFormat = format;
    m_nWidth = width;
    m_nHeight = height;
    m_nRowLength = RowLengthFor(format, width);
    if (m_nRowLength <= 0 || height <= 0)
        return false;
    // A corrupt size must not turn into a wrapped, too small block.
    unsigned long long bytes = (unsigned long long)m_nRowLength * (unsigned long long)height;
    if (bytes > (unsigned long long)PTRDIFF_MAX)
        return false;
    HmPicFreePixels(m_pPixels);
    m_pPixels = HmPicAllocPixels((std::size_t)bytes);
    return m_pPixels != nullptr;
}

// Fills only a picture that has no pixels yet. The block made by the file IO becomes the picture's
// own and is later freed with HmPicFreePixels, so it must come from HmPicAllocPixels.
bool CHmPicBuf::LoadFromFile(const CHmString& name)
{
    if (m_pPixels || !g_pPictureFileIO)
        return false;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, row = 0;
    EHmFormat format = FormatRGB24;
    if (!g_pPictureFileIO->LoadPicture(name, &pixels, &w, &h, &row, &format) || !pixels)
        return false;
    m_pPixels = pixels;
    m_nWidth = w;
    m_nHeight = h;
    m_nRowLength = row;
    m_nFormat = format;
    return true;
}

bool CHmPicBuf::SaveToFile(const CHmString& name)
{
    return g_pPictureFileIO && m_pPixels && g_pPictureFileIO->SavePicture(name, this);
}

bool CHmPicBuf::GetPictureDimensions(const CHmString& name, int& w, int& h)
{
    if (name.IsEmpty() || !g_pPictureFileIO)
        return false;
    return g_pPictureFileIO->GetPictureDimensions(name, w, h);
}

void CHmPicBuf::AddRef()
{
    std::lock_guard guard(PicReposLock());
    ++m_nRefCount;
}

// The count, the repository entry and the deletion are handled under one lock, so CreateFromFile
// cannot hand out a picture that is about to be deleted. The caller must not touch the object
// afterwards unless it holds another reference.
void CHmPicBuf::Release()
{
    std::lock_guard guard(PicReposLock());
    if (--m_nRefCount > 0)
        return;
    auto& repos = PicRepos();
    repos.erase(std::remove_if(repos.begin(), repos.end(),
                               [this](const SHmPicReposEntry& e) { return e.picture == this; }),
                repos.end());
    delete this;
}

void CHmPicBuf::ReleaseCache()
{
    if (m_pCache)
    {
        m_pCache->Release();
        m_pCache = nullptr;
    }
}

// Size, format and reference count stay, so the object can take new pixels while its holders keep
// their pointers, as CreateFromFile does for a changed file.
void CHmPicBuf::FreeDataOnly()
{
    HmPicFreePixels(m_pPixels);
    m_pPixels = nullptr;
    ReleaseCache();
}

// The reference counts move along with the pixels, so holders of either object keep a correct
// count only if both counts are equal. CacheForSize meets this by swapping two newly made
// pictures.
void CHmPicBuf::SwapPictures(CHmPicBuf* other)
{
    std::swap(m_pPixels, other->m_pPixels);
    std::swap(m_nWidth, other->m_nWidth);
    std::swap(m_nHeight, other->m_nHeight);
    std::swap(m_nRowLength, other->m_nRowLength);
    std::swap(m_nFormat, other->m_nFormat);
    std::swap(m_nRefCount, other->m_nRefCount);
    std::swap(m_pCache, other->m_pCache);
}

// The colour word has red in the low byte: 0x00C0FF gives r = 255, g = 192, b = 0. The rectangle
// is not clipped and must lie inside the picture; alpha is stored only in formats with a fourth
// byte.
void CHmPicBuf::FillRectWithColor(int x, int y, int w, int h, unsigned colour, unsigned char alpha)
{
    if (!m_pPixels)
        return;
    unsigned char r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    SwapColorEndians(&r, &g, &b);
    const int n = Comps();
    for (int j = y; j < y + h; ++j)
    {
        unsigned char* p = m_pPixels + (std::size_t)j * m_nRowLength + (std::size_t)x * n;
        for (int i = 0; i < w; ++i, p += n)
        {
            p[0] = b;
            p[1] = g;
            p[2] = r;
            if (n == 4)
                p[3] = alpha;
        }
    }
    // A scaled copy made earlier would still show the old pixels.
    ReleaseCache();
}

// Neither rectangle is clipped, so both must lie inside their pictures. Within one picture they
// must not overlap either, since whole rows go through memcpy.
void CHmPicBuf::CopyRectFromPic(int x, int y, CHmPicBuf* src, int sx, int sy, int w, int h)
{
    if (!m_pPixels || !src || !src->m_pPixels)
        return;
    // Red and blue change places only when exactly one of the two formats is red-first and the
    // helper reports that the layouts differ.
    const bool swap = (IsRedFirst(m_nFormat) != IsRedFirst(src->m_nFormat)) && SwapsRGB24andRGB32();
    const int sn = src->Comps(), tn = Comps();
    for (int k = 0; k < h; ++k)
    {
        const unsigned char* s = src->m_pPixels + (std::size_t)(sy + k) * src->m_nRowLength + (std::size_t)sx * sn;
        unsigned char* t = m_pPixels + (std::size_t)(y + k) * m_nRowLength + (std::size_t)x * tn;
        if (!swap && sn == tn)
        {
            std::memcpy(t, s, (std::size_t)w * sn);
            continue;
        }
        for (int i = 0; i < w; ++i, s += sn, t += tn)
        {
            if (swap)
            {
                t[0] = s[2];
                t[1] = s[1];
                t[2] = s[0];
            }
            else
            {
                t[0] = s[0];
                t[1] = s[1];
                t[2] = s[2];
            }
            // A target with a fourth byte takes the source's alpha, or 0xFF (opaque) when the
            // source has none.
            if (tn == 4)
                t[3] = sn == 4 ? s[3] : 0xFF;
        }
    }
    ReleaseCache();
}

// Nearest-neighbour scaling: a target pixel takes the source pixel under its centre. Shrinking 4
// columns to 2 gives 0.5 * 4 / 2 = 1 and 1.5 * 4 / 2 = 3, so columns 1 and 3 are kept. Both
// buffers must have the same n bytes per pixel.
void CHmPicBuf::StretchQuickBuffer(unsigned char* dst, int dstRowLength, int dx, int dy, int dw, int dh,
                                   const unsigned char* src, int srcRowLength, int srcWidth, int srcHeight,
                                   int sx, int sy, int sw, int sh, int n)
{
    if (!dst || !src || dw <= 0 || dh <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    // The column offsets are the same for every row and are worked out once. They count from sx,
    // and a rectangle that reaches past the right edge repeats the last column.
    std::vector<std::size_t> columns((std::size_t)dw);
    for (int i = 0; i < dw; ++i)
    {
        int c = (int)std::floor((i + 0.5) * sw / dw);
        if (sx + c >= srcWidth)
            c = srcWidth - sx - 1;
        columns[(std::size_t)i] = (std::size_t)n * (std::size_t)c;
    }
    int previous = -1;
    for (int j = 0; j < dh; ++j)
    {
        int r = (int)std::floor((j + 0.5) * sh / dh);
        if (sy + r >= srcHeight)
            r = srcHeight - sy - 1;
        unsigned char* d = dst + (std::size_t)(dy + j) * dstRowLength + (std::size_t)dx * n;
        // When enlarging, neighbouring target rows often come from the same source row; the
        // finished row above is then copied instead of being picked together again.
        if (r == previous && j > 0)
        {
            std::memcpy(d, d - dstRowLength, (std::size_t)dw * n);
            continue;
        }
        previous = r;
        const unsigned char* s = src + (std::size_t)(sy + r) * srcRowLength + (std::size_t)sx * n;
        for (int i = 0; i < dw; ++i, d += n)
            std::memcpy(d, s + columns[(std::size_t)i], (std::size_t)n);
    }
}

void CHmPicBuf::StretchFromPic(CHmPicBuf* src)
{
    if (!m_pPixels || !src || !src->m_pPixels || src->m_nFormat != m_nFormat)
        return;
    StretchQuickBuffer(m_pPixels, m_nRowLength, 0, 0, m_nWidth, m_nHeight, src->m_pPixels, src->m_nRowLength,
                       src->m_nWidth, src->m_nHeight, 0, 0, src->m_nWidth, src->m_nHeight, Comps());
}

// Blends two columns and two rows for a target pixel. The source needs at least as many components
// as the target, because the inner loop runs over the target's.
void CHmPicBuf::StretchLinearSimpleFromPic(CHmPicBuf* src, int sx, int sy, int sw, int sh)
{
    if (!m_pPixels || !src || !src->m_pPixels || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    const int n = Comps();
    const int W = m_nWidth, H = m_nHeight;
    // Positions outside the source are moved to its nearest edge pixel, so the border is repeated.
    auto clampTo = [](int v, int hi) { return std::clamp(v, 0, hi - 1); };
    // Column positions and weights depend on i alone and serve all rows. The weights are 12-bit
    // fractions: t = 1.25 gives wb = 0.25 * 4096 = 1024 and wa = 3072.
    std::vector<int> ta((std::size_t)W), tb((std::size_t)W), wa((std::size_t)W), wb((std::size_t)W);
    for (int i = 0; i < W; ++i)
    {
        double t = (double)sw / W * (i + 0.5) + sx;
        ta[(std::size_t)i] = clampTo((int)(t - 1), src->m_nWidth);
        tb[(std::size_t)i] = clampTo((int)t, src->m_nWidth);
        wb[(std::size_t)i] = (int)((t - std::floor(t)) * 4096);
        wa[(std::size_t)i] = 4096 - wb[(std::size_t)i];
    }
    const int sn = src->Comps();
    for (int j = 0; j < H; ++j)
    {
        double t = (double)sh / H * (j + 0.5) + sy;
        int p = clampTo((int)(t - 1), src->m_nHeight);
        int q = clampTo((int)t, src->m_nHeight);
        long long A = (long long)((t - std::floor(t)) * 4096), B = 4096 - A;
        const unsigned char* P = src->m_pPixels + (std::size_t)p * src->m_nRowLength;
        const unsigned char* Q = src->m_pPixels + (std::size_t)q * src->m_nRowLength;
        unsigned char* d = m_pPixels + (std::size_t)j * m_nRowLength;
        for (int i = 0; i < W; ++i)
        {
            const std::size_t a = (std::size_t)ta[(std::size_t)i] * sn, b = (std::size_t)tb[(std::size_t)i] * sn;
            const long long xa = wa[(std::size_t)i], xb = wb[(std::size_t)i];
            for (int c = 0; c < n; ++c)
            {
                long long top = xa * P[a + c] + xb * P[b + c];
                long long bottom = xa * Q[a + c] + xb * Q[b + c];
                // The weights of each direction sum to 4096, so the result carries a factor of
                // 2^24, which the shift removes. A component of 255 reaches 255 * 2^24, too large
                // for a signed 32-bit value, hence long long.
                d[(std::size_t)i * n + c] = (unsigned char)((top * B + bottom * A) >> 24);
            }
        }
    }
}

namespace {

// Taps and weights of the filtered resampling for one direction.
struct SHmFilterTaps
{
    int n = 2;
    std::vector<int> index;   // dst count * n source positions
    std::vector<int> weight;  // dst count * n weights summing to 65536
};

// Here e is the number of source pixels per target pixel. Below 1 two neighbours are blended; from
// 1 on the window grows with e. For e = 3 and start 0 there are n = 5 taps with r = 2.5, and
// target pixel 0 has u = 1.5 and f = 0.5: it reads positions -1 (moved to 0), 0, 1, 2 and 3 with
// raw weights 0.1, 0.3, 0.5, 0.3 and 0.1.
SHmFilterTaps BuildTaps(int dstCount, double e, int start, int srcCount)
{
    SHmFilterTaps taps;
    double r = 1.0;
    if (e >= 1)
    {
        taps.n = (int)(2 + e);
        r = taps.n / 2.0;
    }
    const int n = taps.n;
    taps.index.resize((std::size_t)dstCount * n);
    taps.weight.resize((std::size_t)dstCount * n);
    for (int i = 0; i < dstCount; ++i)
    {
        double u = (i + 0.5) * e + start;
        double f = u - std::floor(u);
        int* idx = &taps.index[(std::size_t)i * n];
        int* w = &taps.weight[(std::size_t)i * n];
        for (int k = 0; k < n; ++k)
        {
            int s = (int)(u + k - r);
            idx[k] = std::clamp(s, 0, srcCount - 1);
        }
        if (n == 2)
        {
            int J = (int)(65536 * f);
            w[0] = 65536 - J;
            w[1] = J;
            continue;
        }
        long long total = 0;
        for (int k = 0; k < n; ++k)
        {
            w[k] = (int)(hm_triangle(k + f, r) * 65536);
            total += w[k];
        }
        long long sum = 0;
        for (int k = 0; k < n; ++k)
        {
            w[k] = total > 0 ? (int)(65536.0 / (double)total * w[k]) : 0;
            sum += w[k];
        }
        // Truncation can leave the sum a little short of 65536, and the middle tap gets the rest.
        // Otherwise a plain white area could come out as 254 instead of 255 after the shift by 16.
        w[n / 2] += (int)(65536 - sum);
    }
    return taps;
}

} // namespace

// Works in two passes: every source row is first brought to the target width in a temporary
// picture, then the columns of that picture are brought to the target height. A pixel thus costs
// the sum of the two tap counts and not their product.
void CHmPicBuf::StretchLinearFromPic(CHmPicBuf* src, int sx, int sy, int sw, int sh)
{
    if (!m_pPixels || !src || !src->m_pPixels || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    const double ex = (double)sw / m_nWidth, ey = (double)sh / m_nHeight;
    // Reducing 2000 pixels to 1024 is a factor of 1.95 and takes the simple blend; 3000 to 1024 is
    // 2.93 and takes the filter, as two taps would skip source pixels.
    if (ex <= 2 && ey <= 2)
    {
        StretchLinearSimpleFromPic(src, sx, sy, sw, sh);
        return;
    }
    CHmPicBuf* temp = CreateNew();
    if (!temp->LocalAlloc(m_nFormat, m_nWidth, src->m_nHeight))
    {
        // Without the temporary picture the simple blend still fills the target.
        temp->Release();
        StretchLinearSimpleFromPic(src, sx, sy, sw, sh);
        return;
    }
    const int n = Comps(), sn = src->Comps();
    const SHmFilterTaps hx = BuildTaps(m_nWidth, ex, sx, src->m_nWidth);
    for (int row = 0; row < src->m_nHeight; ++row)
    {
        const unsigned char* s = src->m_pPixels + (std::size_t)row * src->m_nRowLength;
        unsigned char* d = temp->m_pPixels + (std::size_t)row * temp->m_nRowLength;
        for (int i = 0; i < m_nWidth; ++i)
        {
            const int* idx = &hx.index[(std::size_t)i * hx.n];
            const int* w = &hx.weight[(std::size_t)i * hx.n];
            for (int c = 0; c < n; ++c)
            {
                long long acc = 0;
                for (int k = 0; k < hx.n; ++k)
                    acc += (long long)w[k] * s[(std::size_t)idx[k] * sn + c];
                d[(std::size_t)i * n + c] = (unsigned char)std::clamp<long long>(acc >> 16, 0, 255);
            }
        }
    }
    const SHmFilterTaps vy = BuildTaps(m_nHeight, ey, sy, src->m_nHeight);
    for (int j = 0; j < m_nHeight; ++j)
    {
        const int* idx = &vy.index[(std::size_t)j * vy.n];
        const int* w = &vy.weight[(std::size_t)j * vy.n];
        unsigned char* d = m_pPixels + (std::size_t)j * m_nRowLength;
        // This loop runs over bytes and not pixels, which works because the temporary picture has
        // the target's width and format.
        for (int b = 0; b < m_nWidth * n; ++b)
        {
            long long acc = 0;
            for (int k = 0; k < vy.n; ++k)
                acc += (long long)w[k] * temp->m_pPixels[(std::size_t)idx[k] * temp->m_nRowLength + b];
            d[b] = (unsigned char)std::clamp<long long>(acc >> 16, 0, 255);
        }
    }
    temp->Release();
}

void CHmPicBuf::RotateRight(int degrees)
{
    if (!m_pPixels)
        return;
    // Mode counts quarter turns to the right. Other angles, also 360 or 450, leave it 0 and the
    // picture unchanged.
    int mode = 0;
    if (degrees == 90 || degrees == -270)
        mode = 1;
    else if (degrees == 180 || degrees == -180)
        mode = 2;
    else if (degrees == 270 || degrees == -90)
        mode = 3;
    if (mode == 0)
        return;
    // Quarter turns keep width and height, so they are defined for square
    // pictures only; on others they would read outside the rows.
    if (mode != 2 && m_nWidth != m_nHeight)
        return;
    const std::size_t bytes = (std::size_t)m_nRowLength * m_nHeight;
    // Reads come from a copy, since turning in place would overwrite pixels that are still needed.
    std::vector<unsigned char> copy(m_pPixels, m_pPixels + bytes);
    const int n = Comps();
    for (int i = 0; i < m_nHeight; ++i)
        for (int j = 0; j < m_nWidth; ++j)
        {
            int sc = 0, sr = 0;
            // A quarter turn to the right fills the top row from the left column, read from the
            // bottom up: rows "a b" and "c d" become "c a" and "d b".
            if (mode == 1)
            {
                sc = i;
                sr = m_nHeight - 1 - j;
            }
            else if (mode == 2)
            {
                sc = m_nWidth - 1 - j;
                sr = m_nHeight - 1 - i;
            }
            else
            {
                sc = m_nHeight - 1 - i;
                sr = j;
            }
            std::memcpy(m_pPixels + (std::size_t)i * m_nRowLength + (std::size_t)j * n,
                        copy.data() + (std::size_t)sr * m_nRowLength + (std::size_t)sc * n, (std::size_t)n);
        }
    ReleaseCache();
}

// The format is changed at the end, so the first test turns a second call away; multiplying by
// alpha twice would darken the colours.
void CHmPicBuf::ConvertToRGBA_Premultiplied()
{
    if (m_nFormat != FormatRGBA || !m_pPixels)
        return;
    const bool swap = SwapsRGB24andRGB32();
    for (int j = 0; j < m_nHeight; ++j)
    {
        unsigned char* p = m_pPixels + (std::size_t)j * m_nRowLength;
        for (int i = 0; i < m_nWidth; ++i, p += 4)
        {
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100.
            unsigned c0 = (p[0] * a + 127) / 255, c1 = (p[1] * a + 127) / 255, c2 = (p[2] * a + 127) / 255;
            if (swap)
                std::swap(c0, c2);
            p[0] = (unsigned char)c0;
            p[1] = (unsigned char)c1;
            p[2] = (unsigned char)c2;
        }
    }
    m_nFormat = FormatARGB32Premul;
}

// The result is borrowed: it is this picture or m_pCache, no reference is added, and a later call
// with another size releases the copy. A caller must be ready to get the original back in its own
// size and format when no copy is made.
CHmPicBuf* CHmPicBuf::CacheForSize(int w, int h, bool linear, bool to32)
{
    if (m_pCache && m_pCache->m_nWidth == w && m_pCache->m_nHeight == h)
        return m_pCache;
    ReleaseCache();
    if (m_nWidth <= 0 || m_nHeight <= 0 || !m_pPixels)
        return this;
    // An 800 x 600 picture wanted at 1600 x 1200 is returned itself, which avoids a large enlarged
    // copy; at 1000 x 750 it gets a copy.
    if ((w == m_nWidth && h == m_nHeight) || (w >= m_nWidth && (w > 1024 || h > 1024)))
        return this;
    CHmPicBuf* cache = CreateNew();
    if (!cache->LocalAlloc(m_nFormat, w, h))
    {
        cache->Release();
        return this;
    }
    if (linear)
    {
        cache->StretchLinearFromPic(this, 0, 0, m_nWidth, m_nHeight);
        if (to32)
        {
            if (cache->m_nFormat == FormatRGBA)
                cache->ConvertToRGBA_Premultiplied();
            else if (cache->m_nFormat == FormatRGB24)
            {
                CHmPicBuf* wide = CreateNew();
                if (wide->LocalAlloc(FormatRGB32, w, h))
                {
                    wide->CopyRectFromPic(0, 0, cache, 0, 0, w, h);
                    // The cache object takes over the 32-bit pixels, and releasing the other
                    // picture frees the 24-bit ones. If the allocation fails, the copy simply
                    // stays 24-bit.
                    cache->SwapPictures(wide);
                }
                wide->Release();
            }
        }
    }
    else
        cache->StretchFromPic(this);
    m_pCache = cache;
    return cache;
}

// Exchanges bytes 0 and 2 of the pixels; a fourth byte and the format value stay as they are.
void CHmPicBuf::SwapRedAndBlue()
{
    if (!m_pPixels)
        return;
    const int n = Comps();
    for (int j = 0; j < m_nHeight; ++j)
    {
        unsigned char* p = m_pPixels + (std::size_t)j * m_nRowLength;
        for (int i = 0; i < m_nWidth; ++i, p += n)
            std::swap(p[0], p[2]);
    }
}

// Swaps rows from the outside in, so with an odd height the middle row stays in place. Padding
// bytes move with their row.
void CHmPicBuf::FlipRows()
{
    if (!m_pPixels || m_nHeight < 2)
        return;
    std::vector<unsigned char> row((std::size_t)m_nRowLength);
    for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom)
    {
        unsigned char* a = m_pPixels + (std::size_t)top * m_nRowLength;
        unsigned char* b = m_pPixels + (std::size_t)bottom * m_nRowLength;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
}

// Covers the area that both pictures share and takes the plain average, so the order of red and
// blue does not matter: 30, 60 and 90 give 60. A fourth byte in the target is not written.
void CHmPicBuf::ConvertToGray(CHmPicBuf* src)
{
    if (!m_pPixels || !src || !src->m_pPixels)
        return;
    const int n = Comps(), sn = src->Comps();
    const int w = std::min(m_nWidth, src->m_nWidth), h = std::min(m_nHeight, src->m_nHeight);
    for (int j = 0; j < h; ++j)
    {
        const unsigned char* s = src->m_pPixels + (std::size_t)j * src->m_nRowLength;
        unsigned char* t = m_pPixels + (std::size_t)j * m_nRowLength;
        for (int i = 0; i < w; ++i, s += sn, t += n)
        {
            unsigned char g = (unsigned char)((s[0] + s[1] + s[2]) / 3);
            t[0] = t[1] = t[2] = g;
        }
    }
}

// Finds the largest size with the picture's proportions inside the box: 4000 x 3000 in 1024 x 1024
// gives 1024 x 768. Both results are at least 1, so a strip of 10000 x 2 becomes 1024 x 1 and does
// not vanish.
void CHmPicBuf::CalcBestFitSize(int& outW, int& outH, int picW, int picH, int boxW, int boxH)
{
    picW = std::max(picW, 1);
    picH = std::max(picH, 1);
    if (boxH != 0 && (double)boxW / boxH > (double)picW / picH)
    {
        outH = boxH;
        outW = (int)((double)picW * boxH / picH + 0.5);
    }
    else
    {
        outW = boxW;
        outH = (int)((double)boxW * picH / picW + 0.5);
    }
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
}

// A picture that fits is placed at its own size and not enlarged; a larger one is reduced in
// proportion. A 200 x 100 picture in a 100 x 100 box becomes 100 x 50.
void CHmPicBuf::CalcBestFitRect(HmRECT& out, const HmRECT& box, int align) const
{
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    const int width = std::max(m_nWidth, 1), height = std::max(m_nHeight, 1);
    out = box;
    if (bw >= width && bh >= height)
    {
        out.right = box.left + width;
        out.bottom = box.top + height;
    }
    else if (bh > 0 && (double)bw / bh > (double)width / height)
    {
        out.right = box.left + (int)((double)width * bh / height + 0.5);
        out.bottom = box.bottom;
    }
    else
    {
        out.bottom = box.top + (int)((double)bw * height / width + 0.5);
        out.right = box.right;
    }
    int dx = 0, dy = 0;
    // Bit 0x20 centres and 0x40 moves to the right; 2 centres and 4 moves to the bottom. With
    // neither bit of a direction the result stays left or at the top. A height of 50 in a box of
    // 100 gives dy = 25 with bit 2.
    if (align & 0x20)
        dx = (box.right - out.right) / 2;
    else if (align & 0x40)
        dx = box.right - out.right;
    if (align & 2)
        dy = (box.bottom - out.bottom) / 2;
    else if (align & 4)
        dy = box.bottom - out.bottom;
    out.left += dx;
    out.right += dx;
    out.top += dy;
    out.bottom += dy;
}

// Answers in picture coordinates: the part that has the box's proportions and so fills it without
// distortion. A 400 x 200 picture and a square box give a 200 x 200 part, which align 0x20 places
// at x = 100. A maxSrcWidth below 1 or above the picture's width sets no limit.
void CHmPicBuf::CalcCropFitRect(HmRECT& out, const HmRECT& box, int maxSrcWidth, int align) const
{
    const int bw = std::max(box.right - box.left, 1), bh = std::max(box.bottom - box.top, 1);
    const int width = std::max(m_nWidth, 1), height = std::max(m_nHeight, 1);
    int pw = width, ph = height;
    if (maxSrcWidth < 1 || maxSrcWidth > width)
    {
        if ((double)width / height > (double)bw / bh)
            pw = (int)((double)bw * height / bh + 0.5);
        else
            ph = (int)((double)bh * width / bw + 0.5);
    }
    else
    {
        pw = maxSrcWidth;
        ph = (int)((double)maxSrcWidth * bh / bw + 0.5);
        // The limited width may call for more height than the picture has; the height then decides
        // and the part becomes narrower than the limit.
        if (ph > height)
        {
            pw = (int)((double)bw * height / bh + 0.5);
            ph = height;
        }
    }
    int x = 0, y = 0;
    if (align & 0x20)
        x = (width - pw) / 2;
    else if (align & 0x40)
        x = width - pw;
    if (align & 2)
        y = (height - ph) / 2;
    else if (align & 4)
        y = height - ph;
    out.left = x;
    out.top = y;
    out.right = x + pw;
    out.bottom = y + ph;
}

// The longest side that CreateFromFile accepts without reducing the picture; the default lies far
// beyond ordinary sizes.
int CHmPicBuf::MaxSideForQuality(int quality)
{
    switch (quality)
    {
    case LoadQualityNormal: return 1024;
    case LoadQualitySmall: return 512;
    case LoadQualityLarge: return 4096;
    default: return 0x0FFFFFFF;
    }
}

// Gives the caller a reference to release, or null for an empty name, a file without a date or a
// failed load. The lock is held through the load, so two threads that ask for the same file do not
// both read it. If the date has changed, the new pixels go into the object already handed out.
CHmPicBuf* CHmPicBuf::CreateFromFile(const CHmString& name, ExLoadPictureQuality quality)
{
    if (name.IsEmpty())
        return nullptr;
    // The date is read before the pixels: a file that changes during the load then shows another
    // date on the next call and is read again.
    const long long date = FileDate(name);
    if (date == 0)
        return nullptr;
    std::lock_guard guard(PicReposLock());
    auto& repos = PicRepos();
    SHmPicReposEntry* found = nullptr;
    for (auto& e : repos)
        if (e.quality == (int)quality && e.name == name)
        {
            found = &e;
            break;
        }
    if (found && found->date == date)
    {
        found->picture->AddRef();
        return found->picture;
    }
    const int maxSide = MaxSideForQuality(quality);
    CHmPicBuf* loaded = nullptr;
    // The open project's resize cache belongs to the GUI thread.
    if (g_pfnResizeCacheSource && !CHmWorkerLoadScope::IsActive())
        if (CHmPicureResizeCache* cache = g_pfnResizeCacheSource())
            loaded = cache->GetResizedPicture(name, maxSide);
    if (!loaded)
    {
        loaded = CreateNew();
        if (!loaded->LoadFromFile(name))
        {
            loaded->Release();
            return nullptr;
        }
        if (loaded->m_nWidth > maxSide || loaded->m_nHeight > maxSide)
        {
            int w = 0, h = 0;
            loaded->CalcBestFitSize(w, h, maxSide, maxSide);
            CHmPicBuf* reduced = CreateNew();
            if (reduced->LocalAlloc(loaded->m_nFormat, w, h))
            {
                reduced->StretchLinearFromPic(loaded, 0, 0, loaded->m_nWidth, loaded->m_nHeight);
                loaded->Release();
                loaded = reduced;
            }
            else
                reduced->Release();
        }
    }
    // The repository may have changed while the resize cache loaded pictures.
    found = nullptr;
    for (auto& e : repos)
        if (e.quality == (int)quality && e.name == name)
        {
            found = &e;
            break;
        }
    if (found)
    {
        // Every holder of the old object sees the new pixels.
        CHmPicBuf* shared = found->picture;
        // Frees the old pixels together with the scaled copy made from them, before the new block
        // is taken over.
        shared->FreeDataOnly();
        shared->m_pPixels = loaded->m_pPixels;
        shared->m_nWidth = loaded->m_nWidth;
        shared->m_nHeight = loaded->m_nHeight;
        shared->m_nRowLength = loaded->m_nRowLength;
        shared->m_nFormat = loaded->m_nFormat;
        // The pixels now belong to the shared object; without this line the Release below would
        // free them as well.
        loaded->m_pPixels = nullptr;
        loaded->Release();
        found->date = date;
        shared->AddRef();
        return shared;
    }
    repos.push_back({loaded, name, (int)quality, date});
    return loaded;
}

CHmPicBuf* CHmPicBuf::CreateHeaderOver(CHmPicBuf* source, int sx, int sy, int sw, int sh)
{
    CHmPicBuf* header = CreateNew();
    if (!source || !source->m_pPixels)
        return header;
    header->m_nFormat = source->m_nFormat;
    header->m_nWidth = sw;
    header->m_nHeight = sh;
    // The row step stays that of the source, so going down a row skips the source pixels outside
    // the rectangle.
    header->m_nRowLength = source->m_nRowLength;
    header->m_pPixels = source->m_pPixels + (std::size_t)sy * source->m_nRowLength + (std::size_t)sx * source->Comps();
    return header;
}

// A file loaded in several qualities counts once for each of them.
int CHmPicBuf::RepositorySize()
{
    std::lock_guard guard(PicReposLock());
    return (int)PicRepos().size();
}
