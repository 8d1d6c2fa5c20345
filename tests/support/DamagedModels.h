#pragma once

// Damaged 3D models, made by the tests that need them (the large one would
// be 16 MB in the repository): each takes the engine down another way, by a
// crash, a read that never ends or a load that never finishes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

inline void WriteModelFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Arrays in arrays far deeper than any model: the engine's reader recurses.
inline QByteArray DeeplyNestedGltf()
{
    constexpr int depth = 200000;
    return R"({"asset":{"version":"2.0"},"extras":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Two nodes, each the other's child.
inline QByteArray NodeCycleGltf()
{
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
           R"("nodes":[{"children":[1]},{"children":[0]}]})";
}

// One triangle whose vertices come from a buffer that never ends.
inline QByteArray EndlessBufferGltf()
{
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
           R"("min":[0,0,0],"max":[1,1,0]}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
           R"("buffers":[{"uri":"/dev/zero","byteLength":36}]})";
}

// A material library that is a device, which the engine opens itself.
inline QByteArray DeviceMaterialObj()
{
    return "mtllib /dev/zero\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

// Two million times the same triangle: 16 MB of text.
inline QByteArray TwoMillionFacesObj()
{
    QByteArray obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    obj += QByteArray("f 1 2 3\n").repeated(2000000);
    return obj;
}
