// Settings in config.ini: defaults, the round trip through a restart, tolerant
// reading, and a save that never leaves a broken file behind.
#include <gtest/gtest.h>

#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>

#include <map>
#include <string>

namespace {

CHmSingletonResetRegistrar s_resetOptions("HM_GetOptions", [] { HM_ResetOptions(); });

// The roaming folder is asked once per process; each test has a host of its own.
void ForgetCachedFolders()
{
    g_sUserRoamingPath.Clear();
    g_sAutoSavePath.Clear();
}

// Every key line of the first section of a file.
class CKeyCollector : public IHmReadIniClient
{
public:
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*) override
    {
        keys[key.str()] = value.str();
        return true;
    }
    std::map<std::string, std::string> keys;
};

std::map<std::string, std::string> ReadKeys(const CHmString& path, CHmString* sectionName = nullptr)
{
    CKeyCollector collector;
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (reader.IsOpened() && reader.Start()) {
        if (sectionName)
            *sectionName = reader.m_sSectionName;
        reader.ReadSection(&collector);
    }
    return collector.keys;
}

QByteArray ReadBytes(const CHmString& path)
{
    QFile f{QString(path)};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sSavedSalt = CHmUtils::GetPasswordSalt();
        ForgetCachedFolders();
        HM_ResetOptions();
    }
    void TearDown() override
    {
        HM_ResetOptions();
        CHmUtils::SetPasswordSalt(m_sSavedSalt);
    }

    CHmString ConfigPath() const { return CHmOptions::GetSettingsFilePath(); }

    void InstallConfig(const char* fixture)
    {
        QFile::remove(QString(ConfigPath()));
        ASSERT_TRUE(QFile::copy(QString(VELLOMAR_TEST_DATA "/") + fixture, QString(ConfigPath())));
    }

    // A new process: the settings object is made again and loaded.
    CHmOptions* Restart()
    {
        HM_ResetOptions();
        HM_GetOptions()->LoadFromRegistry();
        return HM_GetOptions();
    }

    CHmTestHost m_Host;
    CHmString m_sSavedSalt;
};

TEST_F(OptionsTest, SettingsLiveInTheRoamingFolderOfTheTestHost)
{
    EXPECT_EQ(ConfigPath(), m_Host.RoamingFolder() + "config.ini");
    EXPECT_TRUE(ConfigPath().StartsWith(m_Host.RootPath()));
}

TEST_F(OptionsTest, FreshStartWritesEveryDefault)
{
    ASSERT_FALSE(QFile::exists(QString(ConfigPath())));
    CHmOptions* options = Restart();
    EXPECT_EQ(options->sDefaultUnit, "cm");
    EXPECT_EQ(options->sPasswordSalt, CHmUtils::GetPasswordSalt());

    ASSERT_TRUE(options->SaveToRegistry());
    const QByteArray bytes = ReadBytes(ConfigPath());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF\n[Options]\n"));
    EXPECT_FALSE(bytes.contains('\r'));

    CHmString section;
    const auto written = ReadKeys(ConfigPath(), &section);
    EXPECT_EQ(section, "Options");
    const auto expected = ReadKeys(VELLOMAR_TEST_DATA "/config-defaults.ini");
    ASSERT_FALSE(expected.empty());
    for (const auto& [key, value] : expected) {
        auto it = written.find(key);
        if (it == written.end())
            ADD_FAILURE() << "missing key " << key;
        else
            EXPECT_EQ(it->second, value) << key;
    }
    for (const auto& [key, value] : written)
        EXPECT_TRUE(expected.count(key)) << "unexpected key " << key;
    // A maximised window keeps no geometry; old colour favourites are not written.
    EXPECT_FALSE(written.count("MainWndLeft"));
    EXPECT_FALSE(written.count("FavColors"));
}

TEST_F(OptionsTest, ChangedValuesReadBackAfterRestart)
{
    CHmOptions* o = Restart();
    o->nDefFillColor = 0x123456;
    o->bShowGrid = false;
    o->dShadowLatitude = -33.865;
    o->d3DAvatarHeight = 172.6;
    o->nLastTimeCheckForCrash = 1700000000123LL;
    o->sLabelFont = "Arial|9|0|1|0";
    o->sLastOpenFolder = "/home/u/plans/";
    o->sRecent[2] = "$SAMPLE$/kitchen.vep";
    o->bMainWndMax = false;
    o->nMainWndLeft = -8;
    o->nMainWndWidth = 1280;
    o->nLanguage = 1031;
    o->listLibAdd.push_back("/data/extra.vel");
    CHmExtLibraryOption lib;
    ASSERT_TRUE(lib.LoadFromString("/data/kitchens.vel|0|1"));
    o->extLibraries.AddItem(lib);
    ASSERT_TRUE(o->SaveToRegistry());

    const auto written = ReadKeys(ConfigPath());
    EXPECT_EQ(written.at("LastOpenFolder"), "\\home\\u\\plans\\");
    EXPECT_EQ(written.at("3DAvatarHeight"), "172");
    EXPECT_EQ(written.at("LibAddCount"), "1");
    EXPECT_EQ(written.at("LibAddLib0"), "\\data\\extra.vel");
    EXPECT_EQ(written.at("ExtLibOptCount"), "1");
    EXPECT_EQ(written.at("ExtLibOpt0"), "/data/kitchens.vel|0|1");

    CHmOptions* r = Restart();
    EXPECT_EQ(r->nDefFillColor, 0x123456);
    EXPECT_FALSE(r->bShowGrid);
    EXPECT_DOUBLE_EQ(r->dShadowLatitude, -33.865);
    EXPECT_EQ(r->d3DAvatarHeight, 172.0);
    EXPECT_EQ(r->nLastTimeCheckForCrash, 1700000000123LL);
    EXPECT_EQ(r->sLabelFont, "Arial|9|0|1|0");
    EXPECT_EQ(r->sLastOpenFolder, "/home/u/plans/");
    EXPECT_EQ(r->sRecent[2], "$SAMPLE$/kitchen.vep");
    EXPECT_FALSE(r->bMainWndMax);
    EXPECT_EQ(r->nMainWndLeft, -8);
    EXPECT_EQ(r->nMainWndWidth, 1280);
    EXPECT_EQ(r->nLanguage, 1031);
    ASSERT_EQ(r->listLibAdd.size(), 1u);
    EXPECT_EQ(r->listLibAdd[0], "/data/extra.vel");
    // The stored entry, then the added file registered as user-added.
    ASSERT_EQ(r->extLibraries.m_Items.size(), 2u);
    EXPECT_EQ(r->extLibraries.m_Items[0].sPath, "/data/kitchens.vel");
    EXPECT_FALSE(r->extLibraries.m_Items[0].bEnabled);
    EXPECT_TRUE(r->extLibraries.m_Items[0].bUserAdded);
    EXPECT_EQ(r->extLibraries.m_Items[1].sPath, "/data/extra.vel");
    EXPECT_TRUE(r->extLibraries.m_Items[1].bUserAdded);
    EXPECT_TRUE(r->extLibraries.m_Items[1].bPresent);
}

TEST_F(OptionsTest, MaximisedWindowLeavesGeometryAsItWas)
{
    CHmOptions* o = Restart();
    o->bMainWndMax = true;
    o->nMainWndTop = 55;
    ASSERT_TRUE(o->SaveToRegistry());
    HM_ResetOptions();
    CHmOptions* r = HM_GetOptions();
    r->nMainWndTop = 77;
    r->LoadFromRegistry();
    EXPECT_EQ(r->nMainWndTop, 77);
}

TEST_F(OptionsTest, GarbageLinesDoNotStopTheGoodOnes)
{
    InstallConfig("config-garbage-lines.ini");
    CHmOptions* o = Restart();

    // The first section is read whatever its name; keys are case-sensitive.
    EXPECT_FALSE(o->bShowGrid);
    EXPECT_EQ(o->nDefFillColor, 0x00FF00);
    EXPECT_EQ(o->nDecimalPrecision, 4);
    EXPECT_DOUBLE_EQ(o->d3DFieldOfView, 72.5);
    EXPECT_EQ(o->nLastTimeCheckForCrash, 1700000000123LL);
    EXPECT_EQ(o->sLastOpenFolder, "/home/user/plans/");
    // Not a number: the default stays.
    EXPECT_EQ(o->nAutoSaveInterval, 2);
    // An emptied print caption font comes back as 12 points.
    EXPECT_EQ(o->sDefCaptionPrintFont, "Tahoma|12|238|0|0");
    // Later sections are not read.
    EXPECT_TRUE(o->bShowCaptions);
    // An empty salt would unlock nothing: the built-in one stays.
    EXPECT_EQ(o->sPasswordSalt, m_sSavedSalt);
    EXPECT_EQ(CHmUtils::GetPasswordSalt(), m_sSavedSalt);

    // "LibAddLib5" in a file without other folders appends one folder; the
    // huge counts in the file are ignored.
    ASSERT_EQ(o->listLibAdd.size(), 1u);
    EXPECT_EQ(o->listLibAdd[0], "/data/extra.vel");
    ASSERT_EQ(o->extLibraries.m_Items.size(), 2u);
    EXPECT_EQ(o->extLibraries.m_Items[0].sPath, "/data/kitchens.vel");

    // Unknown keys are ignored, so they are gone after the next save.
    ASSERT_TRUE(o->SaveToRegistry());
    const auto written = ReadKeys(ConfigPath());
    EXPECT_FALSE(written.count("UnknownKey"));
    EXPECT_FALSE(written.count("showgrid"));
    EXPECT_EQ(written.at("LibAddLib0"), "\\data\\extra.vel");
    EXPECT_FALSE(written.count("LibAddLib5"));
    EXPECT_EQ(written.at("ExtLibOptCount"), "2");
}

TEST_F(OptionsTest, NumberedLibraryKeys)
{
    CHmOptions o;
    const struct
    {
        const char* key;
        const char* value;
    } lines[] = {
        {"LibAddLib", "/too/short"},       // no number: not a folder key
        {"LibAddLib0", "/a"},
        {"LibAddLib1", "/b"},
        {"LibAddLib0", "/a2"},              // replaces folder 0
        {"LibAddLib-1", "/c"},              // negative: appended, not written before the list
        {"LibAddLibx", "\\d\\e"},          // not a number: folder 0
        {"ExtLibOpt", "/short.vel|1|0"},    // no number: ignored
        {"ExtLibOptZ", "|1|1"},             // no path: ignored
    };
    for (const auto& l : lines)
        o.OnReadIniValue(l.key, l.value, nullptr);
    ASSERT_EQ(o.listLibAdd.size(), 3u);
    EXPECT_EQ(o.listLibAdd[0], "/d/e");
    EXPECT_EQ(o.listLibAdd[1], "/b");
    EXPECT_EQ(o.listLibAdd[2], "/c");
    EXPECT_TRUE(o.extLibraries.m_Items.empty());
}

TEST_F(OptionsTest, PasswordSaltIsASettingAppliedOnLoad)
{
    CHmOptions* o = Restart();
    EXPECT_EQ(o->sPasswordSalt, m_sSavedSalt);
    const CHmString builtInDigest = CHmUtils::Md5Password("secret");

    o->sPasswordSalt = "pepper";
    ASSERT_TRUE(o->SaveToRegistry());
    EXPECT_EQ(ReadKeys(ConfigPath()).at("PasswordSalt"), "pepper");

    Restart();
    EXPECT_EQ(CHmUtils::GetPasswordSalt(), "pepper");
    EXPECT_NE(CHmUtils::Md5Password("secret"), builtInDigest);
}

// Every write to a new file fails as on a full disk.
class CFullDiskHost : public CHmTestHost
{
public:
    FILE* OpenFile(const CHmString& path, EHmOpenFileMode mode, bool text) override
    {
        if (mode != 0 && m_bDiskFull)
            return std::fopen("/dev/full", "wb");
        return CHmTestHost::OpenFile(path, mode, text);
    }
    bool m_bDiskFull = false;
};

TEST(OptionsSave, FullDiskKeepsThePreviousFile)
{
    const CHmString savedSalt = CHmUtils::GetPasswordSalt();
    CFullDiskHost host;
    ForgetCachedFolders();
    HM_ResetOptions();
    CHmOptions* o = HM_GetOptions();
    o->LoadFromRegistry();
    o->sCountry = "CZ";
    ASSERT_TRUE(o->SaveToRegistry());
    const CHmString path = CHmOptions::GetSettingsFilePath();
    const QByteArray before = ReadBytes(path);
    ASSERT_FALSE(before.isEmpty());

    host.m_bDiskFull = true;
    o->sCountry = "SK";
    EXPECT_FALSE(o->SaveToRegistry());
    host.m_bDiskFull = false;

    EXPECT_EQ(ReadBytes(path), before);
    // Nothing but the settings file is left in the folder.
    const QStringList files = QDir(QString(path.ExtractFileFolder())).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"config.ini"});

    HM_ResetOptions();
    HM_GetOptions()->LoadFromRegistry();
    EXPECT_EQ(HM_GetOptions()->sCountry, "CZ");
    HM_ResetOptions();
    CHmUtils::SetPasswordSalt(savedSalt);
}

} // namespace
