#include "foundation/TraceLog.h"
#include "foundation/Version.h"

#include "foundation/AppHelper.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

#include <cctype>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>

// Declared before the log object so that it is destroyed after it.
CHmString g_sLogFile;

namespace
{
FILE* s_pLogStream = nullptr;

const char* const kProgramVersion = "Vellomar " HM_VERSION_FULL;

// Longest format that is traced; longer ones are replaced by a notice.
constexpr size_t kMaxFormatLength = 1020;

// Writes one conversion (its own conversion text, already free of "*") with one
// value; returns the number of characters written, 0 on error.
template <typename T>
int WriteConversion(FILE* stream, const char* conv, T value)
{
    const int n = std::fprintf(stream, conv, value);
    return n > 0 ? n : 0;
}

int WriteText(FILE* stream, const char* text, size_t length)
{
    return static_cast<int>(std::fwrite(text, 1, length, stream));
}
} // namespace

CHmLogFile g_LogFile;

CHmLogFile::CHmLogFile()
{
    s_pLogStream = nullptr;
}

CHmLogFile::~CHmLogFile()
{
    CloseLogFile();
}

void CHmLogFile::SetLogFile(const CHmString& path)
{
    if (s_pLogStream)
        return;
    if (g_pAppHelper->FileExists(path))
        g_pAppHelper->FileCopy(path, path.ExtractFileFolder() + "veerrlog.old.txt");
    s_pLogStream = g_pAppHelper->OpenFile(path, HM_OPEN_WRITE, true);
    if (s_pLogStream)
        g_sLogFile = path;
}

CHmString CHmLogFile::GetLogFile()
{
    return g_sLogFile;
}

void CHmLogFile::CloseLogFile()
{
    if (s_pLogStream)
    {
        std::fclose(s_pLogStream);
        s_pLogStream = nullptr;
    }
}

bool CHmLogFile::IsLogged()
{
    return s_pLogStream != nullptr;
}

void CHmLogFile::OpenLogInNotepad() {}

// The texts go in as values, not as the format: a "%" in a system name must
// not be taken for a conversion.
void CHmLogFile::TraceAppVersion()
{
    const QByteArray arch = QSysInfo::buildCpuArchitecture().toUtf8();
    HmTrace("%s, built for %s\n", kProgramVersion, arch.constData());
}

void CHmLogFile::TraceWindowsVersion()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    QString name = os.name();
    QString version;
    if (os.majorVersion() >= 0)
        version = QStringLiteral("%1.%2.%3")
                      .arg(os.majorVersion())
                      .arg(qMax(os.minorVersion(), 0))
                      .arg(qMax(os.microVersion(), 0));
    // On Linux the toolkit knows no operating-system type; its product name
    // and version say what runs.
    if (name.isEmpty())
        name = QSysInfo::productType();
    if (version.isEmpty())
        version = QSysInfo::productVersion();
    const QByteArray nameUtf8 = name.toUtf8();
    const QByteArray versionUtf8 = version.toUtf8();
    const QByteArray cpu = QSysInfo::currentCpuArchitecture().toUtf8();
    HmTrace("Running on %s %s, CPU: %s\n", nameUtf8.constData(), versionUtf8.constData(), cpu.constData());
}

// The message is formatted piece by piece straight into the stream, each
// conversion taking exactly the value its letter and length modifier name, so
// a "%ld" or a "*" width never shifts the values of the conversions after it.
void HmTrace(const char* format, ...)
{
    FILE* stream = s_pLogStream;
    if (!stream || !format)
        return;

    ::flockfile(stream); // keeps the messages of two threads apart

    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    const time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    std::fprintf(stream, "%d-%02d-%02d %02d:%02d:%02d.%03d | ", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                 static_cast<int>(now.tv_nsec / 1000000));

    if (std::strlen(format) > kMaxFormatLength)
    {
        std::fputs(" ---debug message too long--- \n", stream);
        std::fflush(stream);
        ::funlockfile(stream);
        return;
    }

    va_list args;
    va_start(args, format);
    int written = 0; // characters of this message so far
    const char* p = format;
    while (*p)
    {
        if (*p != '%')
        {
            const char* run = p;
            while (*p && *p != '%')
                ++p;
            written += WriteText(stream, run, static_cast<size_t>(p - run));
            continue;
        }

        // Collect one conversion: flags, width, precision, length, letter.
        // "*" takes its number from the values and is written into the
        // conversion text, so fprintf always sees exactly one value.
        char conv[kMaxFormatLength + 64];
        size_t len = 0;
        conv[len++] = *p++;
        auto appendStar = [&]() {
            const int n = va_arg(args, int);
            len += static_cast<size_t>(std::snprintf(conv + len, sizeof conv - len, "%d", n));
        };
        while (*p && std::strchr("-+ #0'", *p))
            conv[len++] = *p++;
        if (*p == '*')
        {
            appendStar();
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            conv[len++] = *p++;
        if (*p == '.')
        {
            conv[len++] = *p++;
            if (*p == '*')
            {
                appendStar();
                ++p;
            }
            while (*p >= '0' && *p <= '9')
                conv[len++] = *p++;
        }
        // Length modifiers: hh h l ll L q j z t.
        int longs = 0;
        bool sizeT = false, intMax = false, ptrDiff = false, longDouble = false, shortInt = false;
        for (;;)
        {
            if (*p == 'l') { ++longs; }
            else if (*p == 'h') { shortInt = true; }
            else if (*p == 'L' || *p == 'q') { longDouble = true; ++longs; }
            else if (*p == 'z') { sizeT = true; }
            else if (*p == 'j') { intMax = true; }
            else if (*p == 't') { ptrDiff = true; }
            else break;
            conv[len++] = *p++;
            if (len > kMaxFormatLength)
                break;
        }
        const char letter = *p;
        if (!letter)
            break; // cut off by the end of the format: the message ends
        ++p;
        conv[len++] = letter;
        conv[len] = 0;

        switch (letter)
        {
        case '%':
            written += WriteText(stream, "%", 1);
            break;
        case 'd': case 'i':
            if (sizeT || ptrDiff)
                written += WriteConversion(stream, conv, va_arg(args, std::ptrdiff_t));
            else if (intMax)
                written += WriteConversion(stream, conv, va_arg(args, std::intmax_t));
            else if (longs >= 2)
                written += WriteConversion(stream, conv, va_arg(args, long long));
            else if (longs == 1)
                written += WriteConversion(stream, conv, va_arg(args, long));
            else
                written += WriteConversion(stream, conv, va_arg(args, int));
            break;
        case 'o': case 'u': case 'x': case 'X':
            if (sizeT || ptrDiff)
                written += WriteConversion(stream, conv, va_arg(args, std::size_t));
            else if (intMax)
                written += WriteConversion(stream, conv, va_arg(args, std::uintmax_t));
            else if (longs >= 2)
                written += WriteConversion(stream, conv, va_arg(args, unsigned long long));
            else if (longs == 1)
                written += WriteConversion(stream, conv, va_arg(args, unsigned long));
            else
                written += WriteConversion(stream, conv, va_arg(args, unsigned int));
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            if (longDouble)
                written += WriteConversion(stream, conv, va_arg(args, long double));
            else
                written += WriteConversion(stream, conv, va_arg(args, double));
            break;
        case 'c':
            if (longs)
                written += WriteConversion(stream, conv, static_cast<wint_t>(va_arg(args, wint_t)));
            else
                written += WriteConversion(stream, conv, va_arg(args, int));
            break;
        case 's':
            if (longs)
            {
                const wchar_t* text = va_arg(args, const wchar_t*);
                written += WriteConversion(stream, conv, text ? text : L"(null)");
            }
            else
            {
                const char* text = va_arg(args, const char*);
                written += WriteConversion(stream, conv, text ? text : "(null)");
            }
            break;
        case 'p':
            written += WriteConversion(stream, conv, va_arg(args, void*));
            break;
        case 'n':
            // Nothing is ever stored: the count is written instead. A caller
            // written for printf passes a pointer here; it is taken so that
            // the values after it stay in step, and never written through.
            (void)va_arg(args, void*);
            written += std::fprintf(stream, "%d", written);
            break;
        default:
            // Unknown letter: writes nothing, takes no value.
            (void)shortInt;
            break;
        }
    }
    va_end(args);

    std::fflush(stream);
    ::funlockfile(stream);
}
