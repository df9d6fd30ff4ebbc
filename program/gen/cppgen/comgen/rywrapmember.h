// One method and one property of a wrapped interface while their wrappers are written: the
// class they belong to, the component-manager member and the values that cross the call.
#pragma once

#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class RyGenIntMethodParm;
class RyGenPropAccessParm;
class RyIntMethod;
class RyIntProperty;
class RyWrapTarget;

class RyWrapMethod {
public:
    // The method belongs to the interface's method list.
    RyWrapMethod(RyIntMethod* pMethod, RyWrapTarget* pTarget);
    RyWrapMethod(const RyWrapMethod&) = delete;
    RyWrapMethod& operator=(const RyWrapMethod&) = delete;
    ~RyWrapMethod();

    // Every parameter of the kinds input, output, in-out and return, in the method's order.
    void BuildParms();
    RyString sGetClassName() const;
    RyString sGetMethodName() const;

    RyWrapTarget* pTarget;
    RyIntMethod* pMethod;
    std::vector<std::unique_ptr<RyGenIntMethodParm>> lsParms;
    // 0 for a dispatch method with a parameter of COM type void.
    int fWrap = 1;
};

class RyWrapProperty {
public:
    // The property belongs to the interface's property list.
    RyWrapProperty(RyIntProperty* pProperty, RyWrapTarget* pTarget);
    RyWrapProperty(const RyWrapProperty&) = delete;
    RyWrapProperty& operator=(const RyWrapProperty&) = delete;
    ~RyWrapProperty();

    RyString sGetClassName() const;
    RyString sGetPropertyName() const;

    RyWrapTarget* pTarget;
    RyIntProperty* pProperty;
    std::unique_ptr<RyGenPropAccessParm> pParm;
    int fGet = 0;
    int fPut = 0;
    int fPutRef = 0;
};
