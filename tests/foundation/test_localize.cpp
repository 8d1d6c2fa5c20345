// Language files: listing, selection, lookups with English defaults, and the
// behaviour on broken or hostile files.
#include <gtest/gtest.h>

#include "foundation/ALocalize.h"
#include "foundation/LocKeyRecorder.h"
#include "foundation/MyIniFile.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <tuple>
#include <vector>

namespace {

CHmSingletonResetRegistrar s_resetLoc("HM_GetLoc", [] { HM_ResetLoc(); });

const char* const kSampleFolder = VELLOMAR_TEST_DATA "/lang-sample";

// A test starts with no language loaded and its own copy of the samples. m_Host is a member, so it
// exists before SetUp asks for its data folder and is destroyed only after TearDown.
class LocalizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // HM_GetLoc hands out one shared object, so a selection made by an earlier test would
        // otherwise still answer here.
        HM_ResetLoc();
        // Work on a copy, so that tests may remove or add language files.
        m_sFolder = m_Host.DataFolder() + "Language";
        // QFile::copy does not create missing directories, so the folder has to exist before the
        // loop.
        QDir().mkpath(QString(m_sFolder));
        const QDir source(kSampleFolder);
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), QString(m_sFolder) + "/" + name);
    }
    void TearDown() override { HM_ResetLoc(); }

    // The file need not exist: several tests pass names such as vmx_zz.txt to provoke a failed
    // load.
    CHmString LangFile(const char* name) const { return m_sFolder + "/" + name; }

    void WriteFile(const char* name, const QByteArray& bytes)
    {
        QFile f{QString(LangFile(name))};
        // A fatal assertion works only in a void function and returns from this helper alone; the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    CHmTestHost m_Host;
    CHmString m_sFolder;
};

TEST_F(LocalizeTest, InitListsNamedLanguageFilesSortedByToken)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));

    // vmx_noname.txt has no display name and readme.txt does not match the
    // pattern: neither is listed.
    ASSERT_EQ(loc->GetLanguagesCount(), 3);
    // The order is not that of the display names by bytes: Čeština begins with byte 0xC4 in UTF-8,
    // D is 0x44, so Čeština would then come last instead of first.
    const struct
    {
        const char* name;
        int id;
    } expected[] = {{"Čeština", 1029}, {"Deutsch", 1031}, {"Nur Kopf", 9999}};
    for (int i = 0; i < 3; ++i) {
        CHmString name;
        int id = -1;
        ASSERT_TRUE(loc->GetLanguageInfo(i, name, id)) << i;
        EXPECT_EQ(name, expected[i].name) << i;
        EXPECT_EQ(id, expected[i].id) << i;
    }
    CHmString name;
    int id = 0;
    // With three files the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(loc->GetLanguageInfo(3, name, id));

    // The overload with one argument takes a language ID instead of a list index and returns a
    // pointer, which is null when no listed file has that ID, as with 4242 below.
    const CHmLocFileInfo* de = loc->GetLanguageInfo(1031);
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->sLocaleCode, "de-DE");
    EXPECT_EQ(de->sDefCountry, "DE");
    EXPECT_EQ(de->nCodePage, 65001);
    EXPECT_EQ(de->sCredits, "Erste Zeile\nZweite Zeile");
    EXPECT_TRUE(loc->GetLanguageInfo(9999)->bRightToLeft);
    EXPECT_EQ(loc->GetLanguageInfo(4242), nullptr);
}

TEST_F(LocalizeTest, InitOnMissingFolderFindsNothing)
{
    CHmLocalize* loc = HM_GetLoc();
    // A failed Init still leaves a usable object: the list is empty, selecting fails, and lookups
    // hand back the English default.
    EXPECT_FALSE(loc->Init(m_sFolder + "/nowhere"));
    EXPECT_EQ(loc->GetLanguagesCount(), 0);
    EXPECT_FALSE(loc->SelectLanguageID(1031));
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Cancel");
}

TEST_F(LocalizeTest, SelectedLanguageAnswersItsTextsAndEnglishForTheRest)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    ASSERT_TRUE(loc->SelectLanguageID(1031));

    EXPECT_EQ(loc->GetSelectedLanguageID(), 1031);
    EXPECT_EQ(loc->GetSelectedLanguageFile(), "vmx_de.txt");
    EXPECT_EQ(loc->GetHelpfile(), "hilfe_de.html");
    EXPECT_FALSE(loc->IsRightToLeft());

    // The result is an index into the loaded sections, to be passed on to LocalizeDlgString. Names
    // are matched with case, so "units" gives -1.
    const int units = loc->GetDlgIndex("Units");
    ASSERT_GE(units, 0);
    EXPECT_EQ(loc->GetDlgIndex("units"), -1);
    // Sections known to the program are found through this array by enum value; an entry is -1
    // when the selected file lacks the section, as for ePrintDlg.
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    ASSERT_GE(messages, 0);
    EXPECT_EQ(loc->m_nSectionIdx[CHmLocalize::ePrintDlg], -1);

    // Rows whose text has to come from the file use an English default that differs from it, so a
    // lookup falling back to English fails the comparison. Bad sections and bad item numbers are
    // no errors: they return the default.
    const struct
    {
        int section;
        int item;
        const char* english;
        const char* expected;
    } cases[] = {
        {messages, 2, "Cancel", "Abbrechen"},
        {messages, 3, "Close", "Close"},                   // not in the file
        {messages, 12, "Open file", "Datei öffnen "},      // comment cut, space kept
        {messages, 20, "x", "Zeile eins\nZeile zwei"},     // escaped line break
        {messages, 16, "x", "Sechzehn"},                   // Item0x10
        {messages, 30, "Empty", "Empty"},                  // empty value is no text
        {messages, 100000, "Far", "Far"},                  // beyond the item count
        {units, 3, "inches", "Zoll"},
        {units, 3 + 1000, "inches", "inches"},
        {-1, 2, "Cancel", "Cancel"},                       // no section
        {loc->GetDlgIndex("NoSuchSection"), 2, "Cancel", "Cancel"},
        {999, 2, "Cancel", "Cancel"},                      // not a loaded section
    };
    for (const auto& c : cases)
        EXPECT_EQ(loc->LocalizeDlgString(c.section, c.item, c.english), c.expected)
            << c.section << "/" << c.item;

    EXPECT_EQ(loc->LocalizeMessage(1, "OK"), "OK");
    // Derived library names.
    EXPECT_EQ(loc->LocalizeLibItem(65, "Lamp"), "Lampe");
    // Item 1101 has a text with the German file but stays English with the Czech one, which
    // LibraryWithoutItem277GainsNoWardrobeName checks.
    EXPECT_EQ(loc->LocalizeLibItem(1101, "Wardrobe"), "Morvek Schrank");
}

TEST_F(LocalizeTest, NothingSelectedAnswersEnglish)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    // Init only lists files. Until one is selected the ID is 0 and the file name is vmx_en.txt,
    // although no English file is among the three listed.
    EXPECT_EQ(loc->GetSelectedLanguageID(), 0);
    EXPECT_EQ(loc->GetSelectedLanguageFile(), "vmx_en.txt");
    EXPECT_EQ(loc->GetCredits(), "");
    EXPECT_FALSE(loc->IsRightToLeft());
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Cancel");
    CHmString out = "untouched";
    // This variant takes no English default. It reports a miss by returning false and leaves the
    // output as it was, so a caller may preset it.
    EXPECT_FALSE(loc->LocalizeDlgStringEx(0, 2, out));
    EXPECT_EQ(out, "untouched");
}

TEST_F(LocalizeTest, LibraryWithoutItem277GainsNoWardrobeName)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    ASSERT_TRUE(loc->SelectLanguageID(1029));
    EXPECT_EQ(loc->LocalizeLibItem(65, "Lamp"), "Lampa");
    EXPECT_EQ(loc->LocalizeLibItem(1101, "Wardrobe"), "Wardrobe");
}

TEST_F(LocalizeTest, FailedSelectionKeepsThePreviousLanguageAndTexts)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    ASSERT_TRUE(loc->SelectLanguageID(1031));
    // The index is kept for comparison after the failures: a load that replaced the sections
    // before failing could move it or set it to -1.
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];

    // A listed file with no text sections at all.
    EXPECT_FALSE(loc->SelectLanguageID(9999));
    // A listed file that vanished after the listing.
    ASSERT_TRUE(QFile::remove(QString(LangFile("vmx_cs.txt"))));
    // The list entry outlives its file, so the failure comes from loading and not from an unknown
    // ID.
    EXPECT_FALSE(loc->SelectLanguageID(1029));
    // An index outside the list.
    EXPECT_FALSE(loc->SelectLanguage(17));

    // ID, section index, message text and dialog text are checked together, because a
    // half-finished switch could keep some of them and lose others.
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1031);
    EXPECT_EQ(loc->m_nSectionIdx[CHmLocalize::eMessages], messages);
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Abbrechen");
    EXPECT_EQ(loc->LocalizeDlgString(loc->GetDlgIndex("Units"), 3, "inches"), "Zoll");
}

TEST_F(LocalizeTest, ReselectingTheSelectedLanguageDoesNotReload)
{
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    ASSERT_TRUE(loc->SelectLanguageID(1031));
    // With the file gone a real reload would fail, as it does for vmx_cs.txt in the test above, so
    // success below means that the loaded texts were kept.
    ASSERT_TRUE(QFile::remove(QString(LangFile("vmx_de.txt"))));
    EXPECT_TRUE(loc->SelectLanguageID(1031));
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Abbrechen");
}

TEST_F(LocalizeTest, InitWithLanguageFileSelectsThatFileOnly)
{
    CHmLocalize* loc = HM_GetLoc();
    // No Init is needed first: the call makes a list of one file and selects it in the same step.
    ASSERT_TRUE(loc->InitWithLanguageFile(LangFile("vmx_cs.txt")));
    EXPECT_EQ(loc->GetLanguagesCount(), 1);
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1029);
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Zrušit");

    // A file without a display name and a file that does not exist are both refused, and the Czech
    // texts stay in use.
    EXPECT_FALSE(loc->InitWithLanguageFile(LangFile("vmx_noname.txt")));
    EXPECT_FALSE(loc->InitWithLanguageFile(LangFile("vmx_zz.txt")));
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1029);
    EXPECT_EQ(loc->LocalizeMessage(2, "Cancel"), "Zrušit");
}

TEST_F(LocalizeTest, HugeItemNumberDoesNotAllocateItsSlots)
{
    // Growing a vector to the item number would ask for tens of gigabytes here.
    WriteFile("vmx_big.txt", "[Main]\nLanguage=Big\nLanguageID=4444;big\n\n[Messages]\n"
                             "Item2147483600=far away\nItem2=near\n");
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(m_sFolder));
    ASSERT_TRUE(loc->SelectLanguageID(4444));
    EXPECT_EQ(loc->LocalizeMessage(2147483600, "x"), "far away");
    EXPECT_EQ(loc->LocalizeMessage(2, "x"), "near");
    // One below the stored number lies in the gap between the two items, and a gap answers with
    // the default.
    EXPECT_EQ(loc->LocalizeMessage(2147483599, "x"), "x");
    const CHmLocStrings& messages = loc->GetSections()[loc->m_nSectionIdx[CHmLocalize::eMessages]];
    // The container holds one entry per stored item, whatever the highest number is.
    EXPECT_EQ(messages.GetItems().size(), 2u);
}

TEST(LocStrings, ItemKeysAndSlots)
{
    CHmLocStrings s("Messages");
    const struct
    {
        const char* key;
        const char* value;
    } lines[] = {
        {"Item1", "one"}, {"Item200", "two hundred"}, {"Item-4", "negative"}, {"Itemx", "not a number"},
        {"item5", "lower case"}, {"Ite", "short"}, {"Item0x10", "sixteen"}, {"Item1", "one again"},
    };
    // No reader is passed, so storing an item must not depend on one.
    for (const auto& l : lines)
        s.OnReadIniValue(l.key, l.value, nullptr);

    // Reading Item200 leaves the count at 210, ten past the number, while SetString(300) below
    // gives 301. The count is therefore an upper bound for item numbers and not the number of
    // texts: 150 lies inside it and is still a miss, and 210 is the first number outside.
    EXPECT_EQ(s.GetItemCount(), 210u);
    CHmString out = "untouched";
    EXPECT_FALSE(s.GetString(150, out));
    EXPECT_FALSE(s.GetString(5, out));
    EXPECT_FALSE(s.GetString(210, out));
    EXPECT_EQ(out, "untouched");
    ASSERT_TRUE(s.GetString(1, out));
    EXPECT_EQ(out, "one again");
    ASSERT_TRUE(s.GetString(16, out));
    EXPECT_EQ(out, "sixteen");
    ASSERT_TRUE(s.GetString(200, out));
    EXPECT_EQ(out, "two hundred");

    s.SetString(300, "set");
    EXPECT_EQ(s.GetItemCount(), 301u);
    ASSERT_TRUE(s.GetString(300, out));
    EXPECT_EQ(out, "set");
    // Storing an empty text makes the item count as missing again, so lookups return to English.
    s.SetString(200, "");
    EXPECT_FALSE(s.GetString(200, out));
}

TEST(LocStrings, TextTransformations)
{
    CHmString comment;
    // The cut is at the first #, and what follows goes to the second argument with its leading
    // space. That argument may be null, and without a # it is not written.
    EXPECT_EQ(CHmLocStrings::StripItemComment("Open file # menu", &comment), "Open file ");
    EXPECT_EQ(comment, " menu");
    EXPECT_EQ(CHmLocStrings::StripItemComment("a#b#c", nullptr), "a");
    comment = "kept";
    EXPECT_EQ(CHmLocStrings::StripItemComment("no comment", &comment), "no comment");
    EXPECT_EQ(comment, "kept");

    EXPECT_EQ(CHmLocStrings::ReplaceNewLines("a\\nb\\n"), "a\nb\n");
    // Both CR LF and a lone LF become the two characters backslash and n; a CR with no LF after it
    // stays.
    EXPECT_EQ(CHmLocStrings::AddNewLines("a\r\nb\nc\r"), "a\\nb\\nc\r");
    EXPECT_EQ(CHmLocStrings::AddNewLines("a\rb"), "a\rb");
    EXPECT_EQ(CHmLocStrings::ReplaceNewLines(CHmLocStrings::AddNewLines("x\ny")), "x\ny");
    // A doubled ampersand is not kept as a literal one: both go, which leaves the two spaces
    // around them.
    EXPECT_EQ(RemoveAmp("&File && more"), "File  more");
}

TEST(LocFileInfo, MainKeys)
{
    // The number may be hexadecimal: 0x0405 is 4 * 256 + 5 = 1029. The token is the part between
    // the first and second semicolon, and it is taken even when the number is unreadable and
    // becomes 0.
    const struct
    {
        const char* value;
        int id;
        const char* token;
    } ids[] = {
        {"0x0405;cs", 1029, "cs"}, {"1033", 1033, ""}, {"1031;de;extra", 1031, "de"}, {"abc;xx", 0, "xx"},
    };
    for (const auto& c : ids) {
        // A new object for each row keeps the token of one row from showing up in the next, such
        // as "1033", which has none.
        CHmLocFileInfo info;
        info.OnReadIniValue("LanguageID", c.value, nullptr);
        EXPECT_EQ(info.nLanguageID, c.id) << c.value;
        EXPECT_EQ(info.sNameToken, c.token) << c.value;
    }

    // Names are matched with case, and 0 stands for an unknown encoding.
    const struct
    {
        const char* name;
        int codePage;
    } encodings[] = {
        {"utf-8", 65001}, {"UTF-8", 0}, {"iso-8859-1", 1252}, {"windows-1252", 1252}, {"big5", 10002},
        {"gb2312", 20936}, {"windows-874", 874}, {"klingon", 0}, {"", 0},
    };
    for (const auto& e : encodings)
        EXPECT_EQ(CHmLocFileInfo::EncodingToCodePage(e.name), e.codePage) << e.name;

    CHmLocFileInfo info;
    // The lower-case value goes first, while the flag is still false; after "RTL" a wrong match
    // could not be seen.
    info.OnReadIniValue("Direction", "rtl", nullptr);
    EXPECT_FALSE(info.bRightToLeft);
    info.OnReadIniValue("Direction", "RTL", nullptr);
    EXPECT_TRUE(info.bRightToLeft);
}

TEST_F(LocalizeTest, EncodingKeySwitchesTheReaderForTheFollowingLines)
{
    CHmLocFileInfo info;
    ASSERT_TRUE(info.LoadFromFile(LangFile("vmx_cs.txt")));
    EXPECT_EQ(info.nCodePage, 65001);
    EXPECT_EQ(info.sNameToken, "cs");
    CHmLocFileInfo none;
    EXPECT_FALSE(none.LoadFromFile(LangFile("missing.txt")));
    EXPECT_FALSE(none.LoadFromFile(LangFile("vmx_noname.txt")));
}

} // namespace

// The key recorder behind the language files' completeness checks.
TEST_F(LocalizeTest, ARecorderSeesEveryLookupWithItsSectionNameAndEnglishAndNothingOnceRemoved)
{
    WriteFile("vmx_rec.txt", "[Main]\nEncoding=utf-8\nLanguage=Rec\nLanguageID=4242;rec\n\n"
                             "[Messages]\nItem1=Eins\n\n[OptionsDlg]\nItem3=Drei\n");
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->InitWithLanguageFile(LangFile("vmx_rec.txt")));
    std::vector<std::tuple<std::string, int, std::string>> seen;
    // The lambda holds a reference to seen, so it has to be replaced before seen goes out of
    // scope. The checks up to that point are EXPECTs, so a failure does not skip the restoring
    // call.
    const HmLocKeyRecorder previous =
        HM_SetLocKeyRecorder([&](const CHmString& section, int item, const CHmString& english) {
            seen.emplace_back(section.str(), item, english.str());
        });

    EXPECT_STREQ(loc->LocalizeMessage(1, "One").c_str(), "Eins");
    EXPECT_STREQ(loc->LocalizeDlgString(loc->GetDlgIndex("OptionsDlg"), 7, "Seven").c_str(), "Seven");
    CHmString text;
    EXPECT_FALSE(loc->LocalizeDlgStringEx(loc->GetDlgIndex("NoSuchDlg"), 2, text));
    HM_SetLocKeyRecorder(previous);
    // This lookup comes after the recorder was replaced and must add nothing to the five entries
    // expected.
    loc->LocalizeMessage(1, "One");

    // A lookup with an English default comes once with it and once, from the
    // lookup underneath, without; a section the file lacks has no name.
    const std::vector<std::tuple<std::string, int, std::string>> expected = {
        {"Messages", 1, "One"}, {"Messages", 1, ""}, {"OptionsDlg", 7, "Seven"}, {"OptionsDlg", 7, ""}, {"?", 2, ""}};
    EXPECT_EQ(seen, expected);
}
