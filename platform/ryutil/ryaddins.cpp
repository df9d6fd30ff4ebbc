// The add-ins of the profile.
#include "platform/ryutil/ryaddins.h"

#include "platform/ryutil/rydefault.h"

// Keeps a fixed table of numbered add-ins in step with the profile: the constructor fills the
// slots, lookups read the slots alone, and a successful add, change or removal updates slot and
// profile in the same call. Add-in n lives in slot n - 1, and m_nCount follows the number of
// filled slots.
const char* const TarnMacros[kTarnMacroCount] = {
    "$Count",      "$Handle",   "$Name",         "$CompName",          "$TypedCompName",
    "$AllHandles", "$AllNames", "$AllCompNames", "$AllTypedCompNames",
};

int RyUsesTarnMacros(const std::string& strParameters)
{
    for (const char* pszMacro : TarnMacros)
        if (strParameters.find(pszMacro) != std::string::npos) return 1;
    return 0;
}

namespace {
const char* const kSection = "Add-Ins";

std::string Entry(const char* pszKey, int n)
{
    char szValue[1024];
    GetDefault(kSection, (std::string(pszKey) + std::to_string(n)).c_str(), "", szValue);
    return szValue;
}
} // namespace

RyAddIns::RyAddIns()
{
    for (int n = 1; n <= kMaxAddIns; ++n) {
        std::string strName = Entry("Name", n);
        // A gap does not end the scan: with only Name1 and Name3 set, slots 0 and 2 are filled and
        // the count is 2.
        if (strName.empty()) continue;
        m_addIns[static_cast<size_t>(n - 1)] =
            RyAddIn{strName, Entry("Command", n), Entry("Parameters", n), Entry("Icon", n), n};
        ++m_nCount;
    }
}

const RyAddIn* RyAddIns::GetAddIn(int n) const
{
    if (n < 1 || n > kMaxAddIns) return nullptr;
    const auto& addIn = m_addIns[static_cast<size_t>(n - 1)];
    return addIn ? &*addIn : nullptr;
}

int RyAddIns::AddAddIn(const RyAddIn& addIn)
{
    if (addIn.strName.empty()) return 0;
    for (int n = 1; n <= kMaxAddIns; ++n) {
        auto& slot = m_addIns[static_cast<size_t>(n - 1)];
        if (slot) continue;
        slot = addIn;
        // The caller's number is overwritten before Write, which builds its keys from iNumber.
        slot->iNumber = n;
        ++m_nCount;
        Write(*slot);
        return n;
    }
    return 0;
}

int RyAddIns::ChangeAddIn(const RyAddIn& addIn)
{
    const int n = addIn.iNumber;
    if (n < 1 || n > kMaxAddIns || addIn.strName.empty()) return 0;
    auto& slot = m_addIns[static_cast<size_t>(n - 1)];
    if (!slot) return 0;
    slot = addIn;
    Write(*slot);
    return 1;
}

int RyAddIns::RemoveAddIn(const RyAddIn& addIn)
{
    // The number is copied first because addIn may be the record GetAddIn points to, which reset()
    // destroys before the keys are built.
    const int n = addIn.iNumber;
    if (n < 1 || n > kMaxAddIns) return 0;
    auto& slot = m_addIns[static_cast<size_t>(n - 1)];
    if (!slot) return 0;
    slot.reset();
    --m_nCount;
    for (const char* pszKey : {"Name", "Command", "Parameters", "Icon"})
        SetDefault(kSection, (std::string(pszKey) + std::to_string(n)).c_str(), static_cast<const char*>(nullptr));
    return 1;
}

void RyAddIns::Write(const RyAddIn& addIn)
{
    const std::string strNumber = std::to_string(addIn.iNumber);
    SetDefault(kSection, ("Name" + strNumber).c_str(), addIn.strName.c_str());
    SetDefault(kSection, ("Command" + strNumber).c_str(), addIn.strCommand.c_str());
    SetDefault(kSection, ("Parameters" + strNumber).c_str(), addIn.strParameters.c_str());
    SetDefault(kSection, ("Icon" + strNumber).c_str(), addIn.strIcon.c_str());
}
