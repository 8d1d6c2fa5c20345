/*
 * Turns swatch files into lists of named colours and finds the entry nearest to a given one. The
 * library walks the sub-folders and gives each file to a new swatch; the ini reader then calls the
 * swatch back for the keys of its section. The Data key sends the rest of the file through the
 * inflater into the CSV loop that plain CSV files also use. Name has to come before Data, because
 * the name selects the CSV layout. The library owns its swatches as raw pointers and is itself a
 * global made on first use.
 */
#include "graphics/ColorSwatches.h"

#include "foundation/CoreState.h"
#include "foundation/AppHelper.h"
#include "foundation/ALocalize.h"
#include "foundation/TraceLog.h"
#include "graphics/ColorModels.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

CHmColorSwatchLibrary* g_pColorSwatchLibrary = nullptr;

// A swatch holds at most a few thousand colours; anything near these sizes is
// a broken or hostile file, not a colour card.
constexpr uint64_t kMaxCompressedBytes = 64u << 20;
// Tested after each append, so the text can pass this limit by at most one 16 KiB chunk before the
// loop stops.
constexpr size_t kMaxCsvBytes = 256u << 20;

// Inflates a zlib (or gzip) stream held in memory. False when the stream is
// damaged, ends early or grows beyond the limit; out then holds nothing useful.
bool InflateAll(const unsigned char* data, size_t length, std::string& out)
{
    out.clear();
    z_stream zs{};
    // 47 is 15 + 32: the largest window, with zlib detecting a zlib or gzip header by itself.
    if (inflateInit2(&zs, 47) != Z_OK)
        return false;
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = (uInt)length;
    unsigned char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK)
    {
        // inflate moves next_out and avail_out on, so both are set afresh to reuse the chunk.
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Z_STREAM_END must get past this test, since the call that ends the stream may also
        // deliver its last bytes.
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        // The bytes written are the chunk less what is left of it: 384 left over means 16000 to
        // append.
        out.append((const char*)chunk, sizeof(chunk) - zs.avail_out);
        if (out.size() > kMaxCsvBytes)
        {
            rc = Z_MEM_ERROR;
            break;
        }
        // No progress possible: the input ended before the stream did.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
        {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    // Reached from every way out of the loop, so zlib's own memory is released on failure too.
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// Gives the field, 5 to 10, that holds the extra text for a language; unlisted languages take 6.
// Each result is below 11, the exact field count the "RAL Classic" layout demands, so the index is
// valid for any line accepted there.
int RalClassicExtraField(int languageID)
{
    switch (languageID)
    {
    case 1031: return 5;
    case 1036: return 7;
    case 1027:
    case 1034:
    case 1069:
    case 1110: return 8;
    case 1040: return 9;
    case 1043: return 10;
    default: return 6;
    }
}

} // namespace

// ---- CHmColorSwatch ---------------------------------------------------------------

void CHmColorSwatch::LoadFromFile(const CHmString& path)
{
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return;
    reader.Start();
    // Sections with another name are read with a null client, so none of their values reach this
    // swatch.
    while (!reader.m_sSectionName.IsEmpty())
        reader.ReadSection(reader.m_sSectionName == "ColorSwatch" ? this : nullptr);
}

// Returns false only for an unknown key. A Data block that is refused or damaged still counts as
// handled, and shows only in the missing entries.
bool CHmColorSwatch::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key == "Version")
    {
        m_nVersion = value.ToIntDef(1);
        if (reader)
            reader->m_nFileVersion = m_nVersion;
    }
    else if (key == "Name")
    {
        m_sName = value;
    }
    else if (key == "Countries")
    {
        m_Countries = value.Split(',');
    }
    else if (key == "Columns")
    {
        m_nColumns = value.ToIntDef(0);
    }
    else if (key == "Lines")
    {
        // Only a hint: the file cannot hold more lines than it has bytes
        // left, so a forged count never reserves more than that.
        const int lines = value.ToIntDef(0);
        if (lines > 0 && reader)
        {
            // Lines=1000000 with 5000 bytes left reserves room for 5000 further entries; the
            // vector still grows beyond that if the text holds more.
            const uint64_t bound = std::min<uint64_t>((uint64_t)lines, reader->GetRemainingBytes());
            m_Items.reserve(m_Items.size() + (size_t)bound);
        }
    }
    else if (key == "Data")
    {
        if (reader)
            ReadDataBlock(reader);
    }
    else
    {
        return false;
    }
    return true;
}

// The rest of the file is the compressed CSV text; its announced length is
// not needed. It is inflated in memory and read only when the whole stream
// is sound, so a damaged file adds no half list of colours.
bool CHmColorSwatch::ReadDataBlock(CHmIniFileReader* reader)
{
    const uint64_t remaining = reader->GetRemainingBytes();
    if (remaining > kMaxCompressedBytes)
    {
        HmTrace("Colour swatch %s: data block of %llu bytes refused\n", reader->GetFilePath().c_str(),
                (unsigned long long)remaining);
        // Skipping to the end keeps the reader from taking the refused bytes for further ini
        // lines.
        reader->SkipDataBlock(CHmIniFileReader::kToEndOfFile);
        return false;
    }
    std::vector<unsigned char> packed((size_t)remaining);
    // The size check above makes the narrowing to unsigned lossless. Only the bytes actually
    // delivered are inflated, and an empty block fails there.
    const unsigned got = reader->ReadDataBlock((unsigned)remaining, packed.data());
    std::string csv;
    if (!InflateAll(packed.data(), got, csv))
    {
        HmTrace("Colour swatch %s: the colour data cannot be inflated\n", reader->GetFilePath().c_str());
        return false;
    }
    CHmStringReader csvReader{CHmString(std::move(csv))};
    LoadValuesFromCsvReader(csvReader, m_sName == kRalClassicName);
    return true;
}

void CHmColorSwatch::LoadValuesFromCsvFile(const CHmString& path)
{
    // The name decides the layout, so it must be set before this call.
    if (m_sName == kRalClassicName)
    {
        LoadValuesFromCsvFileRalClassic(path);
        return;
    }
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (reader.IsOpened())
        LoadValuesFromCsvReader(reader, false);
}

void CHmColorSwatch::LoadValuesFromCsvFileRalClassic(const CHmString& path)
{
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (reader.IsOpened())
        LoadValuesFromCsvReader(reader, true);
}

void CHmColorSwatch::LoadValuesFromCsvReader(CHmIniFileReader& reader, bool ralClassic)
{
    // The language is looked up once per load. Entries keep the text of that language until they
    // are loaded again.
    const int extraField = ralClassic ? RalClassicExtraField(HM_GetLoc()->GetSelectedLanguageID()) : 5;
    bool end = false;
    while (!end)
    {
        const CHmString line = reader.ReadLineFromFile(end);
        // The last line can arrive together with the end flag, so the loop stops here only when
        // that line is empty.
        if (end && line.IsEmpty())
            break;
        if (line == "br")
        {
            // A "br" line marks the entry before it; one that precedes all entries has no effect.
            if (!m_Items.empty())
                m_Items.back().m_bRowBreak = true;
            continue;
        }
        const std::vector<CHmString> fields = line.Split(',');
        if (ralClassic ? fields.size() != 11 : fields.size() < 5)
            continue;
        CHmSwatchItem item;
        item.m_sSubCategory = fields[0];
        item.m_sName = fields[1];
        // The mask keeps each channel within its byte: 300 becomes 44 and -1 becomes 255. Text
        // that is no number counts as 0.
        const unsigned r = (unsigned)fields[2].ToIntDef(0) & 0xFF;
        const unsigned g = (unsigned)fields[3].ToIntDef(0) & 0xFF;
        const unsigned b = (unsigned)fields[4].ToIntDef(0) & 0xFF;
        item.m_nColor = r | (g << 8) | (b << 16);
        // A line of just five fields is valid and leaves the extra text empty.
        if ((size_t)extraField < fields.size())
            item.m_sExtra = fields[(size_t)extraField];
        m_Items.push_back(std::move(item));
    }
}

CHmStringList CHmColorSwatch::GetSubCategories() const
{
    CHmStringList out;
    for (const CHmSwatchItem& item : m_Items)
        if (!item.m_sSubCategory.IsEmpty() && !out.contains(item.m_sSubCategory))
            out.push_back(item.m_sSubCategory);
    return out;
}

int CHmColorSwatch::GetClosestColor(unsigned color, const CHmString& subCategory) const
{
    double L, a, b;
    HM_RGBtoLab(color, L, a, b);
    // The best distance is kept exactly: truncating it to a whole number
    // would let a farther entry stay the answer over a nearer later one.
    double best = 100000.0;
    int result = -1;
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        const CHmSwatchItem& item = m_Items[i];
        if (!subCategory.IsEmpty() && !item.m_sSubCategory.IsEmpty() && item.m_sSubCategory != subCategory)
            continue;
        if (item.m_nColor == color)
            return (int)i;
        double L2, a2, b2;
        HM_RGBtoLab(item.m_nColor, L2, a2, b2);
        const double d = std::sqrt((L - L2) * (L - L2) + (a - a2) * (a - a2) + (b - b2) * (b - b2));
        // The strict comparison lets the earlier of two equally distant entries win.
        if (d < best)
        {
            best = d;
            result = (int)i;
        }
    }
    return result;
}

// ---- CHmColorSwatchLibrary ----------------------------------------------------------

CHmColorSwatchLibrary::~CHmColorSwatchLibrary()
{
    Clear();
}

void CHmColorSwatchLibrary::Clear()
{
    // Pointers handed out by operator[] are dangling after this.
    for (CHmColorSwatch* swatch : m_Swatches)
        delete swatch;
    m_Swatches.clear();
}

CHmString CHmColorSwatchLibrary::GetSwatchFolder()
{
    return HM_GetCoreState()->m_sDataFolder + "swatches/";
}

void CHmColorSwatchLibrary::InitLibrary()
{
    // A run that found no swatches leaves the list empty, so the next call searches again.
    if (!m_Swatches.empty())
        return;
    const CHmString folder = GetSwatchFolder();
    // The names are collected first, so the folder search is closed before the file searches
    // start.
    std::vector<CHmString> subFolders;
    SHmSearchRec rec;
    if (g_pAppHelper->FileFindFirst(folder + "*.*", true, &rec))
    {
        do
        {
            if (rec.name != "." && rec.name != "..")
                subFolders.push_back(rec.name);
        } while (g_pAppHelper->FileFindNext(true, &rec));
    }
    g_pAppHelper->FileFindClose(&rec);

    for (const CHmString& name : subFolders)
    {
        const CHmString subFolder = folder + name + "/";
        SHmSearchRec fileRec;
        if (g_pAppHelper->FileFindFirst(subFolder + "*.veswatch", false, &fileRec))
        {
            do
            {
                auto* swatch = new CHmColorSwatch();
                swatch->m_bStandard = (name == "standard");
                swatch->LoadFromFile(subFolder + fileRec.name);
                // Files that gave no entries are dropped here, so each swatch this function adds
                // has at least one colour.
                if (swatch->m_Items.empty())
                    delete swatch;
                else
                    m_Swatches.push_back(swatch);
            } while (g_pAppHelper->FileFindNext(false, &fileRec));
        }
        g_pAppHelper->FileFindClose(&fileRec);
    }
}

CHmColorSwatchLibrary* HM_GetColorSwatchLibrary()
{
    if (!g_pColorSwatchLibrary)
        g_pColorSwatchLibrary = new CHmColorSwatchLibrary();
    return g_pColorSwatchLibrary;
}

void HM_ResetColorSwatchLibrary()
{
    delete g_pColorSwatchLibrary;
    // Without this the next HM_GetColorSwatchLibrary would return the deleted object.
    g_pColorSwatchLibrary = nullptr;
}
