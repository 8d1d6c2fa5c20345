#pragma once

// The server's list of libraries on offer and how it joins the registered
// ones. The list comes from the network, so every line is checked: only a
// library file name (".vel" or ".vetl", no folder, no hidden name) can
// become a download, and a library the program is too old for is not shown.

#include <vector>

#include "foundation/ExternalLibraries.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmUpdateSectionReader : public IHmReadIniClient
{
public:
    // The build of this program: a library that needs a later one is left out.
    static constexpr int kProgramBuild = 1120;
    // No server offers more; the rest of a longer list is not read.
    static constexpr size_t kMaxEntries = 2000;

    // Reads the [result] section of the file (sections before it are
    // skipped, the rest of the file is ignored); false when it cannot be opened.
    bool ReadFile(const CHmString& path);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    std::vector<CHmExtLibraryOption> m_Items;
    int m_nRefused = 0; // lines naming no library file
};

// The text after the last "/" of an address.
CHmString HM_UrlFileName(const CHmString& url);
// A name a downloaded library may be stored under: ends in ".vel" or
// ".vetl" (any case), holds no folder separator, control byte or ":", does
// not start with "." and is not overly long.
bool HM_IsLibraryFileName(const CHmString& name);

// Joins the offered entries into the list: an entry whose file name (of its
// path) equals that of the offered address, or none, in which case the
// offer is appended; a missing file becomes downloadable, a lower version
// updatable. Returns how many are offered for download or update; changed
// tells whether the list changed.
int HM_MergeOfferedLibraries(CHmExternalLibraries& libraries, const std::vector<CHmExtLibraryOption>& offered,
                             bool& changed);
