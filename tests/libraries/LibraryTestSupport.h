/*
 * Lets a test build parts, put them into a library and read their captions back as plain strings
 * to compare, while the fixture resets the global state around each test.
 */
#pragma once

// Helpers shared by the library tests: a fresh core with its built-in pages
// and an empty library, inside a private test host.

#include <gtest/gtest.h>

#include <string>

#include "app/AppCore.h"
#include "libraries/CoreLibrary.h"
#include "libraries/UserLibrary.h"
#include "objects/LibAppearance.h"
#include "support/TestHost.h"

namespace vellomar_library_test
{

inline CHmPart MakeLibPart(const char* caption, int libId = 0, int userPage = 0)
{
    CHmPart part;
    part.m_sCaption = caption;
    part.m_nLibObjID = libId;
    // A zero libId makes an ordinary part of type 0; any other value makes a library object.
    part.m_nType = libId ? HM_PT_LIBRARYOBJECT : 0;
    part.m_nUserLibID = userPage;
    part.m_bUsed = true;
    return part;
}

inline void AddParts(CHmUserLibrary& lib, std::initializer_list<CHmPart> parts)
{
    for (const CHmPart& p : parts)
        *lib.GetNewObject(nullptr, true) = p;
}

inline std::vector<std::string> Captions(const CHmUserLibrary& lib, int from = 0)
{
    // Stops at m_nUsedCount, not at the size of m_Parts; a from at or past it gives an empty list.
    std::vector<std::string> out;
    for (int i = from; i < lib.m_nUsedCount; ++i)
        out.push_back(lib.m_Parts[static_cast<size_t>(i)].m_sCaption.str());
    return out;
}

class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before HM_GetCore, or m_pCore could point to a core the reset discards.
        HmTestResetSingletons();
        m_pCore = HM_GetCore();
        for (int id = 0; id < CHmLibraryPage::kBuiltInPageCount; ++id)
            m_pCore->m_LibraryPages.emplace_back(id);
        g_LibAppearance.clear();
    }
    void TearDown() override
    {
        g_LibAppearance.clear();
        HmTestResetSingletons();
    }

    // Constructed before SetUp and destroyed after TearDown, so it outlives both resets.
    CHmTestHost m_Host;
    CHmAppCore* m_pCore = nullptr;
};

} // namespace vellomar_library_test
