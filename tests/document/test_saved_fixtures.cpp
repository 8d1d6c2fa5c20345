// Every project fixture, loaded and saved again, gives exactly the bytes of
// its committed copy in tests/data/saved/. Moving code between files or
// making it faster must not change a single byte that users' files get.
// VELLOMAR_WRITE_SAVED=1 writes the copies anew (only after a deliberate
// change of the format).

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <fstream>

namespace {

class SavedFixtures : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }
};

TEST_F(SavedFixtures, EveryProjectFixtureSavesToItsCommittedBytes)
{
    const QString data = QStringLiteral(VELLOMAR_TEST_DATA);
    const QStringList names = QDir(data).entryList({QStringLiteral("*.vep")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    const bool write = std::getenv("VELLOMAR_WRITE_SAVED") != nullptr;
    for (const QString& name : names)
    {
        SCOPED_TRACE(name.toStdString());
        CHmProject project;
        project.m_bReportErrors = false;
        ASSERT_TRUE(project.LoadFromFile(CHmString(data + "/" + name), nullptr, nullptr, false, 0));
        const CHmString out = host.DataPath("saved.vep");
        ASSERT_TRUE(project.SaveToFile(out, false, nullptr));
        const std::string bytes = CHmTestHost::ReadFile(out);
        const std::string golden = (data + "/saved/" + name).toStdString();
        if (write)
        {
            QDir().mkpath(data + "/saved");
            std::ofstream(golden, std::ios::binary) << bytes;
            continue;
        }
        EXPECT_EQ(bytes, CHmTestHost::ReadFile(CHmString(golden.c_str())));
        project.RemoveTempFiles();
    }
}

} // namespace
