// The installed add-ins: at most 20, numbered 1 to 20, kept in the user's profile in
// section "Add-Ins" as "Name<n>", "Command<n>", "Parameters<n>" and "Icon<n>". Number n
// exists when its name is not empty. An icon text is a file name, optionally followed by
// a comma and an icon number.
#pragma once

#include <array>
#include <optional>
#include <string>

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
