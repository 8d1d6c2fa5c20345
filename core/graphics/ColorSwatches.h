#pragma once

// Colour swatches: published colour collections (a paint maker's card, a
// standard such as "RAL Classic") that the colour dialog's swatch browser
// offers. Each is one ".veswatch" file in a sub-folder of the data folder's
// "swatches/": a "ColorSwatch" section whose last key, "Data", is followed by
// a zlib stream of CSV lines «sub-category,name,red,green,blue[,extra]».

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

#include <vector>

class CHmSwatchItem
{
public:
    CHmString m_sSubCategory; // group within the swatch; empty = none
    CHmString m_sName;        // the colour's name or code
    CHmString m_sExtra;       // a further text ("RAL Classic": the name in the user's language)
    unsigned m_nColor = 0;    // 0x00BBGGRR
    bool m_bRowBreak = false; // the browser starts a new row after this entry
};

class CHmColorSwatch : public IHmReadIniClient
{
public:
    CHmColorSwatch() = default;
    ~CHmColorSwatch() override = default;

    // Reads the file; the swatch keeps whatever entries it had and appends.
    // A file that cannot be opened, or whose data cannot be inflated, adds
    // no entries.
    void LoadFromFile(const CHmString& path);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // Entries from a CSV file; the swatch named "RAL Classic" has a layout of
    // its own (LoadValuesFromCsvFileRalClassic).
    void LoadValuesFromCsvFile(const CHmString& path);
    void LoadValuesFromCsvFileRalClassic(const CHmString& path);

    // The distinct non-empty sub-categories, in order of first appearance.
    CHmStringList GetSubCategories() const;
    // Index of the entry nearest to the colour in L*a*b*; an entry whose
    // colour word is equal wins at once. A non-empty sub-category limits the
    // search to that sub-category and the entries that have none. -1 when no
    // entry qualifies.
    int GetClosestColor(unsigned color, const CHmString& subCategory) const;

    static constexpr const char* kRalClassicName = "RAL Classic";

    CHmString m_sName;
    int m_nVersion = 0;
    std::vector<CHmString> m_Countries;
    bool m_bStandard = true; // lies in the sub-folder "standard"
    int m_nColumns = 0;      // entries per row in the browser
    std::vector<CHmSwatchItem> m_Items;

private:
    // Reads CSV lines up to the reader's end; ralClassic selects that layout.
    void LoadValuesFromCsvReader(CHmIniFileReader& reader, bool ralClassic);
    bool ReadDataBlock(CHmIniFileReader* reader);
};

class CHmColorSwatchLibrary
{
public:
    CHmColorSwatchLibrary() = default;
    ~CHmColorSwatchLibrary();
    CHmColorSwatchLibrary(const CHmColorSwatchLibrary&) = delete;
    CHmColorSwatchLibrary& operator=(const CHmColorSwatchLibrary&) = delete;

    // Loads every swatch of the swatch folder's sub-folders, once: a library
    // that holds swatches is left as it is.
    void InitLibrary();
    // The core's data folder + "swatches/".
    static CHmString GetSwatchFolder();

    int size() const { return (int)m_Swatches.size(); }
    CHmColorSwatch* operator[](int i) const { return m_Swatches[(size_t)i]; }
    // Deletes every swatch (the next InitLibrary loads again). For tests.
    void Clear();

    std::vector<CHmColorSwatch*> m_Swatches; // owned, in loading order
};

// The single library, created empty on the first call and kept until exit.
CHmColorSwatchLibrary* HM_GetColorSwatchLibrary();
// Drops the single library; the next call makes a fresh one. For tests.
void HM_ResetColorSwatchLibrary();
