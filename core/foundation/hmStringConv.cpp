/*
 * Converts between UTF-8 byte strings and wide strings holding one code point per element.
 * Decoding and encoding both stop at the first NUL, and at the first malformed item, where the
 * utfcpp exception is logged and the part converted so far is returned, so a caller gets a
 * shortened text instead of an exception.
 */
#include "foundation/hmString.h"

#include <iterator>

#include <QDebug>
#include <utf8.h>

namespace
{

std::wstring DecodeUtf8(const std::string& bytes)
{
    size_t n = bytes.find('\0');
    if (n == std::string::npos)
        n = bytes.size();
    std::wstring out;
    try
    {
        // utfcpp appends code by code point, so at a fault the code points
        // decoded before it are already in the result.
        utf8::utf8to32(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), std::back_inserter(out));
    }
    catch (const utf8::exception&)
    {
        qDebug("HM_StringToUnicode conversion failed with exception");
    }
    return out;
}

} // namespace

CHmStringW HM_StringToUnicode(const CHmStringA& bytes, int /*codePage*/)
{
    return CHmStringW(DecodeUtf8(bytes.str()));
}

CHmStringW HM_StringFromUTF8(const CHmString& text)
{
    return CHmStringW(DecodeUtf8(text.str()));
}

CHmString HM_StringToUTF8(const CHmStringW& text)
{
    const std::wstring& w = text.wstr();
    size_t n = w.find(L'\0');
    if (n == std::wstring::npos)
        n = w.size();
    std::string out;
    try
    {
        // A surrogate such as 0xD800 is no valid code point and makes append throw.
        for (size_t i = 0; i < n; ++i)
            utf8::append(static_cast<uint32_t>(w[i]), std::back_inserter(out));
    }
    catch (const utf8::exception&)
    {
        qDebug("HM_StringToUTF8 conversion failed with exception");
    }
    return CHmString(std::move(out));
}

CHmString HM_StringToUTF8(const CHmStringA& bytes, int codePage)
{
    // Here the bytes are copied as they are, even past a NUL; the other route cuts them there.
    if (codePage == 65001)
        return CHmString(bytes.str());
    return HM_StringToUTF8(HM_StringToUnicode(bytes, codePage));
}
