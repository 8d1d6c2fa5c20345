#pragma once

// The program's picture: pixel rows with size and format, shared by reference
// counting, plus the repository that shares pictures loaded from files.
// Decoding and encoding of image files is done by the platform layer through
// IHmPictureFileIO, so the core knows no file format.

#include "foundation/hmString.h"
#include "foundation/Decimal.h"

#include <cstddef>
#include <cstdint>

class CHmPicBuf;
class CHmPicureResizeCache;

// Pixel memory is shared between the core and the platform's decoder, so both
// sides allocate and free it with these.
unsigned char* HmPicAllocPixels(std::size_t bytes);
void HmPicFreePixels(unsigned char* pixels);

// Where CreateFromFile finds the open project's resize cache. The project owner
// installs a function returning it; without one no stored copies are used.
using HmPicResizeCacheSource = CHmPicureResizeCache* (*)();
void HM_SetPicResizeCacheSource(HmPicResizeCacheSource source);
HmPicResizeCacheSource HM_GetPicResizeCacheSource();

class CHmPicBuf
{
public:
    enum EHmFormat : int
    {
        FormatRGB24 = 0,        // R, G, B
        FormatRGB32 = 1,        // B, G, R, 0xFF
        FormatRGBA = 2,         // R, G, B, A (straight)
        FormatARGB32Premul = 3  // B, G, R, A (premultiplied)
    };

    enum ExLoadPictureQuality : int
    {
        LoadQualityNormal = 0,  // largest side 1024
        LoadQualitySmall = 1,   // 512
        LoadQualityLarge = 2,   // 4096
        LoadQualityFull = 3     // no limit
    };

    unsigned char* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nRowLength = 0;
    EHmFormat m_nFormat = FormatRGB24;
    int m_nRefCount = 1;
    CHmPicBuf* m_pCache = nullptr;

    static CHmPicBuf* CreateNew();

    bool LocalAlloc(EHmFormat format, int width, int height);
    bool LoadFromFile(const CHmString& name);
    bool SaveToFile(const CHmString& name);
    static bool GetPictureDimensions(const CHmString& name, int& w, int& h);

    // Counting and the repository of loaded files are shared by every
    // thread that loads pictures (thumbnail readers among them), so both go
    // under one lock.
    void AddRef();
    void Release();

    bool HasAlpha() const { return m_nFormat == FormatRGBA || m_nFormat == FormatARGB32Premul; }
    int Comps() const { return m_nFormat == FormatRGB24 ? 3 : 4; }
    static int CompsOf(EHmFormat format) { return format == FormatRGB24 ? 3 : 4; }
    // Row length of a picture of this format and width; 0 when it would not fit an int.
    static int RowLengthFor(EHmFormat format, int width);

    void ReleaseCache();
    void FreeDataOnly();
    void SwapPictures(CHmPicBuf* other);

    void FillRectWithColor(int x, int y, int w, int h, unsigned colour, unsigned char alpha);
    void CopyRectFromPic(int x, int y, CHmPicBuf* src, int sx, int sy, int w, int h);

    static void StretchQuickBuffer(unsigned char* dst, int dstRowLength, int dx, int dy, int dw, int dh,
                                   const unsigned char* src, int srcRowLength, int srcWidth, int srcHeight,
                                   int sx, int sy, int sw, int sh, int bytesPerPixel);
    void StretchFromPic(CHmPicBuf* src);
    void StretchLinearSimpleFromPic(CHmPicBuf* src, int sx, int sy, int sw, int sh);
    void StretchLinearFromPic(CHmPicBuf* src, int sx, int sy, int sw, int sh);

    void RotateRight(int degrees);
    void ConvertToRGBA_Premultiplied();
    CHmPicBuf* CacheForSize(int w, int h, bool linear, bool to32);
    void SwapRedAndBlue();
    void FlipRows();
    void ConvertToGray(CHmPicBuf* src);

    static void CalcBestFitSize(int& outW, int& outH, int picW, int picH, int boxW, int boxH);
    void CalcBestFitSize(int& outW, int& outH, int boxW, int boxH) const
    {
        CalcBestFitSize(outW, outH, m_nWidth, m_nHeight, boxW, boxH);
    }
    void CalcBestFitRect(HmRECT& out, const HmRECT& box, int align) const;
    void CalcCropFitRect(HmRECT& out, const HmRECT& box, int maxSrcWidth, int align) const;

    static CHmPicBuf* CreateFromFile(const CHmString& name, ExLoadPictureQuality quality);
    static int MaxSideForQuality(int quality);

    // A header over another picture's rows (for drawing a part of it); the
    // pixels are not owned and must be detached with DetachPixels before Release.
    static CHmPicBuf* CreateHeaderOver(CHmPicBuf* source, int sx, int sy, int sw, int sh);
    void DetachPixels() { m_pPixels = nullptr; }

    // Number of pictures in the repository (for diagnostics and tests).
    static int RepositorySize();

private:
    CHmPicBuf() = default;
    ~CHmPicBuf();
    CHmPicBuf(const CHmPicBuf&) = delete;
    CHmPicBuf& operator=(const CHmPicBuf&) = delete;
};

// What the platform layer supplies for picture files. The pixels handed out by
// LoadPicture come from HmPicAllocPixels and belong to the caller afterwards.
class IHmPictureFileIO
{
public:
    virtual ~IHmPictureFileIO() = default;
    virtual bool LoadPicture(const CHmString& file, unsigned char** pixels, int* width, int* height,
                             int* bytesPerLine, CHmPicBuf::EHmFormat* format) = 0;
    virtual bool SavePicture(const CHmString& file, CHmPicBuf* picture) = 0;
    virtual bool GetPictureDimensions(const CHmString& file, int& width, int& height) = 0;
};

// Not owned; null means no picture files can be read or written.
void HM_SetPictureFileIO(IHmPictureFileIO* io);
IHmPictureFileIO* HM_GetPictureFileIO();

double hm_triangle(double x, double r);
