// What one value crossing a generated COM wrapper is: a method parameter, a property value or
// an element of a structure. It classifies the model field behind the value (plain value,
// enumeration, structure, uniform array, safe array, object reference, interface pointer),
// gives the type on the wrapper side (run-time field objects) and on the COM side (native
// values of the imported interface), and builds the argument the generated call passes.
#pragma once

#include "platform/ryutil/rystring.h"
#include "repository/genobj/jngenfld.h"

class JnObj;
class RyCMObjectBase;
class RyPackage;

class RyGenWrapParm {
public:
    explicit RyGenWrapParm(RyCMObjectBase* pObject) : pCMObject(pObject) {}
    RyGenWrapParm(const RyGenWrapParm&) = delete;
    RyGenWrapParm& operator=(const RyGenWrapParm&) = delete;

    // The ten operations of every kind of value, in their order.
    virtual void SetPassViaVariant() = 0;
    virtual ~RyGenWrapParm() = default;
    virtual int fPassViaVariant() { return fViaVariant; }
    // The model field behind the value.
    virtual JnObj* pobjGetField() = 0;
    virtual JnObj* pobjGetReferencedObj() = 0;
    // The field the value is defined as.
    virtual JnObj* pobjGetFldIsFld() = 0;
    virtual FldCOMType eGetCOMTypeSys() = 0;
    // A new wrapper of the value's package, which the caller deletes; null for none.
    virtual RyPackage* pkGetPackage() = 0;
    virtual int fIsOutput() = 0;
    // The original name of the model field.
    virtual RyString sGetName() = 0;

    RyString sGetWrapType() const { return sWrapType; }
    RyString sGetCOMType() const { return sCOMType; }
    int fIsEnum() const { return fEnum; }
    int fIsStruct() const { return fStruct; }
    int fIsUniform() const { return fUniform; }
    int fIsObjectRef() const { return fObjectRef; }
    int fIsInterfacePtr() const { return fInterfacePtr; }
    int fIsSafeArray() const { return fSafeArray; }
    RyCMObjectBase* pkGetCMObject() const { return pCMObject; }

    // The classification of the field of the field type.
    void SetTypes(JnObj* pField, FldType eType);
    void SetSafeArrayFlag();
    // The COM type of the referenced object, else of the model field; 0 for a referenced
    // object that is no field.
    FldCOMType eGetCOMType();
    // The variant accessor, the array accessor and the C type name of a COM type code; a safe
    // array's accessor is "GetSafeArray" and its C type name "SAFEARRAY".
    RyString sGetAccessor(int eCOMType);
    static RyString sGetArrayAccessor(int eCOMType);
    RyString sGetCOMTypeName(int eCOMType);
    // The run-time field class of the field: "void*" for a structure, "RyVariantFld*" for a
    // safe array, "" for a C type outside the table.
    RyString sGetFieldClass(JnObj* pField);
    static RyString sGetFieldClassOfCType(int ePCType);
    // An array or structure of at least two occurrences whose included fields all have its COM
    // type and are uniform arrays themselves: passed as a C array of its element type.
    static int fIsUniformArray(JnObj* pField);
    // "[n]" for each level of more than one occurrence, depth first through included fields.
    static void AppendDimensions(JnObj* pField, RyString& str);
    int fIsPlain() const { return !fObjectRef && !fInterfacePtr && !fEnum; }

    // The argument expressions of a structure element, a method parameter and a property value
    // (accessor 0 get, 1 put, 2 put by reference).
    RyString sGetElemArgument();
    RyString sGetMethodArgument();
    RyString sGetPropertyArgument(int iAccess);

protected:
    // The pointer levels of the value: the property's for the accessor, else the field's.
    int iGetIndirectionCount(int iAccess);
    RyString sArgument(const char* pszVariable, int iIndirection, int fVariant);
    void StructureRule(JnObj* pField);
    // "" when the object stands directly in the value's own package, else its package's name
    // and "::".
    RyString sQualification(JnObj* pObj);

    RyString sWrapType;
    RyString sCOMType;
    int fEnum = 0;
    int fStruct = 0;
    int fUniform = 0;
    int fObjectRef = 0;
    int fInterfacePtr = 0;
    int fViaVariant = 1;
    int fSafeArray = 0;
    RyCMObjectBase* pCMObject = nullptr;
};

// A parameter of an interface method; owns the parameter it is made from.
class RyGenIntMethodParm : public RyGenWrapParm {
public:
    explicit RyGenIntMethodParm(RyCMObjectBase* pParm);
    void SetPassViaVariant() override;
    ~RyGenIntMethodParm() override;
    JnObj* pobjGetField() override;
    JnObj* pobjGetReferencedObj() override;
    JnObj* pobjGetFldIsFld() override;
    FldCOMType eGetCOMTypeSys() override;
    RyPackage* pkGetPackage() override;
    int fIsOutput() override;
    RyString sGetName() override;
};

// The value of a property of the interface's property list, which it does not own.
class RyGenPropAccessParm : public RyGenWrapParm {
public:
    explicit RyGenPropAccessParm(RyCMObjectBase* pProperty);
    void SetPassViaVariant() override;
    ~RyGenPropAccessParm() override;
    JnObj* pobjGetField() override;
    JnObj* pobjGetReferencedObj() override;
    JnObj* pobjGetFldIsFld() override;
    FldCOMType eGetCOMTypeSys() override;
    RyPackage* pkGetPackage() override;
    int fIsOutput() override { return 0; }
    RyString sGetName() override;
};

// An element field of a structure; owns the component-manager object of the field.
class RyCOMStructureElem : public RyGenWrapParm {
public:
    explicit RyCOMStructureElem(JnObj* pField);
    void SetPassViaVariant() override;
    ~RyCOMStructureElem() override;
    JnObj* pobjGetField() override;
    JnObj* pobjGetReferencedObj() override;
    JnObj* pobjGetFldIsFld() override;
    FldCOMType eGetCOMTypeSys() override;
    RyPackage* pkGetPackage() override;
    int fIsOutput() override { return 0; }
    RyString sGetName() override;
};
