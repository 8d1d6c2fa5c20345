#pragma once

// A project with a record of every kind, for the tests of the project file
// and of undo: two floors, walls and an opening, objects (a complex one with
// two sub-objects, stairs with their payload), layers, a named room,
// viewpoints, an attachment and an annotation. The first object of each
// floor and the sub-objects carry the texture; the attachment is the given
// file.

#include "foundation/hmString.h"

class CHmProject;

void HmFillProjectWithEveryRecord(CHmProject& p, const CHmString& texture, const CHmString& attached);
