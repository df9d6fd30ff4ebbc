// Edit transactions.
#include "repository/object/jncanedittrans.h"

#include "platform/ryutil/ryassert.h"

namespace {
// Keeps the answers of JnObj::fCanEdit in a map, one per object; callers ask fHasEntry first,
// because fCanEdit asserts that the entry exists.
const char kSource[] = "Src\\Object\\Ripple";
} // namespace

JnCanEditTransaction* EDITTRANSACTION = nullptr;

JnCanEditTransaction::JnCanEditTransaction()
{
    if (!EDITTRANSACTION) EDITTRANSACTION = this;
}

JnCanEditTransaction::~JnCanEditTransaction()
{
    // A transaction made while another was current fails this test, so its end leaves the outer
    // one in place.
    if (EDITTRANSACTION == this) EDITTRANSACTION = nullptr;
}

void JnCanEditTransaction::AddEntry(JnObj* pObj, int iAnswer)
{
    m_entries.try_emplace(pObj, JnCanEditObj{pObj, iAnswer});
}

int JnCanEditTransaction::fHasEntry(JnObj* pObj) const
{
    RY_ASSERT_AT(pObj, 73, return 0);
    return m_entries.count(pObj) != 0;
}

int JnCanEditTransaction::fCanEdit(JnObj* pObj) const
{
    RY_ASSERT_AT(pObj, 84, return 0);
    auto it = m_entries.find(pObj);
    RY_ASSERT_AT(it != m_entries.end(), 91, return 0);
    return it->second.iAnswer;
}
