/*
 * Reads the downloaded version file into a set of fields and turns them into an answer, a message
 * and a check of the download address. ReadFile drives the reader section by section and gets each
 * value back through OnReadIniValue; the functions after it work on the filled fields and change
 * nothing.
 */
#include "app/UpdateVersionInfo.h"

#include <QStringList>
#include <tuple>
#include <QUrl>

#include "foundation/ALocalize.h"

bool CHmUpdateVersionInfo::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key == CHmString("VersionNum"))
        nVersionNum = CHmIniFileReader::ToInt(value, nVersionNum);
    else if (key == CHmString("VersionTxt"))
        sVersionTxt = value;
    else if (key == CHmString("Download"))
        sDownload = value;
    else if (key == CHmString("Description"))
        sDescription = CHmLocStrings::ReplaceNewLines(value);
    else if (key == CHmString("MajorVersionNum"))
        nMajorVersionNum = CHmIniFileReader::ToInt(value, nMajorVersionNum);
    else if (key == CHmString("MajorVersionDesc"))
        sMajorVersionDesc = CHmLocStrings::ReplaceNewLines(value);
    else if (key == CHmString("MinSupportedOSVer"))
        sMinSupportedOSVer = value;
    return true;
}

void CHmUpdateVersionInfo::ReadFile(const CHmString& path, int languageId)
{
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return;
    // Only the low 16 bits of the id count, padded to four digits: 1031 gives "D-0x0407".
    const CHmString language = CHmString(QString::asprintf("D-0x%04x", unsigned(languageId) & 0xFFFFu));
    reader.Start();
    while (!reader.GetSectionName().IsEmpty())
    {
        const CHmString& section = reader.GetSectionName();
        // Both sections fill the same fields, so whichever stands later in the file wins for a key
        // they share.
        const bool wanted = section == CHmString("Version") || section == language;
        reader.ReadSection(wanted ? this : nullptr);
    }
}

SHmOsVersion HM_ParseOsVersion(const CHmString& text)
{
    const QStringList parts = QString(text).trimmed().split('.');
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[i] = parts[i].toInt();
    return {numbers[0], numbers[1], numbers[2]};
}

EHmVersionAnswer HM_DecideVersionAnswer(const CHmUpdateVersionInfo& info, int runningBuild, const SHmOsVersion& os)
{
    // 0 is the start value, so a file that could not be opened or named no version ends here.
    if (info.nVersionNum == 0)
        return EHmVersionAnswer::Failure;
    if (info.nVersionNum <= runningBuild)
        return EHmVersionAnswer::NoNewer;
    if (!info.sMinSupportedOSVer.IsEmpty())
    {
        const SHmOsVersion need = HM_ParseOsVersion(info.sMinSupportedOSVer);
        // Tuples compare part by part as numbers, so 10.9 is below 10.15, which a text comparison
        // would turn round.
        const auto key = [](const SHmOsVersion& v) { return std::tuple(v.major, v.minor, v.micro); };
        if (key(os) < key(need))
            return EHmVersionAnswer::NoNewer;
    }
    return EHmVersionAnswer::Newer;
}

CHmString HM_NewVersionText(const CHmUpdateVersionInfo& info, int runningBuild, const CHmString& available)
{
    CHmString text = available + ": " + info.sVersionTxt + "  \n\n";
    // With build 100 running and 130 newest, a major version 120 adds its note; 130 itself does
    // not.
    if (info.nMajorVersionNum > runningBuild && info.nMajorVersionNum < info.nVersionNum &&
        !info.sMajorVersionDesc.IsEmpty())
        text += info.sMajorVersionDesc + "\n";
    text += info.sDescription + "\n\n";
    return text;
}

bool HM_IsOwnSiteDownloadUrl(const CHmString& url, const CHmString& siteHost)
{
    const QUrl parsed(QString(url).trimmed(), QUrl::StrictMode);
    // The host must match whole, so a subdomain of the site is refused too.
    return parsed.isValid() && parsed.scheme() == "https" && parsed.userInfo().isEmpty() &&
           parsed.host().compare(QString(siteHost), Qt::CaseInsensitive) == 0;
}
