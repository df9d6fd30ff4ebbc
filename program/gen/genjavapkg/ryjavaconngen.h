// The generator of a package of type "EJBConnector": checks the package, then writes each
// component's connector files in a fixed order (ryjavaconnfile.h).
#pragma once

#include "repository/cmpmgr/rycompmgr.h"

class JnObj;
class RyComponent;
class RyPackage;

class RyJavaConnectorGenerator {
public:
    explicit RyJavaConnectorGenerator(JnObj* pPackage);
    RyJavaConnectorGenerator(const RyJavaConnectorGenerator&) = delete;
    RyJavaConnectorGenerator& operator=(const RyJavaConnectorGenerator&) = delete;
    virtual ~RyJavaConnectorGenerator();

    // The check, then every component; 1 on success, 0 when the check or a file fails.
    int fGenerate();
    // Every component, interface and method examined, every problem logged; 1 when the
    // connector may be generated.
    int fCheckPackage();
    // The errors the file generators counted.
    int iGetErrorCount() const { return m_iErrors; }

private:
    int fGenerateComponent(JnObj* pComponent);

    RyComponentManagerClient m_client;
    RyPackage* m_pPackage = nullptr;
    int m_iErrors = 0;
    int m_fDescriptorsWritten = 0;
};

// The driver's road for an EJB connector package.
int fGenerateEJBConnector(JnObj* pPackage);
