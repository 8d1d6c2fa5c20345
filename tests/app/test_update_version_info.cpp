// The site's version file decides whether the user is told of a newer build;
// a wrong reading either nags with builds the system cannot run or hides a
// real update, and its download address must never pick what is opened.

#include <gtest/gtest.h>

#include "app/UpdateVersionInfo.h"
#include "support/TestHost.h"

namespace {
// Feeds short version texts through the reader and checks the fields, the update decision, the
// message text and the address check. Read is the way in: it writes the text to a file of its own
// host, lets a fresh CHmUpdateVersionInfo read it for one language id and returns the filled
// object by value. The later cases skip the file and set the fields by hand, so a failure there
// lies in the decision or the text and not in the parsing.
CHmUpdateVersionInfo Read(const std::string& text, int language)
{
    CHmTestHost host;
    CHmUpdateVersionInfo info;
    info.ReadFile(host.WriteFile("version.txt", text), language);
    return info;
}
} // namespace

TEST(UpdateVersionInfo, TheLanguageSectionAfterTheGeneralOneReplacesItsTextsAndOthersAreSkipped)
{
    // 1031 is 0x0407, so the German reading also takes the last section. That section names only
    // Description, so number and system limit stay as [Version] set them. 1033 is 0x0409 and has
    // no section here, so the general text remains, its backslash and n turned into a line break.
    const std::string file = "[Other]\nVersionNum=9999\n"
                             "[Version]\nVersionNum=1200\nVersionTxt=12.0\nDescription=New\\nthings\n"
                             "MajorVersionNum=1150\nMinSupportedOSVer=5.10\nUnknown=1\n"
                             "[D-0x0407]\nDescription=Neues\n";
    const CHmUpdateVersionInfo german = Read(file, 1031);
    EXPECT_EQ(german.nVersionNum, 1200);
    EXPECT_EQ(german.sVersionTxt, CHmString("12.0"));
    EXPECT_EQ(german.sDescription, CHmString("Neues"));
    EXPECT_EQ(german.nMajorVersionNum, 1150);
    EXPECT_EQ(german.sMinSupportedOSVer, CHmString("5.10"));
    const CHmUpdateVersionInfo english = Read(file, 1033);
    EXPECT_EQ(english.sDescription, CHmString("New\nthings"));
    // A number that is no number keeps what was read before.
    EXPECT_EQ(Read("[Version]\nVersionNum=1130\nVersionNum=soon\n", 1033).nVersionNum, 1130);
}

TEST(UpdateVersionInfo, NoFileOrNoVersionSectionIsAFailure)
{
    CHmUpdateVersionInfo missing;
    missing.ReadFile("/nonexistent/version.txt", 1033);
    EXPECT_EQ(HM_DecideVersionAnswer(missing, 1120, {6, 1, 0}), EHmVersionAnswer::Failure);
    EXPECT_EQ(HM_DecideVersionAnswer(Read("[Elsewhere]\nVersionNum=1300\n", 1033), 1120, {6, 1, 0}),
              EHmVersionAnswer::Failure);
}

TEST(UpdateVersionInfo, TheAnswerWeighsTheBuildAndTheSystem)
{
    // The running build is 1120 in every row, so 1120 itself is not newer and 1121 is. A minimum
    // of 6.2 holds 1121 back from system 6.1.9, while an equal minimum of 6.1.9 lets it through. A
    // minimum that is no version, such as "seven", holds nothing back.
    struct Case
    {
        int version;
        const char* minOs;
        SHmOsVersion os;
        EHmVersionAnswer answer;
    } cases[] = {
        {1120, "", {6, 1, 0}, EHmVersionAnswer::NoNewer},
        {1121, "", {6, 1, 0}, EHmVersionAnswer::Newer},
        {1121, "6.2", {6, 1, 9}, EHmVersionAnswer::NoNewer},
        {1121, "6.1.9", {6, 1, 9}, EHmVersionAnswer::Newer},
        {1119, "1.0", {6, 1, 0}, EHmVersionAnswer::NoNewer},
        {1200, "seven", {6, 1, 0}, EHmVersionAnswer::Newer},
    };
    for (const Case& c : cases)
    {
        CHmUpdateVersionInfo info;
        info.nVersionNum = c.version;
        info.sMinSupportedOSVer = c.minOs;
        EXPECT_EQ(HM_DecideVersionAnswer(info, 1120, c.os), c.answer) << c.version << " " << c.minOs;
    }
}

TEST(UpdateVersionInfo, TheMajorVersionNoteStandsBetweenTheVersionLineAndTheDescriptionOnlyBelowTheNewest)
{
    CHmUpdateVersionInfo info;
    info.nVersionNum = 1200;
    info.sVersionTxt = "12.0";
    info.nMajorVersionNum = 1150;
    info.sMajorVersionDesc = "A paid upgrade";
    info.sDescription = "Faster";
    EXPECT_EQ(HM_NewVersionText(info, 1120, "New version"),
              CHmString("New version: 12.0  \n\nA paid upgrade\nFaster\n\n"));
    // At 1150 the major version lay between the running 1120 and the newest 1200, so its note was
    // shown. Raised to 1200 it equals the newest build and the note drops out.
    info.nMajorVersionNum = 1200;
    EXPECT_EQ(HM_NewVersionText(info, 1120, "New version"), CHmString("New version: 12.0  \n\nFaster\n\n"));
}

TEST(UpdateVersionInfo, OnlyHttpsAddressesOnTheProgramsOwnHostAreOpened)
{
    // Scheme and whole host must both match, the host without regard to case. A longer host that
    // merely begins with the right name fails, and so does a user part before it.
    const struct
    {
        const char* url;
        bool own;
    } cases[] = {
        {"https://www.vellomar.app/download", true},
        {"https://WWW.VELLOMAR.APP/x.AppImage", true},
        {"http://www.vellomar.app/download", false},
        {"https://www.vellomar.app.evil.example/download", false},
        {"https://user@www.vellomar.app/download", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HM_IsOwnSiteDownloadUrl(c.url, "www.vellomar.app"), c.own) << c.url;
}
