// The thirteen room outlines the New Room dialog starts from. Every one is the
// basic 500 x 300 rectangle of a reset floor, altered: a corner cut off square
// (1 to 4) or diagonally (5 to 8), or one side stepped into the room (9 to
// 12). Points are the room's inner faces; each wall's alignment puts it
// outside the outline. A lettered dimension line measures one wall and names,
// in its AppTag, the wall the dialog moves when that length is typed.

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "objects/Parts.h"
#include "walls/Walls.h"

#include <vector>

namespace
{

struct SEndMove
{
    int wall;
    bool end;  // else the start
    double x, y;
};

struct SNewWall
{
    double x1, y1, x2, y2;
    int alignment;
};

struct SLetter
{
    char letter;
    int measured;
    int moved;
};

struct SShape
{
    std::vector<SEndMove> moves;
    std::vector<SNewWall> walls;
    std::vector<SLetter> letters;
};

const std::vector<SShape>& Shapes()
{
    static const std::vector<SShape> shapes = {
        // 0: the rectangle.
        {{}, {}, {{'A', 0, 3}, {'B', 1, 2}}},
        // 1 to 4: a 200 x 100 block cut out of one corner.
        {{{2, true, 300, 300}, {3, true, 500, 200}},
         {{300, 200, 300, 300, 0}, {300, 200, 500, 200, 2}},
         {{'A', 0, 3}, {'B', 1, 2}, {'C', 2, 4}, {'D', 3, 5}}},
        {{{2, false, 200, 300}, {1, true, 0, 200}},
         {{200, 200, 200, 300, 2}, {0, 200, 200, 200, 2}},
         {{'A', 0, 3}, {'B', 3, 2}, {'C', 2, 4}, {'D', 1, 5}}},
        {{{0, false, 200, 0}, {1, false, 0, 100}},
         {{200, 0, 200, 100, 2}, {0, 100, 200, 100, 0}},
         {{'A', 2, 3}, {'B', 3, 2}, {'C', 0, 4}, {'D', 1, 5}}},
        {{{0, true, 300, 0}, {3, false, 500, 100}},
         {{300, 0, 300, 100, 0}, {300, 100, 500, 100, 0}},
         {{'A', 2, 3}, {'B', 1, 2}, {'C', 0, 4}, {'D', 3, 5}}},
        // 5 to 8: the same corners cut off diagonally.
        {{{2, true, 300, 300}, {3, true, 500, 200}},
         {{300, 300, 500, 200, 2}},
         {{'A', 0, 3}, {'B', 1, 2}, {'C', 2, 4}, {'D', 3, 4}}},
        {{{2, false, 200, 300}, {1, true, 0, 200}},
         {{0, 200, 200, 300, 2}},
         {{'A', 0, 3}, {'B', 3, 2}, {'C', 2, 4}, {'D', 1, 4}}},
        {{{0, false, 200, 0}, {1, false, 0, 100}},
         {{0, 100, 200, 0, 0}},
         {{'A', 2, 3}, {'B', 3, 2}, {'C', 0, 4}, {'D', 1, 4}}},
        {{{0, true, 300, 0}, {3, false, 500, 100}},
         {{300, 0, 500, 100, 0}},
         {{'A', 2, 3}, {'B', 1, 2}, {'C', 0, 4}, {'D', 3, 4}}},
        // 9 to 12: one side stepped into the room.
        {{{0, true, 200, 0}},
         {{200, 0, 200, 100, 0}, {200, 100, 300, 100, 0}, {300, 0, 300, 100, 2}, {300, 0, 500, 0, 0}},
         {{'A', 2, 3}, {'B', 1, 2}, {'C', 3, 7}, {'D', 4, 5}, {'E', 0, 4}, {'F', 7, 6}}},
        {{{3, true, 500, 100}},
         {{350, 100, 500, 100, 2}, {350, 100, 350, 200, 0}, {350, 200, 500, 200, 0}, {500, 200, 500, 300, 0}},
         {{'A', 0, 3}, {'B', 1, 2}, {'C', 2, 7}, {'D', 4, 5}, {'E', 3, 4}, {'F', 7, 6}}},
        {{{2, true, 200, 300}},
         {{200, 200, 200, 300, 0}, {200, 200, 300, 200, 2}, {300, 200, 300, 300, 2}, {300, 300, 500, 300, 2}},
         {{'A', 0, 3}, {'B', 1, 2}, {'C', 3, 7}, {'D', 4, 5}, {'E', 2, 4}, {'F', 7, 6}}},
        {{{1, true, 0, 100}},
         {{0, 100, 150, 100, 2}, {150, 100, 150, 200, 2}, {0, 200, 150, 200, 0}, {0, 200, 0, 300, 2}},
         {{'A', 0, 3}, {'B', 3, 2}, {'C', 2, 7}, {'D', 4, 5}, {'E', 1, 4}, {'F', 7, 6}}},
    };
    return shapes;
}

} // namespace

int CHmWallEditor::GetNewRoomShapesCount()
{
    return static_cast<int>(Shapes().size());
}

void CHmWallEditor::InitNewRoomShapes(CHmFloor* floors)
{
    if (!floors)
        return;
    constexpr double kThickness = 10.0, kHeight = 265.0;
    for (int i = 0; i < GetNewRoomShapesCount(); ++i)
    {
        const SShape& shape = Shapes()[static_cast<size_t>(i)];
        CHmFloor& floor = floors[i];
        floor.Reset(nullptr);
        CHmRoomWalls& walls = floor.m_Walls;
        for (const SEndMove& m : shape.moves)
            if (CHmWall* wall = walls.SafeGetWall(m.wall))
            {
                (m.end ? wall->m_End : wall->m_Start) = CHmDPoint(m.x, m.y);
                wall->RecalculateProperites();
            }
        for (const SNewWall& w : shape.walls)
            if (CHmWall* wall = walls.GetNewWall(nullptr))
                wall->Set(w.x1, w.y1, w.x2, w.y2, w.alignment, kThickness, kHeight, kHeight, true, false);
        for (const SLetter& l : shape.letters)
        {
            const char caption[2] = {l.letter, 0};
            AddDimLine(&floor, CHmString(caption), l.measured, l.moved, 1.0, 1);
        }
        walls.RebuildWalls();
        if (i > 0)
            walls.m_bBasicRect = false;
    }
}
