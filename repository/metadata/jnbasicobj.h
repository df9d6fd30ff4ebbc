// The named configuration records of the metamodel: users, levels, versions, languages,
// variants, verb groups, diagram types and elements, topic types and styles (one text
// line each in their table files), and the control states of the binary state table.
#pragma once

#include "repository/metadata/jnmdtables.h"

#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnFileDesc;
class JnObjType;
class JnVerb;

// Arrow of a diagram link: 0 none, 1 arrow head at the end, 2 crow's feet.
enum ArrowType : int { ARROW_NONE = 0, ARROW_HEAD = 1, ARROW_CROWSFEET = 2 };

// The base of every text-table record and of the metamodel's types and verbs. The id
// carries the model alias in its high byte; number and the five values are kind-specific.
class JnBasicObject {
public:
    static constexpr int kLineLen = 256;

    JnBasicObject(const char* pszName, const char* pszDescription, LONG id, LONG number);
    // Parses a table line; a line without columns 1, 2, 8, 9 or 10 gives id -1 and nothing else.
    explicit JnBasicObject(char* pszLine);
    JnBasicObject(const JnBasicObject&) = delete;
    JnBasicObject& operator=(const JnBasicObject&) = delete;

    // Writes the record's line and its child lines; 0 at the first failing write.
    virtual int fWrite(JnFileDesc& file);
    // The record of the child kind with that id; the base has no children.
    virtual JnBasicObject* FindChild(LONG id);
    virtual int fWriteChild(JnFileDesc& file, JnBasicObject* pChild);
    ~JnBasicObject();

    void Set(const char* pszName, const char* pszDescription, LONG number);
    const char* pszGetSimpleName() const { return m_strName; }
    const char* pszGetDescription() const { return m_strDescription; }
    // The display name, in one shared buffer that the next call overwrites.
    char* pszGetName() const;

    LONG iGetId() const { return m_id; }
    int iGetGrpMdlId() const { return static_cast<int>((static_cast<uint32_t>(m_id) >> 24) & 0xFF); }
    LONG surGetMaskedId() const { return m_id & 0x00FFFFFF; }
    int fIsZeroId() const { return surGetMaskedId() == 0; }
    LONG iGetSeqNo() const { return m_lNumber; }
    int iGetChildCount() const { return m_iChildCount; }
    // Records of a library model: an alias that is set and is not the local model's own.
    int fIsFromLibrary() const;

    // The kind-specific values of columns 3 to 7, -1 when unused.
    LONG lGetValue(int iColumn) const;
    void SetValue(int iColumn, LONG lValue);

    // The child list: other records, not owned, each at most once.
    JnMdContainer<JnBasicObject>& Children() { return m_children; }
    const JnMdContainer<JnBasicObject>& Children() const { return m_children; }
    // Takes the child lines that follow the record in its file; see the table loaders.
    void SetChildCount(int n) { m_iChildCount = n; }

protected:
    // Writes the line with the given column 1, then the child lines.
    int fWriteRecord(JnFileDesc& file, LONG lNumber);

    JnMdContainer<JnBasicObject> m_children{true};
    RyString m_strName;
    RyString m_strDescription;
    LONG m_id = -1;
    int m_iChildCount = 0;
    LONG m_lNumber = -1;
    LONG m_alValues[5] = {-1, -1, -1, -1, -1};
};

class JnVerbGroup;

// A user or user group of a group model. Column 1 is the group: -2 a group, -1 none,
// else the group user's id; column 3 the update authority.
class JnUser final : public JnBasicObject {
public:
    JnUser(const char* pszName, const char* pszDescription, LONG id, LONG group);
    explicit JnUser(char* pszLine);
    ~JnUser();

    // Column 1 is written ANDed with the id mask when it names a group user.
    int fWrite(JnFileDesc& file) override;
    JnBasicObject* FindChild(LONG id) override;

    JnUser* pkGetGroup();
    int IsGroup() const { return m_lNumber == -2; }
    void SetGroup(int fGroup) { m_lNumber = fGroup ? -2 : -1; }
    LONG& GroupId() { return m_lNumber; }
    void SetUpdateAuth(int f) { m_alValues[0] = f; }
    int fGetUpdateAuth() const { return static_cast<int>(m_alValues[0]); }
    JnMdContainer<JnBasicObject>& VerbGroups() { return m_children; }
};

class JnLevel : public JnBasicObject {
public:
    JnLevel(const char* pszName, const char* pszDescription, LONG id, int iOrder);
    explicit JnLevel(char* pszLine);
    virtual ~JnLevel();

    JnBasicObject* FindChild(LONG id) override;

    int IsVisible() const { return m_fVisible; }
    void SetVisible(int f) { m_fVisible = f; }
    int& CanUse() { return m_fCanUse; }
    void AddUser(JnUser* pUser) { m_children.Add(pUser); }
    void RemoveUser(JnUser* pUser) { m_children.Remove(pUser); }
    JnMdContainer<JnBasicObject>& Users() { return m_children; }

private:
    int m_fVisible = 0;
    int m_fCanUse = 0;
};

class JnVersion : public JnBasicObject {
public:
    JnVersion(const char* pszName, const char* pszDescription, LONG id);
    explicit JnVersion(char* pszLine);
    virtual ~JnVersion();
    JnBasicObject* FindChild(LONG id) override;
    JnMdContainer<JnBasicObject>& Levels() { return m_children; }
};

class JnLanguage : public JnBasicObject {
public:
    JnLanguage(const char* pszName, const char* pszDescription, LONG id);
    explicit JnLanguage(char* pszLine);
    virtual ~JnLanguage();
};

class JnVarient : public JnBasicObject {
public:
    JnVarient(const char* pszName, const char* pszDescription, LONG id);
    explicit JnVarient(char* pszLine);
    virtual ~JnVarient();
};

class JnVerbGroup : public JnBasicObject {
public:
    JnVerbGroup(const char* pszName, const char* pszDescription, LONG id);
    explicit JnVerbGroup(char* pszLine);
    virtual ~JnVerbGroup();

    // Verbs are found by the low 24 bits of the child id.
    JnBasicObject* FindChild(LONG id) override;
    // The built-in group "<All>", by name ignoring case.
    int fIsAll() const;
    // Adds every verb of the metamodel.
    void LoadAll();
    JnMdContainer<JnBasicObject>& Verbs() { return m_children; }
};

// Face name and font numbers of the description's first two subfields, shared by
// diagram elements and topic styles.
class JnFontedRecord {
public:
    LOGFONTA GetFont() const { return m_font; }
    void SetFont(LOGFONTA font) { m_font = font; }

protected:
    // Builds the font from the description's subfields 1 and 2 (separated by character 11).
    void BuildFont(const char* pszDescription, BYTE iCharSet);
    // The subfield (from 1) of a description, at most iMax-1 characters; "" when missing.
    static RyString Subfield(const char* pszDescription, int iField, int iMax = JnBasicObject::kLineLen);

    LOGFONTA m_font;
};

class JnDiagramElem : public JnBasicObject, public JnFontedRecord {
public:
    static constexpr LONG kNode = 0x01, kLink = 0x02, kRect = 0x04, kKey = 0x08, kBold = 0x10, kComment = 0x20;

    JnDiagramElem(const char* pszName, const char* pszDescription, LONG id, int fNode);
    explicit JnDiagramElem(char* pszLine);
    virtual ~JnDiagramElem();

    void SetLink(JnVerb* pVerb, ArrowType eArrow, int fRect, int fKey, int fBold, int iShape, short iLayer);
    void SetNode(JnObjType* pType, JnVerb* pVerb, int iBrush, int iShape, int fShowFullName, short iLayer);
    void SetAsLink();
    void SetAsNode();
    void SetRect(int f) { SetFlag(kRect, f); }
    void SetKey(int f) { SetFlag(kKey, f); }
    void SetBold(int f) { SetFlag(kBold, f); }
    void SetComment(int f) { SetFlag(kComment, f); }
    int IsNode() const { return (Flags() & kNode) != 0; }
    int IsLink() const { return (Flags() & kLink) != 0; }
    int IsRect() const { return (Flags() & kRect) != 0; }
    int fIsKey() const { return (Flags() & kKey) != 0; }
    int IsBold() const { return (Flags() & kBold) != 0; }
    int IsComment() const { return (Flags() & kComment) != 0; }
    void SetObjTypeID(LONG id) { m_alValues[1] = id; }
    void SetVerbID(LONG id) { m_alValues[2] = id; }
    LONG GetVerbID() const { return m_alValues[2]; }
    // The node's type from the type table (null for a link); the verb from the verb table.
    JnObjType* pkGetType() const;
    JnVerb* GetVerb() const;

    ArrowType Arrow() const { return static_cast<ArrowType>(m_alValues[3]); }
    void SetArrow(ArrowType e) { m_alValues[3] = e; }
    int GetBrush() const { return static_cast<int>(m_alValues[3]); }
    void SetBrush(int i) { m_alValues[3] = i; }
    int GetShape() const { return static_cast<int>(Packed() & 0xFFFF); }
    void SetShape(int i) { SetPacked(0, 0xFFFF, static_cast<uint32_t>(i)); }
    int ChildToParent() const { return GetShape(); }
    void SetChildToParent(int i) { SetShape(i); }
    int fShowFullName() const { return static_cast<int>((Packed() >> 16) & 0xFF); }
    void SetFullName(int f) { SetPacked(16, 0xFF, static_cast<uint32_t>(f)); }
    BYTE bGetLayer() const { return static_cast<BYTE>((Packed() >> 24) & 0xFF); }
    void SetLayer(short i) { SetPacked(24, 0xFF, static_cast<uint32_t>(i)); }

    // Subfield 3 of the description: the description text proper.
    const char* Description();
    // The display name with every "&" doubled, for a menu.
    RyString pszGetMenuName() const;

private:
    LONG Flags() const { return m_alValues[0]; }
    void SetFlag(LONG bit, int f) { m_alValues[0] = f ? (m_alValues[0] | bit) : (m_alValues[0] & ~bit); }
    uint32_t Packed() const { return static_cast<uint32_t>(m_alValues[4]); }
    void SetPacked(int iShift, uint32_t mask, uint32_t v);

    RyString m_strDescText;
};

class JnDiagramType : public JnBasicObject {
public:
    JnDiagramType(const char* pszName, const char* pszDescription, LONG id);
    explicit JnDiagramType(char* pszLine);
    virtual ~JnDiagramType();
    JnBasicObject* FindChild(LONG id) override;
    JnMdContainer<JnBasicObject>& Elems() { return m_children; }
};

// A text style of help topics. Columns 3 to 5 each hold two 16-bit values, low half first.
class JnTopicStyle final : public JnBasicObject, public JnFontedRecord {
public:
    JnTopicStyle(const char* pszName, const char* pszDescription, LONG id);
    explicit JnTopicStyle(char* pszLine);
    ~JnTopicStyle();

    int Indent() const { return Half(0, 0); }
    void SetIndent(int i) { SetHalf(0, 0, i); }
    int iGetFLIndent() const { return Half(0, 1); }
    void SetFLIndent(int i) { SetHalf(0, 1, i); }
    int iGetBulletIndent() const { return Half(1, 0); }
    void SetBulletIndent(int i) { SetHalf(1, 0, i); }
    int fGetBullet() const { return Half(1, 1); }
    void SetBullet(int i) { SetHalf(1, 1, i); }
    int iBefore() const { return Half(2, 0); }
    void SetBefore(int i) { SetHalf(2, 0, i); }
    int iAfter() const { return Half(2, 1); }
    void SetAfter(int i) { SetHalf(2, 1, i); }

    const char* Description();
    // Subfields 4 and 5 of the description, re-read on each call.
    const char* szPreamble();
    const char* szPostamble();

private:
    int Half(int iValue, int iHigh) const;
    void SetHalf(int iValue, int iHigh, int i);

    RyString m_strDescText;
    char m_szPreamble[256] = {};
    char m_szPostamble[256] = {};
};

class JnTopicType : public JnBasicObject {
public:
    JnTopicType(const char* pszName, const char* pszDescription, LONG id);
    explicit JnTopicType(char* pszLine);
    virtual ~JnTopicType();
    JnBasicObject* FindChild(LONG id) override;
    JnMdContainer<JnBasicObject>& Styles() { return m_children; }
};

// A control state of panel elements, shared by all group models.
class JnControlState {
public:
    JnControlState(int id, const char* pszName);
    JnControlState(const JnControlState&) = delete;
    JnControlState& operator=(const JnControlState&) = delete;
    ~JnControlState();

    int iGetID() const { return m_id; }
    const char* pszGetName() const { return m_strName; }
    void SetName(const char* pszName);
    int fCanUse() const { return !m_strName.IsEmpty(); }

    // One record of the state table: a 102-byte block holding the id, then the name and
    // three empty strings. 0 on a failing write, or without a file.
    int fWrite(JnFileDesc* pFile) const;
    // Reads one record; null at a short read, or without a file.
    static JnControlState* pkRead(JnFileDesc* pFile);

private:
    int m_id;
    RyString m_strName;
};

// Lookups by full id in the application's metamodel; null when there is none.
JnUser* GetUser(LONG id);
JnLevel* GetLevel(LONG id);
JnVersion* GetVersion(LONG id);
JnLanguage* GetLanguage(LONG id);
JnVarient* GetFlavor(LONG id);
JnVerbGroup* GetVerbGroup(LONG id);
JnDiagramType* GetDiagramType(LONG id);
JnDiagramElem* GetDiagramElem(LONG id);
JnTopicType* GetTopicType(LONG id);
JnTopicStyle* GetTopicStyle(LONG id);
