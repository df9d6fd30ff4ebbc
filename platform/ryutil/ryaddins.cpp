// The add-ins of the profile.
#include "platform/ryutil/ryaddins.h"

#include "platform/ryutil/rydefault.h"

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
        if (strName.empty()) continue;
        m_addIns[static_cast<size_t>(n - 1)] =
            RyAddIn{strName, Entry("Command", n), Entry("Parameters", n), Entry("Icon", n)};
        ++m_nCount;
    }
}

const RyAddIn* RyAddIns::GetAddIn(int n) const
{
    if (n < 1 || n > kMaxAddIns) return nullptr;
    const auto& addIn = m_addIns[static_cast<size_t>(n - 1)];
    return addIn ? &*addIn : nullptr;
}
