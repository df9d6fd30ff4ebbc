// The shared stock of drawing objects: application fonts from the profile, named pens
// and brushes, the fill patterns of diagram nodes, pointers, a cache of pens and brushes
// in system colours, the bitmap strips of the tree boxes and the table of configurable
// colours of the editors and diagrams. Windows use these and never free them.
#pragma once

#include "platform/rygui/rydraw.h"

#include <cstdint>
#include <string>

// Fixed colours (0x00BBGGRR), set first by InitStock.
extern COLORREF RgbWhite, RgbBlack, RgbGrey, RgbBlue, RgbRed, RgbGreen;

extern Font* AppFont;
extern Font* AppBoldFont;
extern Font* AppFixedFont;

extern Color AppLayerCol[4];
extern Pen* AppLayerPen[4];
extern Pen *AppPen, *AppWhitePen, *AppOutlinePen, *AppShadowPen, *AppLightPen, *AppSelectionPen, *AppDottedPen;
extern Brush *AppBrush, *AppWhiteBrush, *AppBackBrush, *AppDarkBrush, *AppElbowBrush;
extern Brush *AppSpecBrush, *App45Brush, *App135Brush, *AppVertBrush, *AppHorzBrush, *AppXBrush, *AppOXBrush;
extern Brush *AppBrushBDiagonal, *AppBrushCross, *AppBrushDiagCross, *AppBrushDiagonal, *AppBrushHorizontal,
    *AppBrushVertical;
extern Bitmap *SpecBits, *H45Bits, *H135Bits, *HVertBits, *HHorzBits, *HXBits, *HOXBits;
extern Pointer *AppPointer, *AppReSizePointer, *AppReSizeHorizontalPointer, *AppReSizeVerticalPointer, *AppMovePointer,
    *AppTextMovePointer, *AppNoGoPointer, *AppDragPointer;

// The fill choices of diagram nodes, indexed by a node's brush number.
struct DiagBrush {
    Brush* pBrush;
    int iNumber;
    const char* pszName;
};
extern DiagBrush BRUSHES[8];

// Two forms of one bitmap of the resource library: magenta becomes the window colour in
// the normal form and the highlight colour in the selected form.
class JnBitmap {
public:
    explicit JnBitmap(int iResId);
    HBITMAP Handle() { return &m_normal; }
    HBITMAP SelHandle() { return &m_selected; }

private:
    Bitmap m_normal;
    Bitmap m_selected;
};

// The bitmap strips of the tree boxes: one instance between InitStock and DeleteStock;
// the accessors answer null outside that time.
class JnTreeBoxBitmaps {
public:
    static JnBitmap* Icons();
    static JnBitmap* ExtraIcons();
    static JnBitmap* BrowserIcons();
    static JnBitmap* PlusIcon();
    static JnBitmap* MinusIcon();
    // Reloads the five bitmaps for new system colours; Flush deletes them.
    static void Refresh();
    static void Flush();
};

// The configurable colours, by element.
enum ElementType : int {
    ET_AD_KEYWORD = 0,
    ET_AD_USER_INPUT,
    ET_AD_COMMENT,
    ET_AD_REM,
    ET_AD_COLLAPSED,
    ET_AD_NARRATIVE,
    ET_AD_ERROR,
    ET_AD_VARIABLE,
    ET_AD_FIELD,
    ET_AD_VALUE,
    ET_AD_STATE,
    ET_AD_INHERITED,
    ET_AD_EDIT_POINT,
    ET_GRAY_TEXT, // not stored: always the system's grey text colour
    ET_ME_RED,
    ET_ME_GREEN,
    ET_ME_BLUE,
    ET_DG_LAYER1,
    ET_DG_LAYER2,
    ET_DG_LAYER3,
    ET_DG_LAYER4,
    ET_DG_HIDDEN,
    ET_DG_SELECTED,
    ET_DG_PAGE_OUTLINE,
    ET_DG_LINKS,
    ET_DG_BOLD_LINKS,
    ET_DG_FOUND,
    ET_PNL_BASE,
    ET_PNL_INHERITED_OVERRIDDEN,
    ET_PNL_INHERITED,
    ET_PNL_DELETED,
    ET_RPT_HEADER,
    ET_RPT_DETAIL,
    ET_RPT_FOOTER,
    ET_ME_LEVEL,
    ET_AD_DATE,
    ET_AD_PREVIOUS_DATE,
    ET_COUNT // 37
};

void InitStock();
void DeleteStock();
// New system colours: the colour cache is emptied, the tree box bitmaps reloaded, the type
// bitmap table rebuilt, the object bitmap table emptied and every object's cached icons cleared.
void JNRefreshStock();

// Cached pens and brushes of system colours, made on first use; null (and an internal
// error) before InitStock.
Brush* poJNGetSysBrush(int iSysColor);
Pen* poJNGetSysPen(int iSysColor);
Pen* poJNGetSysDottedPen(int iSysColor);

COLORREF lGetConfigColor(ElementType eType);
Color GetConfigColor(ElementType eType);
void SetConfigColor(ElementType eType, COLORREF color);
// Writes every stored entry back to its section and key.
void SaveConfigColors();

// The text a configurable colour is stored as, and the colour of such a text (0 when
// it does not parse).
std::string RyConfigColorText(COLORREF color);
COLORREF RyConfigColorFromText(const char* pszText);
// The character set of a language code of the system profile ("jpn" 128 ...; 1 for any other).
int RyCharSetOfLanguage(const char* pszLanguage);
// The character set of the system profile's language.
int RyDefaultCharSet();

// Rows of the browser icon strip for an object type's COM kind (kinds 1 to 10), or 0
// for kind 0 (the row then comes from the object type); fList: the list type.
int iGetIconPosiForComKind(int iComKind, int fList);
// The key of the type bitmap table: the type id followed by the three digits.
int32_t lTypeBmpKey(int iTypeId, int iNotExtracted, int iVirtual, int iComKind);
// The type bitmap table: the three images of a (type, COM kind) cut from the browser strip
// at its row; looked up by key.
void InitTypeBmpTable();
void AddTypeBmpImages(int iTypeId, int iComKind, int iRow);
HBITMAP GetTypeBmp(int32_t lKey);
void DeleteTypeBmpTables();

class JnObj;
class JnObjType;
class JnQryObj;
class RyString;
// The row of a type's icon in the browser strip: by COM kind when it is not 0, else by the
// known type; 19 for any other.
int iGetIconPosi(JnObjType* pType, int iComKind);
// 19 for no object; a list 50 when its system type is "Dependency", else 14; any other
// object by its type and COM kind.
int iGetIconPosi(JnObj* pObj);
// The COM kind of an object (0 for none).
int RyComType(JnObj* pObj);
// The type bitmap table with the images of every type of the metamodel.
void InitTypeBmpTables();
// The object's icon, cached in it. Virtual (non-zero; -1 the virtual image): the type image
// for its extraction state and COM kind. Normal (0): its picture's entry of the object
// bitmap table, made on first use, else the type image.
HBITMAP GetDisplayBmp(JnObj* pObj, int iVirtual);
// A stored query object's real object's icon, else the type image of the object it stands on.
HBITMAP GetDisplayBmp(JnQryObj* pQry, int iVirtual);
// The object bitmap table: the 16 by 16 pictures of objects by the surrogate of the object
// owning the picture, while a model is open.
void InitObjBmpTable();
void DeleteObjBmpTable();
// A table there is is made again, empty.
void EmptyObjBmpTable();
// The object's picture (its own or inherited) made into an entry; null without a picture.
HBITMAP AddObjBmpTableEntry(JnObj* pObj);
// An own entry is drawn again from the picture, keeping its handle; else one is added.
void UpdateObjBmpTableEntry(JnObj* pObj);
// Takes out the entry of the object's picture (the ancestor's when it only inherits one);
// 0 without a picture.
int DeleteObjBmpTableEntry(JnObj* pObj);
// Stores the bitmap as the object's picture, updates its entry and clears its cached icons.
int SaveObjBmp(JnObj* pObj, HBITMAP hBitmap, RyString& strName);
// A picture file of any format the image readers know, as a new 32 by 32 bitmap on magenta,
// which is its transparent colour too; null when the file cannot be read as a picture.
HBITMAP hJnLoadPictureFile(const char* pszFile);
// The colour of an object in the editors: the level colour for an unmodified object when
// fLevel; values, states, fields and variables their own; others keep the colour given.
void JNSetObjColor(JnObj* pObj, LONG& lColor, bool fLevel);
// Every object of the metamodel looks its icons up again.
void JnClearDisplayBmps();
