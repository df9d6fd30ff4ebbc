// The panel library's own resource module: strings whose ids the resource library uses for
// other texts, so they are looked up here and nowhere else.
#pragma once

struct RyResModule;

enum : int {
    // A control name the panel has already.
    kPnlMsgCtrlNameNotUnique = 1,
    // The warning of a child panel site on a frame of child windows.
    kPnlMsgNoChildPanelSites = 4,
    // The report preview's page break entry and its failure to open the written document.
    kPnlStrNewPage = 9,
    kPnlMsgCannotOpenPreview = 10,
};

// The module's tables.
const RyResModule* RyPanelResModule();
// The text of the string, or "" when the module has none of that id.
const char* pszPanelString(int iId);
