// The members of an imported interface: methods (functions scoped by the interface), their
// parameters (fields scoped by the method's function) and properties (fields scoped by the
// interface). A member's attributes belong to its place: they are kept on its base triple,
// the interface's method or property triple or the function's parameter triple.
#pragma once

#include "repository/cmpmgr/rycmfldbase.h"

class RyInterface;
class RyIntMethod;

class RyIntMethodParm : public RyCMFldbase {
public:
    // 0 a field of the method, 2 input, 3 output, 4 in and out, 5 the return value; 1 asks a
    // method for all kinds.
    enum eIntMetParmType { eField = 0, eAll = 1, eInput = 2, eOutput = 3, eDual = 4, eReturn = 5 };

    // The field of that name in the method's function, found or made.
    RyIntMethodParm(RyComponentManager* pManager, const RyString& strName, int iKind, RyCMObjectBase* pMethod);
    // The kind the verb stands for; for a field of the method, the first of its in and out,
    // input, return and output triples.
    RyIntMethodParm(RyComponentManager* pManager, JnVerb* pVerb, JnObj* pField);
    RyIntMethodParm(RyComponentManager* pManager, int iKind, JnObj* pField)
        : RyCMFldbase(pManager, pField), m_iKind(iKind)
    {
    }
    RyIntMethodParm(const RyIntMethodParm&) = delete;
    RyIntMethodParm& operator=(const RyIntMethodParm&) = delete;
    ~RyIntMethodParm() override;

    int GetType() const { return m_iKind; }
    int fIsInput() const { return m_iKind == eInput; }
    int fIsOutput() const { return m_iKind == eOutput; }
    int fIsDual() const { return m_iKind == eDual; }
    int fIsReturn() const { return m_iKind == eReturn; }
    // The verb of a kind; null for all kinds and unknown ones.
    static JnVerb* pkVerbOfKind(int iKind);

    JnTriple* GetBaseTriple() override;
    JnQryTrp* put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel) override;
    using RyCMFldbase::put_Array;
    using RyCMFldbase::put_SafeArray;
    int32_t put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;
    JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;
    // One more level for the return value of a get_ method of an interface that extends
    // IDispatch directly.
    int get_IndirectionCount() override;

    RyString get_DefaultVal();
    // The value as text; nothing when it has none.
    JnQryTrp* put_DefaultVal(VARIANT* pValue);
    int get_LocaleID();
    JnQryTrp* put_LocaleID(int f);
    int get_Optional();
    JnQryTrp* put_Optional(int f);
    int get_ReturnType();
    JnQryTrp* put_ReturnType(int f);
    // The parameter's custom data in the type information; the last result.
    HRESULT put_CustData(UINT iFunc, UINT iParm, ITypeInfo* pInfo);

private:
    JnObj* pobjFunction() const;

    int m_iKind = eField;
    JnTriple* m_pBaseTriple = nullptr;
};

class RyIntProperty : public RyCMFldbase {
public:
    // The accessors: get, put and put by reference.
    enum PropType { ePropGet = 0, ePropPut = 1, ePropPutRef = 2 };

    // The field of that name in the interface, found or made.
    RyIntProperty(RyComponentManager* pManager, const RyString& strName, RyInterface* pInterface);
    RyIntProperty(RyComponentManager* pManager, JnObj* pObj) : RyCMFldbase(pManager, pObj) {}
    RyIntProperty(const RyIntProperty&) = delete;
    RyIntProperty& operator=(const RyIntProperty&) = delete;
    ~RyIntProperty() override;

    RyString get_HelpContext() override;
    RyString get_HelpFile() override;
    JnTriple* GetBaseTriple() override;
    JnQryTrp* put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel) override;
    int32_t put_Array(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc) override;
    int32_t put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;
    JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc) override;
    JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;
    using RyCMFldbase::get_ReferencedObj;
    JnObj* get_ReferencedObj() override;
    // Custom data are kept on the property's triple, and read there.
    int32_t get_CustDataList(JnContainer<GUID>& out) override;
    RyString get_CustData(const GUID& guid) override;

    int get_Bindable();
    JnQryTrp* put_Bindable(int f);
    int get_DefaultBind();
    JnQryTrp* put_DefaultBind(int f);
    int get_DefaultCollelem();
    JnQryTrp* put_DefaultCollelem(int f);
    int get_DisplayBind();
    JnQryTrp* put_DisplayBind(int f);
    int get_Hidden();
    JnQryTrp* put_Hidden(int f);
    int get_ImmediateBind();
    JnQryTrp* put_ImmediateBind(int f);
    int get_NonBrowsable();
    JnQryTrp* put_NonBrowsable(int f);
    int get_ReadOnly();
    JnQryTrp* put_ReadOnly(int f);
    int get_Replaceable();
    JnQryTrp* put_Replaceable(int f);
    int get_RequestEdit();
    JnQryTrp* put_RequestEdit(int f);
    int get_Restricted();
    JnQryTrp* put_Restricted(int f);
    int get_Source();
    JnQryTrp* put_SourceSys(int f);
    int get_UIDefault();
    JnQryTrp* put_UIDefault(int f);
    RyString get_VarKind();
    JnQryTrp* put_VarKind(VARKIND eKind);
    int32_t get_DispatchId();
    JnQryTrp* put_DispatchId(int32_t lId);
    JnQryTrp* put_HelpContext(const RyString& str);

    // Accessors: a triple to "propget", "propput" or "propputref" on the property's triple
    // (of the interface it stands in, or of one it extends); a dispatch variable has get and,
    // unless read-only, put.
    int get_PropGet();
    int get_PropPut();
    int get_PropPutRef();
    JnQryTrp* put_PropGet(int f);
    JnQryTrp* put_PropPut(int f);
    JnQryTrp* put_PropPutRef(int f);
    // The accessor's pointer levels where they differ from what the reader assumes.
    JnQryTrp* put_Offset(INVOKEKIND eKind, int n);
    // The type the accessor of the invocation kind refers to.
    JnQryTrp* put_ReferencedType(CComPtr<ITypeInfo> pInfo, INVOKEKIND eKind, TYPEDESC* pDesc);
    // The referenced object with the accessor's pointer levels.
    JnObj* get_ReferencedObj(int iKind, int& iCount);
    JnObj* get_ReferencedFld(int iKind, int& iCount);
    JnObj* get_ReferencedInt(int iKind, int& iCount);
    JnObj* get_ReferencedCom(int iKind, int& iCount);
    using RyCMFldbase::get_IndirectionCount;
    int get_IndirectionCount(int iKind);
    // The accessor's custom data in the type information; the last result.
    HRESULT put_CustData(UINT iFunc, ITypeInfo* pInfo);

protected:
    JnObj* get_ReferencedObj(JnVerb* pVerb, int iKind, int& iCount);

private:
    // The property's triple in its interface, or in the first interface it extends that has
    // one.
    JnTriple* GetRealBaseTriple();
    JnQryTrp* pkAccessorTriple(const char* pszAccessor);
    JnQryTrp* PutAccessor(int f, const char* pszAccessor);
    int GetBool(JnVerb* pVerb);
    JnQryTrp* PutBool(int f, JnVerb* pVerb);

    JnTriple* m_pBaseTriple = nullptr;
};

class RyIntMethod : public RyCMObjectBase {
public:
    // The function of that name in the interface, found or made.
    RyIntMethod(RyComponentManager* pManager, const RyString& strName, RyInterface* pInterface);
    // A method of an existing function; its interface comes from the manager's package
    // wrappers.
    RyIntMethod(RyComponentManager* pManager, JnObj* pFunction);
    RyIntMethod(const RyIntMethod&) = delete;
    RyIntMethod& operator=(const RyIntMethod&) = delete;
    // Deletes the parameters it made.
    ~RyIntMethod() override;
    RyString get_HelpContext() override;
    RyString get_HelpFile() override;

    RyInterface* get_Interface() const { return m_pInterface; }
    JnContainer<RyIntMethodParm>& get_ParmList() { return m_parms; }

    int get_Bindable();
    JnQryTrp* put_Bindable(int f);
    int get_DefaultBind();
    JnQryTrp* put_DefaultBind(int f);
    int get_DefaultCollelem();
    JnQryTrp* put_DefaultCollelem(int f);
    int get_DisplayBind();
    JnQryTrp* put_DisplayBind(int f);
    int get_Hidden();
    JnQryTrp* put_Hidden(int f);
    int get_ImmediateBind();
    JnQryTrp* put_ImmediateBind(int f);
    int get_NonBrowsable();
    JnQryTrp* put_NonBrowsable(int f);
    int get_Replaceable();
    JnQryTrp* put_Replaceable(int f);
    int get_RequestEdit();
    JnQryTrp* put_RequestEdit(int f);
    int get_Restricted();
    JnQryTrp* put_Restricted(int f);
    int get_SourceSys();
    JnQryTrp* put_SourceSys(int f);
    int get_UIDefault();
    JnQryTrp* put_UIDefault(int f);
    int get_PropertySys();
    JnQryTrp* put_PropertySys(int f);
    // The calling convention; "stdcall" when none is stored.
    RyString get_CallType();
    JnQryTrp* put_CallType(CALLCONV eCall);
    RyString get_FuncKind();
    JnQryTrp* put_FuncKind(FUNCKIND eKind);
    int32_t get_DispatchId();
    JnQryTrp* put_DispatchId(int32_t lId);
    JnQryTrp* put_HelpContext(const RyString& str);
    RyString get_MaxRet();
    JnQryTrp* put_MaxRet(int n);
    JnObj* get_VoidFld();
    JnQryTrp* put_VoidFld();
    int32_t get_CustDataList(JnContainer<GUID>& out);
    RyString get_CustData(const GUID& guid);
    int32_t put_CustData(const GUID& guid, const RyString& str);
    // The function's custom data in the type information; the last result.
    HRESULT put_CustData(UINT iFunc, ITypeInfo* pInfo);

    // Parameters by kind (RyIntMethodParm::eIntMetParmType). By position and by name a new
    // wrapper the caller deletes; those made by get_newParm belong to the method.
    RyIntMethodParm* get_Parm(int iKind, int iPos);
    RyIntMethodParm* get_Parm(int iKind, const RyString& strName);
    int32_t get_ParmCount(int iKind);
    // All kinds: the method's fields that are not local fields of its function; 3 for an
    // unknown kind.
    int32_t get_Parms(int iKind, JnContainer<RyIntMethodParm>& out);
    RyIntMethodParm* get_newParm(int iKind, const RyString& strName);
    JnQryTrp* put_Parm(RyIntMethodParm* pParm);
    JnQryTrp* put_Field(RyIntMethodParm* pParm);
    RyIntMethodParm* get_InputParm(int iPos) { return get_Parm(RyIntMethodParm::eInput, iPos); }
    RyIntMethodParm* get_InputParm(const RyString& str) { return get_Parm(RyIntMethodParm::eInput, str); }
    int32_t get_InputParmCount() { return get_ParmCount(RyIntMethodParm::eInput); }
    int32_t get_InputParms(JnContainer<RyIntMethodParm>& out) { return get_Parms(RyIntMethodParm::eInput, out); }
    RyIntMethodParm* get_newInputParm(const RyString& str) { return get_newParm(RyIntMethodParm::eInput, str); }
    RyIntMethodParm* get_OutputParm(int iPos) { return get_Parm(RyIntMethodParm::eOutput, iPos); }
    RyIntMethodParm* get_OutputParm(const RyString& str) { return get_Parm(RyIntMethodParm::eOutput, str); }
    int32_t get_OutputParmCount() { return get_ParmCount(RyIntMethodParm::eOutput); }
    int32_t get_OutputParms(JnContainer<RyIntMethodParm>& out) { return get_Parms(RyIntMethodParm::eOutput, out); }
    RyIntMethodParm* get_newOutputParm(const RyString& str) { return get_newParm(RyIntMethodParm::eOutput, str); }
    RyIntMethodParm* get_DualParm(int iPos) { return get_Parm(RyIntMethodParm::eDual, iPos); }
    RyIntMethodParm* get_DualParm(const RyString& str) { return get_Parm(RyIntMethodParm::eDual, str); }
    int32_t get_DualParmCount() { return get_ParmCount(RyIntMethodParm::eDual); }
    int32_t get_DualParms(JnContainer<RyIntMethodParm>& out) { return get_Parms(RyIntMethodParm::eDual, out); }
    RyIntMethodParm* get_newDualParm(const RyString& str) { return get_newParm(RyIntMethodParm::eDual, str); }
    RyIntMethodParm* get_ReturnParm(int iPos) { return get_Parm(RyIntMethodParm::eReturn, iPos); }
    RyIntMethodParm* get_ReturnParm(const RyString& str) { return get_Parm(RyIntMethodParm::eReturn, str); }
    int32_t get_ReturnParmCount() { return get_ParmCount(RyIntMethodParm::eReturn); }
    int32_t get_ReturnParms(JnContainer<RyIntMethodParm>& out) { return get_Parms(RyIntMethodParm::eReturn, out); }
    RyIntMethodParm* get_newReturnParm(const RyString& str) { return get_newParm(RyIntMethodParm::eReturn, str); }

private:
    JnTriple* GetBaseTriple();
    int GetBool(JnVerb* pVerb);
    JnQryTrp* PutBool(int f, JnVerb* pVerb);

    JnTriple* m_pBaseTriple = nullptr;
    RyInterface* m_pInterface = nullptr;
    JnContainer<RyIntMethodParm> m_parms;
};
