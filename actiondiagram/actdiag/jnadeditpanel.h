// Edit Panel / Page / Report of the action diagram editor: what the function's item opens.
#pragma once

class JnObj;
class Menu;

// The page that scopes the function when it is the page's own function, else the function's
// panel, page or report, the first found; null when that has no real object.
JnObj* pobjADEditPanelTarget(JnObj* pFunction);
// The item's text names the target's kind (9915, 60064, 9916); greyed without a target.
void SetADEditPanelItem(Menu* pMenu, JnObj* pFunction);
// Opens the target's editor, as Editor in the object browser opens it.
void ADEditPanel(JnObj* pFunction);
