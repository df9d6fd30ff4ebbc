// Colour words that name a system colour: 0x80000000 plus the system colour's index.
#pragma once

#include "platform/ryguicore/rygdi.h"

class Window;

class RySysColorSupport {
public:
    static constexpr COLORREF kSysColorFlag = 0x80000000u;
    // Indexes 0 to kSysColorCount - 1 have a name.
    static constexpr int kSysColorCount = 31;

    static COLORREF MakeSysColor(int iIndex) { return kSysColorFlag | static_cast<COLORREF>(iIndex & 0xFF); }
    // The system colour's index, -1 when the word is a plain colour or names no known one.
    static int GetSysColorIndex(COLORREF color);
    // The Windows name of the system colour ("ButtonFace"), empty for an unknown index.
    static const char* GetSysColorName(int iIndex);
    // The colour a word stands for now: system colours through the window layer.
    static COLORREF TranslateSysColor(COLORREF color);
    // The colour dialog of the modal service on the translated colour; 1 when chosen.
    static int ColorDialog(Window* pParent, COLORREF& rColor);
};
