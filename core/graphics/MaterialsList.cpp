/*
 * Fills, searches and stores ordered lists of named appearances. On disk an item is a pair of
 * keys, ItemName then ItemAppear: SaveToDisk writes them in that order, and LoadFromDisk has the
 * reader feed them to OnReadIniValue, where the first key opens an item and the second completes
 * it, so the order must hold. LoadFromString reads the older one-line form instead. Saving can
 * also change the items in memory, because their textures are redirected to the copies it makes.
 */
#include "graphics/Materials.h"

#include "foundation/AppHelper.h"
#include "foundation/Utils.h"

// ---- CHmMatTableItem --------------------------------------------------------------

CHmMatTableItem::CHmMatTableItem(unsigned color)
{
    m_Appearance.m_Material1.m_nColor = color;
}

// The material is dereferenced at once and must not be null; the second layer and the tiling keep
// their defaults.
CHmMatTableItem::CHmMatTableItem(const CHmMaterial* material)
{
    m_Appearance.m_Material1 = *material;
}

CHmMatTableItem::CHmMatTableItem(const CHmAppearance* appearance) : m_Appearance(*appearance)
{
}

void CHmMatTableItem::Reset()
{
    m_sName = CHmString();
    m_Appearance.Reset();
}

// ---- CHmMaterialList --------------------------------------------------------------

int CHmMaterialList::IndexOf(const CHmAppearance& appearance) const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].m_Appearance == appearance)
            return static_cast<int>(i);
    return -1;
}

// For example Red|255|20|a.png|~~ gives one item named Red with colour word 255 (pure red), 20
// percent transparency and texture a.png. Fields after the fourth are counted but ignored.
void CHmMaterialList::LoadFromString(const CHmString& text)
{
    m_Items.clear();
    CHmStringTokenizerUtf8 tokens(text, '|');
    CHmMatTableItem item;
    int position = 0;
    while (tokens.IsNextToken())
    {
        const CHmString t = tokens.GetNextToken();
        if (t == "~~")
        {
            m_Items.push_back(item);
            // Start from a fresh item, or a short next group would inherit fields from this one.
            item = CHmMatTableItem();
            position = 0;
            continue;
        }
        CHmMaterial& m = item.m_Appearance.m_Material1;
        switch (position)
        {
        case 0: item.m_sName = t; break;
        case 1: m.m_nColor = static_cast<unsigned>(t.ToIntDef(0)); break;
        case 2: m.m_nTransparency = t.ToIntDef(0); break;
        case 3: m.m_sTexture = t; break;
        default: break;
        }
        ++position;
    }
    // A last group without its "~~" is incomplete and dropped.
}

void CHmMaterialList::LoadFromDisk()
{
    if (m_sFile.IsEmpty())
        return;
    CHmIniFileReader reader(m_sFile, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return;
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty())
    {
        if (reader.m_sSectionName == "MaterialList")
        {
            m_Items.clear();
            reader.ReadSection(this);
        }
        else
        {
            // A foreign section still has to be read, with no receiver: that moves the reader on,
            // and the loop would not end otherwise.
            reader.ReadSection(nullptr);
        }
    }
}

bool CHmMaterialList::SaveToDisk()
{
    if (m_sFile.IsEmpty())
        return true;
    IHmAppHelperCallback* helper = HM_GetAppHelper();
    const CHmString folder = m_sFile.ExtractFileFolder();
    if (helper != nullptr && !folder.IsEmpty())
        helper->CreateFolder(folder);

    bool ok = true;
    CHmIniWriter writer(m_sFile);
    if (!writer.IsOpened())
        return false;
    // The results are gathered with &= so that a failed step does not stop the later ones and
    // Close is still reached.
    ok &= writer.StartSection("MaterialList");
    ok &= writer.WriteInteger("Version", kFileVersion);
    int number = 1;
    for (CHmMatTableItem& item : m_Items)
    {
        char key[32];
        std::snprintf(key, sizeof key, "ItemName%d", number);
        ok &= writer.WriteString(key, item.m_sName + "|" +
                                          CHmString().sprintf("%i", item.m_Appearance.m_Material1.m_nTransparency) +
                                          "|");
        // The list's folder holds every texture that the list uses, so that
        // the favourites survive the deletion of the original pictures.
        for (CHmString* texture : {&item.m_Appearance.m_Material1.m_sTexture, &item.m_Appearance.m_Material2.m_sTexture})
        {
            // Skips empty names and the marker "?", and pictures already in the folder, which are
            // thus not copied again on the next save.
            if (texture->Length() <= 2 || CHmUtils::ContainsPath(*texture, folder))
                continue;
            const CHmString target = CHmUtils::GetUniqueFileName(folder + texture->ExtractFileTitle());
            // A copy that fails keeps the original reference: naming a file
            // that was never made would lose the texture.
            if (!target.IsEmpty() && helper != nullptr && helper->FileCopy(*texture, target))
                *texture = target;
            else
                ok = false;
        }
        // The appearance text contains the texture paths, so it is made only after the loop above
        // has redirected them.
        std::snprintf(key, sizeof key, "ItemAppear%d", number);
        ok &= writer.WriteString(key, item.m_Appearance.SaveToString(&writer));
        ++number;
    }
    ok &= writer.Close();
    return ok;
}

bool CHmMaterialList::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    // The length test demands something after the prefix, but the number itself is not evaluated:
    // items take the order of the file.
    if (key.Length() > 8 && key.StartsWith("ItemName"))
    {
        CHmMatTableItem item;
        CHmStringTokenizerUtf8 tokens(value, '|');
        if (tokens.IsNextToken())
            item.m_sName = tokens.GetNextToken();
        if (tokens.IsNextToken())
            item.m_Appearance.m_Material1.m_nTransparency = tokens.GetNextToken().ToIntDef(0);
        m_Items.push_back(item);
    }
    else if (key.Length() > 10 && key.StartsWith("ItemAppear"))
    {
        // An appearance belongs to the item opened last; one that comes before any name is
        // dropped.
        if (!m_Items.empty())
            m_Items.back().m_Appearance.LoadFromString(value, reader);
    }
    return true;
}

// One list shared by all callers, who get a reference and not a copy. If it has been emptied, the
// next call fills it again.
CHmMaterialList& CHmMaterialList::StandardColors()
{
    static CHmMaterialList list;
    if (list.size() == 0)
    {
        static const unsigned char rgb[50][3] = {
            {192, 0, 0},     {255, 0, 0},     {255, 192, 0},   {255, 255, 0},   {146, 208, 80},
            {0, 176, 80},    {0, 176, 240},   {0, 112, 192},   {0, 32, 96},     {112, 48, 160},
            {31, 73, 125},   {38, 96, 160},   {71, 132, 206},  {141, 179, 226}, {198, 217, 240},
            {184, 204, 228}, {150, 179, 215}, {54, 96, 146},   {96, 80, 122},   {128, 100, 160},
            {100, 36, 35},   {149, 55, 52},   {192, 80, 77},   {218, 150, 148}, {229, 185, 183},
            {251, 213, 181}, {250, 192, 143}, {247, 150, 70},  {226, 108, 10},  {150, 72, 6},
            {80, 96, 40},    {120, 146, 60},  {155, 187, 88},  {195, 214, 155}, {215, 227, 188},
            {255, 255, 217}, {255, 255, 185}, {255, 255, 153}, {255, 255, 121}, {255, 255, 89},
            {0, 0, 0},       {32, 32, 32},    {64, 64, 64},    {88, 88, 88},    {128, 128, 128},
            {165, 165, 165}, {192, 192, 192}, {216, 216, 216}, {242, 242, 242}, {255, 255, 255},
        };
        list.m_Items.reserve(50);
        // Packs red into the low byte: {255, 192, 0} becomes 255 + 256 * 192 = 49407, which is
        // 0x00C0FF.
        for (const auto& c : rgb)
            list.m_Items.emplace_back(static_cast<unsigned>(c[0]) + 256u * c[1] + 65536u * c[2]);
    }
    return list;
}
