// The state of the model-wide upgrade pre-pass: whether one runs, whether the user
// interrupted it, the object being upgraded and the counts of what it saw and upgraded. The
// dialog that shows them comes with the upgrade of panels; until then an instance of this
// class is the running pre-pass.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnWinUpgradePrepassDialog {
public:
    // The running pre-pass from construction to destruction; fDoPrepass tells whether its
    // pre-pass is to be done at all.
    explicit JnWinUpgradePrepassDialog(int fDoPrepass = 1);
    JnWinUpgradePrepassDialog(const JnWinUpgradePrepassDialog&) = delete;
    JnWinUpgradePrepassDialog& operator=(const JnWinUpgradePrepassDialog&) = delete;
    ~JnWinUpgradePrepassDialog();

    // The running pre-pass; null when none runs.
    static JnWinUpgradePrepassDialog* GetPrepassDialog();
    // The pre-pass mode flag of the library, set while a model is upgraded.
    static void SetPrepassMode(int fOn);
    static int fInPrepassMode();

    int fDoPrepass() const { return m_fDoPrepass; }
    int fIsActive() const { return m_fActive; }
    void SetActive(int fActive) { m_fActive = fActive; }
    int fInterrupted() const { return m_fInterrupted; }
    // The user's stop: the walks end before their next object.
    void Interrupt() { m_fInterrupted = 1; }

    // Each count lets pending window messages through, so that the user can interrupt.
    void IncrementLPCnt();
    void IncrementTripleCnt();
    void IncrementTriplesUpgraded();
    void IncrementLPsVisited();
    void IncrementLPsUpgraded();
    void ClearLPsVisited() { m_lLPsVisited = 0; }
    // Whether anything was upgraded: a large property or a triple.
    int fUpgraded() const { return m_lLPsUpgraded != 0 || m_lTriplesUpgraded != 0; }

    // The name of the object being upgraded; pending messages are let through.
    void SetObject(const RyString& strName);
    const RyString& strGetObject() const { return m_strObject; }
    // Processes pending window messages.
    void Breath();

    LONG lGetLPCnt() const { return m_lLPCnt; }
    LONG lGetTripleCnt() const { return m_lTripleCnt; }
    LONG lGetTriplesUpgraded() const { return m_lTriplesUpgraded; }
    LONG lGetLPsVisited() const { return m_lLPsVisited; }
    LONG lGetLPsUpgraded() const { return m_lLPsUpgraded; }

private:
    JnWinUpgradePrepassDialog* m_pOuter;
    int m_fDoPrepass;
    int m_fActive = 1;
    int m_fInterrupted = 0;
    RyString m_strObject;
    LONG m_lLPCnt = 0;
    LONG m_lTripleCnt = 0;
    LONG m_lTriplesUpgraded = 0;
    LONG m_lLPsVisited = 0;
    LONG m_lLPsUpgraded = 0;
};
