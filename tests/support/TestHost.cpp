#include "support/TestHost.h"

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "foundation/Utils.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
const char* const kUnset = "\x01";
const char* const kEnvNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "TMPDIR"};

// 2026-03-14 09:05:07 local time, the start of every host's clock.
QDateTime ClockStart()
{
    return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
}

// The core keeps the data folders (and the autosave file inside them) for the
// life of the process; each host answers its own tree, so the kept answers
// are dropped whenever a host comes or goes, or a test would reach a tree
// that an earlier host has already removed.
void ForgetCachedFolders()
{
    g_sAutoSavePath.Clear();
    g_sUserRoamingPath.Clear();
    g_sAutoSaveFile.Clear();
}

void MakeFolders(const std::string& path)
{
    for (size_t pos = 1; pos <= path.size(); ++pos)
        if (pos == path.size() || path[pos] == '/')
            ::mkdir(path.substr(0, pos).c_str(), 0700);
}

std::map<std::string, std::function<void()>>& ResetRegistry()
{
    static std::map<std::string, std::function<void()>> s_registry = {
        {"HM_GetCore", [] {
             delete g_pAppCore;
             g_pAppCore = nullptr;
         }},
        {"HM_GetLoc", [] { HM_ResetLoc(); }},
        {"HM_GetOptions", [] { HM_ResetOptions(); }},
    };
    return s_registry;
}
} // namespace

CHmTestHost::CHmTestHost()
    : m_root(std::make_unique<QTemporaryDir>())
{
    const std::string root = m_root->path().toStdString();
    for (const char* name : kEnvNames)
    {
        const char* value = std::getenv(name);
        m_savedEnv.emplace_back(name, value ? value : kUnset);
    }
    const std::string home = root + "/home";
    MakeFolders(home + "/.local/share");
    MakeFolders(home + "/.config");
    MakeFolders(home + "/.cache");
    MakeFolders(home + "/.local/state");
    MakeFolders(root + "/tmp");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    ::setenv("TMPDIR", (root + "/tmp").c_str(), 1);

    MakeFolders(DataFolder().str());
    MakeFolders(RoamingFolder().str());
    MakeFolders(DocsFolder().str());

    m_pPrevious = HM_GetAppHelper();
    HM_SetAppHelperCallback(this);
    ForgetCachedFolders();
}

CHmTestHost::~CHmTestHost()
{
    // A log left open in this tree would swallow every later SetLogFile.
    if (CHmLogFile::IsLogged() && CHmLogFile::GetLogFile().StartsWith(RootPath()))
        CHmLogFile::CloseLogFile();
    HM_SetAppHelperCallback(m_pPrevious);
    ForgetCachedFolders();
    for (const auto& [name, value] : m_savedEnv)
    {
        if (value == kUnset)
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
}

CHmString CHmTestHost::RootPath() const
{
    return CHmString(m_root->path().toStdString()) + "/";
}

CHmString CHmTestHost::DataFolder() const { return RootPath() + "appdata/"; }
CHmString CHmTestHost::RoamingFolder() const { return RootPath() + "roaming/"; }
CHmString CHmTestHost::DocsFolder() const { return RootPath() + "documents/Vellomar/"; }

CHmString CHmTestHost::WriteFile(const char* relativePath, const std::string& content)
{
    const CHmString path = RootPath() + relativePath;
    MakeFolders(path.ExtractFileFolder().str());
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

std::string CHmTestHost::ReadFile(const CHmString& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

int CHmTestHost::CallCount(const std::string& slot) const
{
    const auto it = m_calls.find(slot);
    return it == m_calls.end() ? 0 : it->second;
}

void CHmTestHost::ClearRecords()
{
    m_calls.clear();
    m_msgBoxes.clear();
    m_statusMessages.clear();
    m_executed.clear();
    m_repaints.clear();
    m_buttonStates.clear();
    m_editorSwitches.clear();
    m_measuring.clear();
    m_interActionViews.clear();
    m_attachmentViews.clear();
    m_attachmentSelections.clear();
    m_viewpointListUpdates.clear();
}

int CHmTestHost::MsgBox(const CHmString& message, const CHmString& title, unsigned flags, void* parentWindow,
                        EHmMsgButton defaultButton, EHmMsgButton secondButton)
{
    int answer = HM_MSG_NONE;
    if (!m_answers.empty())
    {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_msgBoxes.push_back({message, title, flags, defaultButton, answer});
    return answer;
}

void CHmTestHost::SystemExecute(const CHmString& fileOrUrl)
{
    Count("SystemExecute");
    m_executed.push_back(fileOrUrl);
}

void CHmTestHost::OpenHelpTopic(const CHmString& topic)
{
    Count("OpenHelpTopic");
    m_executed.push_back(topic);
}

unsigned CHmTestHost::GetTickCount()
{
    const unsigned now = m_nTicks;
    m_nTicks += m_nTickStep;
    return now;
}

CHmString CHmTestHost::GenerateUuid()
{
    // Predictable but unique within the host: {00000000-0000-4000-8000-00000000000n}
    char text[40];
    std::snprintf(text, sizeof text, "{00000000-0000-4000-8000-%012x}", ++m_nUuid);
    return CHmString(text);
}

CHmString CHmTestHost::SysGetCurrentTime(const CHmString& format)
{
    const QDateTime now = ClockStart().addMSecs(m_nTicks);
    if (format == "ddddd")
        return CHmString(now.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    if (format == "t")
        return CHmString(now.toString(QStringLiteral("h:mm")).toStdString());
    return CHmString();
}

void CHmTestHost::SetMainViewStatusMessage(const CHmString& text)
{
    Count("SetMainViewStatusMessage");
    m_statusMessages.push_back(text);
}

void HmTestRegisterSingletonReset(const std::string& name, std::function<void()> reset)
{
    ResetRegistry()[name] = std::move(reset);
}

void HmTestResetSingletons()
{
    for (auto& [name, reset] : ResetRegistry())
        reset();
}

// CHmUtils keeps the application-data, roaming and autosave paths from the
// first time they are asked: in a test program that is the folder of the first
// test's host, gone once that host ends. Every fresh start of the singletons
// forgets them too. The registry runs in name order; "~" sorts after the
// other names, so a singleton that still asks for a folder while it goes
// cannot leave a path behind.
static CHmSingletonResetRegistrar s_resetUtilsFolders("~CHmUtils folder caches", [] {
    g_sAutoSavePath.Clear();
    g_sUserRoamingPath.Clear();
    g_sAutoSaveFile.Clear();
});

bool CHmTestHost::FileCopy(const CHmString& source, const CHmString& target)
{
    if (m_bFileCopyFails)
        return false;
    return IHmAppHelperCallback::FileCopy(source, target);
}
