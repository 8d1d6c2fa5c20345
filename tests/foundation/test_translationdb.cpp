// The translation database: building "translations.json" from the English
// source and the language files, writing the language files back from it,
// and the JSON text, escaping and merge rules under both tools.

#include <gtest/gtest.h>

#include "foundation/ALocalize.h"
#include "foundation/MyIniFile.h"
#include "foundation/TranslationDb.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

namespace
{

// A namespace-scope object, so the reset function is registered before main runs and any test
// starts.
CHmSingletonResetRegistrar s_resetLoc("HM_GetLoc", [] { HM_ResetLoc(); });

// VELLOMAR_TEST_DATA has to be a string literal, since the folder is joined to it at compile time.
const char* const kSampleFolder = VELLOMAR_TEST_DATA "/transdb-sample";

// Gives each test its own copy of the sample language files, so tests may overwrite or delete
// them. The localisation is a process-wide singleton and is reset on both sides of a test;
// otherwise texts loaded from another test's folder could remain.
class TranslationDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HM_ResetLoc();
        // The slash at the end is needed: Path appends the file name directly, and Select cuts the
        // slash off again for Init.
        m_sFolder = m_Host.DataFolder() + "Language/";
        QDir().mkpath(QString(m_sFolder));
        const QDir source(kSampleFolder);
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), QString(m_sFolder) + name);
    }
    void TearDown() override { HM_ResetLoc(); }

    CHmString Path(const char* name) const { return m_sFolder + name; }
    std::string Read(const char* name) const { return CHmTestHost::ReadFile(Path(name)); }
    // Writes the bytes as given, without line-end translation, so tests can control the byte order
    // mark and newlines. The file is closed when f goes out of scope, before the test goes on to
    // load it. The ASSERT leaves only this helper, not the test.
    void Write(const char* name, const std::string& bytes) const
    {
        QFile f{QString(Path(name))};
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), (qint64)bytes.size());
    }

    // A fresh localisation with the language of the identifier selected.
    CHmLocalize* Select(int id)
    {
        // Resetting first forces the texts to be loaded from the files as they are now. That lets
        // a test change files and select again to see the effect; pointers from an earlier Select
        // should not be used after it.
        HM_ResetLoc();
        CHmLocalize* loc = HM_GetLoc();
        EXPECT_TRUE(loc->Init(m_sFolder.Left(m_sFolder.Length() - 1)));
        EXPECT_TRUE(loc->SelectLanguageID(id));
        return loc;
    }

    static CHmString Text(CHmLocalize* loc, const char* section, int item)
    {
        CHmString out;
        loc->LocalizeDlgStringEx(loc->GetDlgIndex(section), item, out);
        return out;
    }

    // Broken JSON parses to a null document, so this reports a failure and returns an empty
    // object; the checks that follow then fail as well rather than crash.
    QJsonObject Database() const
    {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(Read("translations.json")));
        EXPECT_TRUE(doc.isObject());
        return doc.object();
    }

    static QJsonObject Strings(const QJsonObject& db, const char* section)
    {
        for (const QJsonValue& v : db.value("translations").toArray())
            if (v.toObject().value("section").toString() == QString(section))
                return v.toObject().value("strings").toObject();
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // an empty object returned.
        ADD_FAILURE() << "no section " << section;
        return {};
    }

    CHmTestHost m_Host;
    CHmString m_sFolder;
};

TEST(TranslationDbJson, EscapesEverythingJsonNeeds)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"two\nlines", "two\\nlines"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"C:\\Plans", "C:\\\\Plans"},
        {"a\tb", "a\\tb"},
        {"bell\x01", "bell\\u0001"},
        {"Größe", "Größe"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CHmLocStrings::EscapeStringForJson(c.text).c_str(), c.escaped) << c.text;
}

TEST(TranslationDbJson, FixedLayout)
{
    // One section with items and one without, because the empty one must still get its "strings"
    // braces. The text is compared whole, so every space, comma and line break of the layout is
    // fixed, and no newline follows the last brace.
    std::vector<SSectionExport> sections(2);
    sections[0].sName = "Messages";
    SItemExport first;
    first.nItem = 1;
    first.sEnglish = "Open \"x\"";
    first.sEnglishEscaped = CHmLocStrings::EscapeStringForJson(first.sEnglish);
    // Translations match the language list by position: this one entry belongs to "cs-CZ", and the
    // missing second gives an empty "de-DE".
    first.Translations = {"Otev\\u0159\\u00edt"};  // already escaped, written as held
    SItemExport second;
    second.nItem = 10;
    // Only the escaped English is set, which shows that the writer takes its text from that member
    // and not from sEnglish.
    second.sEnglishEscaped = "Ten";
    sections[0].Items = {first, second};
    sections[1].sName = "Toolbar";

    const char* const expected =
        "{\n"
        " \"translations\": [\n"
        " {\n"
        "  \"section\": \"Messages\",\n"
        "  \"comment\": \"\",\n"
        "  \"strings\": {\n"
        "   \"Item1\": {\n"
        "     \"comment\": \"\",\n"
        "     \"en-US\": \"Open \\\"x\\\"\",\n"
        "     \"cs-CZ\": \"Otev\\u0159\\u00edt\",\n"
        "     \"de-DE\": \"\"\n"
        "   },\n"
        "   \"Item10\": {\n"
        "     \"comment\": \"\",\n"
        "     \"en-US\": \"Ten\",\n"
        "     \"cs-CZ\": \"\",\n"
        "     \"de-DE\": \"\"\n"
        "   }\n"
        "  }\n"
        " },\n"
        " {\n"
        "  \"section\": \"Toolbar\",\n"
        "  \"comment\": \"\",\n"
        "  \"strings\": {\n"
        "  }\n"
        " }\n"
        " ]\n"
        "}";
    // The language list sets both the names and the order of the columns after "en-US".
    const CHmString json = HM_BuildTranslationsJson(sections, CHmStringList{"cs-CZ", "de-DE"});
    EXPECT_STREQ(json.c_str(), expected);
}

TEST_F(TranslationDbTest, BuildsDatabaseFromSourceAndLanguages)
{
    // 1029 is 0x0405, the identifier in the Czech file; 1031, used further down, is 0x0407 for
    // German.
    CHmLocalize* loc = Select(1029);
    loc->CreateLangDatabaseJson();
    // The flag marks a running export or update and must be down again afterwards, also when
    // nothing could be written.
    EXPECT_FALSE(g_bLocFilesJsonOpNow);

    const std::string raw = Read("translations.json");
    // Has to stop the test on an empty file, since back() below is undefined for an empty string.
    ASSERT_FALSE(raw.empty());
    // The database starts without a byte order mark, unlike the language files.
    EXPECT_NE(raw.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(raw.back(), '\n');

    const QJsonObject db = Database();
    const QJsonArray sections = db.value("translations").toArray();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].toObject().value("section").toString(), "Messages");
    EXPECT_EQ(sections[2].toObject().value("section").toString(), "Toolbar");

    const QJsonObject messages = Strings(db, "Messages");
    // QJsonObject returns its keys sorted, so this checks which items exist, not their order in
    // the file. There is no Item4, and the gap is kept.
    EXPECT_EQ(messages.keys(), (QStringList{"Item1", "Item2", "Item3", "Item5"}));
    // Translator comments of the source are dropped; special characters
    // survive the escaping intact.
    EXPECT_EQ(messages.value("Item1").toObject().value("en-US").toString(), "Open ");
    EXPECT_EQ(messages.value("Item2").toObject().value("en-US").toString(),
              QString::fromUtf8("Path C:\\Plans\\room \"A\"\tdone "));
    EXPECT_EQ(messages.value("Item3").toObject().value("en-US").toString(), "First line\nsecond line");
    EXPECT_EQ(messages.value("Item5").toObject().value("en-US").toString(), QString::fromUtf8("Größe: 3 m² – ok"));
    EXPECT_EQ(messages.value("Item1").toObject().value("cs-CZ").toString(), QString::fromUtf8("Otevřít"));
    // toString gives an empty string for a missing member too, so this accepts an untranslated
    // item in either form.
    EXPECT_EQ(messages.value("Item2").toObject().value("cs-CZ").toString(), "");
    EXPECT_EQ(messages.value("Item3").toObject().value("cs-CZ").toString(),
              QString::fromUtf8("Řádek \"jedna\"\ndruhý\tkonec \\ lomítko"));

    // The derived library items are not exported.
    const QJsonObject library = Strings(db, "Library");
    // Item65 of this section is absent here, yet it can be read from the loaded texts at the end
    // of the test: it is derived on loading.
    EXPECT_EQ(library.keys(), (QStringList{"Item13", "Item277"}));

    // Leading columns in their fixed order, then the rest of the list
    // ("hr" sorts first in the list); US English only as "en-US".
    const std::string firstItem = raw.substr(raw.find("\"Item1\""), raw.find('}') - raw.find("\"Item1\""));
    // The order is looked up in the raw text of the first item, because a parsed object would sort
    // its keys. "de-DE" needs no check of its own: if it were missing, its position would be npos
    // and the comparison with "hr-HR" would fail.
    const size_t cs = firstItem.find("\"cs-CZ\""), de = firstItem.find("\"de-DE\""), hr = firstItem.find("\"hr-HR\"");
    ASSERT_NE(cs, std::string::npos);
    ASSERT_NE(hr, std::string::npos);
    EXPECT_LT(cs, de);
    EXPECT_LT(de, hr);
    // The inner find locates the first "en-US" and the outer one searches behind it; npos means
    // the column is not repeated.
    EXPECT_EQ(firstItem.find("\"en-US\"", firstItem.find("\"en-US\"") + 1), std::string::npos);

    // The selection is back, its texts loaded afresh (with derived items).
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1029);
    EXPECT_STREQ(Text(loc, "Messages", 1).c_str(), "Otevřít");
    EXPECT_STREQ(Text(loc, "Library", 65).c_str(), "Lampa");
}

TEST_F(TranslationDbTest, WithoutEnglishSourceNothingIsWritten)
{
    // This is the English source for the database, a different file from vmx_en.txt, the English
    // language file.
    QFile::remove(QString(Path("vmc_en.txt")));
    CHmLocalize* loc = Select(1031);
    loc->CreateLangDatabaseJson();
    EXPECT_FALSE(QFile::exists(QString(Path("translations.json"))));
    EXPECT_FALSE(g_bLocFilesJsonOpNow);
    // The early exit must restore the selection just as a complete export does.
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1031);
    EXPECT_STREQ(Text(loc, "Messages", 1).c_str(), "Öffnen");

    HM_ResetLoc();
    // The singleton is fresh and has neither a folder nor a language, so both calls must return
    // without writing.
    HM_GetLoc()->CreateLangDatabaseJson();    // no language selected
    HM_GetLoc()->UpdateLanguageFilesFromDatabase();
    EXPECT_FALSE(QFile::exists(QString(Path("translations.json"))));
}

TEST_F(TranslationDbTest, RoundTripKeepsEveryText)
{
    // Picks the texts most easily damaged on the way: quotes, a line break, a tab, a backslash and
    // letters outside ASCII, in two languages and two sections.
    const struct
    {
        int id;
        const char* section;
        int item;
        const char* text;
    } before[] = {
        {1029, "Messages", 1, "Otevřít"},
        {1029, "Messages", 3, "Řádek \"jedna\"\ndruhý\tkonec \\ lomítko"},
        {1029, "Toolbar", 1, "Lupa"},
        {1031, "Messages", 1, "Öffnen"},
        {1031, "Messages", 2, "Pfad"},
    };
    // Confirms the sample before anything is rewritten, so a later mismatch can only come from the
    // round trip. Each step selects anew and so reads from disk.
    for (const auto& b : before)
        ASSERT_STREQ(Text(Select(b.id), b.section, b.item).c_str(), b.text);

    Select(1029)->CreateLangDatabaseJson();
    // Selected again so that the update starts from files and database, not from whatever the
    // export left in memory.
    CHmLocalize* loc = Select(1029);
    loc->UpdateLanguageFilesFromDatabase();
    EXPECT_EQ(loc->GetSelectedLanguageID(), 1029);

    for (const auto& b : before)
        EXPECT_STREQ(Text(Select(b.id), b.section, b.item).c_str(), b.text) << b.id << " " << b.item;

    // Untranslated texts become the English text marked with "#", which
    // loading drops again, so the user sees English.
    const std::string cs = Read("vmx_cs.txt");
    // Item2 has no Czech text. The English one ends in a space, which is dropped before the mark
    // is added: "done " becomes "done#".
    EXPECT_NE(cs.find("Item2=Path C:\\Plans\\room \"A\"\tdone#\n"), std::string::npos) << cs;
    // In the language file a line break is written as backslash and n, while tabs, quotes and
    // single backslashes stay as they are.
    EXPECT_NE(cs.find("Item3=Řádek \"jedna\"\\ndruhý\tkonec \\ lomítko\n"), std::string::npos) << cs;
    EXPECT_NE(cs.find("Credits=Jana\\nPetr\n"), std::string::npos) << cs;
    EXPECT_NE(cs.find("LanguageID=0x0405;cs\n"), std::string::npos) << cs;
    EXPECT_EQ(cs.find("Item65="), std::string::npos) << "derived items are not written";
    EXPECT_STREQ(Text(Select(1029), "Messages", 2).c_str(), "Path C:\\Plans\\room \"A\"\tdone");
    // The English file itself is left alone.
    EXPECT_EQ(Read("vmx_en.txt"), CHmTestHost::ReadFile(CHmString(kSampleFolder) + "/vmx_en.txt"));
}

TEST_F(TranslationDbTest, UpdateReadsArrayFormAndSkipsOddKeys)
{
    // The root may be the bare array, without the "translations" object. A key counts only as
    // "Item" in this exact case followed by digits that fit the number type. Each entry that must
    // be ignored carries the text "bad", so one search in the result finds any that slipped
    // through.
    Write("translations.json", R"([
      {"section": "Messages", "strings": {
          "Item1": {"de-DE": "Aufmachen", "cs-CZ": "Otevři"},
          "Item7": {"cs-CZ": "Sedm"},
          "Items": {"de-DE": "bad"}, "Item-1": {"de-DE": "bad"}, "ItemX": {"de-DE": "bad"},
          "Item 4": {"de-DE": "bad"}, "Item99999999999": {"de-DE": "bad"}, "item2": {"de-DE": "bad"}
      }},
      {"section": "Unknown", "strings": {"Item1": {"de-DE": "bad"}}},
      {"section": "", "strings": {"Item1": {"de-DE": "bad"}}}
    ])");
    Select(1031)->UpdateLanguageFilesFromDatabase();

    const std::string de = Read("vmx_de.txt");
    // Items the database lacks are dropped; sections it lacks stay, empty.
    const std::string tail = "[Messages]\nItem1=Aufmachen\n\n[Toolbar]\n";
    // Without this check a shorter file would make the unsigned subtraction below wrap, and substr
    // would throw.
    ASSERT_GE(de.size(), tail.size());
    EXPECT_EQ(de.substr(de.size() - tail.size()), tail) << de;
    EXPECT_EQ(de.find("bad"), std::string::npos) << de;
    EXPECT_NE(de.find("DefCountry=DE\n"), std::string::npos) << de;
    // The byte order mark takes three bytes and is followed by an empty line.
    EXPECT_EQ(de.substr(0, 4), "\xEF\xBB\xBF\n");

    // Hrvatski has no text in the file: its Messages fall back to English.
    const std::string hr = Read("vmx_hr.txt");
    // Item1 has German and Czech texts but no Croatian one, so the marked English is written.
    EXPECT_NE(hr.find("Item1=Open#\n"), std::string::npos) << hr;

    const std::string cs = Read("vmx_cs.txt");
    EXPECT_NE(cs.find("Item1=Otevři\n"), std::string::npos) << cs;
    // Item7 has a text in Czech only, so it appears here, while the German ending compared above
    // has no line for it.
    EXPECT_NE(cs.find("Item7=Sedm\n"), std::string::npos) << cs;
}

TEST_F(TranslationDbTest, MissingLocaleMemberTakesEnglishWithMark)
{
    // The section is added to the English and German files before the database is written, so
    // German holds a text of its own that the database does not know.
    Write("vmx_en.txt", Read("vmx_en.txt") + "\n[Extra]\nItem7=Seven\n");
    Write("vmx_de.txt", Read("vmx_de.txt") + "\n[Extra]\nItem7=Sieben\n");
    Write("translations.json", R"({"translations": [
      {"section": "Extra", "comment": "ignored", "strings": {"Item7": {"cs-CZ": "Sedm"}}}]})");
    Select(1031)->UpdateLanguageFilesFromDatabase();
    // The database decides, not the old file: "Sieben" is lost because Item7 has no "de-DE"
    // member, and the English "Seven" takes its place with the mark.
    EXPECT_NE(Read("vmx_de.txt").find("[Extra]\nItem7=Seven#"), std::string::npos) << Read("vmx_de.txt");
    EXPECT_STREQ(Text(Select(1031), "Extra", 7).c_str(), "Seven");
}

TEST_F(TranslationDbTest, BadDatabaseChangesNothing)
{
    const std::string de = Read("vmx_de.txt"), cs = Read("vmx_cs.txt");
    // Covers text that does not parse, valid JSON of the wrong kind, a missing "translations", one
    // that is no array, and an empty file. Each must be rejected before the first language file is
    // touched, or some would be rewritten and others not.
    const char* const bad[] = {
        "{\"translations\": [ {\"section\": \"Messages\"", // cut short
        "null",
        "\"just a string\"",
        "{\"other\": []}",
        "{\"translations\": {}}",
        "",
    };
    for (const char* text : bad)
    {
        Write("translations.json", text);
        Select(1031)->UpdateLanguageFilesFromDatabase();
        EXPECT_EQ(Read("vmx_de.txt"), de) << text;
        EXPECT_EQ(Read("vmx_cs.txt"), cs) << text;
    }
    // A missing database is treated like a broken one.
    QFile::remove(QString(Path("translations.json")));
    Select(1031)->UpdateLanguageFilesFromDatabase();
    EXPECT_EQ(Read("vmx_de.txt"), de);
}

TEST_F(TranslationDbTest, LanguageWithoutLocaleCodeKeepsItsFile)
{
    // There is no LocaleCode line, so this language cannot be matched to a database column.
    const std::string original = "\xEF\xBB\xBF\n[Main]\nEncoding=utf-8\nLanguage=Nameless\nLanguageID=0x0415;pl\n\n"
                                 "[Messages]\nItem1=Otwórz\n";
    Write("vmx_pl.txt", original);
    // The member name is empty on purpose: a lookup with the empty locale code would find "x" and
    // overwrite the Polish text.
    Write("translations.json", R"({"translations": [{"section": "Messages", "strings": {"Item1": {"": "x"}}}]})");
    Select(1031)->UpdateLanguageFilesFromDatabase();
    EXPECT_EQ(Read("vmx_pl.txt"), original);
}

TEST_F(TranslationDbTest, SaveLanguageToFileWritesMainKeys)
{
    CHmLocalize* loc = Select(1029);
    // A copy, so the changes below do not alter the entry in the list of languages.
    CHmLocFileInfo info = loc->GetLanguages()[(size_t)loc->FindLanguageByID(1029)];
    // The path in the info decides where the file goes, so the sample's Czech file is not
    // overwritten.
    info.sFilePath = Path("out.txt");
    info.sCredits = "Jana\nPetr";
    info.bRightToLeft = true;
    info.sHelpFile = "help_cs.pdf";
    // An empty locale code still gets its line, "LocaleCode=", as the expected head shows.
    info.sLocaleCode.Clear();
    loc->SaveLanguageToFile(info);
    const std::string out = Read("out.txt");
    // Fixes the order of the [Main] keys, the right-to-left flag written as "RTL" and the line
    // break in the credits written as an escape.
    const std::string head = "\xEF\xBB\xBF\n[Main]\nEncoding=utf-8\nLanguage=Čeština\nLanguageID=0x0405;cs\n"
                             "LocaleCode=\nDirection=RTL\nHelpFile=help_cs.pdf\nCredits=Jana\\nPetr\n\n[Messages]\n";
    EXPECT_EQ(out.substr(0, head.size()), head) << out;
    // Texts held with real line breaks are written with the escape.
    EXPECT_NE(out.find("Item3=Řádek \"jedna\"\\ndruhý\tkonec \\ lomítko\n"), std::string::npos) << out;
}

TEST(TranslationDbMerge, SynchronizeWithEnglish)
{
    // English texts ending in "#" count as changed since they were translated, so they replace an
    // existing translation. The other section below holds one case for each outcome of the merge.
    CHmLocStrings english("Messages");
    english.SetString(1, "Open");
    english.SetString(2, "Close");
    english.SetString(3, "Changed#");
    english.SetString(4, "Marked#");
    english.SetString(5, "");

    CHmLocStrings own("Messages");
    own.SetString(1, "Otevřít");
    own.SetString(3, "Staré");
    own.SetString(9, "beyond the English count");

    CHmLocStrings other("Toolbar");
    other.SetString(1, "x");
    // Sections with different names are refused, and the refused one must keep its texts.
    EXPECT_FALSE(other.SynchronizeWith(english));
    CHmString t;
    EXPECT_TRUE(other.GetString(1, t));

    ASSERT_TRUE(own.SynchronizeWith(english));
    // Item 9 lies beyond the English count, so matching the count is what removes it.
    EXPECT_EQ(own.GetItemCount(), english.GetItemCount());
    // Item 3 shows the replacement: "Staré" gives way to "Changed#". Item 4 already ends in "#",
    // so no second one is added, and item 5 stays without a text because the English one is empty.
    const struct
    {
        unsigned item;
        const char* text; // null: no text
    } expected[] = {
        {1, "Otevřít"},   // kept
        {2, "Close#"},    // added, marked
        {3, "Changed#"},  // English marked as changed: replaced
        {4, "Marked#"},   // added, not marked twice
        {5, nullptr},
        {9, nullptr},     // dropped with the item count
    };
    for (const auto& e : expected)
    {
        CHmString text;
        const bool has = own.GetString(e.item, text);
        EXPECT_EQ(has, e.text != nullptr) << e.item;
        // A null marks an item that must have no text; there is nothing to compare then, only the
        // result of GetString.
        if (e.text)
        {
            EXPECT_STREQ(text.c_str(), e.text) << e.item;
        }
    }
}

} // namespace
