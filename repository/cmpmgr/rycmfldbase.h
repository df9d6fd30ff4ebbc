// The base of the wrappers whose object is a field: COM fields of a package, interface
// properties and method parameters. It keeps the field's type in three systems (the model's
// type class, the C type, the COM type), what the field is a kind of, its references with
// their pointer levels, its length, occurrences, safe-array mark and custom data, and turns
// OLE Automation type descriptions into these triples and the element fields they need.
#pragma once

#include "repository/cmpmgr/rycmobject.h"
#include "repository/genobj/jngenfld.h"

class RyCMFldbase : public RyCMObjectBase {
public:
    RyCMFldbase(RyComponentManager* pManager, const RyString& strName, JnObjType* pType, JnObj* pScope)
        : RyCMObjectBase(pManager, strName, pType, pScope)
    {
    }
    RyCMFldbase(RyComponentManager* pManager, JnObj* pObj) : RyCMObjectBase(pManager, pObj) {}
    RyCMFldbase(const RyCMFldbase&) = default;
    RyCMFldbase& operator=(const RyCMFldbase&) = default;
    ~RyCMFldbase() override;

    // The triple that holds a member's properties; none in this class.
    virtual JnTriple* GetBaseTriple();
    // The field becomes a kind of the type's system field; nothing for IDispatch, IUnknown,
    // user-defined types or a type without one.
    virtual JnQryTrp* put_Type(VARTYPE vt);
    // The type class and C type (the C type's triple); nothing for IDispatch, IUnknown,
    // pointers, user-defined types and types outside the tables.
    virtual JnQryTrp* put_TypeSys(VARTYPE vt);
    virtual JnQryTrp* put_COMTypeSys(VARTYPE vt);

protected:
    // A field of the name in the scope makes the field a kind of it, an interface or
    // component of the name a reference to it.
    virtual JnQryTrp* put_FldIsFld(const RyString& strName, JnObj* pScope);

public:
    // The same, in the field's package, then in each package it imports.
    virtual JnQryTrp* put_FldIsFld(const RyString& strName);
    // A pointer type: in this class the type information is released and nothing stored.
    virtual JnQryTrp* put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel);
    // C arrays and safe arrays: nothing in this class; the subclasses pass their own verb
    // and scope to the Impl forms.
    virtual int32_t put_Array(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc);
    virtual int32_t put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc);
    virtual JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc);
    virtual JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc);
    // Numbers; 0 stores nothing.
    virtual JnQryTrp* put_OccursNbr(int n);
    virtual JnQryTrp* put_Length(int n);

    // The type codes of the three systems, read with inheritance.
    virtual FldType get_TypeSys();
    virtual FldCOMType get_COMTypeSys();
    virtual FldPCType get_CTypeSys();
    // The last field, by rank, that the field is a kind of.
    virtual JnObj* get_FldIsFld();
    virtual int get_IsSafeArray();
    virtual int32_t get_CustDataList(JnContainer<GUID>& out);
    virtual RyString get_CustData(const GUID& guid);
    virtual int get_OccursNbr();
    // The field's pointer levels: its reference's, with the safe arrays on the way.
    virtual int get_IndirectionCount();

protected:
    // The target of the reference verb, with the reference's pointer levels.
    virtual JnObj* get_ReferencedObj(JnVerb* pVerb, int& iCount);

public:
    virtual JnObj* get_ReferencedObj();
    // The first of the field, interface and component references.
    virtual JnObj* get_ReferencedObj(int& iCount);
    virtual JnObj* get_ReferencedFld(int& iCount);
    virtual JnObj* get_ReferencedInt(int& iCount);
    virtual JnObj* get_ReferencedCom(int& iCount);
    // The object read: the field this one is a typedef of, else the field itself.
    virtual JnObj* get_TypedefOrBaseObj();

protected:
    // Arrays and safe arrays, their element fields hung on the scope (the field's scope by
    // default) through the verb: 0 success, 2 without the element field.
    virtual int32_t put_ArrayImpl(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc, JnVerb* pVerb, JnObj* pScope);
    virtual int32_t put_ArrayImpl(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc, JnVerb* pVerb, JnObj* pScope);
    virtual JnQryTrp* put_SafeArrayImpl(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc, JnVerb* pVerb, JnObj* pScope);
    virtual JnQryTrp* put_SafeArrayImpl(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc, JnVerb* pVerb, JnObj* pScope);
    // A pointer type at the level: the reference triple, its levels on it from 2 on. The
    // scope is the field's package by default.
    virtual JnQryTrp* put_ReferenceSysImpl(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel, JnVerb* pVerb,
                                           JnObj* pScope);
    // The items as Values scoped by the field, linked by its custom-data verb; stops at the
    // first item that fails and gives the last result.
    virtual int32_t put_CustDataImpl(CUSTDATA& data);

public:
    // The three type texts of the VARTYPE, without exceptions; the COM type's triple.
    JnQryTrp* CreateFldTrp(VARTYPE vt);
    // What a user-defined type name stands for, in the package or what it imports: an
    // interface, component or field scoped by the package first; the reference verb of its
    // kind. Null and null when nothing is found.
    static JnObj* FindReferencedObj(const RyString& strName, JnObj* pPackage, JnVerb*& pVerb);
    void SetTypedefObj(JnObj* pObj) { m_pTypedef = pObj; }

protected:
    // The element field of an array or safe array, made on the scope through the verb.
    JnObj* CreateFldObj(const RyString& strName, JnVerb* pVerb, JnObj* pScope, TYPEDESC* pDesc, ITypeInfo* pInfo);
    // The field is of the user-defined type, or refers to it by value.
    JnQryTrp* CreateUserDefinedRef(TYPEDESC* pDesc, ITypeInfo* pInfo);
    static FldType get_TypeSysFromStr(const RyString& str);
    static FldPCType get_CTypeSysFromStr(const RyString& str);
    static FldCOMType get_COMTypeSysFromStr(const RyString& str);

private:
    // The dimensions after the first, each a field named like its owner inside it.
    void PutFurtherDimensions(JnObj* pOwner, TYPEDESC* pDesc, ITypeInfo* pInfo);
    // The element type of an array or safe array: a user-defined reference or a kind of the
    // type, with the safe-array case's reference by value; the triple of a reference.
    JnQryTrp* UserDefinedRef(TYPEDESC* pDesc, ITypeInfo* pInfo, bool fMarkPointer);
    JnQryTrp* PutElementType(TYPEDESC* pDesc, TYPEDESC* pElem, ITypeInfo* pInfo);
    // The element field of an array of pointers, referenced with its levels.
    JnQryTrp* PutPointerElement(TYPEDESC* pDesc, TYPEDESC* pElem, ITypeInfo* pInfo, JnVerb* pVerb, JnObj* pScope);
    void PutSafeArrayMark(JnObj* pField);
    JnQryTrp* PutTypeOf(VARTYPE vt);

    JnObj* m_pTypedef = nullptr;
};
