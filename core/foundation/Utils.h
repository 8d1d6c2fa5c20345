#pragma once

#include <vector>

// CHmUtils: static helpers with no instances. Each group of operations lives in
// its own source (UtilsPaths.cpp, UtilsData.cpp, UtilsPassword.cpp); a new group
// adds a new block below and a new source beside them.

#include "foundation/hmString.h"

#include <cstdint>
#include <cstdio>

// Which wrapper ZLib_ZCompressFile puts around the deflate stream.
enum EHmZlibCompression
{
    HM_ZLIB_COMPRESSION_ZLIB = 0, // archives
    HM_ZLIB_COMPRESSION_GZIP = 1, // compressed scenes of the HTML export
};

// Paths and folders: process-wide state, GUI thread only.
extern CHmString g_sBITextureLibPath; // folder that "{$BT}" stands for, no trailing "/"
extern CHmString g_sAutoSavePath;     // cached application-data folder
extern CHmString g_sUserRoamingPath;  // cached roaming data folder
extern CHmString g_sAutoSaveFile;     // this process's autosave file, empty until chosen
extern bool g_bRunFromAnotherInstance;

// Continues a CRC-32 (reflected polynomial 0xEDB88320) over the bytes, without
// the initial and final inversion: callers start with 0xFFFFFFFF and invert the
// result themselves.
unsigned long hmpng_update_crc(unsigned long crc, unsigned char* buf, unsigned long len);

// Types of the colour and window operations (UtilsColors.h, UtilsWindow.h).
class CHmMatTableItem;
class CHmMaterial;
class CHmAppearance;
class CHmMaterialList;
class QRect;
class QScreen;
struct SHmWindowGeometry;
struct SHmWindowPlacement;

class CHmUtils
{
public:
    CHmUtils() = delete;

    // ---- Paths and folders --------------------------------------------------

    static void SetBuiltInTextureLibPath(const CHmString& folder);
    // Judged on the paths with "." and ".." resolved and, where they exist,
    // links followed: "folder/../x" does not lie in the folder.
    static bool ContainsPath(const CHmString& path, const CHmString& folder);
    // The path with "." and ".." resolved and links followed as far as the
    // file system has them; an empty path stays empty.
    static CHmString CanonicalPath(const CHmString& path);
    static bool IsAbsolutePath(const CHmString& path);
    // Stored form of a referenced file: "{$BT}..." inside the built-in texture
    // library, relative inside the document's folder, else unchanged (URLs too).
    static CHmString MakeRelativePath(const CHmString& path, const CHmString& baseFolder);
    static CHmString MakeFullPath(const CHmString& path, const CHmString& baseFolder);

    // Per-user folders, each ending with "/" (the texture cache excepted).
    // The application-data folder and the temporary folders below it are made
    // private to the user (mode 0700).
    static CHmString GetUserAppDataPath();
    // The program's web site (https, no closing "/"): the version check and
    // crash reports go there; tests point it at a local server.
    static CHmString GetWebSiteRoot();
    static void SetWebSiteRoot(const CHmString& root);
    static CHmString GetUserAppRoamingDataPath();
    static CHmString GetUserDocsPath();
    static CHmString GetProjectsTempPath();     // application data + "ProjUnpack/"
    static CHmString GetUserTextureLibFolder(); // documents + "UserTextureLib/"
    static CHmString GetTextureCacheFolder();   // application data + "texcache"

    // Chooses this process's autosave file; returns the autosave of a crashed
    // run when one is there, else an empty string.
    static CHmString InitAndGetAutoSaveCrashFile();
    static CHmString GetAutoSaveFile();

    // A name beside the given one that does not exist yet: the path itself when
    // free, else folder + title + "_" + random + extension. When no free name
    // is found the result is EMPTY: never a name that exists.
    static CHmString GetUniqueFileName(const CHmString& path);
    static CHmString GetUniqueFolderName(const CHmString& path);
    // The same naming, but the file or folder is created atomically (O_EXCL,
    // mkdir) so that nobody else can take the name between the choice and the
    // use. CreateUniqueFile returns the open stream ("wb", mode 0600) and the
    // chosen name, or null; CreateUniqueFolder returns the created folder
    // (mode 0700, no trailing "/"), or an empty string.
    static FILE* CreateUniqueFile(const CHmString& path, CHmString& chosenPath);
    static CHmString CreateUniqueFolder(const CHmString& path);

    // Deletes the files directly in the folder, then the folder when empty.
    static void DeleteFolderWithFiles(const CHmString& folder, bool onlyIfFolderOld, bool onlyOldFiles);
    // Removes the folder and everything below it in one pass over each folder;
    // links are removed, never followed. False when something stayed.
    static bool RemoveFolderTree(const CHmString& folder);
    // Start-up cleaning of unpacked projects and cached files older than 5 days.
    static void DeleteUserAppDataProjects();
    // The name of a folder below the projects' temporary folder that lives
    // only while this process runs (an unpacked library): the stem with the
    // process id, so that a later start can tell that its owner is gone.
    static CHmString ProcessFolderName(const CHmString& stem);
    // The process id in such a folder's name; 0 for other names.
    static long ProcessFolderOwner(const char* name);
    // Start-up removal of what killed runs of the program left behind: the
    // process folders of processes that are gone, and the temporary files of
    // their saves in the program's own folders and in the given ones (the
    // folders of the recent projects). Only names the program makes, only
    // regular files and the program's own folders, never through a link.
    static void RemoveLeftoversOfGoneProcesses(const std::vector<CHmString>& projectFolders);

    static void SetRunFromAnotherInstance(bool another);
    static bool AnotherInstanceRunning();

    // ---- File contents and bytes --------------------------------------------

    static void WriteStringToFile(FILE* out, const char* text);
    static void WriteStringAToFile(FILE* out, const CHmString& text);
    // False when the file cannot be opened or read, or the output fails.
    static bool WriteFileContentsToFile(FILE* out, const CHmString& path);

    static unsigned long CalcCRC(FILE* in); // CRC-32 of the whole stream
    static bool CheckTwoFilesIdentical(const CHmString& path1, const CHmString& path2);
    // A file that can be copied: a regular file whose size the file system
    // knows, outside the kernel's and devices' file systems (/proc, /sys, /dev),
    // whose reads would never end or change under the reader. size gets its length.
    static bool IsCopyableFile(const CHmString& path, int64_t* size = nullptr);
    // Copies exactly the source's size as it was when opened (a file that
    // grows meanwhile is not followed) into a new file beside the target that
    // replaces it when complete. False for a file that is not copyable.
    static bool CopyFileOfKnownSize(const CHmString& source, const CHmString& target);
    // The file's name gives it a kind of picture, 3D model or sound.
    static bool HasMediaFileName(const CHmString& path);
    // The file's name gives it a kind of picture, 3D model or sound and its
    // content is of that kind: a picture's or sound's signature, a binary
    // model that agrees with its own sizes, a text model that reads as one
    // (an STL's facets, a whole PLY header, glTF's JSON with its asset).
    static bool IsMediaFileOfItsKind(const CHmString& path);

    // RFC 4648 Base64 without line breaks. False when the file cannot be read.
    static bool FileToBase64(const CHmString& path, CHmString& out);
    static bool FileToBase64InOutputFile(const CHmString& path, FILE* out);
    static CHmString GetMimeTypeFromFileExt(const CHmString& extWithDot);

    // zlib level 1 in 16 KiB blocks. bytesWritten counts the compressed bytes.
    // Every failure (bad stream, read or write error, input ending early)
    // returns false; what was written before stays in the output.
    static bool ZLib_ZCompressData(unsigned char* data, int length, FILE* out, int& bytesWritten);
    static bool ZLib_ZCompressFile(FILE* in, FILE* out, int& bytesWritten, EHmZlibCompression mode);
    // Reads at most compressedLength bytes; zlib and gzip headers are both accepted.
    static bool ZLib_ZDecompressFile(FILE* in, int compressedLength, FILE* out);

    // Downloads go through CHmFileDownloader; this stays for old callers.
    static bool DownloadFile(const char* url, const char* target, const CHmString& referer, int timeout);

    // ---- Password digests ---------------------------------------------------

    // 32 lower-case hex digits of MD5(password + salt), as stored in documents.
    static CHmString Md5Password(const CHmString& password);
    // Accepts the standard digest and the one of the old 64-bit build.
    // Compares in constant time.
    static bool Md5PasswordVerify(const CHmString& password, const CHmString& storedDigest);
    // The salt is part of every stored digest; it defaults to the built-in one
    // and may be set from the settings.
    static void SetPasswordSalt(const CHmString& salt);
    static CHmString GetPasswordSalt();

    // ---- Colour frequency, texture colours, window places, rotations --------
    // (UtilsColors.cpp; the types are in UtilsColors.h and UtilsWindow.h)

    // The used colours: counts and stamps of what the user applied.
    static void ColorResetAllFreq();
    static void AddIncColor(CHmMatTableItem* item, bool stamp, bool count);
    static void AddIncColor(unsigned colour, int transparency, const CHmString& name, bool stamp, bool count);
    static void AddIncColor(const CHmMaterial* material, bool stamp, bool count);
    static void AddIncColor(const CHmAppearance* appearance, bool stamp, bool count);
    // Half the most recently stamped, the rest the most used.
    static void GetMRUColors(CHmMaterialList* list, int count);
    // Mean colour of a picture file, cached by path and modification time.
    static bool GetMeanTextureColor(const CHmString& path, unsigned& colour);

    static void SetHighDPIScaleFactor(double factor);
    static int ScaleToHighDPI(int pixels);

    // Window size and place as "width|height|x|y|maximised|". The widget
    // forms are templates so that the core needs no widget library; include
    // "foundation/UtilsWindow.h" where they are called.
    template <class TWidget> static CHmString SaveWindowPosAndSize(TWidget* widget);
    template <class TWidget> static void LoadWindowPosAndSize(TWidget* widget, const CHmString& text);
    template <class TWidget> static void EnsureWindowVisibleOnScreen(TWidget* widget);
    static CHmString WindowGeometryText(const SHmWindowGeometry& geometry);
    // Where a window of the current size goes for the text; screen is the
    // window's own, used when no screen contains the stored position.
    static SHmWindowPlacement WindowPlacementFromText(const CHmString& text, int currentWidth, int currentHeight,
                                                      QScreen* ownScreen);
    // The rectangle moved (and shrunk when larger) into the area.
    static QRect FitRectIntoArea(const QRect& rect, const QRect& area);

    // The rotation about axis1 by angle1 followed by the one about axis2 by
    // angle2 ('x', 'y' or 'z'), as an axis and an angle.
    static void MultiplyVRMLRotation(float* axis, float* angle, char axis1, float angle1, char axis2, float angle2);
};

// The screen's scale over 96 dpi, set by the window at start.
extern double g_dHighDpiScale;
