// The resource chain's dialog templates, menus, accelerator tables, tool bars and
// images, found by id in the modules of the chain, front first, and the named resources
// of custom types, found by type and name.
#pragma once

#include "platform/ryutil/ryresmodule.h"

const RyResDialog* RyFindResDialog(int iId);
const RyResMenu* RyFindResMenu(int iId);
const RyResAccelTable* RyFindResAccel(int iId);
const RyResToolBar* RyFindResToolBar(int iId);
const RyResImage* RyFindResImage(RyResImageKind eKind, int iId);
const RyResNamed* RyFindResNamed(int iType, const char* pszName);
