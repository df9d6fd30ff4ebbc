// The open model of the flat model API tests.
#include "repository/tests/flat_api_fixture.h"

#include "repository/api/ryapienum.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

void FlatApiTest::SetUp()
{
    SavedModelTest::SetUp();
    m_pMgr = std::make_unique<RyQueryStoreMgr>();
    Fill();
    // The field, the view and the triple are made before SaveAs, so they are in the file and come
    // back with each Reopen that a test causes.
    JnObj* pOrder = Find("Order");
    JnObj* pOrderNo = NewObj("ORDER NO", pk_TYPE_Field);
    ASSERT_TRUE(pOrder && pOrderNo && NewObj("Open", pk_TYPE_View, pOrder));
    ASSERT_TRUE(NewTrp(pOrder, pk_VERB_EntHasFld, pOrderNo));
    ASSERT_TRUE(SaveAs());
    cb().openLocalModel = [this](const char* pszPath) {
        std::string str = pszPath;
        // A dot anywhere in the path counts as an extension: "plain" becomes "plain.MDL", while
        // "v1.2/model" is passed on as it stands.
        if (str.find('.') == std::string::npos) str += ".MDL";
        Reopen(str);
    };
    cb().closeLocalModel = [this](int) {
        if (!fRefuseClose) Close();
        return !fRefuseClose;
    };
    cb().saveLocalModel = [this](int, int) { return fRefuseSave ? 0 : SaveAs(); };
    // The application's confirmation gathers what is deleted: here the objects alone.
    cb().canDeleteObjects = [this](JnContainer<JnObj>* pObjects, Window*) {
        for (JnObj* p : *pObjects) {
            p->SetVisited();
            mdl().AddToGlobalJunk(p);
        }
        return 1;
    };
    // The modal member dies with the fixture, so the service found here is kept for TearDown to
    // put back.
    m_pOldModal = RySetModalService(&modal);
    ResetFlatModelApi();
    cb().messages.clear();
}

void FlatApiTest::TearDown()
{
    SysFreeString(bstr);
    // The enumerators go before the store manager that their clients use.
    ResetFlatModelApi();
    m_pMgr.reset();
    RySetModalService(m_pOldModal);
    SavedModelTest::TearDown();
}

HRESULT FlatApiTest::LastError()
{
    // Reading takes the error away, so a second call gives S_OK; the start value 1 shows up if
    // nothing was written.
    HRESULT hr = 1;
    GetLastErrorCode(&hr);
    return hr;
}

std::string FlatApiTest::Text(BSTR b) { return b ? RyCp1252FromOle(b) : std::string("<null>"); }

TarnHandle FlatApiTest::HandleOf(JnObj* pObj)
{
    JnQrySto* pStore = (new ObjEnumerator())->pkGetStore();
    return pStore && pObj ? RyApiObjHandle(pStore->pkQueryReal(pObj)) : 0;
}

TarnHandle FlatApiTest::VirtualHandle(JnObj* pScope, JnObjType* pType, const char* pszName)
{
    JnQrySto* pStore = (new ObjEnumerator())->pkGetStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pScope) : nullptr;
    // A missing store, or a scope with no query object in it, ends here with 0, the same answer as
    // when the matches are stored objects.
    if (!pQry) return 0;
    JnContainer<JnQryObj> found;
    pQry->iQueryObjects(found, pType, pszName, 0);
    for (JnQryObj* p : found)
        if (p->fIsVirtual()) return RyApiObjHandle(p);
    return 0;
}

TarnHandle FlatApiTest::Obj(const char* pszName, int iIndex)
{
    TarnHandle h = 0;
    // A name that is not found is still S_OK with handle 0, so tests may compare the result with
    // 0.
    EXPECT_EQ(FindObj(pszName, iIndex, &h), S_OK) << pszName;
    return h;
}

std::string FlatApiTest::Name(TarnHandle h)
{
    // The text lands in the shared bstr member, so a test that still needs an earlier string there
    // must copy it first.
    return GetObjName(h, &bstr) == S_OK ? Text(bstr) : std::string("<error>");
}

std::string FlatApiTest::Names(TarnHandle hEnum)
{
    std::string str;
    TarnHandle h = 0;
    BSTR bstrType = nullptr;
    for (HRESULT hr = GetFirstObj(hEnum, &h, &bstr, &bstrType); hr == S_OK;
         hr = GetNextObj(hEnum, &h, &bstr, &bstrType))
        str += (str.empty() ? "" : ", ") + Text(bstr);
    SysFreeString(bstrType);
    return str;
}

TarnHandle FlatApiTest::Verb(const char* pszName)
{
    TarnHandle hVerb = 0;
    int32_t lId = 0;
    EXPECT_EQ(FindVerbByName(pszName, 3, &hVerb, &lId), S_OK) << pszName;
    return hVerb;
}
