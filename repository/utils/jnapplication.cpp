// The library side of the application object.
#include "repository/utils/jnapplication.h"

// Registers the application object in pk_APP and owns its two scratch buffers, which are allocated
// zeroed, at most once, and freed at the latest by the destructor.
JnApplication::JnApplication() { pk_APP = this; }

JnApplication::~JnApplication()
{
    FreeWorkBuffers();
    // Another instance may have registered since, and its entry must stay.
    if (pk_APP == this) pk_APP = nullptr;
}

void JnApplication::AllocWorkBuffers()
{
    if (!pWorkBuf) pWorkBuf = new char[kWorkBufLen]();
    if (!pszPathBuf) pszPathBuf = new char[kPathBufLen]();
}

void JnApplication::FreeWorkBuffers()
{
    delete[] pWorkBuf;
    pWorkBuf = nullptr;
    delete[] pszPathBuf;
    pszPathBuf = nullptr;
}
