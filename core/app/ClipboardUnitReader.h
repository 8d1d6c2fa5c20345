#pragma once

// The [Room] section of an object clipboard text: which unit the objects are
// measured in and which project and floor they were copied from.

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmUnitReader : public IHmReadIniClient
{
public:
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    int m_nUnit = -1;  // -1: the text names no unit, so nothing is scaled
    int m_nCurrentFloor = 0;
    CHmString m_sProjectFile;
    CHmString m_sProjectId;
};
