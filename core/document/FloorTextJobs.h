#pragma once

// The floors' text of an archive save, made on several threads at once.
//
// Each floor is cut into pieces (everything before its objects, then runs of
// object slots); worker threads write the pieces into buffers of their own,
// and the saving thread hands the buffers in the floors' order to the archive
// writer, which deflates them as one stream. The text is byte for byte what
// the floors' SaveToFile gives one after another. Where the pieces are cut
// depends on the project alone, never on the threads: the archive deflates
// each handed piece on its own, so its bytes are the same on every machine.
//
// A piece whose text needs the archive writer itself (a referenced file to
// embed: its entry name and place in the archive depend on the order of all
// embeddings) is thrown away and written again by the saving thread, in its
// turn. The saving code reads the project only (apart from each object's
// group number, which belongs to its own piece), so the pieces may be made
// side by side while the saving thread waits.

#include <vector>

class CHmCompressIniWriter;
class CHmFloor;

void HmSaveFloorsToArchive(CHmCompressIniWriter* writer, const std::vector<CHmFloor*>& floors);

// Tests compare the pieces with the floors written straight into the archive
// writer (false); true is what every save does.
void HmSetFloorTextPieces(bool enabled);
