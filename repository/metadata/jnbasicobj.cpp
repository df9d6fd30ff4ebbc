// The named configuration records and the control states.
#include "repository/metadata/jnbasicobj.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/metadata.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// A 32-bit value as the 32-bit run-time library reads it.
LONG AtoL(const char* psz) { return static_cast<LONG>(std::strtoll(psz, nullptr, 10)); }

// The 1-based tab-separated field of a line, or false when the line ends before it.
bool Field(const char* pszLine, int iField, std::string& strOut)
{
    // The line is copied, so the caller's text stays as it is, and the output buffer is as long as
    // the whole line, so a single field fits.
    std::vector<char> src(pszLine, pszLine + std::strlen(pszLine) + 1);
    std::vector<char> dst(src.size());
    if (!GetField(src.data(), dst.data(), iField, '\t')) return false;
    strOut = dst.data();
    return true;
}

// Differs from the tab between columns and the newline that ends a record, so subfields can sit
// inside the description column.
const unsigned char kSubfieldSep = 11;
} // namespace

// Records.

JnBasicObject::JnBasicObject(const char* pszName, const char* pszDescription, LONG id, LONG number)
    : m_strName(pszName), m_strDescription(pszDescription), m_id(id), m_lNumber(number)
{
}

// Columns are 1 number, 2 id, 3 to 7 the values, 8 child count, 9 name and 10 description. Only
// the count of the children is taken here; their lines follow in the file. A null line leaves the
// id at -1.
JnBasicObject::JnBasicObject(char* pszLine)
{
    if (!pszLine) return;
    StripNL(pszLine);
    std::string str;
    // Column 3 goes to m_alValues[0] and column 7 to m_alValues[4]; a missing one becomes -1, the
    // mark for unused.
    for (int iColumn = 3; iColumn <= 7; ++iColumn)
        m_alValues[iColumn - 3] = Field(pszLine, iColumn, str) ? AtoL(str.c_str()) : -1;
    std::string strNumber, strId, strCount, strName, strDesc;
    if (!Field(pszLine, 1, strNumber) || !Field(pszLine, 2, strId) || !Field(pszLine, 8, strCount) ||
        !Field(pszLine, 9, strName) || !Field(pszLine, 10, strDesc)) {
        m_id = -1;
        return;
    }
    // Lines are written without the alias, so it is put back here: with alias 3 in the high byte,
    // id 5 becomes 0x03000005.
    m_id = AtoL(strId.c_str()) | LoadAlias();
    m_lNumber = AtoL(strNumber.c_str());
    m_iChildCount = std::atoi(strCount.c_str());
    m_strName = strName.c_str();
    m_strDescription = strDesc.c_str();
}

JnBasicObject::~JnBasicObject() = default;

void JnBasicObject::Set(const char* pszName, const char* pszDescription, LONG number)
{
    m_strName = pszName;
    m_strDescription = pszDescription;
    m_lNumber = number;
}

int JnBasicObject::fIsFromLibrary() const
{
    int iAlias = iGetGrpMdlId();
    JnLocalMdl* pMdl = Mdl();
    // Without a local model there is no own alias to compare with, so the record counts as not
    // from a library and pszGetName adds no prefix.
    if (iAlias == 0 || !pMdl) return 0;
    return iAlias != pMdl->iGetGrpMdlId();
}

// A library record gives "model/name", an own one just the name; the show-surrogates option
// appends the id's text to either.
char* JnBasicObject::pszGetName() const
{
    static std::vector<char> s_buf;
    std::string str;
    if (fIsFromLibrary()) {
        int iAlias = iGetGrpMdlId();
        if (JnLocalMdl* pMdl = Mdl())
            str = pMdl->GetModelName(iAlias);
        else {
            char szUnknown[64];
            std::snprintf(szUnknown, sizeof szUnknown, pszJnGetResStr(kTxtUnknownModel), iAlias);
            str = szUnknown;
        }
        str += "/";
    }
    str += m_strName.c_str();
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) {
        RyString strSur;
        ShowSur(strSur, m_id);
        str += strSur.c_str();
    }
    // The vector may move its storage when it is refilled, so a pointer from an earlier call must
    // not be used after the next one, even for another record.
    s_buf.assign(str.begin(), str.end());
    s_buf.push_back('\0');
    return s_buf.data();
}

LONG JnBasicObject::lGetValue(int iColumn) const { return iColumn >= 3 && iColumn <= 7 ? m_alValues[iColumn - 3] : -1; }

// Other columns are ignored here, and lGetValue returns -1 for them.
void JnBasicObject::SetValue(int iColumn, LONG lValue)
{
    if (iColumn >= 3 && iColumn <= 7) m_alValues[iColumn - 3] = lValue;
}

int JnBasicObject::fWrite(JnFileDesc& file) { return fWriteRecord(file, m_lNumber); }

// The number is a parameter because JnUser must mask it first. Column 8 is the current length of
// the child list, not the count read from the file, and one line follows for each child so that
// the two agree.
int JnBasicObject::fWriteRecord(JnFileDesc& file, LONG lNumber)
{
    if (!file.fPrintf("%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", lNumber, m_id & IdMask(), m_alValues[0],
                      m_alValues[1], m_alValues[2], m_alValues[3], m_alValues[4], m_children.Count(), m_strName.c_str(),
                      m_strDescription.c_str()))
        return 0;
    for (JnBasicObject* pChild : m_children) {
        // A child that FindChild no longer knows still gets its line, as -1, since leaving it out
        // would make the following lines disagree with column 8.
        int fOk = FindChild(pChild->iGetId()) ? fWriteChild(file, pChild) : file.fPuts("-1\n");
        if (!fOk) return 0;
    }
    return 1;
}

JnBasicObject* JnBasicObject::FindChild(LONG) { return nullptr; }

int JnBasicObject::fWriteChild(JnFileDesc& file, JnBasicObject* pChild)
{
    return pChild ? file.fPrintf("%d\n", pChild->iGetId() & IdMask()) : 0;
}

// Users.

JnUser::JnUser(const char* pszName, const char* pszDescription, LONG id, LONG group)
    : JnBasicObject(pszName, pszDescription, id, group)
{
    // A new user may update unless SetUpdateAuth says otherwise.
    m_alValues[0] = 1;
}

JnUser::JnUser(char* pszLine) : JnBasicObject(pszLine)
{
    if (m_id == -1) return;
    // Column 1 names the group user without its alias, and pkGetGroup looks it up by full id, so
    // it needs the same alias as the user's own id.
    if (m_lNumber != -1 && m_lNumber != -2) m_lNumber |= LoadAlias();
    if (m_alValues[0] == -1) m_alValues[0] = 1;
}

// A user keeps no entry in its table when deleted, but the levels that list it drop it.
JnUser::~JnUser()
{
    if (JnMetaData* pMeta = Meta()) JnMetaData::RemoveFromChildren(pMeta->Levels(), this);
}

int JnUser::fWrite(JnFileDesc& file)
{
    // The marks -1 and -2 must be written unmasked: under a 24-bit mask -2 would become 16777214
    // and read back as a group user's id.
    return fWriteRecord(file, m_lNumber == -1 || m_lNumber == -2 ? m_lNumber : m_lNumber & IdMask());
}

JnBasicObject* JnUser::FindChild(LONG id) { return GetVerbGroup(id); }

// A group is its own group, so a member and the group itself both lead to the group record; a user
// without one gives null.
JnUser* JnUser::pkGetGroup()
{
    if (m_lNumber == -2) return this;
    if (m_lNumber == -1) return nullptr;
    return GetUser(m_lNumber);
}

// Levels, versions, languages, variants, verb groups.

JnLevel::JnLevel(const char* pszName, const char* pszDescription, LONG id, int iOrder)
    : JnBasicObject(pszName, pszDescription, id, iOrder)
{
}

JnLevel::JnLevel(char* pszLine) : JnBasicObject(pszLine) {}

JnLevel::~JnLevel()
{
    // Versions hold plain pointers to their levels, so they must drop this one before its memory
    // goes. Without a metamodel there is nothing to unlink.
    if (JnMetaData* pMeta = Meta()) {
        JnMetaData::RemoveFromChildren(pMeta->Versions(), this);
        pMeta->Levels().Remove(m_id, this);
    }
}

JnBasicObject* JnLevel::FindChild(LONG id) { return GetUser(id); }

JnVersion::JnVersion(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnVersion::JnVersion(char* pszLine) : JnBasicObject(pszLine) {}

JnVersion::~JnVersion()
{
    if (JnMetaData* pMeta = Meta()) pMeta->Versions().Remove(m_id, this);
}

JnBasicObject* JnVersion::FindChild(LONG id) { return GetLevel(id); }

JnLanguage::JnLanguage(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnLanguage::JnLanguage(char* pszLine) : JnBasicObject(pszLine) {}

JnLanguage::~JnLanguage()
{
    if (JnMetaData* pMeta = Meta()) pMeta->Languages().Remove(m_id, this);
}

JnVarient::JnVarient(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnVarient::JnVarient(char* pszLine) : JnBasicObject(pszLine) {}

JnVarient::~JnVarient()
{
    if (JnMetaData* pMeta = Meta()) pMeta->Flavors().Remove(m_id, this);
}

JnVerbGroup::JnVerbGroup(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnVerbGroup::JnVerbGroup(char* pszLine) : JnBasicObject(pszLine) {}

JnVerbGroup::~JnVerbGroup()
{
    // User records list verb groups as children without owning them, so they let go of this one
    // before the table does.
    if (JnMetaData* pMeta = Meta()) {
        JnMetaData::RemoveFromChildren(pMeta->Users(), this);
        pMeta->VerbGroups().Remove(m_id, this);
    }
}

JnBasicObject* JnVerbGroup::FindChild(LONG id)
{
    JnMetaData* pMeta = Meta();
    return pMeta ? pMeta->Verbs().Find(id & 0x00FFFFFF) : nullptr;
}

int JnVerbGroup::fIsAll() const { return RyStrCmpI(m_strName, pszJnGetResStr(kTxtAll)) == 0; }

// The child list holds each record once, so a repeated call adds only verbs that are not in it
// yet.
void JnVerbGroup::LoadAll()
{
    if (JnMetaData* pMeta = Meta()) pMeta->Verbs().ForEach([this](JnVerb* pVerb) { m_children.Add(pVerb); });
}

// Fonts of diagram elements and topic styles.

RyString JnFontedRecord::Subfield(const char* pszDescription, int iField, int iMax)
{
    std::string strSrc(pszDescription ? pszDescription : "");
    std::vector<char> src(strSrc.begin(), strSrc.end());
    src.push_back('\0');
    std::vector<char> dst(src.size());
    if (!GetField(src.data(), dst.data(), iField, static_cast<char>(kSubfieldSep))) return RyString();
    std::string str(dst.data());
    // The limit counts the terminator: an iMax of 32 leaves at most 31 characters.
    if (static_cast<int>(str.size()) > iMax - 1) str.resize(static_cast<size_t>(iMax - 1));
    return RyString(str);
}

void JnFontedRecord::BuildFont(const char* pszDescription, BYTE iCharSet)
{
    // Starts from an all-zero font, so members the description does not carry have a defined
    // value.
    m_font = LOGFONTA();
    std::snprintf(m_font.lfFaceName, sizeof m_font.lfFaceName, "%s", Subfield(pszDescription, 1, LF_FACESIZE).c_str());
    int iItalic = 0, iUnderline = 0, iStrike = 0, iHeight = 0, iWidth = 0, iWeight = 0;
    // "0,1,0,-13,0,700" gives underline on, height -13 and weight 700. Numbers missing at the end
    // stay 0, and %i reads a leading 0 as octal, so 010 means 8.
    std::sscanf(Subfield(pszDescription, 2).c_str(), "%i,%i,%i,%i,%i,%i:", &iItalic, &iUnderline, &iStrike, &iHeight,
                &iWidth, &iWeight);
    m_font.lfItalic = static_cast<BYTE>(iItalic);
    m_font.lfUnderline = static_cast<BYTE>(iUnderline);
    m_font.lfStrikeOut = static_cast<BYTE>(iStrike);
    m_font.lfHeight = iHeight;
    m_font.lfWidth = iWidth;
    m_font.lfWeight = iWeight;
    m_font.lfCharSet = iCharSet;
}

// Diagram elements and types.

namespace {
// The character set of fonts read from a table line: the "CharacterSet" setting of the
// "FONT" section, whose default holds until settings are read.
BYTE TableFontCharSet() { return 1; }
} // namespace

JnDiagramElem::JnDiagramElem(const char* pszName, const char* pszDescription, LONG id, int fNode)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
    // The other values stay at -1, the mark for unused, until SetNode or SetLink fills them.
    m_alValues[0] = fNode ? kNode : kLink;
    BuildFont(pszDescription, 0);
}

JnDiagramElem::JnDiagramElem(char* pszLine) : JnBasicObject(pszLine)
{
    BuildFont(m_strDescription, TableFontCharSet());
}

JnDiagramElem::~JnDiagramElem()
{
    if (JnMetaData* pMeta = Meta()) {
        JnMetaData::RemoveFromChildren(pMeta->DiagramTypes(), this);
        pMeta->DiagramElems().Remove(m_id, this);
    }
}

// Replaces one field of the packed word and keeps the rest: shape in bits 0 to 15, full-name flag
// in 16 to 23, layer in 24 to 31. Shape 3, flag 1 and layer 2 give 0x02010003. The value is masked
// first, so layer 300 is stored as 44 and cannot spill over.
void JnDiagramElem::SetPacked(int iShift, uint32_t mask, uint32_t v)
{
    uint32_t u = (Packed() & ~(mask << iShift)) | ((v & mask) << iShift);
    m_alValues[4] = static_cast<LONG>(u);
}

void JnDiagramElem::SetLink(JnVerb* pVerb, ArrowType eArrow, int fRect, int fKey, int fBold, int iShape, short iLayer)
{
    // Rebuilds all the flags, so a comment mark set earlier is lost; call SetComment after this.
    m_alValues[0] = kLink | (fRect ? kRect : 0) | (fKey ? kKey : 0) | (fBold ? kBold : 0);
    m_alValues[2] = pVerb ? pVerb->iGetId() : -1;
    m_alValues[3] = eArrow;
    // The word may still be -1 with all bits set. A link sets only shape and layer, so without
    // this the full-name byte would stay 255.
    m_alValues[4] = 0;
    SetShape(iShape);
    SetLayer(iLayer);
}

void JnDiagramElem::SetNode(JnObjType* pType, JnVerb* pVerb, int iBrush, int iShape, int fShowFullName, short iLayer)
{
    // Clears the rectangle, key, bold and comment flags too, so their setters belong after this
    // call.
    m_alValues[0] = kNode;
    m_alValues[1] = pType ? pType->iGetId() : -1;
    m_alValues[2] = pVerb ? pVerb->iGetId() : -1;
    // The brush shares its slot with a link's arrow, so SetArrow on a node overwrites the brush.
    m_alValues[3] = iBrush;
    m_alValues[4] = 0;
    SetShape(iShape);
    SetFullName(fShowFullName);
    SetLayer(iLayer);
}

// Swaps only the kind bits, so flags 0x21 become 0x22. The other values stay, and what was a brush
// is then read as the arrow.
void JnDiagramElem::SetAsLink() { m_alValues[0] = (m_alValues[0] & ~kNode) | kLink; }
void JnDiagramElem::SetAsNode() { m_alValues[0] = (m_alValues[0] & ~kLink) | kNode; }

JnObjType* JnDiagramElem::pkGetType() const
{
    JnMetaData* pMeta = Meta();
    // The node test matters because SetLink and SetAsLink leave the type id in place, and a link
    // must not report it.
    return pMeta && IsNode() ? pMeta->pkGetType(static_cast<int>(m_alValues[1])) : nullptr;
}

JnVerb* JnDiagramElem::GetVerb() const
{
    JnMetaData* pMeta = Meta();
    return pMeta ? pMeta->Verbs().Find(m_alValues[2]) : nullptr;
}

const char* JnDiagramElem::Description()
{
    m_strDescText = Subfield(m_strDescription, 3);
    return m_strDescText;
}

RyString JnDiagramElem::pszGetMenuName() const
{
    std::string str;
    for (const char* p = pszGetName(); *p; ++p) {
        str += *p;
        // Windows menus take a single "&" as the mark of a shortcut key, so "R&D" must be passed
        // as "R&&D" to show as written.
        if (*p == '&') str += '&';
    }
    return RyString(str);
}

JnDiagramType::JnDiagramType(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnDiagramType::JnDiagramType(char* pszLine) : JnBasicObject(pszLine) {}

JnDiagramType::~JnDiagramType()
{
    if (JnMetaData* pMeta = Meta()) pMeta->DiagramTypes().Remove(m_id, this);
}

JnBasicObject* JnDiagramType::FindChild(LONG id) { return GetDiagramElem(id); }

// Topic styles and types.

JnTopicStyle::JnTopicStyle(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
    BuildFont(pszDescription, 0);
    // The results are not needed here; the calls fill the two text buffers from the description.
    szPreamble();
    szPostamble();
}

JnTopicStyle::JnTopicStyle(char* pszLine) : JnBasicObject(pszLine)
{
    BuildFont(m_strDescription, 0);
    szPreamble();
    szPostamble();
}

// A style keeps no entry in its table when deleted, but the topic types that list it drop it.
JnTopicStyle::~JnTopicStyle()
{
    if (JnMetaData* pMeta = Meta()) JnMetaData::RemoveFromChildren(pMeta->TopicTypes(), this);
}

int JnTopicStyle::Half(int iValue, int iHigh) const
{
    uint32_t u = static_cast<uint32_t>(m_alValues[iValue]);
    // The 16-bit cast restores the sign: 0xFFF60014 gives 20 for the low half and -10 for the high
    // one.
    return static_cast<int16_t>(iHigh ? (u >> 16) : (u & 0xFFFF));
}

void JnTopicStyle::SetHalf(int iValue, int iHigh, int i)
{
    uint32_t u = static_cast<uint32_t>(m_alValues[iValue]);
    // Cutting to 16 bits keeps the sign bits of a negative number out of the other half. On a new
    // style, whose values are -1, SetIndent(20) gives 0xFFFF0014, so the first-line indent still
    // reads -1.
    uint32_t h = static_cast<uint16_t>(i);
    u = iHigh ? ((u & 0x0000FFFFu) | (h << 16)) : ((u & 0xFFFF0000u) | h);
    m_alValues[iValue] = static_cast<LONG>(u);
}

const char* JnTopicStyle::Description()
{
    m_strDescText = Subfield(m_strDescription, 3);
    return m_strDescText;
}

const char* JnTopicStyle::szPreamble()
{
    // The buffer is refilled on each call, so the returned pointer stays valid as long as the
    // style, but its text follows the description. Subfield's default limit of 255 characters
    // matches the buffer.
    std::snprintf(m_szPreamble, sizeof m_szPreamble, "%s", Subfield(m_strDescription, 4).c_str());
    return m_szPreamble;
}

const char* JnTopicStyle::szPostamble()
{
    std::snprintf(m_szPostamble, sizeof m_szPostamble, "%s", Subfield(m_strDescription, 5).c_str());
    return m_szPostamble;
}

JnTopicType::JnTopicType(const char* pszName, const char* pszDescription, LONG id)
    : JnBasicObject(pszName, pszDescription, id, -1)
{
}

JnTopicType::JnTopicType(char* pszLine) : JnBasicObject(pszLine) {}

JnTopicType::~JnTopicType()
{
    if (JnMetaData* pMeta = Meta()) pMeta->TopicTypes().Remove(m_id, this);
}

JnBasicObject* JnTopicType::FindChild(LONG id) { return GetTopicStyle(id); }

// Control states.

namespace {
constexpr int kStateBlockLen = 102;
constexpr const char* kSource = "Src\\Metadata\\Ctrlst";
} // namespace

JnControlState::JnControlState(int id, const char* pszName) : m_id(id)
{
    char szName[256];
    // A null name becomes an empty one, for which fCanUse returns 0; a long one is cut to 255
    // characters.
    std::snprintf(szName, sizeof szName, "%s", pszName ? pszName : "");
    for (char* p = szName; *p; ++p)
        if (*p == ',' || *p == '<' || *p == '>' || *p == ':') *p = ' ';
    comprs(szName, ' ');
    m_strName = szName;
}

JnControlState::~JnControlState()
{
    if (JnMetaData* pMeta = Meta()) pMeta->ControlStates().Remove(this);
}

// Takes the name as given, without the constructor's replacement of commas, colons and angle
// brackets by spaces.
void JnControlState::SetName(const char* pszName) { m_strName = pszName; }

int JnControlState::fWrite(JnFileDesc* pFile) const
{
    RY_ASSERT(pFile, return 0);
    uint8_t block[kStateBlockLen] = {};
    // Only the first two bytes of the block carry data, so an id must lie between -32768 and 32767
    // to be read back unchanged.
    RyPutLE16(block, static_cast<int16_t>(m_id));
    // Stops at the first failing write, which can leave part of a record in the file. The three
    // empty strings must stay, because pkRead expects four strings for each record.
    return pFile->fWrite(block, kStateBlockLen) && pFile->fWriteString(m_strName) && pFile->fWriteString("") &&
           pFile->fWriteString("") && pFile->fWriteString("");
}

JnControlState* JnControlState::pkRead(JnFileDesc* pFile)
{
    RY_ASSERT(pFile, return nullptr);
    uint8_t block[kStateBlockLen];
    if (!pFile->fRead(block, kStateBlockLen)) return nullptr;
    std::string strName, strUnused;
    if (!pFile->fReadString(strName)) return nullptr;
    // The three strings are not kept, but they must be read to bring the file to the start of the
    // next record.
    for (int i = 0; i < 3; ++i)
        if (!pFile->fReadString(strUnused)) return nullptr;
    // The caller receives a new object. Its name passes through the constructor's clean-up again,
    // so it can differ from the text in the file.
    return new JnControlState(RyGetLE16s(block), strName.c_str());
}

// Lookups.

JnUser* GetUser(LONG id) { return Meta() ? Meta()->Users().Find(id) : nullptr; }
JnLevel* GetLevel(LONG id) { return Meta() ? Meta()->Levels().Find(id) : nullptr; }
JnVersion* GetVersion(LONG id) { return Meta() ? Meta()->Versions().Find(id) : nullptr; }
JnLanguage* GetLanguage(LONG id) { return Meta() ? Meta()->Languages().Find(id) : nullptr; }
JnVarient* GetFlavor(LONG id) { return Meta() ? Meta()->Flavors().Find(id) : nullptr; }
JnVerbGroup* GetVerbGroup(LONG id) { return Meta() ? Meta()->VerbGroups().Find(id) : nullptr; }
JnDiagramType* GetDiagramType(LONG id) { return Meta() ? Meta()->DiagramTypes().Find(id) : nullptr; }
JnDiagramElem* GetDiagramElem(LONG id) { return Meta() ? Meta()->DiagramElems().Find(id) : nullptr; }
JnTopicType* GetTopicType(LONG id) { return Meta() ? Meta()->TopicTypes().Find(id) : nullptr; }
// JnTopicType::FindChild relies on this when a topic type is written: a listed style that is not
// found here goes out as -1.
JnTopicStyle* GetTopicStyle(LONG id) { return Meta() ? Meta()->TopicStyles().Find(id) : nullptr; }
