// Objects from a delimited text file: each column sets what it is mapped to,
// lengths are converted from the file's unit, prices become hundredths, and a
// file from elsewhere (huge, binary, endless lines, thousands of columns, no
// UTF-8) costs bounded memory and is counted line by line.

#include "app/AppTestSupport.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/ObjectListImport.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "foundation/Units.h"
#include "libraries/UserLibrary.h"
#include "walls/PartTypeNames.h"

namespace
{
using EMap = CHmObjectListImport::EMapAttrib;

// Writes small delimited files, imports them with a chosen column mapping and checks the objects
// that come out, the counts of skipped lines and the message built from them. The project is in
// metres and the files in centimetres, so a length that missed its conversion is off by a factor
// of 100. Most cases call ImportToProjectOrLib, which works on a given project; those about
// redrawing, undo and the user library go through ImportIntoCore. New objects are looked up at the
// end of the floor's used parts.
class ObjectListImport : public AppCoreTest
{
protected:
    ObjectListImport()
    {
        m_pCore->StartNewProject(500, 400, CHmUnits::eMeter, false);
        // The base class took its pointer before the new project was started, so it is read again
        // here.
        m_pProject = m_pCore->m_pProject;
        m_pCore->m_bCatchUndo = true; // as after opening a project
    }

    // The position in the mapping is the column number, and the limits keep their defaults unless
    // a test changes them before importing. The file's name is fixed, so a second call in one test
    // replaces the first file.
    CHmObjectListImport Import(const std::string& content, std::vector<EMap> mapping, bool heading = false)
    {
        CHmObjectListImport import;
        import.m_sSourceFile = m_Host.WriteFile("lists/objects.csv", content);
        import.m_cSeparator = ';';
        import.m_bHeading = heading;
        import.m_nSourceUnit = CHmUnits::eCentimeter;
        import.m_Mapping = std::move(mapping);
        return import;
    }
    // The used objects of the current floor, in slot order.
    std::vector<CHmPart*> Objects()
    {
        // The pointers lead into the floor's own list of parts, so fetch them again after anything
        // that adds parts or undoes a step.
        std::vector<CHmPart*> used;
        for (CHmPart& part : Floor()->m_Parts)
            if (part.m_bUsed)
                used.push_back(&part);
        return used;
    }
};

// The peak never falls during the life of the process, so a difference between two calls shows
// only growth beyond the earlier peak. On Linux the value is in KiB.
long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

TEST_F(ObjectListImport, APriceListInCentimetresBecomesWindowAndChairOfTheMetreProjectWithRoundedPrices)
{
    // Objects the new project may already hold are counted first, and the imported ones follow
    // them.
    const size_t before = Objects().size();
    const CHmObjectListImport import =
        Import("Type;Width;Length;Price\nwindow;120;10;12.5\nchair;50;50;0.29\n",
               {EMap::eTypeOrCaption, EMap::eWidth, EMap::eLength, EMap::ePrice}, true);
    // The flag picks the target: false for the current project, true for the user library.
    const CHmObjectListImport::SResult result = import.ImportIntoCore(false);
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.Skipped(), 0);
    EXPECT_EQ(result.MessageText(import.m_Limits), CHmString("Number of imported objects: 2"));

    const std::vector<CHmPart*> objects = Objects();
    ASSERT_EQ(objects.size(), before + 2);
    const CHmPart& window = *objects[before];
    EXPECT_EQ(window.m_nType, HM_PT_WINDOW);
    // 120 cm in the file are 1.2 in the metre project; the length column goes to m_dHeight, so 10
    // cm become 0.1 there.
    EXPECT_DOUBLE_EQ(window.m_dWidth, 1.2);
    EXPECT_DOUBLE_EQ(window.m_dHeight, 0.1);
    EXPECT_TRUE(window.m_bSnapToWall);
    EXPECT_EQ(window.m_nPrice, 1250);
    // Cutting off the fraction would give 28, so the price has to be rounded after the
    // multiplication by 100.
    EXPECT_EQ(objects[before + 1]->m_nPrice, 29) << "0.29 is 28.999... hundredths in binary";
    EXPECT_EQ(objects[before + 1]->m_dWidth, 0.5);
    EXPECT_TRUE(m_pProject->IsModified());
    EXPECT_GE(m_Host.CallCount("DrawRoom"), 1);
}

TEST_F(ObjectListImport, ASizeTripleIsConvertedWholeOrNotAtAll)
{
    // The three numbers go to width, height and vertical height: 12.5, 60 and 80 cm become 0.125,
    // 0.6 and 0.8.
    const CHmObjectListImport import = Import("12.5x60x80\n12.5x60\n", {EMap::eSize});
    ASSERT_EQ(import.ImportToProjectOrLib(m_pProject, nullptr).imported, 2);
    const std::vector<CHmPart*> objects = Objects();
    ASSERT_GE(objects.size(), 2u);
    const CHmPart& full = *objects[objects.size() - 2];
    EXPECT_DOUBLE_EQ(full.m_dWidth, 0.125);
    EXPECT_DOUBLE_EQ(full.m_dHeight, 0.6);
    EXPECT_DOUBLE_EQ(full.m_dZHeight, 0.8);
    const CHmPart& two = *objects.back();
    // The size an object has when no column sets one; the second line must keep it even for the
    // width, whose number was readable.
    const double defaultSize = 100.0 / m_pProject->m_dBaseZoom;
    EXPECT_DOUBLE_EQ(two.m_dWidth, defaultSize) << "two numbers set nothing";
    EXPECT_DOUBLE_EQ(two.m_dZHeight, defaultSize);
}

TEST_F(ObjectListImport, QuotedFieldsKeepSeparatorsAndQuotesAndTabAlwaysSeparates)
{
    // Four fields come out: blanks before the opening quote are dropped, the quoted semicolon
    // stays in the caption, doubled quotes become single ones, and the tab ends the second field
    // although the separator is a semicolon.
    const CHmObjectListImport import =
        Import("  \"Oak; big\";\"say \"\"hi\"\"\"\tA-7;0x0000FF\n", {EMap::eCaption, EMap::eLink, EMap::eCustomID,
                                                                    EMap::eFillColor});
    ASSERT_EQ(import.ImportToProjectOrLib(m_pProject, nullptr).imported, 1);
    const CHmPart& part = *Objects().back();
    EXPECT_EQ(part.m_sCaption, CHmString("Oak; big"));
    EXPECT_EQ(part.m_sFileLink, CHmString("say \"hi\""));
    EXPECT_EQ(part.m_sCustomID, CHmString("A-7"));
    EXPECT_EQ(part.m_AppearFill.m_Material1.m_nColor, 0xFFu);
}

TEST_F(ObjectListImport, ALaterCaptionColumnWinsAndUnknownTypeTextsBecomeTheCaption)
{
    // The last two lines have one field for two mapped columns; a missing field leaves what the
    // first column set.
    const CHmObjectListImport import =
        Import("Door;Front door\nsomething odd\nWINDOW\n", {EMap::eTypeOrCaption, EMap::eCaption});
    ASSERT_EQ(import.ImportToProjectOrLib(m_pProject, nullptr).imported, 3);
    const std::vector<CHmPart*> objects = Objects();
    const CHmPart& door = *objects[objects.size() - 3];
    EXPECT_EQ(door.m_nType, HM_PT_DOOR);
    // The first column sets the type, and the mapped caption column then decides the caption.
    EXPECT_EQ(door.m_sCaption, CHmString("Front door"));
    EXPECT_TRUE(door.m_bSnapToWall);
    EXPECT_EQ(objects[objects.size() - 2]->m_sCaption, CHmString("something odd"));
    EXPECT_EQ(objects.back()->m_nType, HM_PT_WINDOW) << "type names compare without case";
}

TEST_F(ObjectListImport, LinesThatAreTooLongBinaryOrNoUtf8AreSkippedAndCounted)
{
    std::string content = "\xEF\xBB\xBFgood;1\n";      // a byte order mark is no part of the text
    content += std::string(300, 'w') + ";2\n";          // past the line limit
    // The length of 11 is given because a string made from the bare literal would end at the NUL;
    // it counts the NUL and the line feed.
    content += std::string("nul\0byte;3\n", 11);
    content += "bell\x07;4\n";
    content += "caf\xE9;5\n";                           // Latin-1, no UTF-8
    content += "\xC3\x28;6\n";                          // a broken sequence
    content += "\r\n";                                  // an empty line makes nothing
    content += "caf\xC3\xA9;7\r\n";
    CHmObjectListImport import = Import(content, {EMap::eCaption, EMap::ePrice});
    import.m_Limits.maxLineBytes = 200;
    const CHmObjectListImport::SResult result = import.ImportToProjectOrLib(m_pProject, nullptr);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skippedTooLong, 1);
    // The NUL and the bell character each make their line binary, while the two lines with bad
    // byte sequences are counted apart from them.
    EXPECT_EQ(result.skippedBinary, 2);
    EXPECT_EQ(result.skippedNotUtf8, 2);
    // 1 + 2 + 2 = 5: the empty line is neither imported nor counted as skipped.
    EXPECT_EQ(result.Skipped(), 5);
    const std::vector<CHmPart*> objects = Objects();
    EXPECT_EQ(objects[objects.size() - 2]->m_sCaption, CHmString("good"));
    EXPECT_EQ(objects.back()->m_sCaption, CHmString("caf\xC3\xA9"));
    // The price 7 becomes 700 hundredths, and the carriage return before the line feed does not
    // spoil the number.
    EXPECT_EQ(objects.back()->m_nPrice, 700);
    EXPECT_EQ(result.MessageText(import.m_Limits),
              CHmString("Number of imported objects: 2\nLines skipped: 5 (1 longer than 200 bytes, 2 with binary data, "
                        "2 not UTF-8 text)"));
}

TEST_F(ObjectListImport, LinesPastTheObjectLimitAreSkippedAndCounted)
{
    CHmObjectListImport import = Import("a\nb\nc\nd\ne\n", {EMap::eCaption});
    import.m_Limits.maxObjects = 3;
    const CHmObjectListImport::SResult result = import.ImportToProjectOrLib(m_pProject, nullptr);
    EXPECT_EQ(result.imported, 3);
    // Reading goes on past the limit: five lines with a limit of three give three objects and a
    // count of two.
    EXPECT_EQ(result.skippedOverLimit, 2);
    EXPECT_TRUE(result.MessageText(import.m_Limits).EndsWith("(2 past the limit of 3 objects)"));
}

TEST_F(ObjectListImport, AGigabyteFileWithoutLineEndsAndTenThousandColumnsCostBoundedMemory)
{
    std::string wide;
    for (int i = 0; i < 10000; ++i)
        wide += "7;";
    const CHmString path = m_Host.WriteFile("lists/huge.csv", "first;100\n" + wide + "\n");
    // The rest of the gigabyte is a hole in the file: NUL bytes without a line end.
    ASSERT_EQ(::truncate(path.c_str(), 1LL << 30), 0);
    // Filled by hand, because Import() would write a file of its own. The separator stays at its
    // default, which splits at semicolons, as the width checked below shows.
    CHmObjectListImport import;
    import.m_sSourceFile = path;
    import.m_nSourceUnit = CHmUnits::eCentimeter;
    import.m_Mapping = {EMap::eCaption, EMap::eWidth};
    // Taken after the wide line was built and written, so the test's own strings are already part
    // of the peak.
    const long before = PeakResidentKiB();
    const CHmObjectListImport::SResult result = import.ImportToProjectOrLib(m_pProject, nullptr);
    // The allowance is 64 MiB for a file of 1024 MiB, so reading the file or its endless line
    // whole would fail.
    EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << "KiB more at the peak";
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skippedTooLong, 1) << "the gigabyte of NULs";
    EXPECT_DOUBLE_EQ(Objects().back()->m_dWidth, 0.07) << "the wide line's second field; the others are not mapped";
}

TEST_F(ObjectListImport, IntoTheUserLibraryLengthsStayCentimetresAndTheTypeTextIsTheCaption)
{
    CHmUserLibrary& library = m_pCore->m_UserLibrary;
    // Points the library at the test host's folder, so that the import does not depend on a real
    // user folder.
    library.m_sUserFolder = m_Host.DocsFolder();
    const size_t before = library.m_Parts.size();
    const CHmObjectListImport import = Import("window;120\n", {EMap::eTypeOrCaption, EMap::eWidth});
    const CHmObjectListImport::SResult result = import.ImportIntoCore(true);
    ASSERT_EQ(result.imported, 1);
    ASSERT_EQ(library.m_Parts.size(), before + 1);
    const CHmPart& part = library.m_Parts.back();
    EXPECT_EQ(part.m_nType, HM_PT_WINDOW);
    // In a project the word would only set the type; in the library it also stays as the caption.
    EXPECT_EQ(part.m_sCaption, CHmString("window"));
    // 120 stays 120 here, where the metre project would get 1.2.
    EXPECT_DOUBLE_EQ(part.m_dWidth, 120.0);
    EXPECT_EQ(m_Host.CallCount("LibRebuildOnUserLibChange"), 1);
}

TEST_F(ObjectListImport, AnImportIsOneUndoStepAndAMissingFileChangesNothing)
{
    m_pProject->m_bModified = false;
    CHmObjectListImport missing;
    missing.m_sSourceFile = m_Host.RootPath() + "nowhere.csv";
    missing.m_Mapping = {EMap::eCaption};
    // The file cannot be opened, so the import must end before it marks the project or adds an
    // undo step.
    EXPECT_FALSE(missing.ImportIntoCore(false).opened);
    EXPECT_FALSE(m_pProject->IsModified());
    EXPECT_FALSE(m_pCore->CanUndo());

    const size_t before = Objects().size();
    ASSERT_EQ(Import("a\nb\n", {EMap::eCaption}).ImportIntoCore(false).imported, 2);
    EXPECT_EQ(Objects().size(), before + 2);
    ASSERT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    // Both objects came in one step, so a single undo uses up the whole history.
    EXPECT_FALSE(m_pCore->CanUndo()) << "one step";
    // Objects() walks the fixture's project, so the pointer is read again from the core after the
    // undo.
    m_pProject = m_pCore->m_pProject;
    EXPECT_EQ(Objects().size(), before);
}
