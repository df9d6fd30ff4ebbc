#include "panel/win/rycolour.h"

#include "platform/ryguicore/rymodal.h"

unsigned long ChooseColour(Window* pParent, Color& colour)
{
    COLORREF value = colour.GetValue();
    if (!RyGetModalService()->ColorDialog(pParent, value)) return 1;
    colour = Color(value);
    return 0;
}
