#pragma once

// The desktop's answers to the core's system and file questions: the clock,
// key state, screen resolution, identifiers, user folders, launching of links
// and help pages, and the file and folder operations. The user-interface
// requests keep the interface's default bodies until the main window provides
// them.

#include "foundation/AppHelper.h"

class QUrl;

class CHmAppHelperQt : public IHmAppHelperCallback
{
public:
    CHmAppHelperQt() = default;

    // The thumbnail saved with a project: its plan drawn on white into a
    // w x h PNG file (ProjectThumbnailQt.cpp). False when nothing was written.
    static bool WriteProjectThumbnail(CHmProject* project, const CHmString& picturePath, int width, int height);
    bool SaveProjectThumbnailImageToFile(CHmProject* project, const CHmString& picturePath, int width,
                                         int height) override;

    bool IsTouchOnlyDevice() override;
    bool IsTouchInterface() override;
    bool IsDeviceInTouchMode() override;
    int GetLogicalDpi() override;
    void SystemExecute(const CHmString& fileOrUrl) override;
    void OpenHelpTopic(const CHmString& topic) override;
    unsigned GetTickCount() override;
    void Sleep(unsigned milliseconds) override;
    bool GetKeyState(EHmKey key) override;
    bool SwapColorEndians(unsigned char* first, unsigned char* second, unsigned char* third) override;
    bool SwapsRGB24andRGB32Components() override;
    bool PrefersKeyboardShortcutsWithCmdKey() override;

    CHmString GenerateUuid() override;
    CHmStringA GetFileSystemRepresentation(const CHmString& path) override;
    CHmString GetStringFromFileSystemRepresentation(const CHmStringA& bytes) override;
    bool FileExists(const CHmString& path) override;
    bool FolderExists(const CHmString& path) override;
    void CreateFolder(const CHmString& path) override;
    void DeleteDirectory(const CHmString& path) override;
    bool FileCopy(const CHmString& source, const CHmString& target) override;
    bool FileRename(const CHmString& from, const CHmString& to) override;
    bool FileDelete(const CHmString& path) override;
    std::int64_t GetFileDate(const CHmString& path) override;
    std::int64_t FileSize(const CHmString& path) override;
    void MoveEverythingFromAllUsersAppDataPath() override;
    CHmString GetUserAppDataPath() override;
    CHmString GetUserAppRoamingDataPath() override;
    CHmString GetUserDocsPath() override;

    CHmString SysGetUserName() override;
    CHmString SysGetCurrentTime(const CHmString& format) override;

    // What SystemExecute hands to the desktop for a target, or an invalid URL
    // when the target is refused: web and mail addresses, and existing local
    // documents that the desktop would not run as programs.
    static QUrl UrlToOpen(const CHmString& fileOrUrl);
    // The help page with its anchor as a file address, or an invalid URL when
    // the page is no existing document.
    static QUrl HelpUrl(const CHmString& topic);
    // Why a help file HelpUrl refused is not opened: missing, a folder, no
    // regular file, a program or no page; in the user's language.
    static CHmString HelpRefusal(const CHmString& file);
    // A page or scene the program has just written itself (the 3D view's web
    // page, an exported page): opened whatever its kind, as long as it is an
    // existing regular file that is no program. Links from projects never
    // come this way; they go through SystemExecute and its document kinds.
    static void OpenOwnOutput(const CHmString& path);
};
