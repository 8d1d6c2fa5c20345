#pragma once

// The floors' text of an archive save, made on several threads at once.
//
// Each floor is cut into pieces (everything before its objects, then runs of
// object slots); worker threads write the pieces into buffers of their own,
// and the saving thread hands the buffers in the floors' order to the archive
// writer, which deflates them as one stream. The text is byte for byte what
// the floors' SaveToFile gives one after another. Where the pieces are cut
// depends on the project alone, never on the threads, and so do the places
// where the archive writer cuts its deflated stream (at ends of handed
// texts): the archive's bytes are the same on every machine.
//
// A path in the text is answered by the archive writer, which embeds the
// file the first time it is named, so the answer and the file's place in the
// archive depend on the order of all paths. A path named before has its
// answer at once; a piece that names a new one waits there until every piece
// before it is in the archive (the saving thread then waits for this piece
// and leaves the writer alone), or until an earlier piece names it too.
//
// What the workers share: they read the floors and their objects and write
// only each object's group number, which belongs to their own piece; numbers
// are formatted without the locale, and the exact number text of the saving
// thread is opened on each worker. The saving thread meanwhile only hands
// texts to the archive writer.

#include <vector>

class CHmCompressIniWriter;
class CHmFloor;

void HmSaveFloorsToArchive(CHmCompressIniWriter* writer, const std::vector<CHmFloor*>& floors);

// Tests compare the pieces with the floors written straight into the archive
// writer (false); true is what every save does.
void HmSetFloorTextPieces(bool enabled);
