// The texture library file: a "TextureLib" section, then one section per
// page ("Page" + its place for top-level pages, "Page" alone for a sub-page
// following its parent), each item one line of twelve "|"-joined fields.

#include "libraries/TextureLibrary.h"

#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Utils.h"

namespace {

CHmString ColourText(unsigned colour)
{
    return CHmString::IntToHex(colour, 6, true);
}

// The default passes through int and back without loss: 0xEF000000 becomes negative on the way and
// returns as the same unsigned value.
unsigned ColourValue(const CHmString& text, unsigned def)
{
    return static_cast<unsigned>(text.ToIntDef(static_cast<int>(def)));
}

} // namespace

// The order of the fields is the file format: FromRecord assigns them by position. An empty field
// still gets its "|", so the ones behind it do not shift. The section heading is not part of the
// record; the page writes it under a key of its own.
CHmString CHmTextureLibItem::ToRecord(const CHmString& baseFolder) const
{
    CHmString record = m_sCaption;
    auto add = [&record](const CHmString& field) {
        record += "|";
        record += field;
    };
    add(CHmUtils::MakeRelativePath(GetTextureFile(), baseFolder));
    add(DblSave(m_dTileWidth));
    add(GetLibraryId());
    add(DblSave(m_dTileWidthImperial));
    add(CHmString(static_cast<unsigned long long>(m_Appearance.m_nTextureFlags)));
    add(ColourText(m_Appearance.m_Material1.m_nColor));
    add(ColourText(m_Appearance.m_Material2.m_nColor));
    add(m_sManufacturerLink);
    add(CHmString(m_nRevision));
    add(DblSave(m_dPieceWidth));
    add(DblSave(m_dPieceHeight));
    return record;
}

void CHmTextureLibItem::FromRecord(const CHmString& record, const CHmString& baseFolder)
{
    CHmStringTokenizerUtf8 tokens(record, '|');
    // Stops at the twelfth field or when the record runs out. A new field has to go at the end of
    // both methods and raise this bound, or older records would be read into the wrong members.
    for (int field = 0; field < 12 && tokens.IsNextToken(); ++field)
    {
        const CHmString value = tokens.GetNextToken();
        switch (field)
        {
        case 0: m_sCaption = value; break;
        case 1: SetTextureFile(CHmUtils::MakeFullPath(value, baseFolder)); break;
        case 2: m_dTileWidth = DblLoad(value, 0.0); break;
        case 3: m_Appearance.m_sTextureName = value; break;
        case 4: m_dTileWidthImperial = DblLoad(value, 0.0); break;
        case 5: m_Appearance.m_nTextureFlags = static_cast<uint32_t>(value.ToIntDef(0)); break;
        case 6: m_Appearance.m_Material1.m_nColor = ColourValue(value, 0); break;
        case 7: m_Appearance.m_Material2.m_nColor = ColourValue(value, 0); break;
        case 8: m_sManufacturerLink = value; break;
        case 9: m_nRevision = value.ToIntDef(1); break;
        case 10: m_dPieceWidth = DblLoad(value, 0.0); break;
        case 11: m_dPieceHeight = DblLoad(value, 0.0); break;
        default: break;
        }
    }
}

bool CHmTextureLibPage::SaveToFile(CHmIniWriter* w, const CHmString& parentName) const
{
    bool ok = w->WriteString("Name", m_sName);
    // The write has already run when its result gets here, so one failure does not stop the later
    // keys but stays in ok: true, false, true ends as false.
    auto track = [&ok](bool written) { ok = written && ok; };
    if (m_nLocIdx != 0)
        track(w->WriteInteger("LocIdx", m_nLocIdx));
    if (!parentName.IsEmpty())
        track(w->WriteString("SubPageOf", parentName));
    if (!m_sLogo.IsEmpty())
    {
        CHmString logo = m_sLogo;
        track(w->WriteString("Logo", w->MakeRelativePath(logo)));
    }
    if (!m_sMotto.IsEmpty())
        track(w->WriteString("Motto", CHmLocStrings::AddNewLines(m_sMotto)));
    // Only the top byte is compared. 0x00FFEE has 0 there and is written, while a colour with 0xEF
    // there counts as not set and is left out.
    if ((m_nLogoBgColor & 0xFF000000u) != kLogoBgNotSet)
        track(w->WriteString("LogoBgColor", ColourText(m_nLogoBgColor)));
    for (size_t k = 0; k < m_Items.size(); ++k)
    {
        const CHmTextureLibItem& item = m_Items[k];
        if (!item.m_sSection.IsEmpty())
            track(w->WriteString("Section", item.m_sSection));
        CHmString key;
        // Numbers start at 1 and are only labels: reading accepts every key that starts with
        // "Item" and keeps the order of the lines.
        key.sprintf("Item%d", static_cast<int>(k + 1));
        track(w->WriteString(key.c_str(), item.ToRecord(w->m_sFolder)));
    }
    // Sub-pages come last because StartSection ends this page's own section. Each one gets the
    // name of its direct parent, written as SubPageOf, which is the only link AttachSubPages has
    // for rebuilding the tree.
    for (const CHmTextureLibPage& sub : m_SubPages)
    {
        track(w->StartSection("Page"));
        track(sub.SaveToFile(w, m_sName));
    }
    return ok;
}

bool CHmTextureLibPage::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key == "Name")
        m_sName = value;
    else if (key == "LocIdx")
        m_nLocIdx = value.ToIntDef(0);
    else if (key == "SubPageOf")
        m_sParentName = value;
    else if (key == "Logo")
        m_sLogo = CHmUtils::MakeFullPath(value, reader->GetFileFolder());
    else if (key == "Motto")
        m_sMotto = CHmLocStrings::ReplaceNewLines(value);
    else if (key == "LogoBgColor")
        m_nLogoBgColor = ColourValue(value, m_nLogoBgColor);
    else if (key == "Revision")
        m_nRevision = value.ToIntDef(m_nRevision);
    else if (key == "Section")
        m_sPendingSection = value;
    else if (key.StartsWith("Item"))
    {
        CHmTextureLibItem item;
        item.FromRecord(value, reader->GetFileFolder());
        // A heading stands in front of its item, so it waits in m_sPendingSection for the next
        // one. Clearing it keeps the following items from getting the same heading.
        if (!m_sPendingSection.IsEmpty())
        {
            item.m_sSection = m_sPendingSection;
            m_sPendingSection.Clear();
        }
        m_Items.push_back(std::move(item));
    }
    else
        return false;
    return true;
}

bool CHmTextureLibrary::SaveToFile(const CHmString& path, bool userPagesOnly)
{
    CHmIniWriter writer(path);
    if (!writer.IsOpened())
        return false;
    bool ok = writer.StartSection("TextureLib");
    ok = writer.WriteInteger("Version", kFileVersion) && ok;
    for (size_t i = 0; i < m_Pages.size(); ++i)
    {
        const CHmTextureLibPage& page = m_Pages[i];
        if (userPagesOnly && page.m_bReadOnly)
            continue;
        CHmString section;
        // The number is the place in m_Pages, so skipped read-only pages leave gaps: with two of
        // them in front, the first user page is written as "Page3". Loading ignores the number.
        section.sprintf("Page%d", static_cast<int>(i + 1));
        ok = writer.StartSection(section) && ok;
        ok = page.SaveToFile(&writer, CHmString()) && ok;
    }
    // A failed write leaves the earlier file in place.
    return writer.Close() && ok;
}

bool CHmTextureLibrary::SaveUserLibrary()
{
    return SaveToFile(CHmUtils::GetUserDocsPath() + kUserFileName, true);
}

// Appends to m_Pages, so several files can be loaded one after another, and earlier pointers to
// pages or items may no longer be valid. The result tells only that the file could be opened; a
// file without pages also gives true. Sub-pages arrive as separate pages in the flat list.
bool CHmTextureLibrary::LoadFromFile(const CHmString& path, bool readOnly)
{
    CHmIniFileReader reader(path, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return false;
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty())
    {
        // Copied, since ReadSection moves the reader on to the next section. Unknown sections are
        // read with no client for the same reason: the loop ends only when the section name runs
        // empty.
        const CHmString name = reader.m_sSectionName;
        if (name == "TextureLib")
            reader.ReadSection(this);
        else if (name.StartsWith("Page"))
        {
            m_Pages.emplace_back(readOnly);
            reader.ReadSection(&m_Pages.back());
        }
        else
            reader.ReadSection(nullptr);
    }
    return true;
}

bool CHmTextureLibrary::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key != "Version")
        return false;
    reader->m_nFileVersion = value.ToIntDef(1);
    return true;
}
