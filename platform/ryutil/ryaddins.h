// The installed add-ins: at most 20, numbered 1 to 20, kept in the user's profile in
// section "Add-Ins" as "Name<n>", "Command<n>", "Parameters<n>" and "Icon<n>". Number n
// exists when its name is not empty. An icon text is a file name, optionally followed by
// a comma and an icon number.
#pragma once

#include <array>
#include <optional>
#include <string>

// The product macros an add-in's parameters may hold, by position: the count of objects;
// one object's handle, query name, composite name and composite name with type; then the
// same four for all objects, which begin with "$All".
inline constexpr int kTarnMacroCount = 9;
extern const char* const TarnMacros[kTarnMacroCount];
// Whether the parameters hold any product macro (case-sensitive).
int RyUsesTarnMacros(const std::string& strParameters);

struct RyAddIn {
    std::string strName;
    std::string strCommand;
    std::string strParameters;
    std::string strIcon;
};

class RyAddIns {
public:
    static constexpr int kMaxAddIns = 20;
    // Reads the add-ins from the profile.
    RyAddIns();
    // How many of the numbers 1 to 20 exist.
    int GetCount() const { return m_nCount; }
    // Number n, or null when it does not exist.
    const RyAddIn* GetAddIn(int n) const;

private:
    std::array<std::optional<RyAddIn>, kMaxAddIns> m_addIns;
    int m_nCount = 0;
};
