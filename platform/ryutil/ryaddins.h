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
    // 1 to 20 once added; 0 for an add-in not added yet.
    int iNumber = 0;

    const std::string& GetName() const { return strName; }
    const std::string& GetCommand() const { return strCommand; }
    const std::string& GetParameters() const { return strParameters; }
    const std::string& GetIcon() const { return strIcon; }
    int GetAddInNumber() const { return iNumber; }
    void SetName(const std::string& s) { strName = s; }
    void SetCommand(const std::string& s) { strCommand = s; }
    void SetParameters(const std::string& s) { strParameters = s; }
    void SetIcon(const std::string& s) { strIcon = s; }
};

class RyAddIns {
public:
    static constexpr int kMaxAddIns = 20;
    // Reads the add-ins from the profile.
    RyAddIns();
    // How many of the numbers 1 to 20 exist.
    int GetCount() const { return m_nCount; }
    int GetAddInCount() const { return m_nCount; }
    // Number n, or null when it does not exist.
    const RyAddIn* GetAddIn(int n) const;

    // Each writes the profile at once. Adding gives the add-in the lowest free number and
    // answers it; 0 (nothing added) when all 20 are taken or the name is empty.
    int AddAddIn(const RyAddIn& addIn);
    // The entries of the add-in's number take its fields; 0 when that number does not
    // exist or the name is empty.
    int ChangeAddIn(const RyAddIn& addIn);
    // The add-in's number becomes free; 0 when it did not exist.
    int RemoveAddIn(const RyAddIn& addIn);

private:
    void Write(const RyAddIn& addIn);

    std::array<std::optional<RyAddIn>, kMaxAddIns> m_addIns;
    int m_nCount = 0;
};
