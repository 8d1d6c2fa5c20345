// The default QR-code picture of the callback interface. The desktop GUI keeps
// this body, so it is the program's behaviour.

#include "foundation/AppHelper.h"

#include "graphics/PicBuf.h"

#include <qrcodegen.hpp>

#include <exception>

// One pixel per module and one white pixel of quiet zone around the code; the
// caller scales the picture when it draws it.
CHmPicBuf* IHmAppHelperCallback::CreatePicFromQRCode(const CHmString& text)
{
    try
    {
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::LOW);
        const int n = code.getSize();
        CHmPicBuf* pic = CHmPicBuf::CreateNew();
        if (!pic)
            return nullptr;
        if (!pic->LocalAlloc(CHmPicBuf::FormatRGB24, n + 2, n + 2))
        {
            pic->Release();
            return nullptr;
        }
        pic->FillRectWithColor(0, 0, n + 2, n + 2, 0xFFFFFF, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (code.getModule(x, y))
                    pic->FillRectWithColor(x + 1, y + 1, 1, 1, 0x000000, 255);
        return pic;
    }
    catch (const std::exception&)
    {
        // Too long for the largest code, or out of memory: no picture, and no
        // exception leaves the interface.
        return nullptr;
    }
}
