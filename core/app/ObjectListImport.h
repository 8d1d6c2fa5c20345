#pragma once

// Objects made from a delimited text file (a price list, an inventory): one
// object per line, each field set on the object by the attribute its column
// is mapped to. The file is someone else's: it is read in bounded pieces, so
// a huge file, a line without end, binary bytes or text that is no UTF-8 cost
// bounded memory and are counted as skipped lines instead of being imported.

#include <cstddef>
#include <vector>

#include "foundation/hmString.h"

class CHmPart;
class CHmProject;
class CHmUserLibrary;

class CHmObjectListImport
{
public:
    // What a column sets, in the order the import dialog lists them.
    enum EMapAttrib : int
    {
        eIgnore = 0,
        eTypeOrCaption = 1,
        eCaption = 2,
        eWidth = 3,
        eLength = 4,
        eHeight = 5,
        eSize = 6,        // "WxLxH"
        ePosX = 7,
        ePosY = 8,
        ePosZ = 9,
        ePosition = 10,   // "X,Y,Z"
        eRotation = 11,
        eLineColor = 12,
        eFillColor = 13,
        eFrontColor = 14,
        eTransparency = 15,
        eTexture = 16,
        eLink = 17,
        eCustomID = 18,
        ePrice = 19,
        eThumbPngFile = 20,
        eThumbIdx = 21,
        eWrlProto = 22,
        eWrlProtoWidth = 23,
        eWrlProtoLength = 24,
        eWrlProtoHeight = 25,
        eAttribCount = 26,
    };

    // How much of a file one import takes on. A line longer than the line
    // limit is skipped whole; lines after the object limit are skipped; the
    // fields of a line past the column limit are never looked at.
    static constexpr size_t kDefaultMaxLineBytes = 64 * 1024;
    struct SLimits
    {
        size_t maxLineBytes = kDefaultMaxLineBytes;
        int maxObjects = 20000;
        size_t maxColumns = 1000;
    };

    struct SResult
    {
        bool opened = false;
        int imported = 0;
        int skippedTooLong = 0;   // longer than the line limit
        int skippedBinary = 0;    // NUL or other control bytes
        int skippedNotUtf8 = 0;   // bytes that are no UTF-8 text
        int skippedNoSlot = 0;    // no object could be had
        int skippedOverLimit = 0; // after the object limit was reached

        int Skipped() const
        {
            return skippedTooLong + skippedBinary + skippedNotUtf8 + skippedNoSlot + skippedOverLimit;
        }
        // "Number of imported objects: n", and one more line with the
        // skipped lines and why when there are any.
        CHmString MessageText(const SLimits& limits) const;
    };

    // The first two lines of a file for the column preview, each cut at the
    // line limit; false when the file cannot be opened.
    static bool ReadSampleLines(const CHmString& path, CHmString& first, CHmString& second,
                                size_t maxLineBytes = kDefaultMaxLineBytes);

    // Reads the whole file into the project's current floor or into the
    // library (exactly one of them given). Lengths are converted from the
    // source unit into the project's unit, or into centimetres for a library.
    SResult ImportToProjectOrLib(CHmProject* project, CHmUserLibrary* library) const;

    // The import as one change of the open document: into the project as one
    // undo step, re-snapped and redrawn when objects came; into the core's
    // object library, saved and the library panel rebuilt when objects came.
    SResult ImportIntoCore(bool intoUserLibrary) const;

    // Sets one line's fields on the object; the factor converts lengths and
    // the folder is where relative file names are taken from.
    void ApplyFields(CHmPart& part, const std::vector<CHmString>& fields, bool intoLibrary, double factor,
                     const CHmString& folder) const;

    CHmString m_sSourceFile;
    char m_cSeparator = ';';   // Tab always separates too
    bool m_bHeading = false;   // the first line names the columns
    int m_nSourceUnit = 1;     // CHmUnits index of the file's lengths
    std::vector<EMapAttrib> m_Mapping;
    SLimits m_Limits;

private:
    void ApplyTypeOrCaption(CHmPart& part, const CHmString& text, bool intoLibrary, bool captionSet) const;
};
