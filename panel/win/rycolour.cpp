#include "panel/win/rycolour.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"

#include <QColorDialog>

namespace {
constexpr const char* kSource = "Src\\Win\\Pnwutils";
} // namespace

unsigned long ChooseColour(Window* pParent, Color& colour)
{
    RY_ASSERT(pParent, return 1);
    // The dialog opens with sixteen white custom colours every time.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QColor(255, 255, 255));
    COLORREF value = colour.GetValue();
    if (!RyGetModalService()->ColorDialog(pParent, value)) return 1;
    colour = Color(value);
    return 0;
}
