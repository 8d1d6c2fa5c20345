// The import of a 3D model: the program's own sample models as their
// generator promises them, and the import dialog's proposal of the object's
// size from the measured box, its rotation, proportions, prototype choice and
// the object it places on OK.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cfloat>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/Units.h"
#include "support/TestHost.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/ModelImportDlg.h"
#include "viewer3d/ModelPrototypes.h"

namespace
{
// The macro is joined to the folder by literal concatenation, so it must expand to a string
// literal.
QString Model(const char* name)
{
    return QStringLiteral(VELLOMAR_RESOURCES "/samples/models/") + QString::fromLatin1(name);
}

class ModelImport : public testing::Test
{
protected:
    void SetUp() override
    {
        // Measuring is the engine's; these tests give the dialog the box.
        if (!HM_GetCGELoadGuard().IsStarted())
            HM_SetCGELibraryFile(QStringLiteral("/nonexistent/libcastleengine.so"));
        // A load that has already started cannot be redirected, so the missing path is set only
        // before the first one. This call then waits for the load to finish, and the null binding
        // after it keeps any engine out of the measuring.
        EnsureCGELibraryLoaded(false);
        HM_BindCGEEntryPointsForTests(nullptr);
    }
    // Declared before fresh, so it is built first and destroyed last: the singletons live entirely
    // inside the host's lifetime.
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
};

// The chair's measured box: x 0..2, y (up) 0..0.8, z 0..1 metres.
void MeasureChair(CHm3dModelImportDlg& dialog)
{
    // The arguments are low and high pairs for x, y and z. Width comes from x, length from z and
    // height from y, so a centimetre project shows 200, 100 and 80.
    dialog.ApplyMeasuredBox(true, 0.0f, 2.0f, 0.0f, 0.8f, 0.0f, 1.0f);
}

// The order is width, length, height: EdHeight holds the length on the plan, and EdZHeight the
// vertical size.
QStringList SizeTexts(CHm3dModelImportDlg& dialog)
{
    Ui_CHm3dModelImportDlg* ui = dialog.Ui();
    return {ui->EdWidth->text(), ui->EdHeight->text(), ui->EdZHeight->text()};
}
} // namespace

TEST(SampleModels, TheChairFilesSpanTheBoxTheirGeneratorPromises)
{
    QFile obj(Model("chair.obj"));
    ASSERT_TRUE(obj.open(QIODevice::ReadOnly));
    float low[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, high[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    int vertices = 0;
    // The space in "v " keeps normals ("vn") and texture coordinates ("vt") out of the count.
    // Splitting at single spaces gives exactly four parts only if the numbers are separated by one
    // space each.
    for (const QByteArray& line : obj.readAll().split('\n'))
        if (line.startsWith("v "))
        {
            const QList<QByteArray> parts = line.split(' ');
            ASSERT_EQ(parts.size(), 4) << line.constData();
            for (int i = 0; i < 3; ++i)
            {
                low[i] = std::min(low[i], parts[i + 1].toFloat());
                high[i] = std::max(high[i], parts[i + 1].toFloat());
            }
            ++vertices;
        }
    EXPECT_EQ(vertices, 48);
    EXPECT_FLOAT_EQ(low[0], 0.0f);
    EXPECT_FLOAT_EQ(high[0], 2.0f);
    EXPECT_FLOAT_EQ(high[1], 0.8f);
    EXPECT_FLOAT_EQ(high[2], 1.0f);

    QFile gltf(Model("chair.gltf"));
    ASSERT_TRUE(gltf.open(QIODevice::ReadOnly));
    const QJsonObject doc = QJsonDocument::fromJson(gltf.readAll()).object();
    const QJsonObject positions = doc["accessors"].toArray().at(0).toObject();
    EXPECT_EQ(positions["count"].toInt(), 48);
    EXPECT_EQ(positions["max"].toArray(), QJsonArray({2.0, 0.8, 1.0}));
    const QString uri = doc["buffers"].toArray().at(0).toObject()["uri"].toString();
    // The buffer is embedded as a data URI; everything up to the first comma is its header, and
    // the rest is the base64 text.
    const QByteArray data = QByteArray::fromBase64(uri.section(',', 1).toLatin1());
    EXPECT_EQ(data.size(), doc["buffers"].toArray().at(0).toObject()["byteLength"].toInt());
    // 48 positions of three 4-byte floats take 576 bytes and 72 triangles of three 2-byte indices
    // take 432, together 1008.
    EXPECT_EQ(data.size(), 48 * 12 + 72 * 3 * 2) << "positions and 16-bit indices, nothing else";
}

TEST(SampleModels, TheLampDeclaresAShadeWithAnAppearanceAndAStandWithout)
{
    QList<QString> names;
    QList<bool> flags;
    // The two lists run in parallel: flags[i] tells whether names[i] declares an appearance field.
    HM_DetectProtosIn3dModelFile(CHmString(Model("lamp.x3d")), names, flags);
    EXPECT_EQ(names, QList<QString>({"LampShade", "LampStand"}));
    EXPECT_EQ(flags, QList<bool>({true, false}));
}

TEST_F(ModelImport, AGltfChairInACentimetreProjectProposesItsMeasuredSizeWithoutAPrototypeRow)
{
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    EXPECT_FALSE(dialog.Ui()->CbWrlProtoName->isVisibleTo(&dialog));
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "100", "100"})) << "unmeasured: one metre";
    MeasureChair(dialog);
    EXPECT_EQ(SizeTexts(dialog), QStringList({"200", "100", "80"}));
    // This field shows the model's own height in metres, while EdZHeight shows the object's in
    // project units: 0.8 against 80.
    EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.8");
    EXPECT_EQ(dialog.Ui()->LbFilename->text(), "chair.gltf");
    // QPixmap::save() does not create folders, so the target has to exist first.
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(VELLOMAR_ARTEFACTS "/model-import-chair.png")));
    // Only y has no extent, yet the whole box is refused: the width of 3 metres does not turn up
    // as 300 either.
    dialog.ApplyMeasuredBox(true, 0, 3, 0.5f, 0.5f, 0, 1);
    EXPECT_EQ(SizeTexts(dialog), QStringList({"200", "100", "80"})) << "a flat box is not taken";
}

TEST_F(ModelImport, AMetreProjectGetsTheSizeInMetres)
{
    HM_GetCore()->m_pProject->m_nUnit = CHmUnits::eMeter;
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    MeasureChair(dialog);
    EXPECT_EQ(SizeTexts(dialog), QStringList({"2", "1", "0.8"}));
}

TEST_F(ModelImport, QuarterTurnsExchangeWidthAndLengthAndHalfTurnsDoNot)
{
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    MeasureChair(dialog);
    QComboBox* rotation = dialog.Ui()->CbWrlRotation;
    // The order matters. Going from index 1 to 3 changes the rotation but not its parity, so the
    // sizes must stay 100 by 200; code that swapped them at each change would show 200 by 100
    // there. From 3 to 2 they swap back, and from 2 to 0 they stay.
    struct
    {
        int index;
        const char* width;
        const char* length;
    } steps[] = {{1, "100", "200"}, {3, "100", "200"}, {2, "200", "100"}, {0, "200", "100"}};
    for (const auto& step : steps)
    {
        rotation->setCurrentIndex(step.index);
        EXPECT_EQ(dialog.Ui()->EdWidth->text(), step.width) << step.index;
        EXPECT_EQ(dialog.Ui()->EdHeight->text(), step.length) << step.index;
        // The part behind the dialog must follow as well as the text.
        EXPECT_DOUBLE_EQ(dialog.Part().m_dWidth, QString(step.width).toDouble()) << step.index;
    }
}

TEST_F(ModelImport, TheProportionLockScalesTheOtherTwoSizesTurnedWithTheModel)
{
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    MeasureChair(dialog);
    Ui_CHm3dModelImportDlg* ui = dialog.Ui();
    ASSERT_TRUE(ui->BtnKeepAspect->isChecked());
    ui->EdWidth->setText("100");
    // QLineEdit::setText() does not emit textEdited, which Qt reserves for the user's typing, so
    // the signal is sent by hand. Each edit below does the same.
    Q_EMIT ui->EdWidth->textEdited("100");
    // The model's proportions are 2 : 1 : 0.8, so halving the width from 200 to 100 halves the
    // others to 50 and 40.
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "50", "40"}));
    ui->EdZHeight->setText("80");
    // Height drives the lock too: 80 is twice 40, so width and length double.
    Q_EMIT ui->EdZHeight->textEdited("80");
    EXPECT_EQ(SizeTexts(dialog), QStringList({"200", "100", "80"}));

    // After a quarter turn the width lies along the model's 1 metre side. Typing 100 therefore
    // means full size, with length 200 and height 80; the unturned proportions would give 50 and
    // 40.
    ui->CbWrlRotation->setCurrentIndex(1);
    ui->EdWidth->setText("100");
    Q_EMIT ui->EdWidth->textEdited("100");
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "200", "80"}));

    ui->BtnKeepAspect->setChecked(false);
    ui->EdHeight->setText("30");
    Q_EMIT ui->EdHeight->textEdited("30");
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "30", "80"})) << "unlocked, a length changes nothing else";
    ui->EdHeight->setText("abc");
    Q_EMIT ui->EdHeight->textEdited("abc");
    // Text that is no number leaves the part at its last valid length, the 30 typed before.
    EXPECT_DOUBLE_EQ(dialog.Part().m_dHeight, 30.0);
}

TEST_F(ModelImport, APrototypeMeasuredAgainAtAQuarterTurnKeepsItsFootprintTurned)
{
    CHm3dModelImportDlg dialog(CHmString(Model("lamp.x3d")), nullptr);
    Ui_CHm3dModelImportDlg* ui = dialog.Ui();
    ASSERT_TRUE(ui->CbWrlProtoName->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Part().m_sWrlPrototype, "LampShade");
    // This flag follows the prototype's appearance field: true for LampShade, false for LampStand
    // once it is chosen below.
    EXPECT_TRUE(dialog.Part().m_bWrlProtoStd);
    MeasureChair(dialog);
    ui->CbWrlRotation->setCurrentIndex(1);
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "200", "80"}));
    ui->CbWrlProtoName->setCurrentIndex(1);
    EXPECT_EQ(dialog.Part().m_sWrlPrototype, "LampStand");
    EXPECT_FALSE(dialog.Part().m_bWrlProtoStd);
    // The engine is not there: the model keeps its size, and the footprint
    // stays turned as the rotation shows.
    MeasureChair(dialog);
    // The box arrives unturned, 2 by 1 metres, so copying it straight into the fields would show
    // 200 by 100 while the rotation still stands at a quarter turn.
    EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "200", "80"}));
}

TEST_F(ModelImport, OkPlacesTheObjectWithTheModelItsRoundedSizesAndTexturesInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList textures;
    for (const char* name : {"wood.png", "metal.png"})
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // The full path is kept, and the file closes when it leaves the loop's scope.
        textures << file.fileName();
    }
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    int added = -1;
    SHm3dModelImportHost importHost;
    // The dialog does not create the object itself: it asks the host, which returns the new part's
    // index. The lambda captures added and floor by reference, so both are declared before the
    // dialog and outlive it.
    importHost.addObject = [&](int libraryIndex) {
        EXPECT_EQ(libraryIndex, 0);
        CHmPart* part = floor->GetNewObject(&added, true);
        part->m_bUsed = true;
        return added;
    };
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr, importHost);
    // The box is shifted by 0.00049 metres. Its width is still 2 metres, up to float error, and
    // must arrive as exactly 200; the offset of under half a millimetre must round to 0.
    dialog.ApplyMeasuredBox(true, -0.00049f, 1.99951f, 0.0f, 0.8f, 0.0f, 1.0f);
    dialog.AddTextureFiles(textures);
    dialog.AddTextureFiles({textures.front()});
    EXPECT_EQ(dialog.Ui()->LsWrlTextureFiles->count(), 2) << "a listed texture is not added twice";
    dialog.accept();
    CHmPart* part = floor->SafeGetPart(added);
    ASSERT_NE(part, nullptr);
    EXPECT_DOUBLE_EQ(part->m_dWidth, 200.0);
    EXPECT_DOUBLE_EQ(part->m_dZHeight, 80.0);
    EXPECT_FLOAT_EQ(part->m_fWrlProtoOffX, 0.0f) << "offsets rounded to 3 decimals";
    EXPECT_TRUE(part->m_bWrlUseModelMaterial);
    EXPECT_FALSE(part->m_sWrlProto.IsEmpty());
    // An assertion rather than an expectation, because the next two lines index the list.
    ASSERT_EQ(part->m_WrlTextureFiles.size(), 2u);
    EXPECT_TRUE(part->m_WrlTextureFiles[0].EndsWith("wood.png"));
    EXPECT_TRUE(part->m_WrlTextureFiles[1].EndsWith("metal.png"));
}

TEST_F(ModelImport, CancelPlacesNothing)
{
    bool asked = false;
    SHm3dModelImportHost importHost;
    // The callback only notes that it was called, so the test fails if reject() asks for an object
    // at all.
    importHost.addObject = [&](int) {
        asked = true;
        return -1;
    };
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr, importHost);
    dialog.reject();
    EXPECT_FALSE(asked);
}

TEST_F(ModelImport, TheDialogCarriesTheAddObjectCommandsIconAsItsWindowIcon)
{
    // Resources linked in from a static library are not registered unless this macro runs, so it
    // comes before the dialog is built. Qt does not allow it inside a namespace, which this test
    // body respects by standing at global scope.
    Q_INIT_RESOURCE(vellomar);
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    ASSERT_FALSE(dialog.windowIcon().isNull());
    // An icon made from a file name that does not exist is still not null, so only a rendered
    // pixmap shows that the image was found.
    EXPECT_FALSE(dialog.windowIcon().pixmap(32, 32).isNull());
}
