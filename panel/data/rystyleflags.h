// The window style flags of panel controls with the values this program gives them: those of
// the window system (WS_, ES_, BS_, CBS_) and of the widget library (HGS_ grid, HBS_ button,
// HSS_ static, HES_ edit, HLS_ list, HCS_ combo). Style texts written for generated source
// name these flags; their numbers are the style words the generation view computes.
#pragma once

#include <cstdint>

// Window system.
inline constexpr uint32_t WS_CHILD = 0x40000000;
// The Windows headers define these names as macros, so including them before this file would break
// the declarations.
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
// Two bits, one of them WS_BORDER. A window with only a border gives a non-zero result for style &
// WS_CAPTION, so compare the result with the whole value.
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
// The same bit as WS_MAXIMIZEBOX. The number alone does not tell which is meant: it is a maximize
// box on a framed window and a tab stop on a control.
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
// Belongs to the extended style word. In the ordinary word this bit has another meaning, such as
// ES_CENTER in an edit.
inline constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;

// Zero cannot be tested with &: an edit is left-aligned when neither ES_CENTER nor ES_RIGHT is
// set. The low 16 bits belong to the control's class, so the families below reuse the same values.
inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_UPPERCASE = 0x0008;
inline constexpr uint32_t ES_LOWERCASE = 0x0010;
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_WANTRETURN = 0x1000;

// Equals ES_PASSWORD, so the control's class must be known before a style word is turned into
// names.
inline constexpr uint32_t BS_LEFTTEXT = 0x0020;
inline constexpr uint32_t BS_PUSHLIKE = 0x1000;
inline constexpr uint32_t BS_FLAT = 0x8000;

// Upper and lower case have other bits here than in an edit, 0x2000 against 0x0008, so they cannot
// be carried over unchanged.
inline constexpr uint32_t CBS_UPPERCASE = 0x2000;
inline constexpr uint32_t CBS_LOWERCASE = 0x4000;

// Grid.
inline constexpr uint32_t HGS_BROWSE = 0x0001;
// Each grid flag is a single bit of its own, so they combine freely: HGS_NOLINES with
// HGS_RESIZECOLS gives 0x0042.
inline constexpr uint32_t HGS_NOLINES = 0x0002;
inline constexpr uint32_t HGS_INPLACE = 0x0008;
inline constexpr uint32_t HGS_RESIZEROWS = 0x0020;
inline constexpr uint32_t HGS_RESIZECOLS = 0x0040;
inline constexpr uint32_t HGS_ROWBUTTONS = 0x0080;
inline constexpr uint32_t HGS_COLBUTTONS = 0x0100;
inline constexpr uint32_t HGS_LEAVEONTAB = 0x0400;
inline constexpr uint32_t HGS_NOHIDESEL = 0x0800;
inline constexpr uint32_t HGS_DRAGCOLS = 0x1000;
inline constexpr uint32_t HGS_WHOLEROWS = 0x2000;
inline constexpr uint32_t HGS_SINGLESELECT = 0x4000;

// Button.
inline constexpr uint32_t HBS_PUSHBUTTON = 0x0000;
// The kinds from 0 to 4 are numbers, not bits. HBS_RADIOBUTTON is 3, which also contains the bits
// of 1 and 2, so compare the low three bits as a whole.
inline constexpr uint32_t HBS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t HBS_CHECKBOX = 0x0002;
inline constexpr uint32_t HBS_RADIOBUTTON = 0x0003;
inline constexpr uint32_t HBS_3STATE = 0x0004;
// From here on the values are single bits added to the kind: a transparent radio button is 0x0013.
inline constexpr uint32_t HBS_TRANSPARENT = 0x0010;
inline constexpr uint32_t HBS_NOFOCUS = 0x0080;
inline constexpr uint32_t HBS_DOWNPICS = 0x0400;
inline constexpr uint32_t HBS_AUTOADVANCE = 0x0800;
inline constexpr uint32_t HBS_NOBUTTON = 0x1000;

// Static.
inline constexpr uint32_t HSS_TEXT = 0x0000;
// Kinds again, from 0 to 5: HSS_VLINE is 5, so a bit test for HSS_GROUP would match it too.
inline constexpr uint32_t HSS_GROUP = 0x0001;
inline constexpr uint32_t HSS_FRAME = 0x0002;
inline constexpr uint32_t HSS_PIC = 0x0003;
inline constexpr uint32_t HSS_HLINE = 0x0004;
inline constexpr uint32_t HSS_VLINE = 0x0005;
inline constexpr uint32_t HSS_INDENT = 0x0010;
inline constexpr uint32_t HSS_BUMP = 0x0020;
inline constexpr uint32_t HSS_LEFT = 0x0040;
inline constexpr uint32_t HSS_RIGHT = 0x0080;
inline constexpr uint32_t HSS_TRANSPARENT = 0x0200;
// HSS_INDENT together with WS_BORDER. Both bits must be present; either alone is a different
// style.
inline constexpr uint32_t HSS_EXTRUDE = 0x00800010;

// Edit.
inline constexpr uint32_t HES_DISPLAYLEFT = 0x0000;
// The alignment, case, password and horizontal scroll values equal those of the ES_ flags.
inline constexpr uint32_t HES_DISPLAYCENTER = 0x0001;
inline constexpr uint32_t HES_DISPLAYRIGHT = 0x0002;
inline constexpr uint32_t HES_UPPERCASE = 0x0008;
inline constexpr uint32_t HES_LOWERCASE = 0x0010;
inline constexpr uint32_t HES_PASSWORD = 0x0020;
inline constexpr uint32_t HES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t HES_INDENT = 0x0200;
inline constexpr uint32_t HES_HILITE = 0x0400;
inline constexpr uint32_t HES_AUTOSIZEPIC = 0x4000;
inline constexpr uint32_t HES_PICTURE = 0x8000;
// WS_BORDER with the edit's own indent bit 0x0200, which is why it differs from the other extrude
// values.
inline constexpr uint32_t HES_EXTRUDE = 0x00800200;

// List.
inline constexpr uint32_t HLS_SORTBYDATA = 0x0002;
// Differs from HLS_EXTENDEDSEL, 0x0800; the two are separate bits.
inline constexpr uint32_t HLS_MULTISEL = 0x0008;
inline constexpr uint32_t HLS_INDENT = 0x0010;
inline constexpr uint32_t HLS_HILITE = 0x0020;
inline constexpr uint32_t HLS_USETABS = 0x0080;
inline constexpr uint32_t HLS_NONINTHEIGHT = 0x0100;
inline constexpr uint32_t HLS_MULTICOL = 0x0200;
inline constexpr uint32_t HLS_EXTENDEDSEL = 0x0800;
// WS_BORDER with HLS_INDENT, so a test for HLS_INDENT also matches an extruded list.
inline constexpr uint32_t HLS_EXTRUDE = 0x00800010;

// Combo.
inline constexpr uint32_t HCS_HASEDIT = 0x0000;
// The one bit that separates the two kinds; HCS_HASEDIT is 0 and shows only as its absence.
inline constexpr uint32_t HCS_DROPDOWN = 0x0001;
// Sorting, indent, hilite and non-integral height have the same values as in the list family.
inline constexpr uint32_t HCS_SORTBYDATA = 0x0002;
inline constexpr uint32_t HCS_INDENT = 0x0010;
inline constexpr uint32_t HCS_HILITE = 0x0020;
inline constexpr uint32_t HCS_NONINTHEIGHT = 0x0100;
// WS_BORDER with HCS_INDENT, the same number as for the static and the list.
inline constexpr uint32_t HCS_EXTRUDE = 0x00800010;
