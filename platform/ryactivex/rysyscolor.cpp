// System colour words.
#include "platform/ryactivex/rysyscolor.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rydraw.h"

namespace {
// Tells system colour words from plain colours, and gives their index, name and present colour.
// The table is read by system colour index, so its order must not change, and the empty entry at
// 25 holds the place of an index without a name. TranslateSysColor and ColorDialog both rest on
// the check in GetSysColorIndex.
const char* const kNames[RySysColorSupport::kSysColorCount] = {
    "ScrollBar",
    "Background",
    "ActiveCaption",
    "InactiveCaption",
    "Menu",
    "Window",
    "WindowFrame",
    "MenuText",
    "WindowText",
    "CaptionText",
    "ActiveBorder",
    "InactiveBorder",
    "AppWorkspace",
    "Highlight",
    "HighlightText",
    "ButtonFace",
    "ButtonShadow",
    "GrayText",
    "ButtonText",
    "InactiveCaptionText",
    "ButtonHighlight",
    "3DDarkShadow",
    "3DLight",
    "InfoText",
    "InfoBackground",
    "",
    "HotLight",
    "GradientActiveCaption",
    "GradientInactiveCaption",
    "MenuHighlight",
    "MenuBar",
};
} // namespace

int RySysColorSupport::GetSysColorIndex(COLORREF color)
{
    if ((color & 0xFF000000u) != kSysColorFlag) return -1;
    auto iIndex = static_cast<int>(color & 0x00FFFFFFu);
    // 0x8000000F gives 15, "ButtonFace"; 0x80000019 gives 25, whose name is empty, so -1.
    return iIndex < kSysColorCount && *kNames[iIndex] ? iIndex : -1;
}

const char* RySysColorSupport::GetSysColorName(int iIndex)
{
    return iIndex >= 0 && iIndex < kSysColorCount ? kNames[iIndex] : "";
}

COLORREF RySysColorSupport::TranslateSysColor(COLORREF color)
{
    int iIndex = GetSysColorIndex(color);
    return iIndex < 0 ? color : GetSysColor(iIndex);
}

int RySysColorSupport::ColorDialog(Window* pParent, COLORREF& rColor)
{
    COLORREF chosen = TranslateSysColor(rColor);
    RyModalService* pModal = RyGetModalService();
    if (!pModal || !pModal->ColorDialog(pParent, chosen)) return 0;
    // The dialog works on a translated copy, so cancelling leaves a system colour word intact.
    rColor = chosen;
    return 1;
}
