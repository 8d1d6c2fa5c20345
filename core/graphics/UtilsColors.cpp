#include "graphics/UtilsColors.h"

#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"


#include <algorithm>
#include <cmath>
#include <mutex>

std::vector<CHmColorFreqItem> g_listColors;
std::vector<SHmTextureColor> g_vecTetureColors;
// Pictures are drawn on the thumbnail readers' threads too.
static std::mutex g_TextureColorsLock;

// ---- Used colours ---------------------------------------------------------------

void CHmUtils::ColorResetAllFreq()
{
    for (auto& entry : g_listColors)
        entry.m_nUseCount = 0;
}

void CHmUtils::AddIncColor(CHmMatTableItem* item, bool stamp, bool count)
{
    if (!item || HM_IsNoColor(item->m_Appearance.m_Material1.m_nColor))
        return;
    for (auto& entry : g_listColors) {
        if (entry.m_Item == *item) {
            if (count)
                ++entry.m_nUseCount;
            if (stamp)
                entry.m_nLastUse = g_pAppHelper->GetTickCount();
            return;
        }
    }
    CHmColorFreqItem entry;
    entry.m_Item = *item;
    entry.m_nUseCount = 1;
    if (stamp)
        entry.m_nLastUse = g_pAppHelper->GetTickCount();
    g_listColors.push_back(entry);
}

void CHmUtils::AddIncColor(unsigned colour, int transparency, const CHmString& name, bool stamp, bool count)
{
    if (HM_IsNoColor(colour))
        return;
    CHmMatTableItem item;
    item.m_Appearance.m_Material1.m_nColor = colour;
    item.m_Appearance.m_Material1.m_nTransparency = transparency;
    item.m_sName = name;
    AddIncColor(&item, stamp, count);
}

void CHmUtils::AddIncColor(const CHmMaterial* material, bool stamp, bool count)
{
    if (!material)
        return;
    CHmMatTableItem item(material);
    AddIncColor(&item, stamp, count);
}

void CHmUtils::AddIncColor(const CHmAppearance* appearance, bool stamp, bool count)
{
    if (!appearance)
        return;
    CHmMatTableItem item(appearance);
    item.m_sName.Clear();
    AddIncColor(&item, stamp, count);
}

void CHmUtils::GetMRUColors(CHmMaterialList* list, int count)
{
    if (!list)
        return;
    std::stable_sort(g_listColors.begin(), g_listColors.end());
    list->clear();
    uint32_t limit = g_pAppHelper->GetTickCount() + 100;
    for (int i = 0; i < count / 2; ++i) {
        if (g_listColors.empty())
            return;
        const CHmColorFreqItem* latest = nullptr;
        for (const auto& entry : g_listColors)
            if (entry.m_nLastUse > 0 && entry.m_nLastUse < limit && (!latest || entry.m_nLastUse > latest->m_nLastUse))
                latest = &entry;
        if (!latest)
            break;
        list->m_Items.push_back(latest->m_Item);
        limit = latest->m_nLastUse;
    }
    for (const auto& entry : g_listColors) {
        if (list->size() >= count)
            break;
        if (entry.m_nLastUse < limit)
            list->m_Items.push_back(entry.m_Item);
    }
}

// ---- Mean texture colour ---------------------------------------------------------------

bool CHmUtils::GetMeanTextureColor(const CHmString& path, unsigned& colour)
{
    if (path.IsEmpty())
        return false;
    colour = 0x646464;
    const int64_t fileTime = g_pAppHelper->GetFileDate(path);
    if (fileTime == 0)
        return false;
    std::lock_guard guard(g_TextureColorsLock);
    SHmTextureColor* cached = nullptr;
    for (auto& entry : g_vecTetureColors)
        if (entry.path == path) {
            cached = &entry;
            break;
        }
    if (cached && cached->fileTime == fileTime) {
        colour = cached->colour;
        return true;
    }
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityNormal);
    if (!picture)
        return false;

    uint32_t s0 = 0, s1 = 0, s2 = 0, n = 0;
    const int format = picture->m_nFormat;
    const bool known = format >= CHmPicBuf::FormatRGB24 && format <= CHmPicBuf::FormatARGB32Premul;
    const int comps = picture->Comps();
    for (int y = 0; known && y < picture->m_nHeight; y += 4) {
        const unsigned char* p = picture->m_pPixels + (size_t)y * picture->m_nRowLength;
        for (int x = 0; x < picture->m_nWidth; ++x, p += comps) {
            if (format == CHmPicBuf::FormatARGB32Premul) {
                // A fully transparent pixel has no colour to contribute.
                const unsigned alpha = p[3];
                if (alpha == 0)
                    continue;
                s0 += std::min(255u, p[0] * 255u / alpha);
                s1 += std::min(255u, p[1] * 255u / alpha);
                s2 += std::min(255u, p[2] * 255u / alpha);
            } else {
                s0 += p[0];
                s1 += p[1];
                s2 += p[2];
            }
            ++n;
        }
    }
    if (n > 0) {
        unsigned char first = (unsigned char)(s2 / n), second = (unsigned char)(s1 / n),
                      third = (unsigned char)(s0 / n);
        g_pAppHelper->SwapColorEndians(&first, &second, &third);
        colour = first + 256u * second + 65536u * third;
    }
    picture->Release();
    if (!cached) {
        g_vecTetureColors.push_back({path, colour, fileTime});
    } else {
        cached->colour = colour;
        cached->fileTime = fileTime;
    }
    return true;
}

// ---- Rotations ---------------------------------------------------------------------------

void to_quaternion(float* axis, float angle, float* quaternion)
{
    const double s = std::sin(angle / 2.0);
    quaternion[0] = (float)(axis[0] * s);
    quaternion[1] = (float)(axis[1] * s);
    quaternion[2] = (float)(axis[2] * s);
    quaternion[3] = (float)std::cos(angle / 2.0);
}

void multiply_quaternion(float* p, float* q, float* out)
{
    const float x = q[3] * p[0] + q[0] * p[3] + q[1] * p[2] - q[2] * p[1];
    const float y = q[3] * p[1] - q[0] * p[2] + q[1] * p[3] + q[2] * p[0];
    const float z = q[3] * p[2] + q[0] * p[1] - q[1] * p[0] + q[2] * p[3];
    const float w = q[3] * p[3] - q[0] * p[0] - q[1] * p[1] - q[2] * p[2];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

void from_quaternion(float* quaternion, float* axis, float* angle)
{
    const float w = std::clamp(quaternion[3], -1.0f, 1.0f);
    *angle = 2.0f * std::acos(w);
    const double s = std::sin(*angle / 2.0);
    if (std::fabs(s) < 1e-9) {
        // No rotation: any axis will do; this is the field's default.
        axis[0] = 0;
        axis[1] = 0;
        axis[2] = 1;
        return;
    }
    axis[0] = (float)(quaternion[0] / s);
    axis[1] = (float)(quaternion[1] / s);
    axis[2] = (float)(quaternion[2] / s);
}

void CHmUtils::MultiplyVRMLRotation(float* axis, float* angle, char axis1, float angle1, char axis2, float angle2)
{
    auto unit = [](char letter, float* v) {
        v[0] = letter == 'x' ? 1.0f : 0.0f;
        v[1] = letter == 'y' ? 1.0f : 0.0f;
        v[2] = letter == 'z' ? 1.0f : 0.0f;
    };
    float a1[3], a2[3], p[4], q[4], product[4];
    unit(axis1, a1);
    unit(axis2, a2);
    to_quaternion(a1, angle1, p);
    to_quaternion(a2, angle2, q);
    multiply_quaternion(p, q, product);
    from_quaternion(product, axis, angle);
}
