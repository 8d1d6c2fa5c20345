#pragma once

// What the program's web site says about the newest build: the version file
// the version check downloads, read from its section "Version" and the
// selected language's own section, which may override the texts.

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmUpdateVersionInfo : public IHmReadIniClient
{
public:
    ~CHmUpdateVersionInfo() override = default;
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // Reads the file's sections "Version" and "D-0x" + the language id in four
    // lower-case hex digits, in file order, skipping every other section. A
    // missing or unreadable file leaves everything at its start values.
    void ReadFile(const CHmString& path, int languageId);

    int nVersionNum = 0;
    CHmString sVersionTxt;
    CHmString sDownload;
    CHmString sDescription;
    int nMajorVersionNum = 0;
    CHmString sMajorVersionDesc;
    CHmString sMinSupportedOSVer;
};

enum class EHmVersionAnswer
{
    Failure,  // no usable answer arrived
    NoNewer,
    Newer,
};

struct SHmOsVersion
{
    int major = 0;
    int minor = 0;
    int micro = 0;
};

// The dotted numbers of a version text; parts that are no number count as 0.
SHmOsVersion HM_ParseOsVersion(const CHmString& text);

// Compares the answer with the running build and the running system.
EHmVersionAnswer HM_DecideVersionAnswer(const CHmUpdateVersionInfo& info, int runningBuild, const SHmOsVersion& os);

// The message body for a newer version, before the closing question: the
// version line, the major version's note when it applies, the description.
CHmString HM_NewVersionText(const CHmUpdateVersionInfo& info, int runningBuild, const CHmString& available);

// Only an https address on the program's own site is ever opened from the
// answer: the file comes from the network and must not choose what the
// desktop opens.
bool HM_IsOwnSiteDownloadUrl(const CHmString& url, const CHmString& siteHost);
