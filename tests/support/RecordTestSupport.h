#pragma once

// Helpers for the tests of the project's and floors' records: a record's
// section written to text, and a text handed back to a record the way the
// project loader does it.

#include <gtest/gtest.h>

#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "support/TestHost.h"

#include <string>

namespace vellomar_records_test {

// The lines the record writes, from its section head on.
template <class TRecord>
std::string SaveSection(const TRecord& record, const char* section = "Sec", const char* folder = nullptr)
{
    CHmStringWriter writer;
    if (folder)
        writer.m_sFolder = folder;
    record.SaveToFile(&writer, section);
    const std::string text = writer.GetString().str();
    const std::string head = std::string(CHmStringWriter::kClipboardHeader) + "\n\n";
    return text.substr(text.rfind(head, 0) == 0 ? head.size() : 0);
}

// Every section of the text goes to the client, as the loaders hand the
// sections they own to their records.
inline void ReadInto(IHmReadIniClient& client, const std::string& text, int fileVersion = 1000, int unit = 1,
                     const char* folder = nullptr)
{
    CHmStringReader reader{CHmString(text)};
    reader.m_nFileVersion = fileVersion;
    reader.m_nUnit = unit;
    if (folder)
        reader.m_sBaseFolder = folder;
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(&client);
}

// Tests of records need the settings and the localisation, which reach the
// file system through the callback interface: the shared host keeps them in
// a temporary tree.
class RecordsTest : public ::testing::Test
{
protected:
    // Settings changed by a test must not reach the next one.
    void SetUp() override { HM_ResetOptions(); }
    void TearDown() override { HM_ResetOptions(); }

    CHmTestHost m_Host;
};

} // namespace vellomar_records_test

#include "app/AppCore.h"
#include "document/VEProject.h"

namespace vellomar_records_test {

// Makes a project the core's live one for the scope: records round their
// coordinates, and the print layout takes its sizes, from that project.
class LiveProject
{
public:
    LiveProject() : m_pPrevious(HM_GetCore()->m_pProject) { HM_GetCore()->m_pProject = &m_Project; }
    ~LiveProject() { HM_GetCore()->m_pProject = m_pPrevious; }
    LiveProject(const LiveProject&) = delete;
    LiveProject& operator=(const LiveProject&) = delete;

    CHmProject m_Project;

private:
    CHmProject* m_pPrevious;
};

} // namespace vellomar_records_test
