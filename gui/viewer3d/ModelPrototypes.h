#pragma once

// The 3D model files the program takes, and the prototypes a VRML, X3DV or
// X3D file declares. Shared by the import of a model and by the advanced 3D
// properties of an object.

#include <QList>
#include <QString>

#include "foundation/hmString.h"

// "*.wrl *.x3d *.x3dv *.glb *.gltf *.obj *.stl *.ply".
CHmString HM_ListOfSupported3dModelFormats();

// Appends, in file order, each declared prototype's name and whether it has
// an SFNode appearance field. Other file types, files of 8 MiB or more and
// unreadable ones add nothing; the lists are never cleared.
void HM_DetectProtosIn3dModelFile(const CHmString& path, QList<QString>& names, QList<bool>& flags);
