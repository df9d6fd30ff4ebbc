// The state of the running upgrade pre-pass.
#include "panel/main/jnwinprepass.h"

#include <QCoreApplication>

namespace {
JnWinUpgradePrepassDialog* g_pRunning = nullptr;
int g_fPrepassMode = 0;
} // namespace

JnWinUpgradePrepassDialog::JnWinUpgradePrepassDialog(int fDoPrepass) : m_pOuter(g_pRunning), m_fDoPrepass(fDoPrepass)
{
    g_pRunning = this;
}

JnWinUpgradePrepassDialog::~JnWinUpgradePrepassDialog()
{
    if (g_pRunning == this) g_pRunning = m_pOuter;
}

JnWinUpgradePrepassDialog* JnWinUpgradePrepassDialog::GetPrepassDialog() { return g_pRunning; }
void JnWinUpgradePrepassDialog::SetPrepassMode(int fOn) { g_fPrepassMode = fOn ? 1 : 0; }
int JnWinUpgradePrepassDialog::fInPrepassMode() { return g_fPrepassMode; }

void JnWinUpgradePrepassDialog::IncrementLPCnt()
{
    ++m_lLPCnt;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementTripleCnt()
{
    ++m_lTripleCnt;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementTriplesUpgraded()
{
    ++m_lTriplesUpgraded;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementLPsVisited()
{
    ++m_lLPsVisited;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementLPsUpgraded()
{
    ++m_lLPsUpgraded;
    Breath();
}

void JnWinUpgradePrepassDialog::SetObject(const RyString& strName)
{
    m_strObject = strName;
    Breath();
}

void JnWinUpgradePrepassDialog::Breath()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
