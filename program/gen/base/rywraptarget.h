// What one wrapper class of an imported COM package stands for: a component with its default
// interface, or an interface alone. Its class name is the one rule by which the wrapper
// generator declares the class and the C++ generator names it in generated functions.
#pragma once

#include "platform/ryutil/rystring.h"

class JnObj;
class RyComponent;
class RyInterface;

class RyWrapTarget {
public:
    // A component target owns the interface it is given (its default interface); an interface
    // target's interface is the caller's.
    RyWrapTarget(RyComponent* pComponent, RyInterface* pInterface) : pComponent(pComponent), pInterface(pInterface) {}
    RyWrapTarget(const RyWrapTarget&) = delete;
    RyWrapTarget& operator=(const RyWrapTarget&) = delete;
    ~RyWrapTarget();

    // "RyWrap", the other type's id when the package holds an object of the other type (Component
    // or Interface) of the same name, the package's name and the object's: model names, no
    // namespace.
    RyString sGetWrapperName() const;
    // The component's and the interface's original names as the wrapper writes them; "" for
    // none.
    RyString sGetComponentName() const;
    RyString sGetInterfaceName() const;

    // The wrapper class name of a component or interface object of a package; "" for an object
    // outside any package or of another type.
    static RyString sGetWrapperName(JnObj* pObj);
    // The package that scopes the object; null for none.
    static JnObj* pobjGetPackage(JnObj* pObj);
    // A model name as an identifier of the generated code: every character but A-Z, a-z, 0-9
    // and "_" made "_", a "_" before a leading digit, and a "_" after a C++ keyword (a package's
    // namespace, a class name's parts, every name of a type library the wrapper writes).
    static RyString sIdentifier(const RyString& strName);
    // The original (type library) name of a model object as the wrapper writes it.
    static RyString sCppName(JnObj* pObj);

    RyComponent* pComponent;
    RyInterface* pInterface;
};
