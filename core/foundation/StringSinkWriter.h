#pragma once

// A writer whose text goes into a string of its own instead of a file, for
// texts that are made in pieces and joined or packed afterwards: no byte
// order mark, and each piece taken whole once written.

#include <string>

#include "foundation/MyIniFile.h"

class CHmStringSinkWriter : public CHmIniWriter
{
public:
    // A continued text stands where a section was begun before it: its first
    // section is set off by a blank line, as in one text written whole.
    CHmStringSinkWriter(const CHmString& path, bool continued) : CHmIniWriter(path, SToSink{})
    {
        m_bDiscard = true;
        FlushBlock();
        m_bDiscard = false;
        m_bSectionStarted = continued;
    }

    // What was written since the writer was made or last taken.
    std::string TakeText()
    {
        FlushBlock();
        std::string text;
        text.swap(m_Text);
        return text;
    }

protected:
    bool WriteOut(const char* data, size_t length) override
    {
        if (!m_bDiscard)
            m_Text.append(data, length);
        return true;
    }
    void ClearFailure() { m_bFailed = false; }

private:
    std::string m_Text;
    bool m_bDiscard = false;
};
