// The display records of the semantics editors: list nodes for an entity's attributes and
// relations, a view's attributes, a view's join relations and an entity's templates, each
// linked to itself until a list takes it.
#pragma once

#include "platform/ryutil/jnlinkedlist.h"
#include "platform/ryutil/rypool.h"

#include <cstdint>
#include <memory>

class JnEntAtr;
class JnEntRel;
class JnEntVw;
class JnQryObj;
class JnVwJoinRel;

// The classes of an entity attribute row; Atr_None for a row of a relation without attributes.
enum Atr_Group : int32_t {
    Atr_PrimaryKey = 0,
    Atr_ForeignKey = 1,
    Atr_SharedKey = 2,
    Atr_RedirectedKey = 3,
    Atr_Data = 4,
    Atr_Virtual = 5,
    Atr_Calculated = 6,
    Atr_None = 7,
};

class JnEntAtrDsp : public JnLinkedList<JnEntAtrDsp> {
public:
    // An attribute with its relation.
    explicit JnEntAtrDsp(JnEntAtr* pAtr);
    // A relation, without an attribute.
    explicit JnEntAtrDsp(JnEntRel* pRel) : m_pRel(pRel) {}

    JnEntRel* pkGetRel() const { return m_pRel; }
    JnEntAtr* pkGetAtr() const { return m_pAtr; }

    // The column texts. Each is copied into the buffer (256 bytes, cut there) when one is
    // given, else returned in a string shared by every call; a width of -1 sets no limit.
    Atr_Group eGetAtrTyp() const;
    const char* pszGetAtrTypTxt(char* pszBuffer) const;
    // "<qualifier> | <field>" of the attribute (or of the one it shares or is redirected to); a
    // field name too long for the width keeps its end behind "...".
    const char* pszGetAtrTxt(char* pszBuffer, int iWidth) const;
    // The relation triple's verb and target, and its qualifier triple's; a target too long for
    // the width keeps its end behind "...".
    const char* pszGetRelTxt(char* pszBuffer, int iWidth) const;
    // The triple through which an inherited relation triple came; empty for its own.
    const char* pszGetInhTxt(char* pszBuffer) const;
    // The field (under its qualifier) that the attribute replaced; empty when none.
    const char* pszGetAtrRplTxt(char* pszBuffer) const;

private:
    JnEntRel* m_pRel = nullptr;
    JnEntAtr* m_pAtr = nullptr;
};

class JnVwAtrDsp : public JnLinkedList<JnVwAtrDsp>, private JnQryClassCount {
public:
    JnVwAtrDsp(JnEntVw* pView, JnEntAtr* pAtr) : m_pView(pView), m_pAtrDsp(std::make_unique<JnEntAtrDsp>(pAtr)) {}
    JnVwAtrDsp(JnEntVw* pView, JnEntRel* pRel) : m_pView(pView), m_pAtrDsp(std::make_unique<JnEntAtrDsp>(pRel)) {}

    JnEntAtrDsp* pkGetAtrDsp() const { return m_pAtrDsp.get(); }
    JnEntVw* pkGetView() const { return m_pView; }

    // An attribute row: whether the view's keys hold the attribute. A relation row: whether
    // the view has a key relation triple for it when its index is a selected one, else 1.
    int fIsKey() const;
    // The key's precedence: of the attribute's key triple, else of its key relation triple;
    // empty for a row that is no key or has neither triple.
    const char* pszGetPrcTxt(char* pszBuffer) const;
    // The key's collation: of the attribute's key triple, else of its key relation triple, else
    // "Ascending" ("Descending" under a primary index whose relation seeks the previous); empty
    // for a row that is no key.
    const char* pszGetCollTxt(char* pszBuffer) const;

private:
    JnEntVw* m_pView;
    std::unique_ptr<JnEntAtrDsp> m_pAtrDsp;
};

class JnVwJoinRelDsp : public JnLinkedList<JnVwJoinRelDsp> {
public:
    explicit JnVwJoinRelDsp(JnVwJoinRel* pJoinRel) : m_pJoinRel(pJoinRel) {}
    JnVwJoinRel* pkGetViewJoinRel() const { return m_pJoinRel; }
    // "Left", "Right", "Inner" or "Full"; empty for any other type.
    const char* pszGetJoinTypeTxt(char* pszBuffer) const;

private:
    JnVwJoinRel* m_pJoinRel;
};

class JnEntTmpDsp : public JnLinkedList<JnEntTmpDsp>, private JnQryClassCount {
public:
    JnEntTmpDsp(JnQryObj* pTemplate, JnQryObj* pReplacement, int iRank)
        : m_pTemplate(pTemplate), m_pReplacement(pReplacement), m_iRank(iRank)
    {
    }

    JnQryObj* pkGetTemplate() const { return m_pTemplate; }
    JnQryObj* pkGetReplacement() const { return m_pReplacement; }
    int iGetRank() const { return m_iRank; }
    // The template's unique component name, written into the buffer (at least 256 bytes).
    char* pszGetTmpTxt(char* pszBuffer) const;
    // The name of the template's type.
    const char* pszGetTypTxt() const;

private:
    JnQryObj* m_pTemplate;
    JnQryObj* m_pReplacement;
    int m_iRank;
};

// The lines of the rows, each column padded with blanks and cut to its width, so that every
// column starts at a fixed place; written into the application's shared text buffer, which
// is returned and stays valid until the next line. The int argument is not used.
inline constexpr int kJnEntityAttributeLineLen = 255;
inline constexpr int kJnEntityTemplateLineLen = 195;
// A view attribute line holds its included and key flags as the bytes 1 and 0, so a 0 byte may
// stand inside it: it is read by its length and layout, never as a C string.
inline constexpr int kJnViewAttributeLineLen = 216;
inline constexpr int kJnViewAttributeFlagsAt = 195;
inline constexpr int kJnViewJoinRelationLineLen = 250;
// Relationship, inheritance, class and field, as in an entity attribute line.
char* pszGetEntityAttributeText(JnEntAtrDsp* pRow, int iUnused);
// Type (left blank when the row before has a template of the same type), name, and the
// replacement in both the old and the new column.
char* pszGetEntityTemplateText(JnEntTmpDsp* pRow, int iUnused);
// The entity attribute columns of the wrapped row, the included and key flags, the precedence
// right-aligned in three places and the collation as the view dialogs show it.
char* pszJnGetViewAttributeText(JnVwAtrDsp* pRow, int iUnused);
// Relationship (with its source) and inheritance in composite names, join type, and the
// selection set in both the old and the new column.
char* pszJnGetViewJoinRelationText(JnVwJoinRelDsp* pRow, int iUnused);
