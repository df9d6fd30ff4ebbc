// The screen loop and the panel events of RPG and RPG IV functions in the started program: a
// function with a 5250 panel and an Events Handler in its stored diagram, generated into its
// member and read back by host positions. The loop line for line, windows, message lines,
// regions without input, two grids, a second handler; the event data structure, the keys,
// the value and grid events, the event blocks; the RPG IV forms. Every member is judged by our
// RPG checker.
#include "program/tests/programfixture.h"

#include "hostagent/check/hostfilecheck.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/rpgscreen.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The codes that Diagram puts into an instruction block. The first turns it into an event block in
// On; the second is the exit, which comes out as a GOTO to the tag behind the loop.
constexpr int kOpEvent = 1201;
constexpr int kOpExit = 2505;

// Removes blanks at both ends; tabs and other white space stay. The early return for a string of
// blanks is needed because find_first_not_of then gives npos, and substr from there would throw.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// Positions count from 1 and both ends belong to the range, as host source positions are given: 28
// to 32 is offset 27 for five characters. A line that ends inside the range gives what it has, one
// that ends before it gives an empty string. iFrom must be at least 1.
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// An RPG calculation line as "factor 1|operation|factor 2|result|length,decimals|indicator 3";
// a comment line as "* text".
std::string Calc(const std::string& str)
{
    // An asterisk in position 7 makes the line a comment. It is kept whole, since cutting it at
    // the column limits would scatter its text over the fields.
    if (str.size() > 6 && str[6] == '*') return "* " + Trim(str.substr(7));
    // Empty columns still leave their separators, so an expected string can be compared exactly. A
    // WRITE of ZZCLFM reads "|WRITE|ZZCLFM||,|", and a field defined with five digits and no
    // decimals reads "|Z-ADD|YYDRCL|ZZPOS|5,0|".
    return Cols(str, 18, 27) + "|" + Cols(str, 28, 32) + "|" + Cols(str, 33, 42) + "|" + Cols(str, 43, 48) + "|" +
           Cols(str, 49, 51) + "," + Cols(str, 52, 52) + "|" + Cols(str, 58, 59);
}

// The same for RPG IV: "factor 1|operation|factor 2|result|length,decimals|indicator 3".
std::string CalcIV(const std::string& str)
{
    if (str.size() > 6 && str[6] == '*') return "* " + Trim(str.substr(7));
    // RPG IV has wider columns, but the result has the same shape as that of Calc. Tests of both
    // dialects can therefore share an expected string where the operation has the same name, such
    // as READC, and differ just for SELEC and SELECT or WHEQ and WHENEQ.
    return Cols(str, 12, 25) + "|" + Cols(str, 26, 35) + "|" + Cols(str, 36, 49) + "|" + Cols(str, 50, 63) + "|" +
           Cols(str, 64, 68) + "," + Cols(str, 69, 70) + "|" + Cols(str, 75, 76);
}

// The calculation and comment lines of a member, read in the dialect's columns.
std::vector<std::string> Lines(const std::string& strMember, int fRPGIV)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember))
        if (s.size() > 6 && (s[5] == 'C' || (s[5] == ' ' && s[6] == '*'))) out.push_back(fRPGIV ? CalcIV(s) : Calc(s));
    return out;
}

// The lines from the first holding the text to the first after it holding the other.
std::vector<std::string> Slice(const std::vector<std::string>& lines, const std::string& strFrom,
                               const std::string& strTo)
{
    // The start is the first line that contains the text, not one that equals it. If there is none
    // the result is empty, and a test that slices and then counts zero lines should first assert
    // that the slice holds something.
    auto from = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& s) { return s.find(strFrom) != std::string::npos; });
    if (from == lines.end()) return {};
    // The search for the end starts one line later, so a first line that also contains the end
    // text does not close the slice at once.
    auto to =
        std::find_if(from + 1, lines.end(), [&](const std::string& s) { return s.find(strTo) != std::string::npos; });
    // The closing line belongs to the slice. If no closing line is found the slice runs to the
    // last line, and the test on end() keeps the iterator from being moved past it.
    return std::vector<std::string>(from, to == lines.end() ? to : to + 1);
}

// Counts lines, not occurrences, and matches anywhere in the line. The separators in the searched
// text matter: "|WRITE|MSGCTL||" does not count a line that writes MSGCTL32, while "MSGCTL" alone
// would.
int iCount(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// Puts a listing into one string, one line each, so that a failed comparison shows the differing
// lines and a failure message can show the whole listing.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// A layout, element by element, saved as the designer saves it.
class Layout {
public:
    // Tests build a layout in a scope of its own and call Save at its end, before they make a
    // Diagram. That order is needed because the constructor of Diagram loads the panel's events
    // from the panel object and knows nothing of this Layout.
    explicit Layout(JnObj* pObj) : m_panel(pObj) {}
    JnPanel& rkRoot() { return m_panel; }
    // The panel creates the element, then the parent takes it in; a null element stops the check
    // before the parent is asked. A failure is recorded with the element type and the test goes
    // on.
    JnPnlElem* Add(JnPnlElem* pParent, int eType)
    {
        JnPnlElem* p = m_panel.pkCreateElement(static_cast<PElemType>(eType));
        EXPECT_TRUE(p && pParent->fAddPanelElement(p)) << eType;
        return p;
    }
    static void Long(JnPnlElem* p, int iPropId, LONG l) { EXPECT_TRUE(p->fSetPropertyValue(iPropId, l)) << iPropId; }
    static void Obj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    static void Pair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        // Property 1 takes a size object, other pairs a plain point. The pointer type works for
        // both because JnSvSize derives from JnSvPoint.
        std::unique_ptr<JnSvPoint> value(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        value->SetPair(a, b);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, value.get(), nullptr)) << iPropId;
    }
    // The reference stores the target's type and id, so the target has to be created before
    // anything refers to it. Key and the value elements of the grid test both depend on events
    // being made first.
    static void Ref(JnPnlElem* p, int iPropId, JnPnlElem* pTarget)
    {
        JnSvPElemId ref;
        ref.SetRef({pTarget->eGetType(), pTarget->rkGetId()});
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &ref, nullptr));
    }
    // Puts a region directly under the root and adds the fields in the order given; fAddObj makes
    // their elements. Property 45 is set just for a grid. An empty field list is allowed and gives
    // a region with nothing to read, which the test of two grids uses.
    JnPnlElem* Region(JnObj* pVar, LONG x, LONG y, int fGrid, std::initializer_list<JnObj*> fields)
    {
        JnPnlElem* pRegion = Add(&m_panel, 3);
        Obj(pRegion, 67, pVar);
        if (fGrid) Long(pRegion, 45, 1);
        Pair(pRegion, 0, x, y);
        for (JnObj* pField : fields) {
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pRegion->fAddObj(nullptr, pField, made));
        }
        return pRegion;
    }
    // A logical event of the name.
    JnPnlElem* Event(const char* pszName)
    {
        // The element that holds the events is made with the first event and shared by later ones.
        // A layout on which Event is not called therefore has no such element, which is the case
        // the "Scr Bare" panel tests.
        if (!m_pEvents) m_pEvents = Add(&m_panel, 14);
        JnPnlElem* p = Add(m_pEvents, 13);
        // The name goes in twice: as the element's name and as property 5. Property 5 is the text
        // that Diagram reads back to find the event by name, so both are set to the same string.
        p->SetName(pszName);
        EXPECT_TRUE(p->fSetPropertyValue(5, pszName));
        return p;
    }
    // A key of the terminal bound to the event.
    void Key(LONG lCode, JnPnlElem* pEvent, const char* pszName)
    {
        // Works like the holder of the events: made with the first key, so a panel without keys
        // has no key map at all.
        if (!m_pKeys) m_pKeys = Add(&m_panel, 46);
        JnPnlElem* p = Add(m_pKeys, 45);
        p->SetName(pszName);
        Long(p, 205, lCode);
        Ref(p, 93, pEvent);
    }
    static JnPnlElem* FieldElem(JnPnlElem* pRegion, JnObj* pField)
    {
        // Looks at direct children. Property 4 may hold no value or a value of another kind, so
        // the cast is tested before the object is compared, and the comparison is by object
        // identity, not by name.
        for (JnPnlElem* p : pRegion->rkGetChildren()) {
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
            auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
            if (pObj && pObj->pobjGetObj() == pField) return p;
        }
        ADD_FAILURE() << "no field element";
        return nullptr;
    }
    // Gives the first child of class 3. The value list of an option field hangs on this element,
    // not on the field element itself.
    static JnPnlElem* DataElem(JnPnlElem* pField)
    {
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->fIsClass(3)) return p;
        ADD_FAILURE() << "no data element";
        return nullptr;
    }
    void Save() { EXPECT_TRUE(m_panel.fSave(6)); }

private:
    JnPanel m_panel;
    JnPnlElem* m_pEvents = nullptr;
    JnPnlElem* m_pKeys = nullptr;
};

// A function's diagram: the root and the blocks under it, events named as the diagram editor's
// event list keys them; saved when asked.
class Diagram {
public:
    // Makes the root block and, if there is a panel, a key for each event that the saved layout
    // gives. Without a panel, or if loading fails, the key list stays empty and On treats a name
    // given to it as one the panel lacks.
    Diagram(JnObj* pFunction, JnObj* pPanel) : m_pFunction(pFunction)
    {
        m_pRoot.reset(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        if (!pPanel) return;
        JnPanel layout(pPanel);
        if (!layout.LoadWithBases(PLM_ELEMENTS)) return;
        JnContainer<JnPnlElem> events;
        layout.fSetCurrentFilter(0);
        layout.GetEvents(events);
        for (JnPnlElem* pEvent : events) {
            const JnEmbedObjStr text(pEvent->ReadText(5).c_str());
            RyPanelElementKey key;
            // The key carries the panel, the offset part of the element's id and the displayed
            // text. On later compares that text with the name a test gives, so a test uses the
            // same spelling as in Layout::Event.
            key.Init(RY_PNLELEM_EVENT, pPanel, pEvent->rkGetId().lGetOffset(), text.GetDisplay().c_str());
            m_events.push_back(key);
        }
    }
    JnADBlock* pkRoot() { return m_pRoot.get(); }
    JnADBlock* Add(int eKind, JnADBlock* pParent)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        // Takes the next surrogate from the function for the new block before the block joins its
        // parent, so blocks added one after another get their numbers from the same source. The
        // cast requires that the object given to the constructor is a function.
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    JnADBlock* Handler() { return Add(BLK_PANELHANDLER, m_pRoot.get()); }
    JnADBlock* Instruction(JnADBlock* pParent, int iCode)
    {
        // The cast holds because the block was created with the kind BLK_INSTRUCTION. The
        // operation gets its code afterwards, and the same route serves event blocks and the exit.
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0)->SetCode(iCode);
        return pBlock;
    }
    // An event block of the events (none: any event).
    JnADBlock* On(JnADBlock* pParent, std::initializer_list<const char*> events)
    {
        JnADBlock* pBlock = Instruction(pParent, kOpEvent);
        for (const char* pszEvent : events) {
            RyPanelElementKey* pKey = nullptr;
            // The search does not stop at a hit, so if two events have the same name the later one
            // is used.
            for (RyPanelElementKey& key : m_events)
                if (std::strcmp(key.pszGetBaseName(), pszEvent) == 0) pKey = &key;
            if (!pKey) {
                // An event the panel does not have, named as an older layout named it.
                m_extra.push_back(std::make_unique<RyPanelElementKey>());
                // The key takes its panel from the first known event, or null if the panel has
                // none. The offset 9999 is a made-up id; what the tests look for in the message is
                // the name.
                m_extra.back()->Init(RY_PNLELEM_EVENT, m_events.empty() ? nullptr : m_events[0].pobjGetPanel(), 9999,
                                     pszEvent);
                pKey = m_extra.back().get();
            }
            auto* p = new JnADParameter;
            // Each event becomes one parameter of the block's operation, in the order of the list.
            // The parameter's token points at the key held by this Diagram, so the Diagram has to
            // outlive the call that creates it.
            p->SetToken(nullptr, nullptr, pKey, nullptr);
            p->SetOwner(m_pFunction, pBlock, nullptr);
            pBlock->pkGetOperation(0, 1)->AddParameter(p);
        }
        return pBlock;
    }
    // Stores the tree as it stands at this moment; blocks added later are not in the stored
    // diagram. Store is not tried if the request cannot be initialised.
    void Save()
    {
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(m_pFunction, m_pRoot.get(), nullptr, nullptr) && request.Store());
    }

private:
    JnObj* m_pFunction;
    std::unique_ptr<JnADBlock> m_pRoot;
    // Filled in the constructor and not changed after it. On passes addresses of its entries as
    // tokens, and growing the vector later could move the entries and leave those addresses
    // dangling.
    std::vector<RyPanelElementKey> m_events;
    // Grows while blocks are being built, so it holds pointers: the vector may move them, but the
    // keys themselves keep their addresses.
    std::vector<std::unique_ptr<RyPanelElementKey>> m_extra;
};

// The tests share one course. They make a function and a panel, save a Layout, save a Diagram, let
// Member generate and read the source, then often make a second generator for the same function to
// ask it for the names the source should contain. That second step needs Refresh and JnGnrNewRun
// first, as Member does them.
class RpgScreenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // check and stop by itself before it uses a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The options lie beside the model under its name with the extension .bld. The directories
        // named here are the ones the tests search: Member looks in src/rpg400 or src/rpgiv, and
        // the display file is sought below src. A change here needs the same change there.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                       "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n"
                       "[RPG400Panel]\nsourcedir=src/dds\nsourceext=dspf\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        // A table is made and owned here just when there is none yet. Otherwise the pointer stays
        // null, and the reset in TearDown leaves the existing table alone.
        if (!myTABLE) m_pTable = std::make_unique<JnADTable>(1);
    }
    void TearDown() override
    {
        // The run, the panel devices, the panel objects and the table are given up before the base
        // class ends its own set-up, in the reverse of the order in which SetUp built on it.
        JnGnrNewRun();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        m_pTable.reset();
        OpenedProgramTest::TearDown();
    }

    // Looks for the object before making one, because type names such as "Character" and numbers
    // such as "4" are asked for again and again by different fields.
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        // Zero decimals is a real value and is stored; a negative number, the default, means that
        // the field gets no decimals triple, as for character fields.
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    // An external function of the language with its panel in the host's mode, whose regions
    // show the variables.
    JnObj* Function(const char* pszName, const char* pszLanguage = "RPG400")
    {
        // The language is stored on the function, but Member chooses its generator by its own
        // flag. A function made with "RPGIV" has to be passed to Member with fRPGIV set.
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, "External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        return pFunction;
    }
    JnObj* Panel(JnObj* pFunction, std::initializer_list<const char*> variables)
    {
        // The panel is named after the function: "Scr Keys" gets "Scr Keys Screen". The tests look
        // for that name in the header comment of the event data structure.
        const std::string strName = std::string(pFunction->pszGetName()) + " Screen";
        JnObj* pPanel = ModelObjects::Obj(strName.c_str(), pk_TYPE_Panel, pFunction);
        ModelObjects::Trp(pPanel, pk_VERB_PnlModeSys, Named(pk_TYPE_System, "DDS"));
        ModelObjects::Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
        // Each variable is tied to the panel as a region. The layout asks for the same variable
        // again through Var, so the names in both places have to agree letter for letter.
        for (const char* psz : variables)
            ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, ModelObjects::Obj(psz, pk_TYPE_Variable));
        return pPanel;
    }
    static JnObj* Var(const char* pszName) { return ModelObjects::Obj(pszName, pk_TYPE_Variable); }
    // Looks up the function's variables again. Tests change the function and its panel after the
    // objects were made, so this comes before a generator is constructed. A function without a
    // variable store is left as it is.
    static void Refresh(JnObj* pFunction)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    // The member of the function, generated by the dialect; the run's result into *pfResult.
    std::string Member(JnObj* pFunction, int fRPGIV = 0, int* pfResult = nullptr)
    {
        Refresh(pFunction);
        // Starts a new run so that what an earlier generation left does not affect this one. Tests
        // that ask a second generator for names do the same, since they compare those names with
        // the ones written here.
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        EXPECT_FALSE(pGen->fCannotGenerate());
        // The tests take 1 for a run without error and 0 for a failed one. The source is read back
        // in both cases, because a failed run also writes its errors into the member.
        const int fResult = pGen->Generate();
        if (pfResult) *pfResult = fResult;
        std::string strFile = pGen->pszGetFileName();
        // Names are compared in upper case, so the case of the file name on disk does not matter.
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        for (char& c : strFile) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const fs::path dir = fs::path(m_strModel).parent_path() / "src" / (fRPGIV ? "rpgiv" : "rpg400");
        std::error_code ec;
        // With the error code a directory that does not exist gives an empty walk and not an
        // exception, so the test ends in the failure below, which names the member.
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            std::string strName = e.path().stem().string();
            for (char& c : strName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Compares the name without its extension and takes the first regular file that fits.
            if (e.is_regular_file() && strName == strFile) return ReadFileBytes(e.path().string());
        }
        ADD_FAILURE() << "no member " << strFile;
        return "";
    }
    // The stored messages of the id's text ("BLD1542"), counted.
    int Messages(const char* pszId)
    {
        // Counts over the whole store, which may already hold messages. Tests that expect a
        // message therefore count before and after and compare with one more.
        int n = 0;
        RyErrStore* pStore = pk_APP->pkErrStore;
        // The end is a marker value of its own, not null. A null message is skipped and reading
        // goes on; a message that is returned belongs to this loop and is deleted after the
        // comparison.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            // The text is sought in the id and in the message, so a caller may pass an id such as
            // "BLD1542" or a phrase such as "has a second Events Handler". A message that has it
            // in both counts once.
            if (std::strstr(p->pszGetIdText(), pszId) || std::strstr(p->pszGetText(), pszId)) ++n;
            delete p;
        }
        pStore->EndIO();
        return n;
    }

    std::unique_ptr<JnADTable> m_pTable;
};
} // namespace

// ---- The screen loop. ----

TEST_F(RpgScreenTest, AnEventsHandlerOfAPanelOfOneRegionIsTheLoopLineForLine)
{
    JnObj* pCode = Field("Scr Code", "Character", 6);
    JnObj* pFunction = Function("Scr Single");
    JnObj* pPanel = Panel(pFunction, {"Scr Single Data"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        l.Region(Var("Scr Single Data"), 1, 1, 0, {pCode});
        l.Save();
    }
    {
        Diagram d(pFunction, pPanel);
        // The handler has no event blocks, so what stands between DO and ENDDO is the frame that
        // the generator writes by itself.
        d.Handler();
        d.Save();
    }
    // Starts with the opposite of the expected value, so the comparison shows that Member really
    // delivered a result.
    int fResult = 0;
    const std::string strMember = Member(pFunction, 0, &fResult);
    EXPECT_EQ(fResult, 1) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    const std::vector<std::string> loop = Slice(Lines(strMember, 0), "|DO|*HIVAL|", "|TAG|");
    ASSERT_FALSE(loop.empty()) << strMember;
    // The single region's format, its arrays and the panel's names as the objects give them.
    Refresh(pFunction);
    JnGnrNewRun();
    // This generator does not generate; it is asked for its device files and names. They are what
    // the expected lines are put together from, so the test does not fix generated names that may
    // change.
    JnRPGGenerator gen(pFunction);
    auto* pFile = static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead());
    ASSERT_NE(pFile, nullptr);
    char sz[256];
    JnDDSRegion* pRegion = *pFile->rkGetDDSRegions().begin();
    JnDDSRegion* pLast = nullptr;
    // The loop leaves the last region of the list in pLast, which is the base region here, while
    // the first is the single region of the layout. With more regions in the panel, the first
    // would no longer stand for them all.
    for (JnDDSRegion* p : pFile->rkGetDDSRegions()) pLast = p;
    // The name calls fill the shared buffer sz, so each result is copied into a string before the
    // next call overwrites it.
    const std::string F = pRegion->pkGetRecFmt(0)->pszGetName(sz);
    const std::string A = pRegion->pkGetRecFmt(0)->pszGetIndicatorArray(sz);
    auto N = [&](int i) { return std::string(pFile->pszGetName(i, sz)); };
    const std::string strBase = pLast->pkGetRecFmt(0)->pszGetName(sz);
    const std::string strBaseArray = pLast->pkGetRecFmt(0)->pszGetIndicatorArray(sz);
    // The loop as written, with the region's moves left out: from DO to the first write, the
    // region's WRITE and READ with the base region's, the cursor lines, the event call, ENDDO.
    std::vector<std::string> kept;
    // Keeps display, indicator, cursor, call and loop lines. A plain MOVEL between a field and the
    // screen matches none of the texts and drops out, whereas the MOVEL that blanks N(12) stays
    // because that name is searched for.
    for (const std::string& s : loop)
        if (s.find("|WRITE|") != std::string::npos || s.find("|READ|") != std::string::npos ||
            s.find("|MOVEA|") != std::string::npos || s.find("|DO|") != std::string::npos ||
            s.find("|ENDDO|") != std::string::npos || s.find("|TAG|") != std::string::npos ||
            s.find("|EXSR|") != std::string::npos || s.find("|DIV|") != std::string::npos ||
            s.find("|MVR|") != std::string::npos || s.find("ZZPOS") != std::string::npos ||
            s.find("|*ZEROS|") != std::string::npos || s.find(N(12)) != std::string::npos)
            kept.push_back(s);
    // The function's number and the event-information subroutine's name.
    const std::string strNo = std::to_string(gen.pkGetTopFnc()->iGetNumber());
    // A call of rfind with position 0 that gives 0 means that the line starts with the text. The
    // same test is used for prefixes further down.
    const auto itInfo =
        std::find_if(loop.begin(), loop.end(), [](const std::string& s) { return s.rfind("|EXSR|SZ", 0) == 0; });
    const std::string strInfo = itInfo == loop.end() ? "|EXSR|" : *itInfo;
    const std::string strSubr = strInfo.substr(strInfo.find("|EXSR|") + 6, 6);
    EXPECT_EQ(strSubr.rfind("SZ0" + strNo, 0), 0u) << strInfo;
    // Both records are written before either is read. For the cursor, ZZPOS is divided by 256,
    // with the quotient in N(5) and the remainder in N(6): 1290 gives 5 and 10. MVR has to follow
    // its DIV directly, because it takes the remainder of the division before it.
    const std::vector<std::string> want = {
        "|DO|*HIVAL||,|",
        "|WRITE|ZZCLFM||,|",
        "|MOVEA|" + A + "|*IN|,|",
        "|WRITE|" + F + "||,|",
        "|MOVEA|" + strBaseArray + "|*IN|,|",
        "|WRITE|" + strBase + "||,|",
        "|READ|" + F + "||,|95",
        "|READ|" + strBase + "||,|95",
        "|MOVEL|*BLANKS|" + N(12) + "|8,|",
        "|Z-ADD|*ZEROS|" + N(3) + "|,|",
        "|Z-ADD|*ZEROS|" + N(4) + "|,|",
        "|Z-ADD|YYDRCL|ZZPOS|5,0|",
        "ZZPOS|DIV|256|" + N(5) + "|,|",
        "|MVR||" + N(6) + "|,|",
        "|EXSR|" + strSubr + "||,|",
        "|ENDDO|||,|",
        "ZEF" + strNo + "|TAG|||,|",
    };
    EXPECT_EQ(Joined(kept), Joined(want)) << Joined(loop);
    // The comments of the cursor and of the loop's end.
    EXPECT_EQ(iCount(loop, "* Save cursor position"), 1);
    EXPECT_EQ(iCount(loop, "* End While Loop"), 1);
    // The event information: the host's key into ZZFKEY, the flags set in the subroutine.
    const std::vector<std::string> info = Slice(Lines(strMember, 0), strSubr + "|BEGSR|", "|ENDSR|");
    ASSERT_FALSE(info.empty()) << strMember;
    EXPECT_EQ(iCount(info, "|CALL|'YRYEVT'||,|99"), 1) << Joined(info);
    EXPECT_EQ(iCount(info, "|PARM||YYDFKY|,|"), 1) << Joined(info);
    EXPECT_EQ(iCount(info, "|PARM||ZZFKEY|6,|"), 1) << Joined(info);
    // The tag inside the subroutine has the subroutine's own name with TZ in place of SZ, so the
    // rest of the name links the two.
    EXPECT_EQ(iCount(info, "TZ" + strSubr.substr(2) + "|TAG|"), 1) << Joined(info);
    EXPECT_EQ(iCount(info, "|MOVEL|*OFF|" + N(7) + "|,|"), 1) << Joined(info);
    EXPECT_EQ(iCount(info, "* Physical Event Handler"), 1) << Joined(info);
    // The event-information subroutine stands after the function's code, before *INZSR.
    const std::vector<std::string> all = Lines(strMember, 0);
    // Gives the index of the first line that contains the text, or the number of lines if none
    // does. Comparing two indexes checks the order of the parts in the member.
    auto at = [&](const std::string& s) {
        return std::find_if(all.begin(), all.end(),
                            [&](const std::string& l) { return l.find(s) != std::string::npos; }) -
               all.begin();
    };
    EXPECT_LT(at("ZEF" + strNo + "|TAG"), at(strSubr + "|BEGSR"));
    EXPECT_LT(at(strSubr + "|BEGSR"), at("*INZSR|BEGSR"));
}

TEST_F(RpgScreenTest, TheDisplayStepFollowsThePanelsShape)
{
    // One row describes a panel shape and what its loop should look like: lines in present occur
    // exactly once, texts in absent not at all.
    struct Case {
        const char* pszName;
        int fWindow;
        int f132;
        int fMessages;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Windows take the cursor from YYDWRC and do not write ZZCLFM. The narrow one also sets
    // indicator 90 on or off by YY132C. Full screens with messages write ZZCLFM and then one
    // message control record, MSGCTL or MSGCTL32, by the width of the panel.
    const Case cases[] = {
        {"Scr Window",
         1,
         0,
         0,
         {"YY132C|IFEQ|*ON|", "|MOVEL|*ON|*IN,90|", "|MOVEL|*OFF|*IN,90|", "|Z-ADD|YYDWRC|ZZPOS|5,0|"},
         {"ZZCLFM", "YYDRCL"}},
        // A window of 27 by 132 has no other mode to switch to.
        {"Scr Wide Window", 1, 1, 0, {"|Z-ADD|YYDWRC|ZZPOS|5,0|"}, {"YY132C", "*IN,90", "ZZCLFM"}},
        {"Scr Messages", 0, 0, 1, {"|WRITE|ZZCLFM||", "|WRITE|MSGCTL||"}, {"MSGCTL32", "YY132C"}},
        {"Scr Wide Messages", 0, 1, 1, {"|WRITE|ZZCLFM||", "|WRITE|MSGCTL32||"}, {"|WRITE|MSGCTL||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, {strVar.c_str()});
        {
            Layout l(pPanel);
            // The sizes follow from the two flags: a window is 40 by 10 or 132 by 27, a full
            // screen 80 by 24 or 132 by 27, columns first.
            Layout::Pair(&l.rkRoot(), 1, c.fWindow ? (c.f132 ? 132 : 40) : (c.f132 ? 132 : 80),
                         c.fWindow ? (c.f132 ? 27 : 10) : (c.f132 ? 27 : 24));
            if (c.fWindow) {
                Layout::Long(&l.rkRoot(), 200, 1);
                Layout::Pair(&l.rkRoot(), 0, 5, 3);
            }
            Layout::Long(&l.rkRoot(), 212, c.f132);
            if (c.fMessages) Layout::Long(&l.rkRoot(), 219, 1);
            l.Region(Var(strVar.c_str()), 1, 1, 0, {Field((strVar + " Code").c_str(), "Character", 4)});
            l.Save();
        }
        {
            Diagram d(pFunction, pPanel);
            d.Handler();
            d.Save();
        }
        const std::string strMember = Member(pFunction);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        const std::vector<std::string> loop = Slice(Lines(strMember, 0), "|DO|*HIVAL|", "|TAG|");
        ASSERT_FALSE(loop.empty()) << strMember;
        for (const std::string& s : c.present) EXPECT_EQ(iCount(loop, s), 1) << s << "\n" << Joined(loop);
        for (const std::string& s : c.absent) EXPECT_EQ(iCount(loop, s), 0) << s << "\n" << Joined(loop);
        // A window writes its window record first.
        if (c.fWindow) {
            Refresh(pFunction);
            JnGnrNewRun();
            // The name of the window record is generated, so it cannot stand in the table of cases
            // and is asked from a generator here.
            JnRPGGenerator gen(pFunction);
            char sz[256];
            auto* pFile = static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead());
            ASSERT_NE(pFile, nullptr);
            EXPECT_EQ(iCount(loop, std::string("|WRITE|") + pFile->pszGetName(10, sz) + "||"), 1) << Joined(loop);
        }
    }
}

TEST_F(RpgScreenTest, RegionsWithoutInputAreOnlyWrittenAndOnlyTheFirstGridKeepsTheRecordOnTop)
{
    JnObj* pCode = Field("Scr Grid Code", "Character", 6);
    JnObj* pName = Field("Scr Grid Name", "Character", 10);
    JnObj* pFunction = Function("Scr Grids");
    JnObj* pPanel = Panel(pFunction, {"Scr Upper Lines", "Scr Lower Lines", "Scr Empty"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pUpper = l.Region(Var("Scr Upper Lines"), 1, 1, 1, {pCode});
        Layout::Long(Layout::FieldElem(pUpper, pCode), 46, 6);
        Layout::Long(pUpper, 229, 4);
        JnPnlElem* pLower = l.Region(Var("Scr Lower Lines"), 1, 10, 1, {pName});
        Layout::Long(Layout::FieldElem(pLower, pName), 46, 10);
        Layout::Long(pLower, 229, 4);
        // A region of no fields: nothing to read.
        l.Region(Var("Scr Empty"), 1, 20, 0, {});
        // The positions are worked out after the properties of both grids and their fields are
        // set, and before the layout is saved.
        l.rkRoot().Layout(0, 0);
        l.Save();
    }
    {
        Diagram d(pFunction, pPanel);
        d.Handler();
        d.Save();
    }
    const std::string strMember = Member(pFunction);
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    const std::vector<std::string> loop = Slice(Lines(strMember, 0), "|DO|*HIVAL|", "|TAG|");
    Refresh(pFunction);
    JnGnrNewRun();
    JnRPGGenerator gen(pFunction);
    auto* pFile = static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead());
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(pFile->iGetGridCount(), 2);
    char sz[256];
    std::vector<JnDDSRegion*> grids;
    JnDDSRegion* pEmpty = nullptr;
    for (JnDDSRegion* p : pFile->rkGetDDSRegions()) {
        if (p->fIsSubfile()) grids.push_back(p);
        // The base region is in the same list, so it has to be excluded as well as the subfiles;
        // what remains is the region without fields.
        if (!p->fIsSubfile() && !p->fIsBase()) pEmpty = p;
    }
    ASSERT_EQ(grids.size(), 2u);
    ASSERT_NE(pEmpty, nullptr);
    const std::string strEmpty = pEmpty->pkGetRecFmt(0)->pszGetName(sz);
    EXPECT_EQ(iCount(loop, "|WRITE|" + strEmpty + "||"), 1) << Joined(loop);
    EXPECT_EQ(iCount(loop, "|READ|" + strEmpty + "||"), 0) << Joined(loop);
    // Each grid's control record is read back; the first takes the record on top from the
    // display, the second 1.
    for (size_t i = 0; i < grids.size(); ++i) {
        const std::string strTop = grids[i]->pszGetName(21, sz);
        const std::string strRemove = grids[i]->pszGetName(16, sz);
        // The line with 5,0 also defines the field, and each grid has one. The first grid then has
        // a second move from YYDSFR without a length, and the second grid has a move of 1 in its
        // place, so the counts for the two grids are mirror images.
        EXPECT_EQ(iCount(loop, "|Z-ADD|YYDSFR|" + strTop + "|5,0|"), 1) << Joined(loop);
        EXPECT_EQ(iCount(loop, "|Z-ADD|YYDSFR|" + strTop + "|,|"), i == 0 ? 1 : 0) << Joined(loop);
        EXPECT_EQ(iCount(loop, "|Z-ADD|1|" + strTop + "|"), i == 0 ? 0 : 1) << Joined(loop);
        EXPECT_EQ(iCount(loop, "|Z-ADD|" + strTop + "|" + std::string(grids[i]->pszGetName(7, sz)) + "|"), 1)
            << Joined(loop);
        // The rows removed go before the display.
        EXPECT_EQ(iCount(loop, strRemove + "|IFEQ|*ON|"), 1) << Joined(loop);
    }
    EXPECT_EQ(iCount(loop, "* Save subfile record-on-top information"), 2);
    EXPECT_EQ(iCount(loop, "YYDSFR|IFNE|*ZEROS|"), 2);
    // Grids without grid events: their changed rows are read in a loop that calls nothing.
    const std::vector<std::string> handler = Slice(Lines(strMember, 0), "* Physical Event Handler", "|ENDSR|");
    for (JnDDSRegion* pGrid : grids) {
        const std::string strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
        // One READC stands before the loop and one at its end, hence two for a grid with a single
        // DOWEQ. Indicator 95 comes on when no changed row is left, which ends the loop.
        EXPECT_EQ(iCount(handler, "|READC|" + strSubfile + "||,|95"), 2) << Joined(handler);
    }
    EXPECT_EQ(iCount(handler, "*IN95|DOWEQ|*OFF|"), 2) << Joined(handler);
    EXPECT_EQ(iCount(handler, "|EXSR|"), 0) << Joined(handler);
    // The display file declares both subfiles, each with its relative record number field; the
    // member passes the cross-check with the display file. (RPG IV's SFILE lines: the sample's
    // Browse Products.)
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    ASSERT_EQ(dds.Generate(), 1);
    std::string strDisplay;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src"))
        if (e.is_regular_file() && e.path().filename().string().find(dds.pszGetFileName()) != std::string::npos)
            strDisplay = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strDisplay.empty());
    std::vector<std::string> declarations;
    for (JnDDSRegion* pGrid : grids) {
        const std::string strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
        const std::string strNumber = pGrid->pszGetName(5, sz);
        ASSERT_EQ(strNumber.rfind("ZRR", 0), 0u) << strNumber;
        char szLine[80];
        // Builds the continuation line by positions: F in 6, blanks to 46, the record number field
        // in 47 to 52, K in 53, SFILE from 54 and the subfile's name from 60. The number is padded
        // to six characters so that a shorter name does not shift the keyword.
        std::snprintf(szLine, sizeof szLine, "     F%40s%-6sKSFILE %s", "", strNumber.c_str(), strSubfile.c_str());
        declarations.push_back(szLine);
    }
    auto Declarations = [](const std::string& strText, const char* pszKeyword) {
        std::vector<std::string> found;
        for (std::string str : SplitLines(strText)) {
            // Cuts trailing blanks before comparing. For a line of blanks find_last_not_of gives
            // npos, and adding 1 makes it 0, so the line becomes empty.
            str.erase(str.find_last_not_of(' ') + 1);
            if (str.size() > 5 && str[5] == 'F' && str.find(pszKeyword) != std::string::npos) found.push_back(str);
        }
        return found;
    };
    // Compares whole lists, so the declarations must also come in the order of the grids, with no
    // further KSFILE line in the member.
    EXPECT_EQ(Declarations(strMember, "KSFILE"), declarations) << strMember;
    EXPECT_EQ(CheckRpgDeviceFiles(strMember, 0, {strDisplay}), std::vector<std::string>{}) << strMember;
    // Without its display file the subfiles are formats of no file.
    EXPECT_EQ(CheckRpgDeviceFiles(strMember, 0, {}).empty(), false);
}

TEST_F(RpgScreenTest, AHandlerWithoutPanelWarnsAndASecondHandlerFailsTheRun)
{
    // No panel: 8039, and the loop is not begun. (The diagram's check refuses a stored handler
    // in a function without panel: the operation is called as the block walk calls it.)
    {
        JnObj* pFunction = Function("Scr No Panel");
        Diagram d(pFunction, nullptr);
        // The stored diagram holds just the root. The handler block is made separately below and
        // belongs to the test, without a parent.
        d.Save();
        Refresh(pFunction);
        JnGnrNewRun();
        JnRPGGenerator gen(pFunction);
        // The operation is called directly, so the current function, on which it works, has to be
        // set by hand.
        gen.SetCurrentFnc(gen.pkGetTopFnc());
        std::unique_ptr<JnADBlock> pHandler(
            JnADBlock::pkNewBlock(BLK_PANELHANDLER, 1, nullptr, pFunction, nullptr, 0, pFunction));
        const int iBefore = Messages("BLD1542");
        EXPECT_EQ(gen.GenEventsHandler(pHandler.get()), kMsgRpgEventsHandlerNoPanel);
        EXPECT_EQ(Messages("BLD1542"), iBefore + 1);
        EXPECT_EQ(gen.pkGetTopFnc()->fHasEventHandler(), 0);
    }
    // A panel without handler: 8038.
    JnObj* pCode = Field("Scr Twice Code", "Character", 4);
    {
        JnObj* pFunction = Function("Scr Unhandled");
        JnObj* pPanel = Panel(pFunction, {"Scr Unhandled Data"});
        {
            Layout l(pPanel);
            l.Region(Var("Scr Unhandled Data"), 1, 1, 0, {pCode});
            l.Save();
        }
        Diagram d(pFunction, pPanel);
        d.Save();
        int fResult = 1;
        const std::string strMember = Member(pFunction, 0, &fResult);
        EXPECT_EQ(fResult, 0);
        EXPECT_NE(strMember.find("BLD-1541"), std::string::npos) << strMember;
    }
    // Two handlers: two loops of their own names, one exit tag, our error naming the function.
    JnObj* pFunction = Function("Scr Twice");
    JnObj* pPanel = Panel(pFunction, {"Scr Twice Data"});
    {
        Layout l(pPanel);
        l.Region(Var("Scr Twice Data"), 1, 1, 0, {pCode});
        l.Event("Leave");
        l.Save();
    }
    {
        Diagram d(pFunction, pPanel);
        // The first handler holds the event block with the exit, the second is empty. This is why
        // two loops but a single GOTO are expected.
        d.Instruction(d.On(d.Handler(), {"Leave"}), kOpExit);
        d.Handler();
        d.Save();
    }
    const int iBefore = Messages("has a second Events Handler");
    int fResult = 1;
    const std::string strMember = Member(pFunction, 0, &fResult);
    EXPECT_EQ(fResult, 0);
    EXPECT_EQ(Messages("has a second Events Handler"), iBefore + 1);
    EXPECT_NE(strMember.find("ERROR-BLD:Function 'Scr Twice' has a second Events Handler"), std::string::npos)
        << strMember;
    const std::vector<std::string> lines = Lines(strMember, 0);
    EXPECT_EQ(iCount(lines, "|DO|*HIVAL|"), 2) << strMember;
    std::vector<std::string> subroutines, tags;
    // The regions' state subroutines, which the start calls, are not the loops'.
    std::vector<std::string> states;
    // Collects the names of the state subroutines: after a comment with "set state" the next three
    // lines are searched for a BEGSR, whose factor 1, the text before the first bar, is the name.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("set state") != std::string::npos)
            for (size_t j = i + 1; j < lines.size() && j < i + 4; ++j)
                if (lines[j].find("|BEGSR|") != std::string::npos)
                    states.push_back(lines[j].substr(0, lines[j].find('|')));
    for (const std::string& s : lines) {
        const auto fState = [&] {
            return std::any_of(states.begin(), states.end(),
                               [&](const std::string& str) { return s.find("|EXSR|" + str + "|") == 0; });
        };
        // Calls of state subroutines also start with "|EXSR|SZ", so they are taken out; what
        // remains is the event call of each loop.
        if (s.rfind("|EXSR|SZ", 0) == 0 && !fState()) subroutines.push_back(s);
        if (s.find("|TAG|") != std::string::npos && s.rfind("ZEF", 0) == 0) tags.push_back(s);
    }
    ASSERT_EQ(subroutines.size(), 2u) << strMember;
    EXPECT_NE(subroutines[0], subroutines[1]);
    ASSERT_EQ(tags.size(), 2u) << strMember;
    EXPECT_EQ(tags[0], tags[1]);
    // The exit of the first loop jumps to the tag; the host would refuse the second.
    EXPECT_EQ(iCount(lines, "|GOTO|" + tags[0].substr(0, tags[0].find('|')) + "|"), 1) << strMember;
    const std::vector<std::string> problems = CheckRpgSource(strMember, 0);
    // Both loops end in the same tag, and a tag may be defined once in a program. The checker is
    // expected to report exactly this, in contrast to the other tests, where its list has to be
    // empty.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& s) {
        return s.find("a second TAG ZEF") != std::string::npos;
    })) << ::testing::PrintToString(problems);
}

namespace {
// The subfield lines of a member naming the field: "from-to" (RPG) or the RPG IV "from-to"
// of positions 26-39, an empty from for a length.
std::string SubfieldOf(const std::string& strMember, const std::string& strName, int fRPGIV)
{
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7) continue;
        if (!fRPGIV && s[5] == 'I' && Cols(s, 53, 58) == strName) return Cols(s, 44, 47) + "-" + Cols(s, 48, 51);
        if (fRPGIV && s[5] == 'D' && Cols(s, 7, 21) == strName) return Cols(s, 26, 32) + "-" + Cols(s, 33, 39);
    }
    return "none";
}

// The event flags of a member's event data structure by the events' names of their comments.
std::map<std::string, std::string> EventFlags(const std::string& strMember, int fRPGIV)
{
    std::map<std::string, std::string> flags;
    std::string strEvent;
    int fIn = 0;
    for (const std::string& s : SplitLines(strMember)) {
        // Reading starts at the header of the structure; lines before it are skipped, so comments
        // elsewhere in the member are not taken for event names.
        if (s.find("Event structure for panel") != std::string::npos) fIn = 1;
        if (!fIn || s.size() < 7) continue;
        if (s[6] == '*') {
            // A comment names the event of the line that follows. The header is also held here for
            // a moment, but the next comment replaces it or the next other line clears it.
            strEvent = Trim(s.substr(7));
            continue;
        }
        const std::string strName = fRPGIV ? Cols(s, 7, 21) : Cols(s, 53, 58);
        // Records a pair when the line directly after a comment has a field name starting with Q.
        // For a comment "* Leave" followed by such a field the map gets that field under "Leave".
        if (!strEvent.empty() && !strName.empty() && strName[0] == 'Q') flags[strEvent] = strName;
        // A line without a field name ends the structure, but not before the first flag is found,
        // since lines without a name may stand between the header and the flags.
        if (flags.size() && strName.empty()) break;
        strEvent.clear();
    }
    return flags;
}

// A value of the field with its literal.
JnObj* ValueOf(JnObj* pField, const char* pszName, const char* pszLiteral)
{
    JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
    JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
    // The length passed includes the closing null character, so the literal "2" is stored with a
    // length of 2.
    EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
    ModelObjects::Trp(pField, pk_VERB_FldValueVal, pValue);
    return pValue;
}
} // namespace

TEST_F(RpgScreenTest, KeysRaiseTheirEventsAndEventBlocksTestTheFlags)
{
    JnObj* pCode = Field("Scr Key Code", "Character", 4);
    JnObj* pFunction = Function("Scr Keys");
    JnObj* pPanel = Panel(pFunction, {"Scr Keys Data"});
    {
        Layout l(pPanel);
        l.Region(Var("Scr Keys Data"), 1, 1, 0, {pCode});
        JnPnlElem* pLeave = l.Event("Leave");
        JnPnlElem* pAccept = l.Event("Accept");
        JnPnlElem* pPrint = l.Event("Print It");
        JnPnlElem* pOdd = l.Event("Odd");
        // Three codes have a key name and the fourth, 0, has none. 112 is F01 in the table checked
        // below, so 114 is F03.
        l.Key(114, pLeave, "F3");
        l.Key(13, pAccept, "Enter");
        l.Key(42, pPrint, "Print");
        l.Key(0, pOdd, "None");
        l.Save();
    }
    {
        Diagram d(pFunction, pPanel);
        JnADBlock* pHandler = d.Handler();
        d.Instruction(d.On(pHandler, {"Leave"}), kOpExit);
        // This block has no instruction in it, which checks that an empty event block still gets
        // its IFEQ and its ENDIF.
        d.On(pHandler, {"Accept"});
        d.Save();
    }
    const int iBefore = Messages("BLD1666");
    int fResult = 0;
    const std::string strMember = Member(pFunction, 0, &fResult);
    EXPECT_EQ(fResult, 1) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    // Key 0 is no 5250 key: warned once, against the panel, and its binding dropped.
    EXPECT_EQ(Messages("BLD1666"), iBefore + 1);
    EXPECT_NE(strMember.find("A Key code connected to Event 'Odd' is undefined."), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("Event structure for panel 'Scr Keys Screen'"), std::string::npos) << strMember;
    // One flag of one position per event, in the panel's order of its events.
    std::map<std::string, std::string> flags = EventFlags(strMember, 0);
    // The event "Odd" keeps its flag although its key was dropped, so there are four flags but
    // three key tests further down.
    ASSERT_EQ(flags.size(), 4u) << strMember;
    std::vector<std::string> positions;
    for (const auto& [strEvent, strFlag] : flags) positions.push_back(SubfieldOf(strMember, strFlag, 0));
    // The map is ordered by event name and not by position, so the positions are sorted before
    // they are compared. Together they must fill 1 to 4 without gap or overlap.
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<std::string>{"1-1", "2-2", "3-3", "4-4"}));
    const std::vector<std::string> lines = Lines(strMember, 0);
    const std::vector<std::string> keys = Slice(lines, "* Keyboard events", "|ENDSL|");
    ASSERT_FALSE(keys.empty()) << strMember;
    EXPECT_EQ(keys[1], "|SELEC|||,|");
    EXPECT_EQ(keys.back(), "|ENDSL|||,|");
    EXPECT_EQ(iCount(keys, "|WHEQ|"), 3) << Joined(keys);
    // A key takes three lines in a row: a comment with key and event, the test of ZZFKEY against
    // the host's key name, and the move that sets the event's flag on.
    for (const auto& [pszKey, pszEvent, pszName] :
         {std::tuple{"F3", "Leave", "'F03'"}, {"Enter", "Accept", "'ENTER'"}, {"Print", "Print It", "'PRINT'"}}) {
        auto it = std::find(keys.begin(), keys.end(), std::string("* ") + pszKey + " - " + pszEvent);
        ASSERT_TRUE(it != keys.end() && it + 2 < keys.end()) << pszKey << "\n" << Joined(keys);
        EXPECT_EQ(*(it + 1), std::string("ZZFKEY|WHEQ|") + pszName + "||,|");
        EXPECT_EQ(*(it + 2), "|MOVEL|*ON|" + flags[pszEvent] + "|,|");
    }
    char sz[256];
    Refresh(pFunction);
    JnGnrNewRun();
    JnRPGGenerator gen(pFunction);
    auto* pFile = static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead());
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(iCount(lines, "|MOVEL|*OFF|" + std::string(pFile->pszGetName(7, sz)) + "|"), 1);
    // The blocks test their flags; the exit leaves the loop.
    const std::vector<std::string> loop = Slice(lines, "|DO|*HIVAL|", "|TAG|");
    EXPECT_EQ(iCount(loop, flags["Leave"] + "|IFEQ|*ON|"), 1) << Joined(loop);
    EXPECT_EQ(iCount(loop, flags["Accept"] + "|IFEQ|*ON|"), 1) << Joined(loop);
    EXPECT_EQ(iCount(loop, "|GOTO|ZEF" + std::to_string(gen.pkGetTopFnc()->iGetNumber()) + "|"), 1) << Joined(loop);
    // The slice begins at the event call, so ENDIF lines from the display step above it are not
    // counted; one ENDIF is left for each of the two blocks.
    EXPECT_EQ(iCount(Slice(loop, "|EXSR|SZ", "|ENDDO|"), "|ENDIF|||,|"), 2) << Joined(loop);
    // The key names of the table, and codes it lacks.
    for (const auto& [iCode, pszName] : {std::pair{13, "'ENTER'"},
                                         {47, "'HELP'"},
                                         {33, "'ROLLDN'"},
                                         {34, "'ROLLUP'"},
                                         {112, "'F01'"},
                                         {135, "'F24'"},
                                         {42, "'PRINT'"},
                                         {0, ""},
                                         {111, ""},
                                         {136, ""}})
        EXPECT_STREQ(pszGetRPGKeyName(iCode, sz), pszName) << iCode;
    // A panel without key map and without events: no selection, the structure's header alone.
    JnObj* pBare = Function("Scr Bare");
    JnObj* pBarePanel = Panel(pBare, {"Scr Bare Data"});
    {
        Layout l(pBarePanel);
        l.Region(Var("Scr Bare Data"), 1, 1, 0, {pCode});
        l.Save();
    }
    {
        Diagram d(pBare, pBarePanel);
        d.Handler();
        d.Save();
    }
    const std::string strBare = Member(pBare);
    EXPECT_EQ(iCount(Lines(strBare, 0), "|SELEC|"), 0) << strBare;
    EXPECT_EQ(iCount(Lines(strBare, 0), "|ENDSL|"), 0) << strBare;
    EXPECT_EQ(EventFlags(strBare, 0).size(), 0u) << strBare;
    EXPECT_NE(strBare.find("Event structure for panel 'Scr Bare Screen'"), std::string::npos) << strBare;
}

TEST_F(RpgScreenTest, AnEventBlockOfAnEventThePanelLacksWritesNothingAndSaysWhich)
{
    JnObj* pCode = Field("Scr Lack Code", "Character", 4);
    JnObj* pFunction = Function("Scr Lacks");
    JnObj* pPanel = Panel(pFunction, {"Scr Lacks Data"});
    {
        Layout l(pPanel);
        l.Region(Var("Scr Lacks Data"), 1, 1, 0, {pCode});
        l.Event("Leave");
        l.Save();
    }
    Diagram d(pFunction, pPanel);
    // Saved before the event block is added, so the stored diagram stays without it and the
    // generator can be made from a valid one.
    d.Save();
    Refresh(pFunction);
    JnGnrNewRun();
    JnRPGGenerator gen(pFunction);
    gen.SetCurrentFnc(gen.pkGetTopFnc());
    // The diagram's check drops such a stored block: the operation is called as the dispatch
    // calls it.
    JnADBlock* pBlock = d.On(d.pkRoot(), {"Leave", "Gone"});
    const int iBefore = Messages("Event 'Gone' of an event block");
    EXPECT_EQ(gen.GenEventBlock(pBlock), kMsgRpgEventNotOnPanel);
    EXPECT_EQ(Messages("Event 'Gone' of an event block"), iBefore + 1);
    EXPECT_EQ(gen.iGetStatus(), kMsgRpgEventNotOnPanel);
}

TEST_F(RpgScreenTest, GridEventsFollowTheOtherEventsAndAreReadRowByRow)
{
    JnObj* pOption = Field("Scr Option", "Character", 1);
    JnObj* pChange = ValueOf(pOption, "Scr Change", "2");
    JnObj* pDelete = ValueOf(pOption, "Scr Delete", "4");
    JnObj* pItem = Field("Scr Item", "Character", 8);
    struct Case {
        const char* pszName;
        int nOrdinary;
        int fRPGIV;
    };
    // Both dialects run with two ordinary events and with none, because the place of the grid
    // events in the structure depends on how many ordinary ones come before them.
    for (const Case& c : {Case{"Scr Grid Both", 2, 0}, Case{"Scr Grid Only", 0, 0}, Case{"Scr Grid Both IV", 2, 1},
                          Case{"Scr Grid Only IV", 0, 1}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName, c.fRPGIV ? "RPGIV" : "RPG400");
        const std::string strVar = std::string(c.pszName) + " Lines";
        JnObj* pPanel = Panel(pFunction, {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnPnlElem* pGrid = l.Region(Var(strVar.c_str()), 1, 1, 1, {pItem, pOption});
            Layout::Long(pGrid, 229, 5);
            Layout::Obj(pGrid, 216, pOption);
            Layout::Long(Layout::FieldElem(pGrid, pItem), 46, 8);
            Layout::Long(Layout::FieldElem(pGrid, pOption), 46, 1);
            Layout::Pair(Layout::FieldElem(pGrid, pOption), 0, 20, 0);
            // The names are added in the order Leave, Accept, but further down Accept is expected
            // in position 1 and Leave in 2. The order of the calls is thus not the order in the
            // structure.
            for (int i = 0; i < c.nOrdinary; ++i) l.Event(i == 0 ? "Leave" : "Accept");
            // Only Change raises an event; Delete is a plain value.
            JnPnlElem* pEvent = l.Event("Change");
            JnPnlElem* pList = Layout::DataElem(Layout::FieldElem(pGrid, pOption));
            Layout::Long(pList, 61, 1);
            // Each value of the list is an element of type 38 that names its value object in
            // property 37; property 34 binds it to an event. The event has to exist before this
            // reference is set.
            JnPnlElem* pValue = l.Add(pList, 38);
            Layout::Obj(pValue, 37, pChange);
            Layout::Ref(pValue, 34, pEvent);
            Layout::Obj(l.Add(pList, 38), 37, pDelete);
            l.rkRoot().Layout(0, 0);
            l.Save();
        }
        {
            Diagram d(pFunction, pPanel);
            d.On(d.Handler(), {"Change"});
            d.Save();
        }
        int fResult = 0;
        const std::string strMember = Member(pFunction, c.fRPGIV, &fResult);
        EXPECT_EQ(fResult, 1) << strMember;
        EXPECT_EQ(CheckRpgSource(strMember, c.fRPGIV), std::vector<std::string>{}) << strMember;
        Refresh(pFunction);
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (c.fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        auto* pFile = static_cast<JnGenDDSPnl*>(pGen->pkGetDevFiles()->PeekHead());
        ASSERT_NE(pFile, nullptr);
        JnDDSRegion* pGrid = pFile->pkGetGridRegion();
        ASSERT_NE(pGrid, nullptr);
        ASSERT_TRUE(pGrid->fHasGridValues());
        char sz[256];
        std::map<std::string, std::string> flags = EventFlags(strMember, c.fRPGIV);
        // The grid event Change is counted with the ordinary ones: three flags with two ordinary
        // events, one flag with none.
        ASSERT_EQ(flags.size(), static_cast<size_t>(c.nOrdinary + 1)) << strMember;
        // Ordinary events by position (RPG) or by length (RPG IV), then the grid events'
        // sub-structure over their flags.
        const std::string strGrid = std::to_string(c.nOrdinary + 1);
        if (c.nOrdinary) {
            EXPECT_EQ(SubfieldOf(strMember, flags["Accept"], c.fRPGIV), c.fRPGIV ? "-1" : "1-1") << strMember;
            EXPECT_EQ(SubfieldOf(strMember, flags["Leave"], c.fRPGIV), c.fRPGIV ? "-1" : "2-2") << strMember;
        }
        EXPECT_EQ(SubfieldOf(strMember, pFile->pszGetName(8, sz), c.fRPGIV), strGrid + "-" + strGrid) << strMember;
        EXPECT_EQ(SubfieldOf(strMember, flags["Change"], c.fRPGIV), strGrid + "-" + strGrid) << strMember;
        const std::vector<std::string> lines = Lines(strMember, c.fRPGIV);
        // The saved grid events start off, in the initialisation subroutine.
        const std::vector<std::string> init = Slice(lines, "*INZSR|BEGSR|", "|ENDSR|");
        // The length 1 in the expected line shows that this move also defines the saved field, one
        // character for the one grid event.
        EXPECT_EQ(iCount(init, "|MOVEL|*OFF|" + std::string(pFile->pszGetName(9, sz)) + "|1,|"), 1) << Joined(init);
        // The changed rows read one by one, each setting its events.
        const std::string strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
        const std::string strSet = pGrid->pszGetName(9, sz);
        const std::string strClear = pGrid->pszGetName(10, sz);
        const std::vector<std::string> handler = Slice(lines, "* Physical Event Handler", "|ENDSR|");
        EXPECT_EQ(iCount(handler, "|READC|" + strSubfile + "||,|95"), 2) << Joined(handler);
        EXPECT_EQ(iCount(handler, "*IN95|DOWEQ|*OFF|"), 1) << Joined(handler);
        // The loop calls the set subroutine once in its body, so it runs for each changed row that
        // READC delivers. No key is bound on this panel, so no selection on keys is written.
        EXPECT_EQ(iCount(handler, "|EXSR|" + strSet + "|"), 1) << Joined(handler);
        EXPECT_EQ(iCount(handler, c.fRPGIV ? "|SELECT|" : "|SELEC|"), 0) << Joined(handler);
        // The set subroutine tests the value; the clear one sets the flag off.
        const std::vector<std::string> set = Slice(lines, strSet + "|BEGSR|", "|ENDSR|");
        // There is one test although the field has two values: Delete is bound to no event and
        // therefore gets no branch and no value comment.
        EXPECT_EQ(iCount(set, c.fRPGIV ? "|WHENEQ|" : "|WHEQ|"), 1) << Joined(set);
        EXPECT_EQ(iCount(set, "|MOVEL|*ON|" + flags["Change"] + "|"), 1) << Joined(set);
        EXPECT_EQ(iCount(set, "|MOVEL|*BLANKS|"), 1) << Joined(set);
        EXPECT_EQ(iCount(set, "* Value "), 1) << Joined(set);
        const std::vector<std::string> clear = Slice(lines, strClear + "|BEGSR|", "|ENDSR|");
        EXPECT_EQ(iCount(clear, "|MOVEL|*OFF|" + flags["Change"] + "|"), 1) << Joined(clear);
        EXPECT_EQ(iCount(clear, "WHEQ"), 0) << Joined(clear);
    }
}

TEST_F(RpgScreenTest, RpgIVSelectsTheKeyWithSelectAndWhenEq)
{
    JnObj* pCode = Field("Scr Key IV Code", "Character", 4);
    JnObj* pFunction = Function("Scr Keys IV", "RPGIV");
    JnObj* pPanel = Panel(pFunction, {"Scr Keys IV Data"});
    {
        Layout l(pPanel);
        l.Region(Var("Scr Keys IV Data"), 1, 1, 0, {pCode});
        // The event is created while the arguments are evaluated, so it exists by the time Key
        // stores the reference to it.
        l.Key(114, l.Event("Leave"), "F3");
        l.Save();
    }
    {
        Diagram d(pFunction, pPanel);
        d.Instruction(d.On(d.Handler(), {"Leave"}), kOpExit);
        d.Save();
    }
    int fResult = 0;
    const std::string strMember = Member(pFunction, 1, &fResult);
    EXPECT_EQ(fResult, 1) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>{}) << strMember;
    const std::vector<std::string> lines = Lines(strMember, 1);
    const std::map<std::string, std::string> flags = EventFlags(strMember, 1);
    ASSERT_EQ(flags.count("Leave"), 1u) << strMember;
    const std::string strFlag = flags.at("Leave");
    // The flag of an ordinary event is a length subfield of one character.
    EXPECT_EQ(SubfieldOf(strMember, strFlag, 1), "-1") << strMember;
    const std::vector<std::string> keys = Slice(lines, "* Keyboard events", "|ENDSL|");
    // The whole selection is compared, so nothing may stand between its lines. SELECT and WHENEQ
    // are the RPG IV spellings; the RPG member has SELEC and WHEQ, since its operation column
    // holds five characters, while ENDSL is the same in both.
    const std::vector<std::string> want = {
        "* Keyboard events ...",         "|SELECT|||,|", "* F3 - Leave", "ZZFKEY|WHENEQ|'F03'||,|",
        "|MOVEL|*ON|" + strFlag + "|,|", "|ENDSL|||,|",
    };
    EXPECT_EQ(Joined(keys), Joined(want)) << strMember;
    EXPECT_EQ(iCount(lines, strFlag + "|IFEQ|*ON|"), 1) << strMember;
    EXPECT_EQ(iCount(lines, "|DO|*HIVAL|"), 1) << strMember;
}
