#pragma once

#include "foundation/hmString.h"

#include <functional>

class CHmLocalize;

// Key recording, for the checks that the shipped language files hold every
// text the program asks for. Off unless a recorder is set, or the environment
// variable VELLOMAR_LOC_RECORD names a file: every key looked up is then
// appended to it as "section<TAB>item<TAB>English" (line breaks as \n; a
// key comes once without and once with its English when the caller has one).
// The section is "?" when the loaded language has no such section, as the
// lookup then carries no name; VELLOMAR_LOC_RECORD_LANGUAGE may name a
// language file that the process-wide CHmLocalize loads first, so that the
// sections of a complete file are there from the start.
using HmLocKeyRecorder = std::function<void(const CHmString& section, int item, const CHmString& english)>;

// Replaces the recorder (an empty one switches recording off); returns the previous one.
HmLocKeyRecorder HM_SetLocKeyRecorder(HmLocKeyRecorder recorder);
// True while a recorder is set: only then need callers gather the English text.
bool HM_RecordingLocKeys();
// Hands one lookup to the recorder, naming the section of loc's loaded language.
void HM_RecordLocKey(const CHmLocalize& loc, int section, int item, const CHmString& english);
