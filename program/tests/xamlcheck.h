// Judges a generated panel XAML file or resource dictionary: xmllint first, then what the
// generated client relies on: the root and its class, the six namespaces, keys unique in each
// resources element, names unique, the style keys and target types of the controls' styles,
// every style the code-behind's state lines name, every context menu a key of a list, the
// window's events (those the stub run time's RyPanel declares) on the root alone.
#pragma once

#include <string>
#include <vector>

struct XamlCheckResult {
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
    std::string Text() const;
};

// strCode: the code-behind whose "setState", "setCellState" and "setHeaderState" lines name
// style keys ("" for none).
XamlCheckResult CheckXaml(const std::string& strFile, const std::string& strCode, bool fDictionary);

// What WPF's markup compiler makes of a panel's XAML, for compiling the code-behind: the
// partial class with an empty InitializeComponent and a field per named control outside the
// templates, of its control data class when the stub run time (RyUI.cs, strStubSource) has
// it, else of RyControlData. The scroll viewer and the root are left to the run time.
std::string MarkupFromXaml(const std::string& strFile, const std::string& strNamespace, const std::string& strClass,
                           const std::string& strStubSource);
