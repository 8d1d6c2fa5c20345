// QR-code pictures of the callback interface: size, quiet zone, one pixel per
// module, and the refusal of texts too long for any code.

#include <gtest/gtest.h>

#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"
#include "support/TestHost.h"

#include <qrcodegen.hpp>

#include <string>

namespace
{

struct SPixel
{
    unsigned char r, g, b;
};

SPixel PixelAt(const CHmPicBuf* pic, int x, int y)
{
    const unsigned char* p = pic->m_pPixels + (size_t)y * pic->m_nRowLength + (size_t)x * 3;
    return {p[0], p[1], p[2]};
}

bool IsWhite(const SPixel& p) { return p.r == 255 && p.g == 255 && p.b == 255; }
bool IsBlack(const SPixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

struct SPicDeleter
{
    void operator()(CHmPicBuf* p) const { if (p) p->Release(); }
};
using PicPtr = std::unique_ptr<CHmPicBuf, SPicDeleter>;

TEST(QRCodePicture, ModulesWithOnePixelOfQuietZone)
{
    CHmTestHost host;
    const struct
    {
        const char* text;
        int side; // modules of the smallest code at level low
    } cases[] = {
        {"Vellomar", 21},
        {"Küche, 2. Stock – Fenster 3", 25},  // UTF-8 bytes
        {"https://example.invalid/room/plan?id=1234567890&view=top", 33},  // 56 bytes: version 4
    };
    for (const auto& c : cases)
    {
        PicPtr pic(g_pAppHelper->CreatePicFromQRCode(c.text));
        ASSERT_TRUE(pic) << c.text;
        EXPECT_EQ(pic->m_nFormat, CHmPicBuf::FormatRGB24);
        ASSERT_EQ(pic->m_nWidth, c.side + 2) << c.text;
        ASSERT_EQ(pic->m_nHeight, c.side + 2) << c.text;

        const int n = c.side + 2;
        for (int i = 0; i < n; ++i)
        {
            EXPECT_TRUE(IsWhite(PixelAt(pic.get(), i, 0)));
            EXPECT_TRUE(IsWhite(PixelAt(pic.get(), i, n - 1)));
            EXPECT_TRUE(IsWhite(PixelAt(pic.get(), 0, i)));
            EXPECT_TRUE(IsWhite(PixelAt(pic.get(), n - 1, i)));
        }

        // Compared against the encoder itself: every module, in place, in
        // pure black or white, and not mirrored or shifted.
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(c.text, qrcodegen::QrCode::Ecc::LOW);
        ASSERT_EQ(code.getSize(), c.side);
        int wrong = 0;
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x)
            {
                const SPixel p = PixelAt(pic.get(), x + 1, y + 1);
                if (code.getModule(x, y) ? !IsBlack(p) : !IsWhite(p))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.text;
        // The finder pattern's corner module is dark: top left of the code.
        EXPECT_TRUE(IsBlack(PixelAt(pic.get(), 1, 1)));
    }
}

TEST(QRCodePicture, TextBeyondTheLargestCodeGivesNone)
{
    CHmTestHost host;
    // Version 40 at level low holds 7089 digits or 2953 bytes.
    EXPECT_EQ(g_pAppHelper->CreatePicFromQRCode(CHmString(std::string(7090, '7'))), nullptr);
    EXPECT_EQ(g_pAppHelper->CreatePicFromQRCode(CHmString(std::string(2954, 'x'))), nullptr);

    PicPtr largest(g_pAppHelper->CreatePicFromQRCode(CHmString(std::string(2953, 'x'))));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->m_nWidth, 177 + 2);
}

TEST(QRCodePicture, EmptyTextGivesTheSmallestCode)
{
    CHmTestHost host;
    PicPtr pic(g_pAppHelper->CreatePicFromQRCode(CHmString()));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->m_nWidth, 23);
}

} // namespace
