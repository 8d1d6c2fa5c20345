#include "graphics/Materials.h"

#include <QFont>
#include <QString>

CHmString CHmFont::SaveToString() const
{
    const int style = (m_bBold ? 1 : 0) + (m_bItalic ? 2 : 0) + (m_bUnderline ? 4 : 0) + (m_bStrikeOut ? 8 : 0);
    // Fields 2 and 3 are fixed: older readers expect them.
    return m_sFace + "|" + DblSave(m_dSize) + "|1|0|" + CHmString().sprintf("%i", style);
}

void CHmFont::LoadFromString(const CHmString& text)
{
    CHmStringTokenizerUtf8 tokens(text, '|');
    int style = 0;
    for (int i = 0; i < 5 && tokens.IsNextToken(); ++i)
    {
        const CHmString t = tokens.GetNextToken();
        if (i == 0)
            m_sFace = t;
        else if (i == 1)
            m_dSize = DblLoad(t, m_dSize);
        else if (i == 4)
            style = t.ToIntDef(0);
    }
    m_bBold = (style & 1) != 0;
    m_bItalic = (style & 2) != 0;
    m_bUnderline = (style & 4) != 0;
    m_bStrikeOut = (style & 8) != 0;
}

void CHmFont::ToQFont(QFont* font) const
{
    font->setFamily(QString(m_sFace));
    // The toolkit ignores (with a warning) sizes that are not positive; a
    // merged "differs" size must not reach it.
    if (m_dSize > 0.0)
        font->setPointSizeF(m_dSize);
    font->setWeight(m_bBold ? QFont::Bold : QFont::Normal);
    font->setStyle(m_bItalic ? QFont::StyleItalic : QFont::StyleNormal);
    font->setUnderline(m_bUnderline);
    font->setStrikeOut(m_bStrikeOut);
}

void CHmFont::FromQFont(const QFont* font)
{
    m_sFace = CHmString(font->family());
    // A font sized in pixels has no point size (the toolkit answers -1):
    // keep the size we have rather than storing a negative one.
    const double points = font->pointSizeF();
    if (points > 0.0)
        m_dSize = points;
    m_bBold = font->weight() > 699;
    m_bItalic = font->style() != QFont::StyleNormal;
    m_bUnderline = font->underline();
    m_bStrikeOut = font->strikeOut();
}
