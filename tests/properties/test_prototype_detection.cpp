// The prototype scan of model files: which declarations of a VRML, X3DV or
// X3D file it lists, with their appearance flags, and which files it skips.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "properties/ObjAdvPropDlg.h"

namespace
{
// One row of the table below. The content is written under the given file name, and names and
// flags are the two parallel lists the scan must produce: flags[i] belongs to names[i].
struct SScanCase
{
    // Printed with a failing check, since the whole table runs inside one test.
    const char* what;
    // The extension matters as much as the content: rows with the same text differ in result
    // because of it.
    const char* file;
    const char* content;
    QList<QString> names;
    QList<bool> flags;
};

// Here the field is written in the order accessType, type, name, and its row expects the flag
// true.
const char* const kX3dChair = "<X3D><ProtoDeclare name=\"Chair\"><ProtoInterface>"
                              "<field accessType=\"inputOutput\" type=\"SFNode\" name=\"appearance\"/>"
                              "</ProtoInterface><ProtoBody/></ProtoDeclare></X3D>";
// The same kind of field, but with name before type and no accessType; its row expects false. The
// flag thus follows the way the field is written, not just the presence of an appearance field.
const char* const kX3dSwapped = "<X3D><ProtoDeclare name=\"Chair\"><ProtoInterface>"
                                "<field name=\"appearance\" type=\"SFNode\"/>"
                                "</ProtoInterface></ProtoDeclare></X3D>";

// Several rows fix how a name is cut out. In the VRML forms it runs to the next white space or the
// end of the file, so "PROTO Box[ ]" gives "Box[". In X3D it is taken from a double-quoted name
// attribute, so a declaration named in single quotes yields the next double-quoted one,
// "appearance".
const SScanCase kCases[] = {
    {"upper-case extension", "chair.WRL", "PROTO Chair [ exposedField SFNode appearance NULL ]", {"Chair"}, {true}},
    {"no appearance field", "t.wrl", "PROTO Table [ field SFFloat height 1 ]", {"Table"}, {false}},
    {"external declaration", "e.wrl", "EXTERNPROTO Lamp [ ] \"lamp.wrl\"", {}, {}},
    {"name against its bracket", "b.x3dv", "PROTO Box[ ]", {"Box["}, {false}},
    {"name at the end of the file", "s.wrl", "PROTO Seat", {"Seat"}, {false}},
    {"keyword and white space only", "w.wrl", "PROTO   \n", {}, {}},
    {"marker across a line break", "a.wrl", "PROTO A [ field SFNode\n   appearance NULL ]", {"A"}, {true}},
    {"two declarations", "ab.wrl", "PROTO A [ ] PROTO B [ field SFNode appearance NULL ]", {"A", "B"}, {false, true}},
    {"a name declared twice", "twice.wrl", "PROTO A [ ]\nPROTO A [ ]", {"A", "A"}, {false, false}},
    {"keyword inside an identifier", "id.wrl", "MYPROTO X [ ]", {}, {}},
    {"x3d with the marker", "c.x3d", kX3dChair, {"Chair"}, {true}},
    {"x3d with the attributes swapped", "d.x3d", kX3dSwapped, {"Chair"}, {false}},
    {"x3d without a closing tag", "open.x3d",
     "<ProtoDeclare name=\"A\"><ProtoDeclare name=\"B\"></ProtoInterface>", {}, {}},
    {"x3d name in single quotes", "q.x3d",
     "<ProtoDeclare name='Lamp'><ProtoInterface><field name=\"appearance\"/></ProtoInterface></ProtoDeclare>",
     {"appearance"}, {false}},
    {"glTF is not scanned", "model.glb", "PROTO A [ ]", {}, {}},
    {"compressed VRML is not scanned", "model.wrz", "PROTO A [ ]", {}, {}},
    {"no extension", "model", "PROTO A [ ]", {}, {}},
};
} // namespace

TEST(PrototypeDetection, ListsTheDeclarationsEachRuleFindsAndSkipsOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SScanCase& c : kCases)
    {
        const QString path = dir.filePath(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes Qt's write buffer; the scan opens the file by its path and would
        // otherwise find it short or empty.
        file.close();
        // New lists for each row, because the scan appends to what it is given.
        QList<QString> names;
        QList<bool> flags;
        CHmObjAdvPropDlg::DetectProtosIn3dModelFile(CHmString(path), names, flags);
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

// Pins the size limit from both sides: 8388608 bytes give no name, 8388607 give one.
TEST(PrototypeDetection, AFileOfEightMebibytesIsNotScannedOneByteLessIs)
{
    QTemporaryDir dir;
    const QByteArray head("PROTO Big [ ]\n");
    for (qint64 size : {qint64(8 * 1024 * 1024), qint64(8 * 1024 * 1024 - 1)})
    {
        const QString path = dir.filePath(QString("big%1.wrl").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        // The head is 14 bytes long, so the blanks bring the file to exactly the wanted size
        // without adding a second declaration.
        file.write(QByteArray(size - head.size(), ' '));
        file.close();
        QList<QString> names;
        QList<bool> flags;
        CHmObjAdvPropDlg::DetectProtosIn3dModelFile(CHmString(path), names, flags);
        EXPECT_EQ(names.size(), size == 8 * 1024 * 1024 ? 0 : 1) << size;
    }
}

TEST(PrototypeDetection, AMissingFileAddsNothingAndTheListsAreNeverCleared)
{
    // Both lists start with an entry so that a scan which cleared them would be noticed, even when
    // it finds nothing to add.
    QList<QString> names{"kept"};
    QList<bool> flags{true};
    CHmObjAdvPropDlg::DetectProtosIn3dModelFile(CHmString("/nonexistent/model.wrl"), names, flags);
    EXPECT_EQ(names, QList<QString>{"kept"});
    EXPECT_EQ(flags, QList<bool>{true});
}

TEST(PrototypeDetection, TheModelFormatListAndFilterNameTheEightTypes)
{
    // Compared as a whole string, so the order of the patterns and the single spaces between them
    // count too.
    EXPECT_EQ(CHmObjAdvPropDlg::ListOfSupported3dModelFormats(), "*.wrl *.x3d *.x3dv *.glb *.gltf *.obj *.stl *.ply");
    // Only the start is fixed: the entry for all formats must come first, and ";;" is Qt's
    // separator before the next filter.
    EXPECT_TRUE(CHmObjAdvPropDlg::ModelFileFilter().startsWith(
        "All 3D formats (*.wrl *.x3d *.x3dv *.glb *.gltf *.obj *.stl *.ply);;"));
}
