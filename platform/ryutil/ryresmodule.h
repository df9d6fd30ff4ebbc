// The tables a resource library hands to the resource search chain when it is loaded:
// the string table and, from version 2 on, dialog templates, menus, accelerator tables,
// tool bars and images, from version 3 on named resources of custom types (the grid
// layouts). Every table is ascending by id (images by kind, then id; named resources by
// type, then name).
#pragma once

#include <cstdint>

struct RyResString {
    int32_t iId;
    const char* pszText; // Windows-1252
};

// Kinds of the controls of a dialog template.
enum RyResControlKind : int16_t {
    RYC_BUTTON = 1,
    RYC_CHECK = 2,
    RYC_RADIO = 3,
    RYC_EDIT = 4,
    RYC_MULTIEDIT = 5,
    RYC_NUMEDIT = 6,
    RYC_DATEEDIT = 7,
    RYC_TEXT = 8,
    RYC_ICON = 9,
    RYC_COMBO = 10,
    RYC_LIST = 11,
    RYC_RICHEDIT = 12,
    RYC_GROUP = 13,
    RYC_PROGRESS = 14,
};

// Style flags of controls (and, for the last two, of dialogs).
enum : uint32_t {
    RYF_DISABLED = 1u << 0,
    RYF_HIDDEN = 1u << 1,
    RYF_DEFAULT = 1u << 2,   // the default push button
    RYF_PASSWORD = 1u << 3,  // edit shows bullets
    RYF_READONLY = 1u << 4,  // edits
    RYF_NUMBER = 1u << 5,    // edit takes digits only
    RYF_DROPDOWN = 1u << 6,  // combo box with an editable field (else a drop-down list)
    RYF_SORT = 1u << 7,      // list and combo boxes keep their items sorted
    RYF_MULTISEL = 1u << 8,  // list box with several selected items
    RYF_OWNERDRAW = 1u << 9, // list and combo items drawn by the owner
    RYF_NEWGROUP = 1u << 10, // radio button that starts a new exclusive set
    RYF_RIGHT = 1u << 11,    // text aligned right
    RYF_CENTER = 1u << 12,   // text centred
    RYF_BITMAP = 1u << 13,   // picture frame shows a bitmap (else an icon)
    RYF_BESIDE = 1u << 14,   // placed in the row of the control before it, in the next column
    RYF_PAGE = 1u << 24,     // dialog: a property page, without a button row
    RYF_SIZABLE = 1u << 25,  // dialog: the user may resize it
};

struct RyResControl {
    int32_t iId;     // -1: a static without id
    int16_t iKind;   // RyResControlKind
    int16_t iParent; // index of the enclosing group in the dialog's controls, -1 at the top
    const char* pszLabel;
    uint32_t uFlags;
    int16_t iRow; // -1: placed on a new row below the rows used so far
    int16_t iCol;
    int16_t iRowSpan;
    int16_t iColSpan;
    int32_t iLabelId; // id of the field's own label, -1 without
    int32_t iImage;   // picture frames: the image's resource id, 0 without
    int16_t iWidth;   // minimum width in average characters, 0 for the natural width
    int16_t iLines;   // minimum height in text lines, 0 for the natural height
};

struct RyResDialog {
    int32_t iId;
    const char* pszCaption;
    uint32_t uFlags;
    const RyResControl* pControls; // in template order: the order of tabbing
    int nControls;
};

enum : uint16_t {
    RYM_POPUP = 1,
    RYM_SEPARATOR = 2,
    RYM_CHECKED = 4,
    RYM_GRAYED = 8,
};

// A menu is its items in pre-order; a pop-up's items follow it with a depth one greater.
struct RyResMenuItem {
    int32_t iId; // 0 for pop-ups and separators
    int16_t iDepth;
    uint16_t uFlags;
    const char* pszText; // with its "&" mnemonic and, after a tab, the accelerator text
};

struct RyResMenu {
    int32_t iId;
    const RyResMenuItem* pItems;
    int nItems;
};

struct RyResAccelEntry {
    const char* pszKey; // "Ctrl+Shift+P", "F5", "Del"
    int32_t iCommand;
};

struct RyResAccelTable {
    int32_t iId;
    const RyResAccelEntry* pEntries;
    int nEntries;
};

// A tool bar: its buttons' command ids in order (0 for a separator); the button images
// are the bitmap of the same id, one image of the button size per non-separator button.
struct RyResToolBar {
    int32_t iId;
    int16_t iButtonWidth;
    int16_t iButtonHeight;
    const int32_t* pCommands;
    int nCommands;
};

enum RyResImageKind : int16_t {
    RYI_BITMAP = 1,
    RYI_ICON = 2,
    RYI_CURSOR = 3,
};

struct RyResImage {
    int16_t iKind; // RyResImageKind
    int16_t iHotX; // cursors: the hot spot
    int16_t iHotY;
    int32_t iId;
    const unsigned char* pData; // the PNG file
    int32_t nBytes;
};

// The custom type of the grid layouts (docs/grid-layout.md).
constexpr int32_t kRyResGridLayout = 300;

// A named resource of a custom type: its bytes as stored.
struct RyResNamed {
    int32_t iType;
    const char* pszName;
    const unsigned char* pData;
    int32_t nBytes;
};

struct RyResModule {
    int iVersion;
    const char* pszName;
    const RyResString* pStrings; // ascending by id
    int nStrings;
    // Version 2 and later.
    const RyResDialog* pDialogs = nullptr;
    int nDialogs = 0;
    const RyResMenu* pMenus = nullptr;
    int nMenus = 0;
    const RyResAccelTable* pAccels = nullptr;
    int nAccels = 0;
    const RyResToolBar* pToolBars = nullptr;
    int nToolBars = 0;
    const RyResImage* pImages = nullptr; // ascending by kind, then id
    int nImages = 0;
    // Version 3 and later.
    const RyResNamed* pNamed = nullptr; // ascending by type, then name (bytewise)
    int nNamed = 0;
};

// The one entry point of a resource library, found by name after the library is loaded.
#define RY_RES_ENTRY_NAME "RyResGetModule"
extern "C" {
using RyResGetModuleFn = const RyResModule* (*)();
}
