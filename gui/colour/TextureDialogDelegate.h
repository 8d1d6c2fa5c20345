#pragma once

// What a window that lets the user choose a texture calls when the choice is
// confirmed. The texture library window is built above the colour dialogs and
// reports back through this, so the colour dialog needs nothing of it.

#include "foundation/hmString.h"

class CHmTextureDialogDelegate
{
public:
    virtual ~CHmTextureDialogDelegate() = default;
    // realWidth: the texture's real tile width in project units, 0 when it
    // has none.
    virtual void TextureDialogFinalize(const CHmString& file, double realWidth, unsigned flags,
                                       const CHmString& textureId) = 0;
};
