// A type library for tests of what reads one: it answers from a library read from a
// fixture, and fails every call a test names ("ITypeInfo::GetTypeAttr", "ITypeLib::GetLibAttr"
// ...) with the code the test gives, in the library and in every type info reached from it.
// Type attributes may be edited on their way out, for flags no compiler of ours writes, and
// an alias may be made to stand for another type of the library, as none of ours compiles
// an alias of a coclass.
#pragma once

#include "platform/oleaut/oatypeinfo.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

struct TestTypeLibFaults {
    std::set<std::string> calls; // "ITypeLib::GetTypeInfo", "ITypeInfo2::GetAllCustData" ...
    HRESULT hr = E_FAIL;
    // Edits the attributes of the type of that name before they are given.
    std::function<void(const std::string& name, TYPEATTR& attr)> editTypeAttr;
    // The alias of the name is of the library's type of the target name, or of a pointer to it.
    struct AliasTarget {
        std::string target;
        bool fPointer = false;
    };
    std::map<std::string, AliasTarget> aliases;
};

// Wraps the library; the result holds one reference (the caller releases it).
ITypeLib2* NewTestTypeLib(ITypeLib* pLib, TestTypeLibFaults faults);
